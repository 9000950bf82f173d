#pragma once
#include "battle/staging/Shake.h"
#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::Battle {

// The battle's camera rig: it binds the virtual cameras' anchors to the
// characters' bones once they exist, and shakes the camera when the enemy is hit.
class BattleCameraController : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, BattleCameraController)
  ENGINE_COMPONENT(BattleCameraController)

  // The shake on the camera rig; may be none.
  Engine::Ref<Battle::Shake> cameraShaker;

  // The battle scene calls it once, right before the mode's start routine.
  // The scene has no camera anchors, so there is nothing to bind.
  void InitVcams();
  // Nothing without a shaker.
  void Shake();

  void RemapReferences(const Engine::CloneMap& map) override { map.Remap(cameraShaker); }
};

}  // namespace VantrelPuzzle::Battle
