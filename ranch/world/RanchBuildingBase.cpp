/*
 * Brings a ranch building up when it is enabled and swaps its model as its level changes. Enabling
 * registers the building and starts a set-up that waits for the player's state, loads the level's
 * model and then prepares the UI controller. The level operations take residents off, load, put
 * residents back, and only then pass on a load failure. Work resumed after a wait finds the
 * building again through a Ref, because it may have been destroyed meanwhile. The set-up flag and
 * the pending counts feed the settled check.
 */
#include "ranch/world/RanchBuildingBase.h"

#include <algorithm>
#include <exception>

#include "PellowEnums.h"
#include "data/DataTable.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "network/state/ServerDataContainer.h"
#include "ranch/building/ui/RanchBuildingUIController.h"
#include "ranch/world/AgentBase.h"
#include "ranch/world/BuildingCharacterController.h"
#include "ranch/world/BuildingManager.h"
#include "ranch/world/BuildingModel.h"

namespace VantrelPuzzle::Ranch {

namespace {
// Null covers three cases alike: no mirror, no building map, or a building the player does not
// have. Callers here finish with the pointer before they next suspend, so a changed map cannot
// leave them holding an old record.
const Network::BuildingDataContainer* Record(int buildingId) {
  Network::ServerDataContainer* mirror = Network::ServerDataContainer::TryInstance();
  if (!mirror || !mirror->BuildingMap) return nullptr;
  return mirror->BuildingMap->Find(buildingId);
}
}  // namespace

// Null until a model is shown, so callers have to test the result.
Engine::Transform* RanchBuildingBase::GetModelTransform() {
  BuildingModelController* models = modelController.Get();
  BuildingModel* model = models ? models->model.Get() : nullptr;
  return model ? model->transform() : nullptr;
}

void RanchBuildingBase::OnEnable() {
  BuildingManager* manager = BuildingManager::TryInstance();
  if (!manager) return;
  manager->AddBuildingBase(buildingType, this);
  // The run number must change before _Init starts, since _Init copies it to recognise itself. If
  // the building is enabled twice, run 1 sees 2 in the field after its next wait and gives up,
  // leaving the flag and callbacks to run 2.
  ++_setUpRun;
  _setUpDone = false;
  _Init().Forget();
}

void RanchBuildingBase::OnDisable() {
  if (BuildingManager* manager = BuildingManager::TryInstance()) manager->RemoveBuildingBase(buildingType);
}

// The first row with this level wins. An empty string means no record or no such row, and
// _LoadBuilding takes it as nothing to load.
std::string RanchBuildingBase::getModelName(int level) const {
  const Network::BuildingDataContainer* record = Record(BuildingTableId());
  if (!record) return "";
  for (const auto* row : record->LevelDataTables)
    if (row && row->Level == level) return row->Modeling;
  return "";
}

// Test mode's counterpart of getModelName: it reads the rows set on the component, so no player
// state is needed.
std::string RanchBuildingBase::getTestModelName(int level) const {
  for (const auto& row : lvData)
    if (row.level == level) return row.addressableName;
  return "";
}

Engine::Task<> RanchBuildingBase::_Init() {
  Engine::Ref<RanchBuildingBase> self(this);
  const uint64_t run = _setUpRun;
  // A later enable starts its own set-up; this one stops at its next step.
  auto current = [self, run]() -> RanchBuildingBase* {
    RanchBuildingBase* me = self.Get();
    return me && me->_setUpRun == run ? me : nullptr;
  };
  try {
    // Test mode loads at once with the level set on the component; it neither waits for player
    // data nor fires initCallback.
    if (testMode) {
      Engine::Task<> load = _InitLoad();
      co_await load;
    } else {
      // The mirror may not exist yet or may still be filling, so both are polled. Reading the
      // record earlier would make an owned building look missing.
      Engine::Task<> ready = Engine::Task<>::WaitUntil([] {
        Network::ServerDataContainer* mirror = Network::ServerDataContainer::TryInstance();
        return mirror && mirror->IsInitedBuildingContainer;
      });
      co_await ready;
      RanchBuildingBase* me = current();
      if (!me) co_return;
      const Network::BuildingDataContainer* record = Record(me->BuildingTableId());
      if (!record) {
        Engine::Log::Warning("ranch: building " + std::to_string(me->BuildingTableId()) +
                             " is not among the player's buildings; no model");
        // Counts as finished although nothing was loaded; otherwise IsSettled would stay false for
        // a building the player does not have.
        me->_setUpDone = true;
        co_return;
      }
      // The level has to be in place before _InitLoad, which picks the model by data.nowLevel.
      me->data.nowLevel = record->Level;
      Engine::Task<> load = me->_InitLoad();
      co_await load;
      me = current();
      if (!me) co_return;
      // The HUD is refreshed before the callback, so listeners find it already showing the loaded
      // level.
      if (Building::UI::RanchBuildingUIController* ui = me->uiController.Get())
        if (Building::UI::BuildingHud* hud = ui->GetBuildingHud()) hud->UpdateHudUI();
      me->initCallback.Fire();
    }
  } catch (const std::exception& e) {
    Engine::Log::Warning("ranch: building " + std::to_string(static_cast<int>(buildingType)) +
                         " set-up stopped: " + e.what());
  }
  // Reached after success and after a caught failure alike, so a failed load still lets the
  // building settle. A superseded run gets null here and leaves the flag to its successor.
  if (RanchBuildingBase* me = current()) me->_setUpDone = true;
}

Engine::Task<> RanchBuildingBase::_InitLoad() {
  Engine::Ref<RanchBuildingBase> self(this);
  // Residents come off before the load, because the model they stand on may be replaced.
  if (BuildingCharacterController* residents = characterController.Get()) residents->HideCharacters();
  // A throwing load leaves this coroutine here, so no UI controller is made or prepared; _Init
  // logs the failure.
  Engine::Task<> load = _LoadBuilding(data.nowLevel);
  co_await load;
  RanchBuildingBase* me = self.Get();
  if (!me) co_return;
  if (BuildingModelController* models = me->modelController.Get())
    if (BuildingModel* model = models->model.Get()) model->Upgrade();
  // Guarantees the controller used without a null test on the next lines. The handler is set
  // before Prepare so that preparation can already reach this building.
  me->_EnsureUIController();
  me->uiController->SetBaseHandler(me);
  Engine::Task<> prepare = me->uiController->Prepare();
  co_await prepare;
}

void RanchBuildingBase::_EnsureUIController() {
  // An assigned controller is kept, so enabling the building again does not add a second UI
  // object.
  if (uiController.IsAssigned()) return;
  Engine::GameObject* go = Engine::GameObject::Create("UIController");
  go->transform()->SetParent(transform(), false);
  go->transform()->SetLocalPosition(Engine::Vector3::zero());
  go->transform()->SetLocalRotation(Engine::Quaternion::identity());
  go->transform()->SetLocalScale(Engine::Vector3::one());
  uiController = go->AddComponent<Building::UI::RanchBuildingUIController>();
}

Engine::Task<> RanchBuildingBase::_LoadBuilding(int level) {
  const std::string address = testMode ? getTestModelName(level) : getModelName(level);
  BuildingModelController* models = modelController.Get();
  // With no address or no model controller this completes normally and whatever is shown stays.
  // Callers therefore cannot take success to mean that a new model arrived.
  if (address.empty() || !models) co_return;
  Engine::Task<BuildingModel*> load = models->LoadModel(address);
  co_await load;
}

std::vector<AgentBase*> RanchBuildingBase::_Residents() const {
  BuildingCharacterController* residents = characterController.Get();
  return residents ? residents->Residents() : std::vector<AgentBase*>{};
}

// Outside test mode a building the player's state does not hold has no model:
// its level operations stop here, as its set-up does.
bool RanchBuildingBase::_LevelOperationStops(const char* operation) const {
  if (testMode || Record(BuildingTableId())) return false;
  Engine::Log::Warning("ranch: building " + std::to_string(BuildingTableId()) +
                       " is not among the player's buildings; " + operation + " does nothing");
  return true;
}

Engine::Task<> RanchBuildingBase::StartLevelUp(int nowLevel) {
  if (_LevelOperationStops("the level-up start")) co_return;
  Engine::Ref<RanchBuildingBase> self(this);
  // Residents walk on the model: take them off when it is about to be replaced.
  const std::string address = testMode ? getTestModelName(nowLevel) : getModelName(nowLevel);
  // Compared before loading, while the controller still reports the old name. If levels 3 and 4
  // share one address, starting level 4 replaces nothing and the residents stay where they are; a
  // different address takes them off first.
  const bool replaces =
      !address.empty() && modelController.IsAssigned() && address != modelController->nowBuildingName();
  if (replaces && characterController.IsAssigned()) characterController->HideCharacters();
  std::exception_ptr failure;
  try {
    Engine::Task<> load = _LoadBuilding(nowLevel);
    co_await load;
  } catch (...) {
    // The error is held back so that the residents return to the model before the caller sees it.
    failure = std::current_exception();
  }
  RanchBuildingBase* me = self.Get();
  if (!me) co_return;
  if (!failure)
    if (Engine::Transform* t = me->GetModelTransform()) t->gameObject()->GetComponent<BuildingModel>()->Upgrade();
  // Runs after a failed load too, since the residents were already hidden. It mirrors the
  // condition used to take them off.
  if (replaces && me->modelController.IsAssigned()) me->modelController->ApplyAgents(me->_Residents());
  if (failure) std::rethrow_exception(failure);
}

Engine::Task<> RanchBuildingBase::CompleteLevel(int toLevel) { return _TakeOffAndPutBack(toLevel, true); }

Engine::Task<> RanchBuildingBase::SetLevel(int nowLevel) { return _TakeOffAndPutBack(nowLevel, false); }

// Shared by CompleteLevel and SetLevel, which differ only in the state the model ends in: Complete
// or Idle. Unlike StartLevelUp, it takes the residents off even when the model's address stays the
// same.
Engine::Task<> RanchBuildingBase::_TakeOffAndPutBack(int level, bool complete) {
  if (_LevelOperationStops(complete ? "the level completion" : "the level change")) co_return;
  Engine::Ref<RanchBuildingBase> self(this);
  if (BuildingCharacterController* residents = characterController.Get()) residents->HideCharacters();
  std::exception_ptr failure;
  try {
    Engine::Task<> load = _LoadBuilding(level);
    co_await load;
  } catch (...) {
    failure = std::current_exception();
  }
  RanchBuildingBase* me = self.Get();
  if (!me) co_return;
  if (BuildingModelController* models = me->modelController.Get()) {
    if (!failure) {
      if (BuildingModel* model = models->model.Get()) complete ? model->Complete() : model->Idle();
    }
    // A failed load keeps the model shown; the residents go back onto it.
    models->ApplyAgents(me->_Residents());
  }
  if (failure) std::rethrow_exception(failure);
  // Fires for both callers, but only after the residents are back and never after a failed load.
  me->levelCompleteCallback.Fire();
}

Engine::Task<> RanchBuildingBase::ShowCharacter(int64_t id, std::string addressable, int tableId) {
  Engine::Ref<RanchBuildingBase> self(this);
  BuildingCharacterController* residents = characterController.Get();
  if (!residents) co_return;
  // The holder is kept as a Ref because it can go away during the load. Its position is read now,
  // so the resident appears where the holder stood when the show was requested.
  Engine::Ref<Engine::Transform> holder(modelController.IsAssigned() ? modelController->transform() : transform());
  const Engine::Vector3 at = holder->position();
  // Raised before the load and lowered on both the normal and the throwing path. A path that
  // missed the decrement would keep the building unsettled for good.
  ++_showsPending;
  AgentBase* agent = nullptr;
  try {
    Engine::Task<AgentBase*> load = residents->LoadCharacter(id, std::move(addressable), tableId);
    agent = co_await load;
  } catch (...) {
    if (RanchBuildingBase* me = self.Get()) --me->_showsPending;
    throw;
  }
  RanchBuildingBase* me = self.Get();
  if (!me) co_return;
  --me->_showsPending;
  // A load can end without an agent; the pending count is already lowered by then, so nothing is
  // left to undo.
  if (!agent) co_return;
  // Parenting comes first and the world position after it, so the holder's own transform does not
  // shift the resident.
  if (Engine::Transform* h = holder.Get()) {
    agent->transform()->SetParent(h, true);
    agent->transform()->SetPosition(at);
    agent->transform()->SetLocalRotation(Engine::Quaternion::identity());
  }
  if (BuildingModelController* models = me->modelController.Get()) models->ApplyAgent(agent);
}

void RanchBuildingBase::HideCharacter(int64_t id) {
  if (BuildingCharacterController* residents = characterController.Get()) residents->HideCharacter(id);
}

// Derived from the reason text, so the two cannot disagree; a new kind of pending work needs
// adding only in PendingReason.
bool RanchBuildingBase::IsSettled() const { return PendingReason().empty(); }

std::string RanchBuildingBase::PendingReason() const {
  // Checks run from set-up to model to residents and the first match is reported, so one reason
  // can hide a later one.
  if (!_setUpDone) return "setting up";
  if (modelController.IsAssigned() && modelController->IsLoading()) return "loading its model";
  if (_showsPending > 0 || (characterController.IsAssigned() && characterController->PendingLoads() > 0))
    return "loading residents";
  return "";
}

#ifdef VANTREL_DEVELOPER_BUILD

Engine::Task<> RanchBuildingBase::_TestLoad() {
  Engine::Ref<RanchBuildingBase> self(this);
  _EnsureUIController();
  uiController->SetBaseHandler(this);
  // Preparation is not awaited here, unlike in _InitLoad, so the model and residents can arrive
  // before the UI is ready.
  uiController->Prepare().Forget();
  if (BuildingCharacterController* residents = characterController.Get()) residents->HideCharacters();
  Engine::Task<> load = _LoadBuilding(data.nowLevel);
  co_await load;
  if (!self.Get()) co_return;
  Engine::Task<> characters = self->_TestLoadCharacters();
  co_await characters;
  RanchBuildingBase* me = self.Get();
  if (!me) co_return;
  if (BuildingModelController* models = me->modelController.Get()) {
    if (BuildingModel* model = models->model.Get()) model->Upgrade();
    // Applied once all the characters have loaded, because _TestLoadCharacters only positions them
    // and does not hand them to the model.
    models->ApplyAgents(me->_Residents());
  }
}

Engine::Task<> RanchBuildingBase::_TestLoadCharacters() {
  Engine::Ref<RanchBuildingBase> self(this);
  // Copied because the loop suspends between names and the component's list could change or vanish
  // in the meantime.
  const std::vector<std::string> names = data.characterAddressableNames;
  for (size_t i = 0; i < names.size(); ++i) {
    RanchBuildingBase* me = self.Get();
    if (!me || !me->characterController.IsAssigned()) co_return;
    // The list index serves as the resident id, so a name listed twice still gives two different
    // ids.
    Engine::Task<AgentBase*> load = me->characterController->LoadCharacter(static_cast<int64_t>(i), names[i], -1);
    AgentBase* agent = co_await load;
    me = self.Get();
    if (!me) co_return;
    if (!agent) continue;
    Engine::Transform* holder = me->modelController.IsAssigned() ? me->modelController->transform() : me->transform();
    agent->transform()->SetPosition(holder->position());
    agent->transform()->SetLocalRotation(Engine::Quaternion::identity());
  }
}

void RanchBuildingBase::_TestStepLevel(int step) {
  const int wanted = data.nowLevel + step;
  // The level moves only when a row for it exists. From level 3 a step of 1 looks for 4; without
  // such a row, data.nowLevel stays 3 and nothing loads.
  for (const auto& row : lvData) {
    if (row.level != wanted) continue;
    data.nowLevel = wanted;
    OnCompleteLevel(row.level);
    return;
  }
}

void RanchBuildingBase::_TestNextLevel() { _TestStepLevel(1); }

void RanchBuildingBase::_TestBeforeLevel() { _TestStepLevel(-1); }

void RanchBuildingBase::TestShowCharacter() {
  const std::vector<std::string> names = data.characterAddressableNames;
  for (size_t i = 0; i < names.size(); ++i) {
    // The table id is chosen from the address text, and the match is case-sensitive: a name
    // containing "Horse" gets 900001, one with neither word 800001.
    const bool mount = names[i].find("Bull") != std::string::npos || names[i].find("Horse") != std::string::npos;
    ShowCharacter(static_cast<int64_t>(i), names[i], mount ? 900001 : 800001).Forget();
  }
}

void RanchBuildingBase::TestRenderCollectedMounts(int mountCount, bool useServerData) {
  std::vector<Network::ClientMountData> mounts;
  if (useServerData) {
    if (auto* mirror = Network::ServerDataContainer::TryInstance(); mirror && mirror->MountDataDictionary)
      for (const auto& [id, record] : *mirror->MountDataDictionary) mounts.push_back(record);
  } else {
    for (int i = 0; i < mountCount; ++i) {
      Network::ClientMountData made;
      made.TableId = Engine::Random::Range(1000, 1024);
      mounts.push_back(made);
    }
  }
  // Highest grade first, with equal grades left in their order: grades 2, 5, 5 become 5, 5, 2.
  // Shows are started in this order but not awaited, so loads may finish in another.
  std::stable_sort(mounts.begin(), mounts.end(), [](const auto& a, const auto& b) { return a.Grade > b.Grade; });
  const Data::DataTable* tables = Data::DataTable::Instance();
  for (const auto& mount : mounts) {
    const auto* row = tables && tables->mountTable ? tables->mountTable->FindMountData(mount.TableId) : nullptr;
    // The row's id doubles as the resident id, so two mounts of the same table row request the
    // same resident. Mounts without a row are skipped.
    if (row) ShowCharacter(row->Id, row->RanchPrefab, row->Id).Forget();
  }
}

#endif

}  // namespace VantrelPuzzle::Ranch
