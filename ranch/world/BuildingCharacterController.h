#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::Ranch {

class AgentBase;

// A building's residents, at most one per id, in the order they arrived.
class BuildingCharacterController : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch, BuildingCharacterController)
  ENGINE_COMPONENT(BuildingCharacterController)

  std::vector<Engine::Ref<AgentBase>> characters;

  // Null when the instance has no agent. Only the latest request of an id
  // applies; HideCharacter of an id still loading cancels its load.
  Engine::Task<AgentBase*> LoadCharacter(int64_t id, std::string addressableName, int tableId);
  void HideCharacters();
  void HideCharacter(int64_t id);
  void HideCharacters(const std::vector<int>& exceptIds);
  std::vector<AgentBase*> Residents() const;
  size_t PendingLoads() const { return _pending.size(); }

 private:
  std::map<int64_t, uint64_t> _pending;
  uint64_t _nextToken = 0;
};

}  // namespace VantrelPuzzle::Ranch
