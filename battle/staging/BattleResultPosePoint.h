#pragma once
#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/core/TypeName.h"
#include "framework/ui/ComponentSelector.h"

namespace VantrelPuzzle::Battle {

// Where the user's model and the world camera go for the result screen, with
// a backboard for a win (entry 0) and one for a loss (entry 1).
class BattleResultPosePoint : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, BattleResultPosePoint)
  ENGINE_COMPONENT(BattleResultPosePoint)

  Engine::Ref<Engine::Transform> characterPivot;
  Engine::Ref<Engine::Transform> cameraPivot;
  Engine::Ref<Drovane::TransformSelector> backboardSelector;

  // Nothing without a selector.
  void SelectBackboard(bool win);

  void RemapReferences(const Engine::CloneMap& map) override {
    map.Remap(characterPivot);
    map.Remap(cameraPivot);
    map.Remap(backboardSelector);
  }
};

}  // namespace VantrelPuzzle::Battle
