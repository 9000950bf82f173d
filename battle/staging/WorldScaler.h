#pragma once
#include "engine/Component.h"
#include "engine/core/TypeName.h"
#include "framework/core/Utils.h"

namespace VantrelPuzzle::Battle {

// Puts the object at its parent's origin, unrotated, with world scale
// `scale` whatever its parents' scale, each time it is enabled.
class WorldScaler : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, WorldScaler)
  ENGINE_COMPONENT(WorldScaler)

  float scale = 1.0f;

  void OnEnable() override {
    Drovane::Utils::SetIdentity(transform(), true);
    transform()->SetLocalScale(transform()->localScale() * scale);
  }
};

}  // namespace VantrelPuzzle::Battle
