/*
 * Judges a won stage on its conditions, reports it, and shows the result. The server's answer and
 * the result window can come in either order: the answer fills _initRewards and _perfectRewards,
 * the window fills _resultUI, and whichever is second lets _ApplyResultWindow show conditions and
 * rewards together. The conditions are worked out before the request is sent, as the request and
 * the window both use them.
 */
#include "battle/modes/BattleMode_Stage.h"

#include "PellowCore.h"
#include "PellowGameRequestsA.h"
#include "PellowRecords.h"
#include "battle/BattleManager.h"
#include "battle/UserTeam.h"
#include "battle/modes/BattleInfo.h"
#include "battle/modes/StageClearConditions.h"
#include "battle/ui/CaptureFail.h"
#include "battle/ui/StageResultUI.h"
#include "battle/ui/UIBattleExit_Stage.h"
#include "boot/CohortManager.h"
#include "data/MountTable.h"
#include "engine/core/Log.h"
#include "framework/ui/FadeOutUI.h"
#include "framework/ui/UIManager.h"
#include "network/NetworkController.h"
#include "network/state/ServerDataContainer.h"
#include "scenenav/GameSceneShotCut.h"
#include "story/DialogueManager.h"

namespace VantrelPuzzle::Battle {

namespace CG = PellowShare::Packet::CGPacket;

namespace {

constexpr float ResultFadeSeconds = 0.3f;

void Dialogue(const char* trigger) {
  if (Story::DialogueManager::IsAssigned()) Story::DialogueManager::Instance()->Trigger(trigger);
}

void FadeIn() {
  if (!Drovane::UIManager::IsAssigned()) return;
  if (auto* fade = Drovane::UIManager::Instance()->fadeOutUI.Get()) fade->StartFadeIn(ResultFadeSeconds);
}

void ReportCohort(int stageId, bool win) {
  if (Boot::CohortManager::IsAssigned()) Boot::CohortManager::Instance()->ResultStoryStage(stageId, win);
}

// Gives 0 when the battle has no stage data.
int StageId() {
  const auto& stage = BattleInfo::Instance().StageBattleData;
  return stage ? stage->Id : 0;
}

// Rebuilds each item from its id and amount alone; any other field keeps its default.
std::vector<PellowBase::SimpleRewardItem> Copy(const std::vector<PellowBase::SimpleRewardItem>& items) {
  std::vector<PellowBase::SimpleRewardItem> out;
  out.reserve(items.size());
  for (const auto& item : items) {
    PellowBase::SimpleRewardItem copy;
    copy.ItemTableId = item.ItemTableId;
    copy.ItemAmount = item.ItemAmount;
    out.push_back(copy);
  }
  return out;
}

void EnterStageScene() { Drovane::GameSceneShotCut::EnterStage(Drovane::SceneLoadingUIType::Loading); }

}  // namespace

Engine::Task<> BattleMode_Stage::Load() { co_return; }

void BattleMode_Stage::OnBattleEvent(BattleEventType battleEvent, const std::any& eventParam) {
  BattleManager* battle = BattleManager::Instance();
  switch (battleEvent) {
    case BattleEventType::PrepareIntro:
      Dialogue("시작_전투_스토리");
      break;
    case BattleEventType::UserDeath:
      // Step changes before PlayBattleEnd, so whatever that call runs already finds the battle in
      // Result.
      Step = BattleStep::Result;
      if (battle) battle->PlayBattleEnd(false);
      break;
    case BattleEventType::EnemyDeath:
      Step = BattleStep::Result;
      if (battle) battle->PlayBattleEnd(true);
      break;
    case BattleEventType::BattleWinCutsceneEnd:
      _OnWinCutsceneEnd();
      break;
    case BattleEventType::BattleLoseCutsceneEnd:
      _OnLoseCutsceneEnd();
      break;
    case BattleEventType::StopGame: {
      if (!_CanPause() || !Drovane::UIManager::Instance()) break;
      Drovane::UIManager::Instance()->Show<UIBattleExit_Stage>([](UIBattleExit_Stage* window) {
        if (const auto& stage = BattleInfo::Instance().StageBattleData) window->SetStageInfo(*stage);
        // Leaving goes through the window's own give-up confirmation.
        window->SetExitCallback(nullptr);
      });
      break;
    }
    case BattleEventType::ExitBattleScene:
      _ExitBattleScene(eventParam, &EnterStageScene);
      break;
    // Nothing to do for these. With the cases listed and no default, compiler warnings can point
    // out a newly added event type.
    case BattleEventType::Start:
    case BattleEventType::TotalWarFullScreenEnd:
    case BattleEventType::SystemStopGame:
      break;
  }
}

void BattleMode_Stage::_OnWinCutsceneEnd() {
  if (auto* battle = BattleManager::Instance()) battle->ProcessResult();
  if (!Drovane::UIManager::Instance()) return;
  Engine::Ref<BattleMode_Stage> self(this);
  Drovane::UIManager::Instance()->Show<StageResultUI>([self](StageResultUI* window) {
    if (!self) return;
    // Stored before the rewards are tested, because _ApplyResultWindow reads the window from this
    // member.
    self->_resultUI = window;
    // Tests whether an answer has come, not whether it holds items: an empty list still counts as
    // an answer. Without one the rewards stay hidden until _OnEndStageAnswer fills the window, and
    // for a win that is never reported they stay hidden for good.
    if (self->_initRewards) {
      self->_ApplyResultWindow();
    } else {
      window->HideRewards();
    }
    FadeIn();
    Dialogue("열림_스토리_결과_승리_팝업");
  });
}

void BattleMode_Stage::_OnLoseCutsceneEnd() {
  if (auto* battle = BattleManager::Instance()) battle->ProcessResult();
  if (!Drovane::UIManager::Instance()) return;
  Drovane::UIManager::Instance()->Show<CaptureFail>([](CaptureFail*) {
    if (auto* battle = BattleManager::Instance()) battle->SetBattleResultPose(false);
    FadeIn();
    Dialogue("열림_스토리_결과_패배_팝업");
  });
}

// Called from both the window's side and the answer's side, and returns quietly until both are
// there. _perfectRewards may still be unset; the window is then told that there is no such list.
void BattleMode_Stage::_ApplyResultWindow() {
  StageResultUI* window = _resultUI.Get();
  if (!window || !_initRewards) return;
  window->SetClearCondition(_clearConditionResult, *_initRewards, _perfectRewards);
}

Engine::Task<> BattleMode_Stage::PlayEndBattleAsync(bool userWin) {
  // Sent first and not awaited, so the answer can arrive while the end is still playing.
  _SendStageEnd(userWin);
  auto end = _PlayCommonEnd(userWin);
  co_await end;
}

void BattleMode_Stage::_CalcStageClearConditions() {
  auto& info = BattleInfo::Instance();
  const int stageId = StageId();
  StageClearFacts facts;
  // The mirror is updated from the answer to this win, which comes later, so the count read here
  // does not include the win being judged.
  if (auto* mirror = Network::ServerDataContainer::TryInstance())
    if (const PellowBase::StageData* clear = mirror->GetClearData(stageId)) facts.earlierClears = clear->StageClearCount;
  if (auto* battle = BattleManager::Instance()) {
    if (UserTeam* user = battle->userTeam.get()) {
      facts.hp = user->HP();
      facts.maxHp = user->MaxHP();
      // One entry per mount, so two mounts of the same type and element count as two.
      for (const Data::MountTableData* mount : user->MountTableDatas) facts.mounts.push_back({mount->MountType, mount->ElementType});
    }
  }
  facts.specialBlockUseCount = info.specialBlockUseCount;
  facts.match4Count = info.match4Count;
  facts.match5Count = info.match5Count;
  if (info.StageBattleData) {
    _clearConditionResult = CalcStageClearConditions(info.StageBattleData->StageClearConditionType_Array,
                                                     info.StageBattleData->StageClearConditionValue_Array, facts);
  } else {
    // Without stage data all three conditions count as unmet; the sum in _SendStageEnd is then 0
    // and no request goes out.
    _clearConditionResult.assign(3, 0);
  }
}

void BattleMode_Stage::_SendStageEnd(bool win) {
  auto& info = BattleInfo::Instance();
  const int stageId = StageId();
  if (!win) {
    ReportCohort(stageId, false);
    return;
  }
  // Worked out before the test battle leaves, so a won test battle also has its conditions to
  // show.
  _CalcStageClearConditions();
  if (info.IsTestBattle) return;
  info.stageClearID = stageId;
  // Reset before adding, since BattleInfo is shared and may hold an earlier battle's sum. A result
  // of {1, 0, 1} gives 2 and is reported; {0, 0, 0} gives 0 and returns before the request.
  info.stageClearConditionResult = 0;
  for (uint8_t met : _clearConditionResult) info.stageClearConditionResult += met;
  if (info.stageClearConditionResult == 0) return;

  auto* controller = Network::NetworkController::Instance();
  Network::GameSession* session = controller ? controller->GetGameSession() : nullptr;
  if (!session) {
    Engine::Log::Error("battle: no game session; the stage end is not reported");
    return;
  }
  auto request = std::make_unique<CG::CGEndStageReqPacket>();
  request->StageId = stageId;
  request->ClearValueList = _clearConditionResult;
  Engine::Ref<BattleMode_Stage> self(this);
  // The answer may come after the mode is destroyed, so the callback holds a Ref to test and its
  // own copy of stageId.
  session->SendPacketAutoLockT<CG::GCEndStageAnsPacket>(
      std::move(request), PellowShare::Packet::CGPacketId::GC_EndStageAnsPacketId,
      std::function<void(CG::GCEndStageAnsPacket&)>([self, stageId](CG::GCEndStageAnsPacket& ans) {
        std::optional<std::vector<PellowBase::SimpleRewardItem>> perfect;
        // An empty list is passed on as no list at all, so _perfectRewards stays unset.
        if (!ans.PerfectClearRewardList.empty()) perfect = ans.PerfectClearRewardList;
        PellowBase::StageData stage;
        if (ans.StageData) {
          stage = *ans.StageData;
        } else {
          Engine::Log::Errorf("battle: the stage end answer for {} carries no stage record", stageId);
          stage.StageId = stageId;
        }
        if (self) {
          // With the mode gone there is no window to fill, but the clear record must still reach
          // the mirror; the cohort report follows in both cases.
          self->_OnEndStageAnswer(stage, ans.InitClearRewardList, perfect);
        } else if (auto* mirror = Network::ServerDataContainer::Instance()) {
          mirror->UpdateStageClearData(stage);
        }
        ReportCohort(stageId, true);
      }));
}

void BattleMode_Stage::_OnEndStageAnswer(const PellowBase::StageData& stageData,
                                         const std::vector<PellowBase::SimpleRewardItem>& initRewards,
                                         const std::optional<std::vector<PellowBase::SimpleRewardItem>>& perfectRewards) {
  if (auto* mirror = Network::ServerDataContainer::Instance()) mirror->UpdateStageClearData(stageData);
  _initRewards = Copy(initRewards);
  if (perfectRewards) _perfectRewards = Copy(*perfectRewards);
  // Does nothing if the window is not open yet; _OnWinCutsceneEnd then finds _initRewards set and
  // applies it.
  _ApplyResultWindow();
}

}  // namespace VantrelPuzzle::Battle
