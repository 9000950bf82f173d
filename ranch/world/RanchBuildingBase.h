/*
 * Declares the building component together with its level data and its test rows. Other code
 * drives it through level operations that return tasks, and watches it through two callbacks and
 * the settled check.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "PellowFwd.h"
#include "data/SharedTableEnums.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "network/state/MirrorCallbacks.h"
#include "ranch/world/IRanchBuilding.h"

namespace VantrelPuzzle::Ranch {

namespace Building::UI {
class RanchBuildingUIController;
}
class BuildingModelController;
class BuildingCharacterController;
class AgentBase;

struct RanchBuildingData {
  // Read by set-up to choose the model; outside test mode the player's record overwrites it first.
  // StartLevelUp, CompleteLevel and SetLevel take their level as an argument and leave this field
  // alone.
  int nowLevel = 0;
  std::vector<std::string> characterAddressableNames;
};

struct TEST_RanchBuildingLvData {
  std::string id;
  std::string name;
  int level = 0;
  std::string addressableName;
};

// One building of the ranch: shows its level's model, switches its states
// and hosts its residents. It never talks to the server.
class RanchBuildingBase : public Engine::Component, public IRanchBuilding {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch, RanchBuildingBase)
  ENGINE_COMPONENT(RanchBuildingBase)

  PellowBase::BuildingType buildingType{};
  Engine::Ref<BuildingModelController> modelController;
  Engine::Ref<BuildingCharacterController> characterController;
  Engine::Ref<Building::UI::RanchBuildingUIController> uiController;
  // Takes models from lvData instead of the player's state, and lets level operations run without
  // a record.
  bool testMode = false;
  RanchBuildingData data;
  std::vector<TEST_RanchBuildingLvData> lvData;
  // Fires once a set-up outside test mode has loaded and refreshed the HUD; a missing record or a
  // failure skips it.
  Network::MulticastCallback<> initCallback;
  // Fires after SetLevel as well as CompleteLevel, but not after StartLevelUp.
  Network::MulticastCallback<> levelCompleteCallback;

  int BuildingTableId() const override { return static_cast<int>(buildingType); }
  Engine::Transform* GetModelTransform() override;
  Engine::Task<> StartLevelUp(int nowLevel) override;
  Engine::Task<> CompleteLevel(int toLevel) override;
  Engine::Task<> SetLevel(int nowLevel) override;
  // Starts the completion without waiting; code that needs the model in place awaits CompleteLevel
  // instead.
  void OnCompleteLevel(int level) { CompleteLevel(level).Forget(); }
  Engine::Task<> ShowCharacter(int64_t id, std::string addressable, int tableId);
  void HideCharacter(int64_t id);

  // Set-up ended (or stopped), and no model or resident load is pending.
  bool IsSettled() const;
  // Why it is not settled, for the developer listing.
  std::string PendingReason() const;

  void OnEnable() override;
  void OnDisable() override;

  std::string getModelName(int level) const;
  std::string getTestModelName(int level) const;

#ifdef VANTREL_DEVELOPER_BUILD
  // Developer hooks: no game flow calls them.
  Engine::Task<> _TestLoad();
  void _TestNextLevel();
  void _TestBeforeLevel();
  void TestShowCharacter();
  void TestRenderCollectedMounts(int mountCount, bool useServerData);
#endif

 private:
  Engine::Task<> _Init();
  Engine::Task<> _InitLoad();
  Engine::Task<> _LoadBuilding(int level);
  Engine::Task<> _TakeOffAndPutBack(int level, bool complete);
  bool _LevelOperationStops(const char* operation) const;
  void _EnsureUIController();
  std::vector<AgentBase*> _Residents() const;
#ifdef VANTREL_DEVELOPER_BUILD
  Engine::Task<> _TestLoadCharacters();
  void _TestStepLevel(int step);
#endif

  // Identifies the latest set-up; an older one compares its copy after a wait and stops when they
  // differ.
  uint64_t _setUpRun = 0;
  bool _setUpDone = false;
  // Shows in progress, counted up to the end of each load.
  int _showsPending = 0;
};

}  // namespace VantrelPuzzle::Ranch
