#pragma once
#include <vector>

#include "battle/staging/PveVcamTransform.h"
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

  // The virtual cameras' anchors.
  std::vector<Engine::Ref<PveVcamTransform>> vcamTargets;

  // The battle scene calls it once, right before the mode's start routine:
  // every anchor starts binding, in order.
  void InitVcams();
  // Nothing without a shaker.
  void Shake();

  void RemapReferences(const Engine::CloneMap& map) override {
    map.Remap(cameraShaker);
    for (auto& anchor : vcamTargets) map.Remap(anchor);
  }
};

}  // namespace VantrelPuzzle::Battle
