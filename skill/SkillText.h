/*
 * Declares stateless lookups from skill enum values to display words, all static, so no SkillText
 * object is needed.
 */
#pragma once
#include <string>

#include "skill/SkillEnums.h"

namespace VantrelPuzzle::Battle::Skill {

// Localised names that skill descriptions put into their texts; the empty
// text for a value without a name.
class SkillText {
 public:
  static std::string GetStatName(StatOwnerStatType type);
  static std::string GetElementName(CharacterElementType elementType);
  static std::string GetEnhanceName(Puzzle::BlockEnhanceType enhanceType);
  // The exception to the empty text: an unlisted type gets the text for "no bomb" from the
  // Bomb_None key.
  static std::string GetSpecialBlockName(Puzzle::PuzzleSpecialBlockType specialBlockType);
  static std::string GetReferenceName(StatValueReferenceTarget targetType);
  static std::string GetValueName(StatReferenceValueType valueType);
  static std::string GetCompareName(CompareType compareType);
  static std::string GetObstacleName(Puzzle::ObstacleBlockType obstacleType);
  static std::string GetRemoveBuffName(RemoveBuffType buffType);
  static std::string GetMatchGradeName(Puzzle::MatchGrade matchGrade);
  // Takes the folded grade from ToSimpleGrade; GetMatchGradeName above is the one for the detailed
  // grade.
  static std::string GetMatchGradeSimpleName(MatchSimpleGrade simpleGrade);
  static std::string GetCRiderTypeName(C_RiderType c_RiderType);
};

}  // namespace VantrelPuzzle::Battle::Skill
