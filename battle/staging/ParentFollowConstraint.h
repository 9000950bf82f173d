#pragma once
#include <cstdint>

#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::Battle {

// Keeps `source` on `target`: its world position and rotation, and the
// target's local scale as its own, in the update or (after animation) the
// late update.
class ParentFollowConstraint : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, ParentFollowConstraint)
  ENGINE_COMPONENT(ParentFollowConstraint)

  enum class UpdateType : int32_t { Update = 0, LateUpdate = 1 };

  Engine::Ref<Engine::Transform> target;
  Engine::Ref<Engine::Transform> source;
  UpdateType updateType = UpdateType::LateUpdate;

  void Update() override {
    if (updateType == UpdateType::Update) Follow();
  }
  void LateUpdate() override {
    if (updateType == UpdateType::LateUpdate) Follow();
  }
  // Nothing unless both ends are set.
  void Follow();

  void RemapReferences(const Engine::CloneMap& map) override {
    map.Remap(target);
    map.Remap(source);
  }
};

}  // namespace VantrelPuzzle::Battle
