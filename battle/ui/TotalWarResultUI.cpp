/*
 * Reports the end of a total-war battle and plays the result from the server's answer. ShowResult
 * sends the request, then waits frame by frame until a callback has set _answered or _refused. The
 * callbacks only store values and flags, while the coroutine does the display work: rank and
 * points first, then the rewards in order, then the Complete trigger. Both exit buttons go through
 * _Leave, which acts once.
 */
#include "battle/ui/TotalWarResultUI.h"

#include <cmath>
#include <limits>
#include <memory>

#include "PellowCore.h"
#include "PellowGameRequestsA.h"
#include "battle/BattleManager.h"
#include "battle/EnemyTeam.h"
#include "battle/ui/BattleRetry.h"
#include "battle/ui/BattleWindows.h"
#include "engine/CloneMap.h"
#include "engine/assets/TemplateBuilders.h"
#include "engine/core/Log.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIInputLockManager.h"
#include "gameui/common/WindowParts.h"
#include "network/NetworkController.h"
#include "network/state/ServerDataContainer.h"
#include "story/DialogueManager.h"

namespace VantrelPuzzle::InGameUI {

namespace CG = PellowShare::Packet::CGPacket;

namespace {

// Current enemy HP, or the fallback when there is no battle or enemy team.
float EnemyHP(float fallback) {
  Battle::BattleManager* battle = Battle::BattleManager::Instance();
  return battle && battle->enemyTeam ? battle->enemyTeam->HP() : fallback;
}

}  // namespace

int32_t TotalWarResultUI::ToMilliseconds(double seconds) {
  const double ms = seconds * 1000.0;
  // NaN fails both comparisons below, so it is caught first. The bounds then keep the cast in
  // range, as converting an out-of-range double is undefined. For example, 12.3456 seconds gives
  // 12345.
  if (std::isnan(ms)) return 0;
  if (ms >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (ms <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(ms);
}

int32_t TotalWarResultUI::ReportedBossHP(float hp) {
  // NaN is not below zero, so it passes on to RemainBossHP with the ordinary values.
  if (hp < 0.0f) return 0;
  return BattleRetry::RemainBossHP(hp);
}

Engine::Task<> TotalWarResultUI::ShowResult(int32_t bossMaxHP, int32_t bossRemainHP, double battleElapseTime) {
  Engine::Ref<TotalWarResultUI> self(this);
  _battleTimeMilliSecond = ToMilliseconds(battleElapseTime);
  // The report reads the battle as it stands, not the argument.
  const int32_t remain = ReportedBossHP(EnemyHP(static_cast<float>(bossRemainHP)));
  _sentBossHP = remain;
  auto* controller = Network::NetworkController::Instance();
  Network::GameSession* session = controller ? controller->GetGameSession() : nullptr;
  if (session) {
    auto request = std::make_unique<CG::CGEndTotalWarReqPacket>();
    request->RemainBossHP = remain;
    request->BattleElapsedTime = _battleTimeMilliSecond;
    session->SendPacketAutoLockT<CG::GCEndTotalWarAnsPacket>(
        std::move(request), PellowShare::Packet::CGPacketId::GC_EndTotalWarAnsPacketId,
        std::function<void(CG::GCEndTotalWarAnsPacket&)>([self](CG::GCEndTotalWarAnsPacket& ans) {
          // The answer can arrive after the window is gone.
          if (!self) return;
          self->_rewards = ans.RewardList;
          // An answer without ranking data counts as a default record rather than a refusal.
          const PellowBase::RankingData ranking = ans.RankingData.value_or(PellowBase::RankingData{});
          self->_rank = ranking.Rank;
          self->_rankDiff = 0;
          // Rank held in the mirror minus the answered rank, so going from 12 to 9 gives 3 and a
          // drop gives a negative number. Without a held rank the difference stays 0.
          if (auto* mirror = Network::ServerDataContainer::TryInstance(); mirror && mirror->TotalWarMyRankData)
            self->_rankDiff = mirror->TotalWarMyRankData->Rank - ranking.Rank;
          self->_accumPoint = ranking.Point;
          self->_gainPoint = ans.GainPoint;
          // Set after the values it announces, because the waiting loop goes on to read them.
          self->_answered = true;
        }),
        [self](PellowBase::ContentsErrorCode code) {
          Engine::Log::Errorf("battle: the total war end was refused ({}); the result shows no server values",
                              static_cast<int32_t>(code));
          if (self) self->_refused = true;
        });
  } else {
    Engine::Log::Error("battle: no game session; the total war end is not reported");
    // No callback will come without a request, so this flag is what lets the loop below end.
    _refused = true;
  }
  // Tests the window first, since each frame's wait may see it destroyed.
  while (self && !self->_answered && !self->_refused) {
    auto next = Engine::Task<>::NextFrame();
    co_await next;
  }
  if (!self) co_return;
  // Placed ahead of the refusal branch so that both outcomes release the input lock.
  Drovane::UIInputLockManager::CancelLock(_TotalWarInputLockKey);
  if (_refused) {
    // Nothing from the server: no rank, no points, no rewards; the exits stay.
    if (auto* rank = resultRank.Get()) rank->SetNoRankInfo();
    if (auto* point = resultPoint.Get()) point->ShowNoPoint(battleElapseTime);
    // A refused result ends here: no Complete trigger, and _completed stays false.
    co_return;
  }
  if (auto* rank = resultRank.Get()) rank->SetRankInfo(_rank, _rankDiff, _accumPoint);
  // Uses the HP passed in by the caller, not the reported value. The call starts the count and
  // returns, so the rewards below do not wait for it.
  if (auto* point = resultPoint.Get()) point->UpdatePoint(bossMaxHP, bossRemainHP, _gainPoint, battleElapseTime);
  if (Story::DialogueManager::IsAssigned()) Story::DialogueManager::Instance()->Trigger열림_총력전전투_결과창();
  // The loop suspends at each reward, so it walks a local copy that later changes to _rewards
  // cannot disturb.
  const std::vector<PellowBase::SimpleRewardItem> rewards = _rewards;
  for (const auto& reward : rewards) {
    // Recorded even when there is no viewer to show the reward.
    _shownRewards.push_back(reward.ItemTableId);
    if (GameItem::RewardViewer* viewer = rewardViewer.Get()) {
      auto add = viewer->AddReward(reward.ItemTableId, reward.ItemAmount);
      co_await add;
      if (!self) co_return;
    }
  }
  if (auto* sound = Drovane::SoundManager::Instance.Get())
    sound->PlaySound(CompleteSound, Drovane::AssetCacheType::Ingame, 0.0f, 1.0f, false);
  _triggers.emplace_back("Complete");
  if (Engine::Animator* a = animator.Get()) a->SetTrigger("Complete");
  _completed = true;
}

void TotalWarResultUI::_Leave(int exitType) {
  // A second click, on either button, must not ask to leave the battle again.
  if (_left) return;
  _left = true;
  Battle::BattleWindows::ExitGame(static_cast<Battle::BattleExitType>(exitType));
  Engine::GameObject::Destroy(gameObject());
}

void TotalWarResultUI::ClickExit() { _Leave(static_cast<int>(Battle::BattleExitType::None)); }

void TotalWarResultUI::ClickGoToRanch() { _Leave(static_cast<int>(Battle::BattleExitType::Ranch)); }

Engine::GameObject* TotalWarResultUI::Build() {
  using namespace WindowParts;
  Engine::DeferAwake defer;
  Engine::GameObject* go = Engine::GameObject::CreateUI("TotalWarResultUI");
  auto* window = go->AddComponent<TotalWarResultUI>();
  window->animator = go->AddComponent<Engine::Animator>();
  window->resultRank = TotalWarResultUIRank::Build(go);
  window->resultPoint = TotalWarResultUIPoint::Build(go);
  window->rewardViewer = GameItem::RewardViewer::Build(go, "RewardViewer");
  // The listeners hold a checked reference, so a click after the window's destruction does
  // nothing.
  Engine::Ref<TotalWarResultUI> ref(window);
  AddButton(go, "ExitButton")->onClick.AddPersistentListener([ref] {
    if (ref) ref->ClickExit();
  });
  AddButton(go, "RanchButton")->onClick.AddPersistentListener([ref] {
    if (ref) ref->ClickGoToRanch();
  });
  AddButton(go, "SkipButton")->onClick.AddPersistentListener([ref] {
    // Takes effect only while the points are counting, which ClickSkip itself checks.
    if (ref && ref->resultPoint) ref->resultPoint->ClickSkip();
  });
  return go;
}

void TotalWarResultUI::RegisterTemplateKind() {
  if (Engine::TemplateBuilders::Has(TemplateKind)) return;
  Engine::TemplateBuilders::Register(TemplateKind, [](const Engine::TemplateSpec&) { return Build(); });
}

void TotalWarResultUI::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(animator);
  map.Remap(resultRank);
  map.Remap(resultPoint);
  map.Remap(rewardViewer);
  _triggers.clear();
  _shownRewards.clear();
  // A copied _answered or _refused would end the wait at once, and a copied _left would disable
  // both exits.
  _answered = _refused = _completed = _left = false;
}

}  // namespace VantrelPuzzle::InGameUI
