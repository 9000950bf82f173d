/*
 * Appends each request to the list and keeps the latest grade for LoadedGrade.
 */
#include "character/CharacterEffectController.h"

#include "PellowEnums.h"

namespace VantrelPuzzle::GameItem {

void CharacterEffectController::Show(int32_t grade, PellowBase::CharacterElementType eType) {
  shown.push_back({grade, eType});
  _LoadedGrade = grade;
}

}  // namespace VantrelPuzzle::GameItem
