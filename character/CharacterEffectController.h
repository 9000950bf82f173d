#pragma once
#include <cstdint>
#include <vector>

#include "PellowEnums.h"
#include "data/SharedTableEnums.h"
#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::GameItem {

// The grade effects of a model. Least form: the effect objects are not
// built; each Show is recorded with the grade it asked for.
class CharacterEffectController : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, CharacterEffectController)
  ENGINE_COMPONENT(CharacterEffectController)

  struct Shown {
    int32_t grade = 0;
    PellowBase::CharacterElementType element = PellowBase::CharacterElementType::Fire;
  };

  // A rider passes its birth grade, a mount or a monster its rarity.
  void Show(int32_t grade, PellowBase::CharacterElementType eType);
  void Show(PellowBase::EquipmentRarityType rarity, PellowBase::CharacterElementType eType) {
    Show(static_cast<int32_t>(rarity), eType);
  }

  int32_t LoadedGrade() const { return _LoadedGrade; }
  std::vector<Shown> shown;

 private:
  int32_t _LoadedGrade = -1;
};

}  // namespace VantrelPuzzle::GameItem
