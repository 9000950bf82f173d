#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector3.h"

namespace Engine {
class Transform;
}
namespace VantrelPuzzle {
class HumanoidRetargetPositionFixer;
}
namespace VantrelPuzzle::GameItem {
class MountBase;
class RiderBase;
}  // namespace VantrelPuzzle::GameItem

namespace VantrelPuzzle::Editor {

// Plays one animation on a mount and riders at a chosen speed, and sets the
// tuned rider's retargeting correction. Unassigned characters are skipped.
class CharacterTuningTool : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Editor, CharacterTuningTool)
  ENGINE_COMPONENT(CharacterTuningTool)

  Engine::Ref<Engine::Transform> worldCenter;
  Engine::Ref<GameItem::MountBase> mount;
  std::vector<Engine::Ref<GameItem::RiderBase>> demoRiders;
  Engine::Ref<GameItem::RiderBase> targetRider;
  std::string animationName = "12002";
  float aniSpeed = 0.2f;
  Engine::Ref<HumanoidRetargetPositionFixer> fixerPrefab;
  Engine::Ref<HumanoidRetargetPositionFixer> fixer;
  float fixValue = 1.0f;
  Engine::Vector3 offsetPosition{};

  void StartAnimation();
  void ResumeAnimation();
  void StopAnimation();
  void ApplyFixValue();
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::Editor
