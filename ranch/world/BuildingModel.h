#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "ranch/world/AgentBase.h"

namespace Engine {
class Animator;
class Transform;
}  // namespace Engine

namespace VantrelPuzzle::Ranch {

class AgentGroundBase;

// On the root of every building model: its animation states, ground and
// resident spawn points.
class BuildingModel : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch, BuildingModel)
  ENGINE_COMPONENT(BuildingModel)
  static constexpr const char* _Trigger_idle = "idle";
  static constexpr const char* _Trigger_upgrade = "upgrade";
  static constexpr const char* _Trigger_complete = "complete";

  Engine::Ref<Engine::Animator> animator;
  Engine::Ref<AgentGroundBase> navGround;
  Engine::Ref<Engine::Transform> startSpawnPoint;
  std::vector<Engine::Ref<Engine::Transform>> spawnPoint;
  // The trigger set last, for the developer listing.
  std::string lastTrigger;

  void Idle() { _Set(_Trigger_idle); }
  void Upgrade() { _Set(_Trigger_upgrade); }
  void Complete() { _Set(_Trigger_complete); }
  void OnEnable() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _Set(const char* trigger);
};

// Holds the model of the building's level: loads it by address, replaces
// the one shown and places residents on its grounds.
class BuildingModelController : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch, BuildingModelController)
  ENGINE_COMPONENT(BuildingModelController)

  Engine::Ref<Engine::GameObject> defalutModel;
  Engine::Ref<AgentGroundBase> roadAgentGround;
  Engine::Ref<BuildingModel> model;

  // The address of the model shown ("" before any load).
  const std::string& nowBuildingName() const { return _nowBuildingName; }
  bool IsLoading() const { return _loading; }

  // Only the latest request applies: an older load arriving later is
  // destroyed; a request for the address being loaded waits for that load.
  Engine::Task<BuildingModel*> LoadModel(std::string addressableName);
  AgentGroundBase* GetGround(AgentBase::AGENT_TYPE agentType) const;
  void ApplyAgents(const std::vector<AgentBase*>& agents);
  void ApplyAgent(AgentBase* agent);
  std::vector<Engine::Transform*> GetRandomSpawnPoint(int count) const;

  void Awake() override;

 private:
  std::string _nowBuildingName;
  std::string _loadingName;
  bool _loading = false;
  uint64_t _generation = 0;
};

}  // namespace VantrelPuzzle::Ranch
