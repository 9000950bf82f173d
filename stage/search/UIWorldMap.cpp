/*
 * Builds the world map window, redraws its area icons and reward countdown, and runs the animated
 * opening of an area's search screen. A tap on an icon leads to OpenSearchArea or OpenStagePage,
 * depending on the map state. The search road runs through _DelayedAreaOpen, _ShowSearchAreaUI and
 * _CompleteAreaOpen, which hand on one openComplete callback and share the cloud, the input lock
 * under InputLockKey and the sound lock. Callbacks that outlive a call hold an Engine::Ref to the
 * map and ask it again, because the map may be gone when a timer, a screen or a server answer
 * comes back.
 */
#include "stage/search/UIWorldMap.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PellowGameRequestsB.h"
#include "battle/modes/StageConditions.h"
#include "data/DataTable.h"
#include "data/DefsValue.h"
#include "data/GameTime.h"
#include "data/SearchTables.h"
#include "data/localization/Localization.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/anim/TweenManager.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/TimerManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/UIInputLockManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/item/RewardUI.h"
#include "gameui/presentation/WorldMapCloudUI.h"
#include "network/NetworkController.h"
#include "network/state/ServerDataContainer.h"
#include "scenenav/GameSceneShotCut.h"
#include "stage/UIStagePage.h"
#include "stage/search/SearchAreaUI.h"
#include "stage/worldmap/SearchAreaItem.h"
#include "stage/worldmap/UISearchRewardInfoPop.h"
#include "story/DialogueManager.h"

namespace VantrelPuzzle::Stage {

namespace CG = PellowShare::Packet::CGPacket;
using Drovane::UIInputLockManager;
using PellowShare::Packet::CGPacketId;

namespace {

Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

void SetActive(const Engine::Ref<Engine::GameObject>& go, bool on) {
  if (Engine::GameObject* g = go.Get()) g->SetActive(on);
}

void UnlockSound() {
  if (Drovane::SoundManager* sound = Drovane::SoundManager::Instance.Get()) sound->Unlock();
}

// Icons stand on a diagonal of the map content; the artwork places them in the end.
constexpr float kIconStepX = 320.0f;
constexpr float kIconStepY = 260.0f;

}  // namespace

Drovane::BaseUI* UIWorldMap::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<UIWorldMap>();
  Engine::Ref<UIWorldMap> self(ui);
  Engine::GameObject* content = Child(go, "trViewCenterTarger");
  ui->trViewCenterTarger = dynamic_cast<Engine::RectTransform*>(content->transform());
  const Data::DataTable* tables = Data::DataTable::Instance();
  const size_t areas =
      tables && tables->searchMapTable ? static_cast<size_t>(tables->searchMapTable->datas.size()) : 0u;
  // Area ids come from the position, not from the table row: row 0 becomes AreaItem1 with area id
  // 1. _DelayedAreaOpen relies on this when it turns an id back into an index with areaId - 1.
  for (size_t i = 0; i < areas; ++i) {
    Engine::GameObject* icon = Child(content, "AreaItem" + std::to_string(i + 1));
    // Odd icons are shifted by kIconStepY: index 0 sits at (0, 0), 1 at (320, 260), 2 at (640, 0)
    // and 3 at (960, 260).
    icon->transform()->SetLocalPosition(
        {static_cast<float>(i) * kIconStepX, static_cast<float>(i % 2) * kIconStepY, 0.0f});
    ui->_AreaItem.emplace_back(SearchAreaItem::Make(icon, static_cast<int32_t>(i + 1)));
  }
  Engine::GameObject* frame = Child(go, "chapterTimeRemain");
  ui->chapterTimeRemain = frame;
  ui->timeRemain = Child(frame, "timeRemain")->AddComponent<Engine::Text>();
  frame->SetActive(false);

  struct Entry {
    const char* handler;
    void (UIWorldMap::*call)();
  };
  for (const Entry& e : {Entry{"OnClickGetAllCaptureReward", &UIWorldMap::OnClickGetAllCaptureReward},
                         Entry{"OnClickAreaRewardInfoPop", &UIWorldMap::OnClickAreaRewardInfoPop},
                         Entry{"OnClickSearchTab", &UIWorldMap::OnClickSearchTab},
                         Entry{"OnClickStageTab", &UIWorldMap::OnClickStageTab}, Entry{"Close", &UIWorldMap::Close}}) {
    Engine::GameObject* child = Child(go, e.handler);
    // Copied out of the entry because the entry list ends with the loop, while the click handler
    // lives as long as the button.
    auto call = e.call;
    Drovane::ButtonBinding::Bind(child->AddComponent<Engine::Button>(), e.handler, [self, call] {
      if (UIWorldMap* map = self.Get()) (map->*call)();
    });
    // The collect button starts hidden; UpdateUI shows it once an active icon has a reward ready.
    if (call == &UIWorldMap::OnClickGetAllCaptureReward) {
      ui->getAllSearchRewardBtnObj = child;
      child->SetActive(false);
    }
    if (call == &UIWorldMap::OnClickSearchTab) ui->tabButtonFuncs[0] = child;
  }
  ui->tabButtonFuncs[1] = Child(go, "stageTab");
  return ui;
}

void UIWorldMap::Start() {
  // _AreaIndex is static, so a newly built map centres on the area the previous one last moved to,
  // or on the first icon at the start. The jump is immediate, so no slide is seen.
  _MapMovePos(_AreaIndex, true);
  if (auto* dialogue = Story::DialogueManager::TryInstance()) dialogue->Trigger("열림_월드맵");
}

void UIWorldMap::OnEnable() {
  // _isInit is first set by _InitAreaIcon, so enabling the map before a tab has been chosen
  // redraws nothing.
  if (_isInit) UpdateUI();
}

// No countdown runs while the map is disabled. The next UpdateUI works the remaining time out from
// the clock again, so the pause costs nothing.
void UIWorldMap::OnDisable() { _StopTimer(); }

void UIWorldMap::OnClickSearchTab() {
  // The state has to be set first, since _ChageMapStateTab reads it to choose which tab object to
  // show.
  _mapStateType = WorldMapStateType::Search;
  _ChageMapStateTab();
  _InitAreaIcon();
}

void UIWorldMap::OnClickStageTab() {
  _mapStateType = WorldMapStateType::Stage;
  _ChageMapStateTab();
  _InitAreaIcon();
}

void UIWorldMap::_ChageMapStateTab() {
  const bool search = _mapStateType == WorldMapStateType::Search;
  SetActive(tabButtonFuncs[0], search);
  SetActive(tabButtonFuncs[1], !search);
}

void UIWorldMap::_InitAreaIcon() {
  _isCanGetSearchMissonReward = false;
  // Lowered while the icons are switched on, so an OnEnable of the map in between would not redraw
  // a half-prepared set; raised again just before the one UpdateUI that is wanted.
  _isInit = false;
  for (const auto& icon : _AreaItem)
    if (SearchAreaItem* item = icon.Get()) item->gameObject()->SetActive(true);
  _isInit = true;
  UpdateUI();
}

// Redraws everything from the current state and may be called repeatedly: the countdown is hidden
// and the old timer dropped before a new one can start, so two timers never write the same text.
void UIWorldMap::UpdateUI() {
  if (auto* sound = Drovane::SoundManager::Instance.Get())
    sound->PlaySound(UpdateSound, Drovane::AssetCacheType::OutGame, 0.0f, 1.0f, false);
  SetActive(chapterTimeRemain, false);
  _StopTimer();
  auto* mirror = Network::ServerDataContainer::TryInstance();
  if (const auto* record = mirror ? mirror->GetCanRewardSearchCaptureMissionRewardData() : nullptr) {
    // Copied out of the record because the timer callbacks run long after this call and must not
    // depend on the mirror still holding that record.
    const Engine::DateTime next = record->NextRewardTime;
    const double seconds = (next - GameTime::UtcNow()).TotalSeconds();
    // A reward time already reached starts no timer and leaves the countdown hidden.
    if (seconds > 0.0) {
      SetActive(chapterTimeRemain, true);
      if (Engine::Text* t = timeRemain.Get()) t->SetText(GameTime::ConvertRemainSecondsToText(seconds));
      Engine::Ref<UIWorldMap> self(this);
      // The first callback ends the countdown and clears the handle, so _StopTimer does not
      // despawn a finished timer. The per-second one recomputes the text from the clock instead of
      // subtracting one, so late ticks add no drift.
      _timer = Drovane::TimerManager::Instance()->SpawnTimerPerSec(
          seconds,
          [self] {
            if (UIWorldMap* map = self.Get()) {
              SetActive(map->chapterTimeRemain, false);
              map->_timer = {};
            }
          },
          [self, next](Drovane::BaseTimer*) {
            if (UIWorldMap* map = self.Get())
              if (Engine::Text* t = map->timeRemain.Get())
                t->SetText(GameTime::ConvertRemainSecondsToText((next - GameTime::UtcNow()).TotalSeconds()));
          });
    }
  }
  _isCanGetSearchMissonReward = false;
  for (const auto& icon : _AreaItem) {
    SearchAreaItem* item = icon.Get();
    if (!item) continue;
    item->UpdateWorldMapState();
    // One ready icon is enough, but it must be active. The flag also guards
    // OnClickGetAllCaptureReward, so the button and the request agree.
    if (item->gameObject()->activeSelf() && item->IsRewardReady()) _isCanGetSearchMissonReward = true;
  }
  SetActive(getAllSearchRewardBtnObj, _isCanGetSearchMissonReward);
}

void UIWorldMap::_StopTimer() {
  if (_timer)
    if (auto* timers = Drovane::TimerManager::TryInstance()) timers->Despawn(_timer);
  // Cleared even when no timer manager exists, so a second call finds nothing to despawn.
  _timer = {};
}

void UIWorldMap::OnClick_AreaItem(SearchAreaItem* chapterItem) {
  if (!chapterItem) return;
  if (_mapStateType == WorldMapStateType::Search)
    OpenSearchArea(chapterItem->SearchAreaId, false, {});
  else
    OpenStagePage(chapterItem->SearchAreaId);
}

void UIWorldMap::_MapMovePos(int index, bool immediately) {
  // An area id of 0 arrives here as index -1. Such a move is logged and dropped, and the last
  // valid centre is kept.
  if (index < 0 || index >= static_cast<int>(_AreaItem.size())) {
    Engine::Log::Warning("stage: world map has no icon " + std::to_string(index) + " to centre on");
    return;
  }
  SearchAreaItem* icon = _AreaItem[static_cast<size_t>(index)].Get();
  Engine::RectTransform* content = trViewCenterTarger.Get();
  if (!icon || !content) return;
  _AreaIndex = index;
  // The icon's position in the content's own space does not depend on how far the content has
  // already moved. Negating it brings the icon to the parent's origin: an icon at (320, 260) sends
  // unscaled content to (-320, -260).
  const Engine::Vector3 v = content->InverseTransformPoint(icon->transform()->position());
  const Engine::Vector3 to{-v.x, -v.y, content->localPosition().z};
  // A slide still running would keep pulling the content toward the old icon. Kill finds it
  // because the move below is tagged with the content through SetTarget.
  Engine::TweenManager::Kill(content, false);
  if (immediately)
    content->SetLocalPosition(to);
  else
    Engine::Tweens::LocalMove(content, to, fTime).SetTarget(content);
}

const Data::SearchLevelData* UIWorldMap::LevelOneRow(int areaId) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (!tables || !tables->searchLevelTable) return nullptr;
  const auto* rows = tables->searchLevelTable->GetSearchLevelDatas(areaId);
  if (!rows || rows->empty()) return nullptr;
  for (const Data::SearchLevelData* row : *rows)
    if (row && row->SearchLevel == 1) return row;
  // The loop skips null rows without removing them, so this front row can itself be null;
  // OpenSearchArea checks the result.
  return rows->front();
}

void UIWorldMap::OpenSearchArea(int areaId, bool isShotCut, std::function<void()> openComplete) {
  // Wraps the callback, which may be empty, so that each exit below can call it without a check.
  auto complete = [openComplete] {
    if (openComplete) openComplete();
  };
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::SearchMapData* area =
      tables && tables->searchMapTable ? tables->searchMapTable->GetData(areaId) : nullptr;
  const Data::SearchLevelData* levelOne = LevelOneRow(areaId);
  if (!area || !levelOne) {
    // Quest navigation may name ids that are no areas; without a row the opening would fail, its caller never told.
    Engine::Log::Warning("stage: world map has no search area " + std::to_string(areaId) + "; not opened");
    complete();
    return;
  }
  const int32_t stageId = levelOne->LevelUpCondition;
  // A condition below 1 asks for no stage: 0 opens at once, while 12 needs stage 12 cleared.
  // Without an assigned mirror a clear cannot be shown, so an area with a condition stays closed.
  const bool cleared = stageId < 1 || (Network::ServerDataContainer::IsAssigned() &&
                                       Network::ServerDataContainer::Instance()->CheckStageClear(stageId));
  if (!cleared) {
    // The tables pointer needs no check here, because area was found through it. A stage without a
    // row is shown by its number.
    const Data::StageData* stage = tables->stage ? tables->stage->FindStageData(stageId) : nullptr;
    Battle::RanchUIConditionCommon line;
    line.desc = Localization::GetLocalString("Stage/UnlockCondition_StageClear",
                                             stage ? stage->LocalizedName() : std::to_string(stageId));
    const std::string title = Localization::GetLocalString("World/AreaEnterCondition");
    // The popup is a hook that may be unset; the caller is told through complete either way.
    if (Battle::StageConditionCheck::openConditionPopup)
      Battle::StageConditionCheck::openConditionPopup(title, std::vector<Battle::RanchUIConditionCommon>{line});
    complete();
    return;
  }
  // The task runs detached, so openComplete is the only sign its caller gets that the opening has
  // ended.
  _DelayedAreaOpen(areaId, isShotCut, complete).Forget();
}

Engine::Task<> UIWorldMap::_DelayedAreaOpen(int areaId, bool isShotCut, std::function<void()> openComplete) {
  Engine::Ref<UIWorldMap> self(this);
  // Turns the one-based area id into an icon index. A shortcut jumps there, then skips the cloud,
  // the zoom and the wait.
  _MapMovePos(areaId - 1, isShotCut);
  if (!isShotCut) {
    // The flag lets a failed cloud and a map destroyed during the wait share the clean-up below.
    bool failed = false;
    try {
      co_await WorldMapCloudUI::OpenAsync();
    } catch (...) {
      failed = true;
    }
    // After an await the map may no longer exist, so members are reached only through the
    // reference from here on.
    UIWorldMap* map = self.Get();
    if (failed || !map) {
      // A failed cloud would leave the map locked and zoomed for good.
      Engine::Log::Error("stage: the world map could not cover area " + std::to_string(areaId) + "; not opened");
      UIInputLockManager::CancelLock(InputLockKey);
      WorldMapCloudUI::CloseAsync(true).Forget();
      UnlockSound();
      if (map) map->transform()->SetLocalScale(Engine::Vector3::one());
      if (openComplete) openComplete();
      co_return;
    }
    Engine::Tweens::Scale(map->transform(), map->SearchAreaZoomFactor, map->SearchAreaScaleDurationZoomIn)
        .SetEase(map->SearchAreaZoomEase)
        .SetTarget(map->transform());
    // The zoom is started but not awaited. With its default length of 0.4 seconds, this wait of
    // 0.6 leaves 0.2 seconds to spare before the screen is shown.
    co_await Engine::Task<>::Delay(OpenWaitSeconds);
  }
  // Asked again because the delay gave the map another chance to go. Only one branch uses
  // openComplete, so it cannot be called twice.
  if (UIWorldMap* map = self.Get())
    map->_ShowSearchAreaUI(areaId, isShotCut, std::move(openComplete));
  else if (openComplete)
    openComplete();
}

void UIWorldMap::_ShowSearchAreaUI(int areaId, bool isShotCut, std::function<void()> openComplete) {
  Drovane::UIManager* ui = Drovane::UIManager::TryInstance();
  // The lock doubles as the mark of an opening in progress, so a second tap ends here instead of
  // showing the screen twice.
  if (!ui || UIInputLockManager::IsLock(InputLockKey) || ui->GetUI<SearchAreaUI>()) {
    // The cloud opened for this opening would keep input locked, and the lobby's page change waits on the caller.
    if (!isShotCut) WorldMapCloudUI::CloseAsync(false).Forget();
    if (openComplete) openComplete();
    return;
  }
  // Reset before the screen opens, because _OnSearchAreaClosed reads it to tell leaving for a
  // battle from returning to the map.
  Lobby::DefsValue::battleStarted = false;
  // From here on someone has to cancel this lock: _CompleteAreaOpen after a successful opening,
  // the failure callback otherwise.
  UIInputLockManager::StartLock(InputLockKey, -1.0f, true);
  Engine::Ref<UIWorldMap> self(this);
  // Shared by finish and the failure callback: whichever comes first sets it and the other does
  // nothing. It sits behind a shared pointer because the lambdas are copied, and each copy would
  // otherwise carry its own flag.
  auto done = std::make_shared<bool>(false);
  auto finish = [self, done, isShotCut, openComplete] {
    if (*done) return;
    *done = true;
    _CompleteAreaOpen(self, isShotCut, openComplete).Forget();
  };
  ui->Show<SearchAreaUI>(
      [areaId, finish](SearchAreaUI* screen) {
        if (Drovane::SoundManager* sound = Drovane::SoundManager::Instance.Get()) sound->Lock();
        screen->SetData(areaId, finish);
      },
      [self](Drovane::BaseUI*) {
        if (UIWorldMap* map = self.Get()) map->_OnSearchAreaClosed();
      },
      false,
      [self, done, isShotCut, openComplete] {
        // A failed opening would leave input and sound locked and the map hidden: all of it is given back.
        if (*done) return;
        *done = true;
        Engine::Log::Error("stage: the search area screen did not open");
        if (UIWorldMap* map = self.Get()) {
          map->Hide(false);
          // The zoom may still be running and would overwrite the scale set on the next line.
          Engine::TweenManager::Kill(map->transform(), false);
          map->transform()->SetLocalScale(Engine::Vector3::one());
        }
        if (!isShotCut) WorldMapCloudUI::CloseAsync(true).Forget();
        UIInputLockManager::CancelLock(InputLockKey);
        UnlockSound();
        if (openComplete) openComplete();
      });
}

// Static and given a reference, so the locks are released and the caller is told even when the map
// has been destroyed. Input comes back only after the cloud has gone, so no tap lands during the
// change.
Engine::Task<> UIWorldMap::_CompleteAreaOpen(Engine::Ref<UIWorldMap> self, bool isShotCut,
                                             std::function<void()> openComplete) {
  if (UIWorldMap* map = self.Get()) map->Hide(true);
  if (!isShotCut) {
    try {
      co_await WorldMapCloudUI::CloseAsync(false);
    } catch (...) {
      // Input would stay locked for good if a failed close ended the opening here.
      Engine::Log::Error("stage: the world map's cloud did not close; input is given back");
    }
  }
  UIInputLockManager::CancelLock(InputLockKey);
  UnlockSound();
  if (openComplete) openComplete();
}

void UIWorldMap::_OnSearchAreaClosed() {
  // When a battle has started the map stays hidden and keeps its scale, since the player is not
  // coming back to it now.
  if (Lobby::DefsValue::battleStarted) return;
  Drovane::UIManager* ui = Drovane::UIManager::TryInstance();
  // The screen can also close while the map itself is being taken down; a map that is unmanaged or
  // about to be destroyed must not be shown again.
  if (!ui || !ui->IsManagedUI(this) || gameObject()->IsDestroyRequested()) return;
  Hide(false);
  Engine::Tweens::Scale(transform(), 1.0f, SearchAreaScaleDurationZoomOut)
      .SetEase(SearchAreaZoomEase)
      .SetTarget(transform());
}

void UIWorldMap::OpenStagePage(int areaId) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::StageData* stage = tables && tables->stage ? tables->stage->GetAreaOpenData(areaId) : nullptr;
  if (!stage) {
    Engine::Log::Error("stage: no stage opens area " + std::to_string(areaId) + "; the stage page is not opened");
    return;
  }
  if (!Battle::StageConditionCheck::CheckStageOpenCondition(stage->Id)) {
    Battle::StageConditionCheck::ShowConditionPopup(stage->Id);
    return;
  }
  if (Drovane::UIManager* ui = Drovane::UIManager::TryInstance())
    ui->Show<UIStagePage>([](UIStagePage* page) { page->InitPage(); });
}

void UIWorldMap::OnClickGetAllCaptureReward() {
  // The flag dates from the last UpdateUI, so a tap with nothing to collect sends no request.
  if (!_isCanGetSearchMissonReward) return;
  auto* controller = Network::NetworkController::Instance();
  Network::GameSession* session = controller ? controller->GetGameSession() : nullptr;
  if (!session) return;
  // Taken only after the checks above, since an early return would have no answer to release it.
  // Both the answer and the error callback cancel it.
  UIInputLockManager::StartLock(Lobby::DefsValue::SearchAreaUILockId, -1.0f, true);
  Engine::Ref<UIWorldMap> self(this);
  session->SendPacket<CG::GCReceiveSearchCaptureMissionRewardAllAnsPacket>(
      std::make_unique<CG::CGReceiveSearchCaptureMissionRewardAllReqPacket>(),
      CGPacketId::GC_ReceiveSearchCaptureMissionRewardAllAnsPacketId,
      std::function<void(CG::GCReceiveSearchCaptureMissionRewardAllAnsPacket&)>(
          [self](CG::GCReceiveSearchCaptureMissionRewardAllAnsPacket& ans) {
            // Released before the empty-list return, so an answer without rewards gives input back
            // too.
            UIInputLockManager::CancelLock(Lobby::DefsValue::SearchAreaUILockId);
            if (ans.RewardItemList.empty()) return;
            // The mirror has to learn the next reward time before UpdateUI runs, because the
            // countdown is built from it.
            if (auto* mirror = Network::ServerDataContainer::TryInstance())
              mirror->UpdateAllSearchCaptureMissionReward(ans.NextRewardTime);
            if (UIWorldMap* map = self.Get()) map->UpdateUI();
            std::vector<Network::SimpleRewardItem> rewards;
            // SimpleRewardItem takes the amount first and the table id second; swapped values
            // would still compile.
            for (const auto& item : ans.RewardItemList)
              rewards.push_back(Network::SimpleRewardItem{item.ItemAmount, item.ItemTableId});
            const std::string title = Localization::GetLocalString("Quest/Get_Item_Complit");
            GameItem::RewardUI::ShowReward(rewards, &title);
          }),
      [](PellowBase::ContentsErrorCode) { UIInputLockManager::CancelLock(Lobby::DefsValue::SearchAreaUILockId); });
}

void UIWorldMap::OnClickAreaRewardInfoPop() {
  if (Drovane::UIManager* ui = Drovane::UIManager::TryInstance())
    ui->Show<UISearchRewardInfoPop>([](UISearchRewardInfoPop* pop) { pop->Init(); });
}

void UIWorldMap::Close() {
  BaseUI::Close();
  // Closing everything comes before entering the mode choice; in the other order the window just
  // opened would be closed as well.
  if (Drovane::UIManager* ui = Drovane::UIManager::TryInstance()) ui->CloseAllUI();
  Drovane::GameSceneShotCut::EnterMapSelectWindow();
}

}  // namespace VantrelPuzzle::Stage
