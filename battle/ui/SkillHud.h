#pragma once
#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::Battle {

// A marker on a part of the battle HUD; it has no fields and does nothing.
class SkillHud : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, SkillHud)
  ENGINE_COMPONENT(SkillHud)
};

}  // namespace VantrelPuzzle::Battle
