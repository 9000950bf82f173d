#pragma once
#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::GameItem {

// Least form: a character placed in the customisation view.
class CharacterBase : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, CharacterBase)
  ENGINE_COMPONENT(CharacterBase)
};

}  // namespace VantrelPuzzle::GameItem
