/*
 * Turns skill enums into localised words, and folds two puzzle notions into simpler ones: a match
 * grade into one of three classes, and a character element into a block colour. Each name getter
 * picks a fixed key under SkillDesc/ and passes it through Local to the localisation lookup on
 * every call, so nothing is cached and no state is kept here. Trigger descriptions insert these
 * words into their own texts, while the two conversions serve the triggers' match filters.
 */
#include "skill/SkillText.h"

#include "data/localization/Localization.h"

namespace VantrelPuzzle::Battle::Skill {

namespace {
// A null key gives the empty text without a lookup.
std::string Local(const char* key) { return key ? Localization::GetLocalString(key) : std::string(); }
}  // namespace

// Drops the direction and shape of a match. Match4H, Match4V and Rect all become Match4, and
// Match3And3 counts as Match5. What is left, Match3H, Match3V and None included, becomes Normal,
// so a group without a grade also passes as Normal.
MatchSimpleGrade ToSimpleGrade(Puzzle::MatchGrade grade) {
  using G = Puzzle::MatchGrade;
  switch (grade) {
    case G::Rect:
    case G::Match4H:
    case G::Match4V:
      return MatchSimpleGrade::Match4;
    case G::Match3And3:
    case G::Match5:
      return MatchSimpleGrade::Match5;
    default:
      return MatchSimpleGrade::Normal;
  }
}

// Maps each of the five single elements to its own colour, for example Ice to Blue. ALL has no
// colour and falls to None, so a caller that takes ALL as "any colour" has to test for it before
// comparing the result with a block.
Puzzle::PuzzleBlockType ElementToBlockType(CharacterElementType element) {
  switch (element) {
    case CharacterElementType::Fire:
      return Puzzle::PuzzleBlockType::Red;
    case CharacterElementType::Ice:
      return Puzzle::PuzzleBlockType::Blue;
    case CharacterElementType::Wind:
      return Puzzle::PuzzleBlockType::Green;
    case CharacterElementType::Light:
      return Puzzle::PuzzleBlockType::Yellow;
    case CharacterElementType::Dark:
      return Puzzle::PuzzleBlockType::Purple;
    default:
      return Puzzle::PuzzleBlockType::None;
  }
}

std::string SkillText::GetStatName(StatOwnerStatType type) {
  switch (type) {
    case StatOwnerStatType::Attack:
      return Local("SkillDesc/Stat_Attack");
    case StatOwnerStatType::Defense:
      return Local("SkillDesc/Stat_Defense");
    case StatOwnerStatType::CriticalRate:
      return Local("SkillDesc/Stat_CriticalRate");
    case StatOwnerStatType::CriticalDamage:
      return Local("SkillDesc/Stat_CriticalDamage");
    case StatOwnerStatType::Hp:
      // The key is spelt with HP, unlike the enumerator Hp.
      return Local("SkillDesc/Stat_HP");
    default:
      return {};
  }
}

// Unlike ElementToBlockType, this gives ALL a word of its own, so a description can name a filter
// that accepts every element.
std::string SkillText::GetElementName(CharacterElementType elementType) {
  switch (elementType) {
    case CharacterElementType::Fire:
      return Local("SkillDesc/Element_Fire");
    case CharacterElementType::Ice:
      return Local("SkillDesc/Element_Ice");
    case CharacterElementType::Wind:
      return Local("SkillDesc/Element_Wind");
    case CharacterElementType::Light:
      return Local("SkillDesc/Element_Light");
    case CharacterElementType::Dark:
      return Local("SkillDesc/Element_Dark");
    case CharacterElementType::ALL:
      return Local("SkillDesc/Element_All");
    default:
      return {};
  }
}

std::string SkillText::GetEnhanceName(Puzzle::BlockEnhanceType enhanceType) {
  using E = Puzzle::BlockEnhanceType;
  switch (enhanceType) {
    case E::Power:
      return Local("SkillDesc/Enhance_Power");
    case E::Heal:
      return Local("SkillDesc/Enhance_Heal");
    case E::CriticalRateUp:
      return Local("SkillDesc/Enhance_CriticalRateUp");
    case E::CriticalDamageUp:
      return Local("SkillDesc/Enhance_CriticalDamageUp");
    case E::DefenceIgnore:
      return Local("SkillDesc/Enhance_DefenceIgnore");
    default:
      return {};
  }
}

// The one getter here whose default is a text and not the empty string: None and unlisted types
// read the Bomb_None entry. A trigger without a block filter therefore still puts a word into its
// description.
std::string SkillText::GetSpecialBlockName(Puzzle::PuzzleSpecialBlockType specialBlockType) {
  using S = Puzzle::PuzzleSpecialBlockType;
  switch (specialBlockType) {
    case S::CrossBomb:
      return Local("SkillDesc/Bomb_Cross");
    case S::HorizonBomb:
      return Local("SkillDesc/Bomb_Horizontal");
    case S::VerticalBomb:
      return Local("SkillDesc/Bomb_Vertical");
    case S::BigBomb:
      return Local("SkillDesc/Bomb_Big");
    case S::ColorBomb:
      return Local("SkillDesc/Bomb_Color");
    case S::TimeBomb:
      // The time bomb takes its name from the obstacle keys, not from the Bomb_ group.
      return Local("SkillDesc/Obstacle_TimeBomb");
    default:
      return Local("SkillDesc/Bomb_None");
  }
}

std::string SkillText::GetReferenceName(StatValueReferenceTarget targetType) {
  switch (targetType) {
    case StatValueReferenceTarget::타겟:
      return Local("SkillDesc/Reference_Target");
    case StatValueReferenceTarget::주인:
      return Local("SkillDesc/Reference_Owner");
  }
  // The switch above has no default, so a compiler that warns about unhandled enumerators can
  // point to a newly added one. A number outside the enum, such as one cast from data, ends here
  // with the empty text.
  return {};
}

std::string SkillText::GetValueName(StatReferenceValueType valueType) {
  switch (valueType) {
    case StatReferenceValueType::베이스:
      return Local("SkillDesc/Value_Base");
    case StatReferenceValueType::최종:
      return Local("SkillDesc/Value_Total");
  }
  return {};
}

// 이상 and 이하 take the keys that include the limit (GreatEqual, LessEqual); 초과 and 미만 take the
// strict ones (Great, Less). Swapping a pair would make a description disagree with its condition
// exactly at the limit.
std::string SkillText::GetCompareName(CompareType compareType) {
  switch (compareType) {
    case CompareType::이상:
      return Local("SkillDesc/Compare_GreatEqual");
    case CompareType::이하:
      return Local("SkillDesc/Compare_LessEqual");
    case CompareType::초과:
      return Local("SkillDesc/Compare_Great");
    case CompareType::미만:
      return Local("SkillDesc/Compare_Less");
  }
  return {};
}

std::string SkillText::GetObstacleName(Puzzle::ObstacleBlockType obstacleType) {
  using O = Puzzle::ObstacleBlockType;
  switch (obstacleType) {
    case O::Wood:
      return Local("SkillDesc/Obstacle_Wood");
    case O::Stone:
      return Local("SkillDesc/Obstacle_Stone");
    case O::Ice:
      return Local("SkillDesc/Obstacle_Ice");
    default:
      return {};
  }
}

std::string SkillText::GetRemoveBuffName(RemoveBuffType buffType) {
  switch (buffType) {
    case RemoveBuffType::All:
      return Local("SkillDesc/RemoveBuff_All");
    case RemoveBuffType::Good:
      return Local("SkillDesc/RemoveBuff_Good");
    case RemoveBuffType::Bad:
      return Local("SkillDesc/RemoveBuff_Bad");
  }
  return {};
}

// Keeps the directions apart, so Match4H and Match4V have separate texts. MatchGrade::None has no
// name and gives the empty text.
std::string SkillText::GetMatchGradeName(Puzzle::MatchGrade matchGrade) {
  using G = Puzzle::MatchGrade;
  switch (matchGrade) {
    case G::Match3H:
      return Local("SkillDesc/MatchGrade_3H");
    case G::Match3V:
      return Local("SkillDesc/MatchGrade_3V");
    case G::Rect:
      return Local("SkillDesc/MatchGrade_Rect");
    case G::Match4H:
      return Local("SkillDesc/MatchGrade_4H");
    case G::Match4V:
      return Local("SkillDesc/MatchGrade_4V");
    case G::Match3And3:
      return Local("SkillDesc/MatchGrade_3_3");
    case G::Match5:
      return Local("SkillDesc/MatchGrade_5");
    default:
      return {};
  }
}

// Names the classes that ToSimpleGrade produces; a raw grade has to be converted first.
std::string SkillText::GetMatchGradeSimpleName(MatchSimpleGrade simpleGrade) {
  switch (simpleGrade) {
    case MatchSimpleGrade::Normal:
      return Local("SkillDesc/MatchGradeSimple_Normal");
    case MatchSimpleGrade::Match4:
      return Local("SkillDesc/MatchGradeSimple_4");
    case MatchSimpleGrade::Match5:
      return Local("SkillDesc/MatchGradeSimple_5");
  }
  return {};
}

std::string SkillText::GetCRiderTypeName(C_RiderType c_RiderType) {
  switch (c_RiderType) {
    case C_RiderType::MuscleMan:
      return Local("SkillDesc/RiderType_MuscleMan");
    case C_RiderType::Lady:
      return Local("SkillDesc/RiderType_Lady");
    case C_RiderType::DandyMan:
      return Local("SkillDesc/RiderType_DandyMan");
    case C_RiderType::Girl:
      return Local("SkillDesc/RiderType_Girl");
    default:
      return {};
  }
}

}  // namespace VantrelPuzzle::Battle::Skill
