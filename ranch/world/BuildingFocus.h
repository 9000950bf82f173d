#pragma once
#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/Vector3.h"
#include "gameui/common/VantrelBehaviour.h"

namespace VantrelPuzzle::Ranch {

// Moves the ranch camera rig over a building, keeping the rig's height.
class BuildingFocus : public VantrelBehaviour {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch, BuildingFocus)
  ENGINE_COMPONENT(BuildingFocus)
  static constexpr float MoveSeconds = 0.5f;

  Engine::Ref<Engine::GameObject> CamRoot;
  Engine::Vector3 additivePos{20.0f, 47.64f, -83.5f};

  void MoveCamToTargetBuilding(int num);
  void _TestCodeMoveCamToInputKeyPadNumber() {}

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnCleanUp() override { CamRoot.Reset(); }
};

// Fires its scene-configured actions every time its object is enabled.
class LastEvent : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch, LastEvent)
  ENGINE_COMPONENT(LastEvent)
  std::vector<std::function<void()>> onEnable;
  void OnEnable() override {
    for (const auto& action : onEnable)
      if (action) action();
  }
};

}  // namespace VantrelPuzzle::Ranch
