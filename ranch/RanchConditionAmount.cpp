/*
 * Decides whether one character counts towards a condition; CheckCondition in the base class calls
 * these tests and raises the count on true.
 */
#include "ranch/RanchConditionAmount.h"

#include "engine/core/Error.h"
#include "gameui/common/CharacterListItemData.h"

namespace VantrelPuzzle {

bool RanchCharacterTypeAmount::IsCondition(const Hero::CharacterListItemData& character) const {
  // Tested before the key, so a character that is no mount throws even when the key is not Mount.
  if (character.CharacterType() != Network::C_CharacterType::Mount)
    throw Engine::Error("characterType: out of range (a character type condition asks only about mounts)");
  return CharacterType == PellowBase::CharacterType::Mount;
}

bool RanchCharacterElementAmount::IsCondition(const Hero::CharacterListItemData& character) const {
  return character.elementType() == ConditionElementType;
}

bool RanchCharacterGradeAmount::IsCondition(const Hero::CharacterListItemData& character) const {
  // With Grade 3, grades 3 and 4 both count.
  return character.nowGrad() >= Grade;
}

bool RanchCharacterLevelAmount::IsCondition(const Hero::CharacterListItemData& character) const {
  return character.level() >= ConditionLevel;
}

}  // namespace VantrelPuzzle
