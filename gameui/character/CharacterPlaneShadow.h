#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::GameItem {

// Flat shadow objects under a model, hidden until a screen turns them on.
class CharacterPlaneShadow : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, CharacterPlaneShadow)
  ENGINE_COMPONENT(CharacterPlaneShadow)

  std::vector<Engine::Ref<Engine::Transform>> shadows;

  void EnableShadow(bool enable);
  void Awake() override { EnableShadow(false); }
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::GameItem
