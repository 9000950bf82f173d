#pragma once
#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle {

// A special-skill camera link (follow, look-at) that applies itself.
class SpecialSkillLinkerBase : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, SpecialSkillLinkerBase)
  virtual void Apply() = 0;

 protected:
  SpecialSkillLinkerBase() = default;
  SpecialSkillLinkerBase(const SpecialSkillLinkerBase&) = default;
};

}  // namespace VantrelPuzzle
