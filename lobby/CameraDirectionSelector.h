#pragma once
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "sprite/SpriteAnimator.h"

namespace VantrelPuzzle::Lobby {

// Keeps a sprite animator turned to the camera: late in each frame the angle
// between the camera's view of the object and the object's facing picks the
// direction number.
class CameraDirectionSelector : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Lobby, CameraDirectionSelector)
  ENGINE_COMPONENT(CameraDirectionSelector)

  int directionNum = 4;
  float startAngle = 45.0f;
  Engine::Ref<Engine::Camera> camera;  // the main camera when unset
  bool playAni = false;
  bool enable = true;
  Engine::Ref<Quill::TwoD::SpriteAnimator> spriteAnimator;

  void OnEnable() override;
  void LateUpdate() override;

  // truncate((startAngle + angle - step / 2) / step), step = 360 / directionNum.
  static int DirectionIndex(float angle, float startAngle, int directionNum);
};

}  // namespace VantrelPuzzle::Lobby
