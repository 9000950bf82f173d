/*
 * Drives a building model's animations, swaps in the model loaded for an address, and places
 * residents on its grounds. LoadModel numbers its requests with _generation and compares that
 * number after the await, so an outdated load cannot replace a newer choice. The shown model is
 * swapped only after the new instance proves to have a BuildingModel. Agents are then placed
 * through GetGround, which depends on the model currently held.
 */
#include "ranch/world/BuildingModel.h"

#include "engine/CloneMap.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/core/Error.h"
#include "engine/core/Random.h"
#include "ranch/world/AgentGroundBase.h"
#include "ranch/world/RanchAssets.h"

namespace VantrelPuzzle::Ranch {

void BuildingModel::OnEnable() {
  animator = GetComponent<Engine::Animator>();
  navGround = GetComponentInChildren<AgentGroundBase>(true);
}

void BuildingModel::_Set(const char* trigger) {
  Engine::Animator* a = animator.Get();
  if (!a) return;
  a->SetTrigger(trigger);
  // Recorded only when an animator received the trigger.
  lastTrigger = trigger;
}

void BuildingModel::RemapReferences(const Engine::CloneMap& map) {
  // Only the spawn points need remapping; OnEnable looks up the animator and the ground itself.
  map.Remap(startSpawnPoint);
  for (auto& p : spawnPoint) map.Remap(p);
}

void BuildingModelController::Awake() {
  if (model.IsAssigned()) return;
  if (Engine::GameObject* placeholder = defalutModel.Get())
    model = placeholder->GetComponentInChildren<BuildingModel>(true);
}

Engine::Task<BuildingModel*> BuildingModelController::LoadModel(std::string addressableName) {
  Engine::Ref<BuildingModelController> self(this);
  // While another address is loading, asking for the shown one does not return here: it starts a
  // new load that supersedes the running one.
  if (addressableName == _nowBuildingName && !_loading) co_return model.Get();
  if (_loading && addressableName == _loadingName) {
    // The wait ends when the controller is gone, the load has finished, or a newer request has
    // raised the generation.
    const uint64_t awaited = _generation;
    Engine::Task<> wait = Engine::Task<>::WaitUntil([self, awaited] {
      BuildingModelController* me = self.Get();
      return !me || !me->_loading || me->_generation != awaited;
    });
    co_await wait;
    BuildingModelController* me = self.Get();
    // The end of the wait does not mean success, so the shown name decides. If the load failed or
    // was superseded by another address, the waiter gets an error.
    if (!me || me->_nowBuildingName != addressableName)
      throw Engine::Error("ranch: model " + addressableName + " was not shown");
    co_return me->model.Get();
  }
  // If A takes generation 1 and B takes 2 before A arrives, A's load sees 2, destroys its instance
  // and returns whatever model is held at that moment, possibly null.
  const uint64_t generation = ++_generation;
  _loading = true;
  _loadingName = addressableName;
  Engine::GameObject* instance = nullptr;
  try {
    Engine::Task<Engine::GameObject*> load = RanchAssets::LoadInstance(addressableName);
    instance = co_await load;
  } catch (...) {
    // A failed load leaves the shown model and its name; the address may be asked again.
    if (BuildingModelController* me = self.Get(); me && me->_generation == generation) me->_loading = false;
    throw;
  }
  BuildingModelController* me = self.Get();
  if (!me || me->_generation != generation) {
    if (instance) Engine::Object::DestroyImmediate(instance);
    co_return me ? me->model.Get() : nullptr;
  }
  // Cleared before the component check, so an instance without a model does not leave the
  // controller loading forever.
  me->_loading = false;
  BuildingModel* loaded = instance ? instance->GetComponent<BuildingModel>() : nullptr;
  if (!loaded) {
    if (instance) Engine::Object::DestroyImmediate(instance);
    throw Engine::Error("ranch: " + addressableName + " has no building model");
  }
  if (Engine::GameObject* placeholder = me->defalutModel.Get()) placeholder->SetActive(false);
  // The old model may be the placeholder's own, taken in Awake; it is destroyed like any other.
  if (BuildingModel* shown = me->model.Get(); shown && shown != loaded) {
    shown->gameObject()->SetActive(false);
    Engine::Object::DestroyImmediate(shown->gameObject());
  }
  me->model = loaded;
  Engine::Transform* t = loaded->transform();
  loaded->gameObject()->SetActive(true);
  // The model takes the controller's placement exactly, whatever local transform the instance came
  // with.
  t->SetParent(me->transform(), false);
  t->SetLocalPosition(Engine::Vector3::zero());
  t->SetLocalRotation(Engine::Quaternion::identity());
  t->SetLocalScale(Engine::Vector3::one());
  me->_nowBuildingName = addressableName;
  co_return loaded;
}

AgentGroundBase* BuildingModelController::GetGround(AgentBase::AGENT_TYPE agentType) const {
  // The model's own ground takes precedence over the road, but either one must match the agent
  // type.
  if (BuildingModel* m = model.Get())
    if (AgentGroundBase* g = m->navGround.Get(); g && g->userType == agentType) return g;
  if (AgentGroundBase* road = roadAgentGround.Get(); road && road->userType == agentType) return road;
  return nullptr;
}

void BuildingModelController::ApplyAgent(AgentBase* agent) {
  BuildingModel* m = model.Get();
  if (!m || !agent) return;
  agent->InitGround(GetGround(agent->agentType));
  // An agent without a matching ground ends up at the model's position, and its active state is
  // left unchanged.
  Engine::Vector3 at = m->transform()->position();
  if (AgentGroundBase* g = agent->ground.Get()) {
    // A NavGround starts from the agent's current position, so the point is drawn before the agent
    // is moved.
    at = g->GetRandomPosition(agent->transform(), 0.0f);
    agent->gameObject()->SetActive(true);
  }
  agent->transform()->SetParent(m->transform(), true);
  // Set after the parent change, so the world position is the drawn one regardless of the new
  // parent.
  agent->transform()->SetPosition(at);
}

void BuildingModelController::ApplyAgents(const std::vector<AgentBase*>& agents) {
  for (AgentBase* agent : agents) ApplyAgent(agent);
}

std::vector<Engine::Transform*> BuildingModelController::GetRandomSpawnPoint(int count) const {
  BuildingModel* m = model.Get();
  if (!m || count <= 0 || m->spawnPoint.empty()) return {};
  // Capping at the number of spawn points lets the loop below end, since it rejects repeated
  // indices.
  const int n = std::min(count, static_cast<int>(m->spawnPoint.size()));
  std::vector<int> drawn;
  while (static_cast<int>(drawn.size()) < n) {
    const int pick = Engine::Random::Range(0, static_cast<int32_t>(m->spawnPoint.size()));
    if (std::find(drawn.begin(), drawn.end(), pick) == drawn.end()) drawn.push_back(pick);
  }
  std::vector<Engine::Transform*> out;
  // Returns exactly count entries. With 3 points and a count of 5, the first three are distinct
  // draws and the last two repeat spawn point 0.
  for (int j = 0; j < count; ++j)
    out.push_back(m->spawnPoint[static_cast<size_t>(j < n ? drawn[static_cast<size_t>(j)] : 0)].Get());
  return out;
}

}  // namespace VantrelPuzzle::Ranch
