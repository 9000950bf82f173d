/*
 * Loads a building's residents asynchronously and keeps the list of those that arrived. Each load
 * leaves a token under its id in _pending and, once resumed, goes on only if that token is still
 * there. Hiding a resident or asking for it again changes the entry, which is how an outdated load
 * learns to discard its instance.
 */
#include "ranch/world/BuildingCharacterController.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "ranch/world/AgentBase.h"
#include "ranch/world/RanchAssets.h"

namespace VantrelPuzzle::Ranch {

Engine::Task<AgentBase*> BuildingCharacterController::LoadCharacter(int64_t id, std::string addressableName,
                                                                    int tableId) {
  // The component may be destroyed while the load is suspended, so after the await members are
  // reached through this reference, not through this.
  Engine::Ref<BuildingCharacterController> self(this);
  const uint64_t token = ++_nextToken;
  // Overwrites the token of an earlier load. If id 7 is requested twice with tokens 1 and 2, the
  // first load finds 2 on its return and destroys its instance.
  _pending[id] = token;
  Engine::GameObject* instance = nullptr;
  try {
    Engine::Task<Engine::GameObject*> load = RanchAssets::LoadInstance(addressableName);
    instance = co_await load;
  } catch (...) {
    if (BuildingCharacterController* me = self.Get()) {
      auto it = me->_pending.find(id);
      // An older load that fails must not erase the entry of a newer one.
      if (it != me->_pending.end() && it->second == token) me->_pending.erase(it);
    }
    throw;
  }
  BuildingCharacterController* me = self.Get();
  auto it = me ? me->_pending.find(id) : decltype(_pending.end()){};
  if (!me || it == me->_pending.end() || it->second != token) {
    // Hidden, replaced by a later request, or the building is gone.
    if (instance) Engine::Object::DestroyImmediate(instance);
    co_return nullptr;
  }
  me->_pending.erase(it);
  AgentBase* agent = instance ? instance->GetComponent<AgentBase>() : nullptr;
  if (!agent) co_return nullptr;
  agent->id = id;
  for (auto at = me->characters.begin(); at != me->characters.end(); ++at) {
    if (at->IsAssigned() && (*at)->id == id) {
      AgentBase* old = at->Get();
      // The erase invalidates the iterator, so the pointer is taken beforehand and the loop ends
      // right after.
      me->characters.erase(at);
      old->gameObject()->SetActive(false);
      Engine::Object::DestroyImmediate(old->gameObject());
      break;
    }
  }
  // The result is not checked: the agent becomes a resident even when this returns false.
  agent->InitParts(tableId);
  me->characters.emplace_back(agent);
  co_return agent;
}

void BuildingCharacterController::HideCharacters() {
  for (const auto& ref : characters) {
    if (AgentBase* agent = ref.Get()) {
      agent->gameObject()->SetActive(false);
      // ApplyAgent parents residents to the model, so this takes them out from under an object
      // that LoadModel may destroy.
      agent->transform()->SetParent(transform(), true);
    }
  }
}

void BuildingCharacterController::HideCharacter(int64_t id) {
  // Erased before the search, so a load still in flight is cancelled even if no resident with this
  // id is listed.
  _pending.erase(id);
  for (auto it = characters.begin(); it != characters.end(); ++it) {
    AgentBase* agent = it->Get();
    if (!agent || agent->id != id) continue;
    characters.erase(it);
    agent->gameObject()->SetActive(false);
    Engine::Object::DestroyImmediate(agent->gameObject());
    return;
  }
}

void BuildingCharacterController::HideCharacters(const std::vector<int>& exceptIds) {
  // Ids are gathered first because HideCharacter erases from the list being walked. Loads still
  // pending for ids without a listed resident carry on.
  std::vector<int> ids;
  for (const auto& ref : characters) {
    if (!ref.IsAssigned()) continue;
    const int id = static_cast<int>(ref->id);
    if (std::find(exceptIds.begin(), exceptIds.end(), id) == exceptIds.end() &&
        std::find(ids.begin(), ids.end(), id) == ids.end())
      ids.push_back(id);
  }
  for (int id : ids) HideCharacter(id);
}

std::vector<AgentBase*> BuildingCharacterController::Residents() const {
  std::vector<AgentBase*> out;
  for (const auto& ref : characters)
    if (AgentBase* agent = ref.Get()) out.push_back(agent);
  return out;
}

}  // namespace VantrelPuzzle::Ranch
