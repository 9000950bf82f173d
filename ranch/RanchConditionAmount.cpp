#include "ranch/RanchConditionAmount.h"

#include "engine/core/Error.h"

namespace VantrelPuzzle::Ranch {

bool RanchCharacterTypeAmount::Meets(const RanchConditionCharacter& character) const {
  if (character.isRider) throw Engine::Error("ranch: a character type condition was asked about a rider");
  return CharacterType == PellowBase::CharacterType::Mount;
}

}  // namespace VantrelPuzzle::Ranch
