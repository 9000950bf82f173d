#pragma once
#include <cstdint>

#include "PellowEnums.h"

namespace VantrelPuzzle::Ranch {

// What a ranch condition is asked about one character: its kind, element,
// grade and level. A rider has no mount kind to match.
struct RanchConditionCharacter {
  bool isRider = false;
  PellowBase::CharacterElementType element{};
  uint8_t grade = 0;
  int32_t level = 0;
};

// A counted ranch condition: each character that meets it adds one, and it
// is complete once the count reaches the total asked for. One kind per class.
class RanchConditionAmount {
 public:
  virtual ~RanchConditionAmount() = default;

  int32_t CompleteAmount = 0;
  int32_t TotalCompleteAmount = 0;

  void CheckCondition(const RanchConditionCharacter& character) {
    if (Meets(character)) ++CompleteAmount;
  }
  bool IsComplete() const { return CompleteAmount >= TotalCompleteAmount; }

 protected:
  virtual bool Meets(const RanchConditionCharacter& character) const = 0;
};

// Every mount meets a condition asking for Mount; a rider cannot be asked
// (Engine::Error).
class RanchCharacterTypeAmount final : public RanchConditionAmount {
 public:
  PellowBase::CharacterType CharacterType = PellowBase::CharacterType::None;

 protected:
  bool Meets(const RanchConditionCharacter& character) const override;
};

class RanchCharacterElementAmount final : public RanchConditionAmount {
 public:
  PellowBase::CharacterElementType ConditionElementType{};

 protected:
  bool Meets(const RanchConditionCharacter& character) const override {
    return character.element == ConditionElementType;
  }
};

// Met by a grade at least the one asked for.
class RanchCharacterGradeAmount final : public RanchConditionAmount {
 public:
  uint8_t Grade = 0;

 protected:
  bool Meets(const RanchConditionCharacter& character) const override { return character.grade >= Grade; }
};

// Met by a level at least the one asked for.
class RanchCharacterLevelAmount final : public RanchConditionAmount {
 public:
  int32_t ConditionLevel = 0;

 protected:
  bool Meets(const RanchConditionCharacter& character) const override { return character.level >= ConditionLevel; }
};

}  // namespace VantrelPuzzle::Ranch
