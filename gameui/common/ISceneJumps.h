#pragma once
#include <memory>

#include "PellowFwd.h"
#include "framework/scene/BaseSceneManager.h"

namespace VantrelPuzzle {

// The scene jumps the shared windows offer: a count's go-to-shop, the full
// storage window's ways to make room. The scenes' jumps are registered at
// start-up; without them a jump is a log line.
class ISceneJumps {
 public:
  virtual ~ISceneJumps() = default;
  virtual void EnterMainShop(PellowBase::ItemType shopShotCut) = 0;
  virtual void EnterInventory() = 0;
  virtual void EnterUICharacter() = 0;
  virtual void EnterRanchBuilding(PellowBase::BuildingType buildingType, Drovane::SceneLoadingUIType loadingType) = 0;

  static void Register(std::shared_ptr<ISceneJumps> jumps) { _current = std::move(jumps); }
  static ISceneJumps* Current() { return _current.get(); }
  // The registered jumps, or null with a log line naming what was not entered.
  static ISceneJumps* CurrentFor(const char* what);

 private:
  static inline std::shared_ptr<ISceneJumps> _current;
};

}  // namespace VantrelPuzzle
