/*
 * Defines enumerations that skill parts use and the tables that tie enum values to the names
 * written in templates. FieldFromJson accepts only a string for an enum field and hands it to
 * ParseSkillEnum, which walks the table and throws SkillFieldError for a name not in it;
 * SkillEnumName goes the other way and gives an empty text for an unlisted value. Templates
 * therefore hold names: renumbering a value leaves them readable, while changing a string breaks
 * those that use it. Level texts cannot set enum fields.
 */
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "PellowEnums.h"
#include "framework/core/CompareType.h"
#include "gameui/common/StatData.h"
#include "puzzle/PuzzleEnums.h"
#include "skill/SkillFields.h"

namespace VantrelPuzzle::Battle::Skill {

using Drovane::CompareType;
using PellowBase::CharacterElementType;

// Has no member for the absence of a match, so code that must tell Puzzle::MatchGrade::None apart
// has to look at the full grade.
enum class MatchSimpleGrade : int32_t { Normal = 0, Match4 = 1, Match5 = 2 };
// Sets where the first wait of SkillCondition_Time starts: 바로_발동 backdates the last run so the
// first check can pass at once, while 선쿨_돌림 makes the first run wait the full time. Later runs
// wait equally under both.
enum class SkillTimeCondition : int32_t { 바로_발동 = 0, 선쿨_돌림 = 1 };
// A new member also needs a pair in the name table below, or templates cannot name it.
enum class C_RiderType : int32_t { None = 0, MuscleMan = 1, Lady = 2, DandyMan = 3, Girl = 4 };

// Loses detail: the table below names eight grades of Puzzle::MatchGrade, and there are three
// simple ones to map them to.
MatchSimpleGrade ToSimpleGrade(Puzzle::MatchGrade grade);
// The board colour of an element; None for ALL and others.
Puzzle::PuzzleBlockType ElementToBlockType(CharacterElementType element);

// Specialises SkillEnumNames for E. The pairs come in through __VA_ARGS__ because the preprocessor
// splits arguments at commas inside braces, and the expansion joins them again. The vector is a
// function-local static, built at the first Get and shared afterwards. A use must come before code
// that instantiates ParseSkillEnum or SkillEnumName for the same E, and needs no semicolon because
// the expansion ends in one.
#define SKILL_ENUM_NAMES(E, ...)                                              \
  template <>                                                                 \
  struct SkillEnumNames<E> {                                                  \
    static const std::vector<std::pair<const char*, E>>& Get() {              \
      static const std::vector<std::pair<const char*, E>> names{__VA_ARGS__}; \
      return names;                                                           \
    }                                                                         \
  };

// Names are matched exactly, from the top: "Ice" fails against "Fire" and matches the second pair,
// while "ice" is rejected. Spelling differs between tables, as in "ALL" here and "All" for
// RemoveBuffType. The Korean names must be compiled as UTF-8, the encoding of the JSON strings
// they are compared with.
SKILL_ENUM_NAMES(CharacterElementType, {"Fire", CharacterElementType::Fire}, {"Ice", CharacterElementType::Ice},
                 {"Wind", CharacterElementType::Wind}, {"Light", CharacterElementType::Light},
                 {"Dark", CharacterElementType::Dark}, {"ALL", CharacterElementType::ALL})
SKILL_ENUM_NAMES(Puzzle::MatchGrade, {"None", Puzzle::MatchGrade::None}, {"Match3H", Puzzle::MatchGrade::Match3H},
                 {"Match3V", Puzzle::MatchGrade::Match3V}, {"Rect", Puzzle::MatchGrade::Rect},
                 {"Match4H", Puzzle::MatchGrade::Match4H}, {"Match4V", Puzzle::MatchGrade::Match4V},
                 {"Match3And3", Puzzle::MatchGrade::Match3And3}, {"Match5", Puzzle::MatchGrade::Match5})
SKILL_ENUM_NAMES(MatchSimpleGrade, {"Normal", MatchSimpleGrade::Normal}, {"Match4", MatchSimpleGrade::Match4},
                 {"Match5", MatchSimpleGrade::Match5})
SKILL_ENUM_NAMES(SkillTimeCondition, {"바로_발동", SkillTimeCondition::바로_발동},
                 {"선쿨_돌림", SkillTimeCondition::선쿨_돌림})
SKILL_ENUM_NAMES(C_RiderType, {"None", C_RiderType::None}, {"MuscleMan", C_RiderType::MuscleMan},
                 {"Lady", C_RiderType::Lady}, {"DandyMan", C_RiderType::DandyMan}, {"Girl", C_RiderType::Girl})
SKILL_ENUM_NAMES(CompareType, {"이상", CompareType::이상}, {"이하", CompareType::이하}, {"초과", CompareType::초과},
                 {"미만", CompareType::미만})
SKILL_ENUM_NAMES(StatValueReferenceTarget, {"타겟", StatValueReferenceTarget::타겟},
                 {"주인", StatValueReferenceTarget::주인})
SKILL_ENUM_NAMES(StatReferenceValueType, {"베이스", StatReferenceValueType::베이스},
                 {"최종", StatReferenceValueType::최종})
SKILL_ENUM_NAMES(RemoveBuffType, {"All", RemoveBuffType::All}, {"Good", RemoveBuffType::Good},
                 {"Bad", RemoveBuffType::Bad})
SKILL_ENUM_NAMES(Puzzle::PuzzleSpecialBlockType, {"None", Puzzle::PuzzleSpecialBlockType::None},
                 {"CrossBomb", Puzzle::PuzzleSpecialBlockType::CrossBomb},
                 {"HorizonBomb", Puzzle::PuzzleSpecialBlockType::HorizonBomb},
                 {"VerticalBomb", Puzzle::PuzzleSpecialBlockType::VerticalBomb},
                 {"BigBomb", Puzzle::PuzzleSpecialBlockType::BigBomb},
                 {"ColorBomb", Puzzle::PuzzleSpecialBlockType::ColorBomb},
                 {"StackBlock", Puzzle::PuzzleSpecialBlockType::StackBlock},
                 {"TimeBomb", Puzzle::PuzzleSpecialBlockType::TimeBomb})
SKILL_ENUM_NAMES(Puzzle::ObstacleBlockType, {"None", Puzzle::ObstacleBlockType::None},
                 {"Wood", Puzzle::ObstacleBlockType::Wood}, {"Stone", Puzzle::ObstacleBlockType::Stone},
                 {"Ice", Puzzle::ObstacleBlockType::Ice})
SKILL_ENUM_NAMES(Puzzle::BlockEnhanceType, {"None", Puzzle::BlockEnhanceType::None},
                 {"Power", Puzzle::BlockEnhanceType::Power}, {"Heal", Puzzle::BlockEnhanceType::Heal},
                 {"CriticalRateUp", Puzzle::BlockEnhanceType::CriticalRateUp},
                 {"CriticalDamageUp", Puzzle::BlockEnhanceType::CriticalDamageUp},
                 {"DefenceIgnore", Puzzle::BlockEnhanceType::DefenceIgnore})
SKILL_ENUM_NAMES(StatOwnerStatType, {"Attack", StatOwnerStatType::Attack}, {"Defense", StatOwnerStatType::Defense},
                 {"CriticalRate", StatOwnerStatType::CriticalRate},
                 {"CriticalDamage", StatOwnerStatType::CriticalDamage}, {"Hp", StatOwnerStatType::Hp},
                 {"FireAttack", StatOwnerStatType::FireAttack}, {"IceAttack", StatOwnerStatType::IceAttack},
                 {"WindAttack", StatOwnerStatType::WindAttack}, {"LightAttack", StatOwnerStatType::LightAttack},
                 {"DarkAttack", StatOwnerStatType::DarkAttack}, {"FireResistance", StatOwnerStatType::FireResistance},
                 {"IceResistance", StatOwnerStatType::IceResistance},
                 {"WindResistance", StatOwnerStatType::WindResistance},
                 {"LightResistance", StatOwnerStatType::LightResistance},
                 {"DarkResistance", StatOwnerStatType::DarkResistance},
                 {"CriticalResistance", StatOwnerStatType::CriticalResistance},
                 {"DefenseBreak", StatOwnerStatType::DefenseBreak})
SKILL_ENUM_NAMES(Puzzle::StackBlockType, {"Attack", Puzzle::StackBlockType::Attack},
                 {"Heal", Puzzle::StackBlockType::Heal})
SKILL_ENUM_NAMES(Puzzle::PuzzleBlockType, {"None", Puzzle::PuzzleBlockType::None},
                 {"Red", Puzzle::PuzzleBlockType::Red}, {"Blue", Puzzle::PuzzleBlockType::Blue},
                 {"Yellow", Puzzle::PuzzleBlockType::Yellow}, {"Purple", Puzzle::PuzzleBlockType::Purple},
                 {"Green", Puzzle::PuzzleBlockType::Green})

}  // namespace VantrelPuzzle::Battle::Skill
