/*
 * Builds one area icon and keeps it in step with the server mirror. Make creates the children and
 * binds both buttons. UpdateWorldMapState then finds the area's table row, fills the texts and
 * ends in _UpdateUI, which picks between countdown, plain and locked looks and hands the reward
 * record to the box. The countdown timer lives from _UpdateUI until it runs out, the next
 * _UpdateUI or OnDisable, and OnEnable starts it again for an unlocked icon.
 */
#include "stage/worldmap/SearchAreaItem.h"

#include <string>

#include "data/DataTable.h"
#include "data/GameTime.h"
#include "data/SearchTables.h"
#include "data/localization/Localization.h"
#include "engine/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/TimerManager.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/UIManager.h"
#include "network/state/ServerDataContainer.h"
#include "stage/search/UIWorldMap.h"
#include "stage/worldmap/CaptureMissionRewardBox.h"

namespace VantrelPuzzle::Stage {

namespace {

Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

Network::ServerDataContainer* Mirror() { return Network::ServerDataContainer::TryInstance(); }

void SetActive(const Engine::Ref<Engine::GameObject>& go, bool on) {
  if (Engine::GameObject* g = go.Get()) g->SetActive(on);
}

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
  if (Engine::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

SearchAreaItem* SearchAreaItem::Make(Engine::GameObject* go, int32_t areaId) {
  auto* item = go->AddComponent<SearchAreaItem>();
  item->SearchAreaId = areaId;
  Engine::Ref<SearchAreaItem> self(item);
  // The click holds a Ref, not the raw pointer, and looks the icon up again when it fires, so a
  // click that outlives the icon does nothing.
  Drovane::ButtonBinding::Bind(go->AddComponent<Engine::Button>(), "OnClick_AreaItem", [self] {
    SearchAreaItem* icon = self.Get();
    if (!icon) return;
    if (auto* ui = Drovane::UIManager::TryInstance())
      if (UIWorldMap* map = ui->GetUI<UIWorldMap>()) map->OnClick_AreaItem(icon);
  });
  item->chapterName = Child(go, "chapterName")->AddComponent<Engine::Text>();
  item->chapterSearchLevel = Child(go, "chapterSearchLevel")->AddComponent<Engine::Text>();
  item->searchAreaLevelTxt = Child(go, "searchAreaLevelTxt")->AddComponent<Engine::Text>();
  Engine::GameObject* frame = Child(go, "chapterTimeRemain");
  item->chapterTimeRemain = frame;
  item->timeRemain = Child(frame, "timeRemain")->AddComponent<Engine::Text>();
  Engine::GameObject* lock = Child(go, "chapterLocked");
  lock->AddComponent<Engine::Image>();
  item->chapterLocked = lock;

  Engine::GameObject* boxGo = Child(go, "searchReward");
  auto* box = boxGo->AddComponent<CaptureMissionRewardBox>();
  Engine::GameObject* button = Child(boxGo, "searchRewardBtnObj");
  Drovane::ButtonBinding::Bind(button->AddComponent<Engine::Button>(), "OnClickRequestSearchAreaReward", [self] {
    if (SearchAreaItem* icon = self.Get()) icon->OnClickRequestSearchAreaReward();
  });
  box->searchRewardBtnObj = button;
  Engine::GameObject* ready = Child(button, "searchRewardReadyBoxImgObj");
  ready->AddComponent<Engine::Image>();
  box->searchRewardReadyBoxImgObj = ready;
  Engine::GameObject* opened = Child(button, "searchRewardOpenedBoxImgObj");
  opened->AddComponent<Engine::Image>();
  box->searchRewardOpenedBoxImgObj = opened;
  // Starts hidden, since no reward is known until _UpdateUI hands the box a record.
  button->SetActive(false);
  item->rewardBox = box;
  return item;
}

void SearchAreaItem::UpdateWorldMapState() {
  if (SearchAreaId < 1) {
    gameObject()->SetActive(false);
    return;
  }
  // The row is looked up once for the icon's life. A failed lookup is remembered too, so the
  // warning is logged once and later calls just hide the icon. Changing SearchAreaId after the
  // first lookup would keep the old row.
  if (!_rowLooked) {
    _rowLooked = true;
    const Data::DataTable* tables = Data::DataTable::Instance();
    _searchMapData = tables && tables->searchMapTable ? tables->searchMapTable->GetData(SearchAreaId) : nullptr;
    if (!_searchMapData)
      Engine::Log::Warning("stage: world map icon of area " + std::to_string(SearchAreaId) +
                           " has no search map row; hidden");
  }
  if (!_searchMapData) {
    gameObject()->SetActive(false);
    return;
  }
  Network::ServerDataContainer* mirror = Mirror();
  _level = mirror ? mirror->GetSearchLevel(SearchAreaId) : 1;
  _TakeRewardRecord();
  SetText(searchAreaLevelTxt, "Lv." + std::to_string(_level));
  SetText(chapterName, Localization::GetLocalString(_searchMapData->Name));
  _UpdateUI();
}

void SearchAreaItem::ChageLockMode(bool isOn) { SetActive(chapterLocked, isOn); }

bool SearchAreaItem::IsRewardReady() const {
  const CaptureMissionRewardBox* box = rewardBox.Get();
  return box && box->IsReady();
}

// The cover's own active flag is the lock state; there is no second flag to keep in step, and a
// missing cover counts as unlocked.
bool SearchAreaItem::IsLocked() const {
  const Engine::GameObject* lock = chapterLocked.Get();
  return lock && lock->activeSelf();
}

// A search with time left shows the countdown, an expired one hides it, and with no search the
// lock follows the stage that opens level 1.
void SearchAreaItem::_UpdateUI() {
  Network::ServerDataContainer* mirror = Mirror();
  const PellowBase::SearchData* search = mirror ? mirror->GetSearchDataByMapId(SearchAreaId) : nullptr;
  // Stopped before any branch, so a second call can't leave two timers writing to the same text.
  _StopTimer();
  if (search) {
    ChageLockMode(false);
    // Kept in a member because each tick works out the remaining time from it instead of counting
    // down, so a late or skipped tick does not make the text drift.
    _endUtcTime = search->ExpireTime;
    const double seconds = (_endUtcTime - GameTime::UtcNow()).TotalSeconds();
    if (seconds > 0.0) {
      SetActive(chapterTimeRemain, true);
      SetText(chapterSearchLevel, std::to_string(search->SearchLevel));
      SetText(timeRemain, GameTime::ConvertRemainSecondsToText(seconds));
      Engine::Ref<SearchAreaItem> self(this);
      _timer = Drovane::TimerManager::Instance()->SpawnTimerPerSec(
          seconds,
          [self] {
            if (SearchAreaItem* icon = self.Get()) {
              SetActive(icon->chapterTimeRemain, false);
              // Dropping the handle here keeps _StopTimer from despawning a timer that has already
              // run out.
              icon->_timer = {};
            }
          },
          [self](Drovane::BaseTimer*) {
            if (SearchAreaItem* icon = self.Get())
              SetText(icon->timeRemain,
                      GameTime::ConvertRemainSecondsToText((icon->_endUtcTime - GameTime::UtcNow()).TotalSeconds()));
          });
    } else {
      SetActive(chapterTimeRemain, false);
      SetText(chapterSearchLevel, {});
    }
  } else {
    SetActive(chapterTimeRemain, false);
    SetText(chapterSearchLevel, {});
    const Data::SearchLevelData* levelOne = UIWorldMap::LevelOneRow(SearchAreaId);
    const int32_t stageId = levelOne ? levelOne->LevelUpCondition : 0;
    // A condition below 1, or no level 1 row, means nothing has to be cleared: stageId 0 gives
    // cleared and takes the cover off. With a condition of 12 and no mirror, the icon stays
    // locked.
    const bool cleared = stageId < 1 || (mirror && mirror->CheckStageClear(stageId));
    ChageLockMode(!cleared);
  }
  // Taken again: a re-enabled icon shows the mirror's record as it now stands.
  _TakeRewardRecord();
  if (CaptureMissionRewardBox* box = rewardBox.Get())
    box->Show(_searchCaptureMissionRewardServerData ? &*_searchCaptureMissionRewardServerData : nullptr);
}

void SearchAreaItem::_TakeRewardRecord() {
  Network::ServerDataContainer* mirror = Mirror();
  const auto* record = mirror ? mirror->GetSearchCaptureMissionRewardData(SearchAreaId) : nullptr;
  // Cleared first, so a record that has gone from the mirror does not live on in the copy.
  _searchCaptureMissionRewardServerData.reset();
  if (record) _searchCaptureMissionRewardServerData = *record;
}

void SearchAreaItem::OnClickRequestSearchAreaReward() {
  if (!IsRewardReady()) return;
  Engine::Ref<SearchAreaItem> self(this);
  CaptureMissionRewardBox::Request(SearchAreaId, [self] {
    SearchAreaItem* icon = self.Get();
    if (!icon) return;
    // ShowOpened has to come last: UpdateWorldMapState passes the record to the box again, and
    // that picks a picture of its own.
    icon->UpdateWorldMapState();
    if (auto* ui = Drovane::UIManager::TryInstance())
      if (UIWorldMap* map = ui->GetUI<UIWorldMap>()) map->UpdateUI();
    if (CaptureMissionRewardBox* box = icon->rewardBox.Get()) box->ShowOpened();
  });
}

void SearchAreaItem::OnEnable() {
  // Does nothing before the first successful UpdateWorldMapState, as there is no row yet. A locked
  // icon is not checked again here; its lock is worked out anew in the next UpdateWorldMapState.
  if (_searchMapData && !IsLocked()) _UpdateUI();
}

void SearchAreaItem::OnDisable() { _StopTimer(); }

void SearchAreaItem::_StopTimer() {
  // TryInstance may find no manager; the handle is then still cleared below.
  if (_timer) {
    if (auto* timers = Drovane::TimerManager::TryInstance()) timers->Despawn(_timer);
  }
  _timer = {};
}

}  // namespace VantrelPuzzle::Stage
