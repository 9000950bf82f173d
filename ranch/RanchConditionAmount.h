#pragma once
#include <cstdint>

#include "PellowEnums.h"
#include "gameui/common/RanchUICondition.h"

namespace VantrelPuzzle::Hero {
class CharacterListItemData;
}

namespace VantrelPuzzle {

// A condition that counts: how many have been found against how many are
// needed.
class IRanchAmountCondition : public virtual Lobby::IRanchCondition {
 public:
  virtual int32_t GetCompleteAmount() const = 0;
  virtual void SetCompleteAmount(int32_t value) = 0;
  virtual int32_t GetTotalCompleteAmount() const = 0;
  virtual void SetTotalCompleteAmount(int32_t value) = 0;
};

// A counted character condition of a station mission: each character that
// meets it adds one (the count is not capped), and it is complete once the
// count reaches the total needed. One kind per class.
class RanchConditionAmount : public IRanchAmountCondition {
 public:
  int32_t CompleteAmount = 0;
  int32_t TotalCompleteAmount = 0;

  int32_t GetCompleteAmount() const override { return CompleteAmount; }
  void SetCompleteAmount(int32_t value) override { CompleteAmount = value; }
  int32_t GetTotalCompleteAmount() const override { return TotalCompleteAmount; }
  void SetTotalCompleteAmount(int32_t value) override { TotalCompleteAmount = value; }
  bool IsComplete() const override { return CompleteAmount >= TotalCompleteAmount; }

  void ResetConditionAmount() { CompleteAmount = 0; }
  void CheckCondition(const Hero::CharacterListItemData& character) {
    if (IsCondition(character)) ++CompleteAmount;
  }
  virtual bool IsCondition(const Hero::CharacterListItemData& character) const = 0;

 protected:
  RanchConditionAmount() = default;
  explicit RanchConditionAmount(int32_t needed) : TotalCompleteAmount(needed) {}
};

// Only mounts can be asked about: any other character throws Engine::Error
// (out of range). A mount counts when the key is Mount.
class RanchCharacterTypeAmount final : public RanchConditionAmount {
 public:
  PellowBase::CharacterType CharacterType = PellowBase::CharacterType::None;

  RanchCharacterTypeAmount() = default;
  RanchCharacterTypeAmount(PellowBase::CharacterType key, int32_t needed)
      : RanchConditionAmount(needed), CharacterType(key) {}
  bool IsCondition(const Hero::CharacterListItemData& character) const override;
};

// The element must equal the key: a key of Fire does not count an ALL
// character.
class RanchCharacterElementAmount final : public RanchConditionAmount {
 public:
  PellowBase::CharacterElementType ConditionElementType{};

  RanchCharacterElementAmount() = default;
  RanchCharacterElementAmount(PellowBase::CharacterElementType key, int32_t needed)
      : RanchConditionAmount(needed), ConditionElementType(key) {}
  bool IsCondition(const Hero::CharacterListItemData& character) const override;
};

// Met by a current grade at least the key.
class RanchCharacterGradeAmount final : public RanchConditionAmount {
 public:
  uint8_t Grade = 0;

  RanchCharacterGradeAmount() = default;
  RanchCharacterGradeAmount(uint8_t key, int32_t needed) : RanchConditionAmount(needed), Grade(key) {}
  bool IsCondition(const Hero::CharacterListItemData& character) const override;
};

// Met by a level at least the key.
class RanchCharacterLevelAmount final : public RanchConditionAmount {
 public:
  int32_t ConditionLevel = 0;

  RanchCharacterLevelAmount() = default;
  RanchCharacterLevelAmount(int32_t key, int32_t needed) : RanchConditionAmount(needed), ConditionLevel(key) {}
  bool IsCondition(const Hero::CharacterListItemData& character) const override;
};

}  // namespace VantrelPuzzle
