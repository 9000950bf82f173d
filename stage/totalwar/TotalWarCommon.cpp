/*
 * Gathers the lookups, entry price rules and popup helpers that the total war windows share. The
 * lookups turn missing tables, an absent mirror or an absent controller into null or 0, so callers
 * check a value. CurrentEntryCost combines the ticket count, the paid plays used and the price
 * steps into one answer. The two opening coroutines end by cancelling the input lock under
 * UITotalWar::LockKey, which they do not take themselves.
 */
#include "stage/totalwar/TotalWarCommon.h"

#include <exception>
#include <memory>
#include <nlohmann/json.hpp>

#include "data/ConfigTables.h"
#include "data/DataTable.h"
#include "data/GameTime.h"
#include "data/MonsterTable.h"
#include "data/TotalWarTables.h"
#include "engine/GameObject.h"
#include "engine/OperationCanceled.h"
#include "engine/core/Log.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/ComponentSelector.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/UIInputLockManager.h"
#include "gameui/common/WindowParts.h"
#include "gameui/presentation/TotalWarDifficultViewer.h"
#include "gameui/presentation/UITotalWarDifficultQuestionPopup.h"
#include "network/NetworkController.h"
#include "network/state/ServerDataContainer.h"
#include "stage/totalwar/UITotalWar.h"
#include "stage/totalwar/UITotalWarDifficultSelectorPopup.h"
#include "stage/totalwar/UITotalWarEnter.h"

namespace VantrelPuzzle::Stage::TotalWarCommon {

using Network::ServerDataContainer;

namespace {

const Data::DataTable* Tables() { return Data::DataTable::Instance(); }

// The action is taken by value so that the coroutine owns it across the wait; a reference would
// dangle once the caller returned.
Engine::Task<> RunNextFrame(std::function<void()> action) {
  co_await Engine::Task<>::NextFrame();
  if (action) action();
}

}  // namespace

// Unreadable dates are logged and become null instead of an exception, so callers need only a null
// check. The season is looked up against UTC time.
const Data::TotalWarSeasonData* CurrentSeason() {
  const Data::DataTable* tables = Tables();
  if (!tables || !tables->totalWarSeasonTable) return nullptr;
  try {
    return tables->totalWarSeasonTable->TryGetCurrentSeasonData(GameTime::UtcNow());
  } catch (const std::exception& e) {
    Engine::Log::Errorf("totalwar: season dates unreadable: {}", e.what());
    return nullptr;
  }
}

const Data::TotalWarSeasonData* NextSeason() {
  const Data::DataTable* tables = Tables();
  if (!tables || !tables->totalWarSeasonTable) return nullptr;
  try {
    return tables->totalWarSeasonTable->TryGetNextSeasonData(GameTime::UtcNow());
  } catch (const std::exception& e) {
    Engine::Log::Errorf("totalwar: season dates unreadable: {}", e.what());
    return nullptr;
  }
}

// A lookup that throws becomes null without a log entry, so the caller has to treat null as a row
// it cannot use.
const Data::TotalWarBattleData* BattleRow(int32_t battleGroupId, PellowBase::TotalWarDifficult difficult) {
  const Data::DataTable* tables = Tables();
  if (!tables || !tables->totalWarBattleTable) return nullptr;
  try {
    return tables->totalWarBattleTable->GetDifficultData(battleGroupId, difficult);
  } catch (const std::exception&) {
    return nullptr;
  }
}

// Null here tells only of a missing table; an id the table lacks is left to GetMonsterData. The
// pointer refers to that call's own object, so the caller must not free it.
const Data::MonsterData* Monster(int32_t monsterId) {
  const Data::DataTable* tables = Tables();
  if (!tables || !tables->monster) return nullptr;
  return &tables->monster->GetMonsterData(monsterId);
}

// Text that cannot be parsed is logged and returned unchanged, so a window still has something to
// show.
std::string LocalTime(const std::string& tableTime) {
  try {
    return GameTimeData(tableTime).GetLocalTimeGameString();
  } catch (const std::exception& e) {
    Engine::Log::Errorf("totalwar: season time \"{}\" unreadable: {}", tableTime, e.what());
    return tableTime;
  }
}

int32_t Config(int32_t key) {
  const Data::DataTable* tables = Tables();
  if (!tables || !tables->totalWarConfigTable) return 0;
  const int32_t value = tables->totalWarConfigTable->GetConfigData(static_cast<Data::TotalWarConfigKey>(key));
  // Negative values become 0, so a stored -1 and a missing table look the same to the caller.
  return value < 0 ? 0 : value;
}

// Adds the ticket maximum and the paid plays allowed: a maximum of 3 with 2 paid plays would give
// 5. Without the config table only the paid plays remain.
int32_t DailyTries() {
  return Config(static_cast<int32_t>(Data::TotalWarConfigKey::MaxTotalWarTicket)) +
         Data::TotalWarConfigTable::MaxTotalWarPlayCountForDiamond;
}

int32_t ConsumedDiamondCount() {
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  return mirror && mirror->TotalWarInfo ? mirror->TotalWarInfo->ConsumedDiamondCount : 0;
}

int32_t TicketCount() {
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  return mirror ? mirror->GetNonRechargeTicketCount(PellowBase::NonRechargeTicketType::TotalWar) : 0;
}

int64_t DiamondCount() {
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  return mirror ? mirror->GetTotalDiamondCount() : 0;
}

int64_t DiamondCost(int32_t consumed) {
  // The count is of paid plays already made, so it selects the price of the next one: 0 or less
  // takes the first key, 1 the second, and 2 or more the third.
  const auto key = consumed <= 0   ? Data::TotalWarConfigKey::ConsumeStartToralWarDiamond1
                   : consumed == 1 ? Data::TotalWarConfigKey::ConsumeStartToralWarDiamond2
                                   : Data::TotalWarConfigKey::ConsumeStartToralWarDiamond3;
  return Config(static_cast<int32_t>(key));
}

EntryCost CurrentEntryCost() {
  EntryCost cost;
  // Tickets go first, so no diamond price is given while one is left.
  if (TicketCount() >= 1) {
    cost.possible = true;
    cost.ticket = true;
    return cost;
  }
  const int32_t consumed = ConsumedDiamondCount();
  // With the paid plays used up, the cost goes back with its default values. Below the limit,
  // possible says that a try is left, not that the player owns enough diamonds; the balance is not
  // compared here.
  if (consumed >= Data::TotalWarConfigTable::MaxTotalWarPlayCountForDiamond) return cost;
  cost.possible = true;
  cost.diamonds = DiamondCost(consumed);
  return cost;
}

Network::GameSession* Session() {
  auto* controller = Network::NetworkController::Instance();
  return controller ? controller->GetGameSession() : nullptr;
}

Drovane::DisableStateButton* BindStateButton(Engine::GameObject* parent, const std::string& name,
                                             const std::string& handler, std::function<void()> onClick,
                                             std::function<void()> onDisabledClick) {
  auto* button = WindowParts::AddButton<Drovane::DisableStateButton>(parent, name);
  // The empty action only ties the handler name to the button. The work hangs on the two listeners
  // below, one for the normal and one for the disabled state.
  Drovane::ButtonBinding::Bind(button, handler, [] {});
  button->OnClickNoraml().AddPersistentListener(std::move(onClick));
  button->OnClickDisable().AddPersistentListener(std::move(onDisabledClick));
  return button;
}

Engine::Task<> OpenEnterThenUnlock(UITotalWarEnter* enter, std::function<void()> then) {
  Engine::Ref<UITotalWarEnter> ref(enter);
  try {
    if (enter) co_await enter->OpenTotalWarUI();
  } catch (const std::exception& e) {
    Engine::Log::Errorf("totalwar: the entry popup could not open: {}", e.what());
  }
  // Runs after a caught failure too, and before the unlock, so input is still locked while the
  // follow-up acts.
  if (then) then();
  Drovane::UIInputLockManager::CancelLock(UITotalWar::LockKey);
}

Engine::Task<> OpenSelectorThenUnlock(UITotalWarDifficultSelectorPopup* popup, int32_t seasonId) {
  Engine::Ref<UITotalWarDifficultSelectorPopup> ref(popup);
  try {
    if (popup) co_await popup->UpdateUIAsync(seasonId);
  } catch (const std::exception& e) {
    Engine::Log::Errorf("totalwar: the difficulty selector could not open: {}", e.what());
    // Asked through the reference because the popup may have been destroyed during the await. A
    // selector that failed to fill is closed, then the lock is cancelled as after a success.
    if (UITotalWarDifficultSelectorPopup* p = ref.Get()) p->Close();
  }
  Drovane::UIInputLockManager::CancelLock(UITotalWar::LockKey);
}

Drovane::BaseUI* MakeDifficultQuestionPopup(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<UITotalWarDifficultQuestionPopup>();
  Engine::Ref<UITotalWarDifficultQuestionPopup> self(ui);
  Engine::GameObject* viewerObject = WindowParts::Child(go, "totalWarDifficultViewer");
  auto* viewer = viewerObject->AddComponent<TotalWarDifficultViewer>();
  auto* selector = viewerObject->AddComponent<Drovane::TransformSelector>();
  // None lands at index 0 and VeryHard at index 3; reordering the names would change which object
  // each index means.
  for (const char* name : {"None", "Normal", "Hard", "VeryHard"})
    selector->selectObjects.emplace_back(WindowParts::Child(viewerObject, name)->transform());
  viewer->difficultSelector = selector;
  ui->totalWarDifficultViewer = viewer;
  Drovane::ButtonBinding::Bind(WindowParts::AddButton(go, "enterButton"), "OnClickEnter", [self] {
    if (UITotalWarDifficultQuestionPopup* w = self.Get()) w->OnClickEnter();
  });
  Drovane::ButtonBinding::Bind(WindowParts::AddButton(go, "closeButton"), "Close", [self] {
    if (UITotalWarDifficultQuestionPopup* w = self.Get()) w->Close();
  });
  return ui;
}

// Detached, with no handle to cancel it, so the action must itself check that the objects it uses
// still exist a frame later.
void NextFrame(std::function<void()> action) { RunNextFrame(std::move(action)).Forget(); }

}  // namespace VantrelPuzzle::Stage::TotalWarCommon
