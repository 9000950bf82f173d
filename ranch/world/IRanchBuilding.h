#pragma once
#include "engine/Task.h"

namespace Engine {
class Transform;
}

namespace VantrelPuzzle::Ranch {

// What the HUD and the UI controller call on a building object.
class IRanchBuilding {
 public:
  virtual ~IRanchBuilding() = default;
  virtual Engine::Transform* GetModelTransform() = 0;
  virtual Engine::Task<> StartLevelUp(int level) = 0;
  virtual Engine::Task<> CompleteLevel(int level) = 0;
  virtual Engine::Task<> SetLevel(int level) = 0;
  virtual int BuildingTableId() const = 0;
};

}  // namespace VantrelPuzzle::Ranch
