#pragma once
#include <cstdint>
#include <functional>
#include <stdexcept>

#include "PellowEnums.h"
#include "data/IItem.h"
#include "network/state/CharacterUtils.h"

namespace PellowBase {
struct MountData;
}
namespace VantrelPuzzle::Data {
class MountTableData;
}

namespace VantrelPuzzle::Hero {

enum class C_RiderType : int32_t { None = 0, MuscleMan = 1, Lady = 2, DandyMan = 3, Girl = 4 };

// One character of a pick-one grid as a generic view: a mount, or the
// placeholder of an empty trailing cell.
class CharacterListItemData : public Data::IShowOrder {
 public:
  bool checkState = false;
  bool EquipCheck = false;
  std::function<void()> OnStateChanged;

  void SetEquipCheck(bool on) {
    EquipCheck = on;
    if (OnStateChanged) OnStateChanged();
  }

  virtual int64_t uid() const = 0;
  virtual int32_t tabelId() const = 0;
  virtual int32_t level() const = 0;
  virtual void setLevel(int32_t value) = 0;
  virtual int32_t skillLevel() const = 0;
  virtual void setSkillLevel(int32_t value) = 0;
  virtual int32_t nowGrad() const = 0;
  virtual void setNowGrad(int32_t value) = 0;
  virtual int32_t birthGrad() const = 0;
  virtual Network::C_CharacterType CharacterType() const = 0;
  virtual PellowBase::CharacterElementType elementType() const = 0;
  virtual C_RiderType riderType() const = 0;
  virtual PellowBase::RankType rankType() const = 0;
  virtual int32_t mainOptionTableId() const = 0;
  virtual void Clear() {
    OnStateChanged = nullptr;
    checkState = false;
    EquipCheck = false;
  }
};

// A player's mount and its design row. Writing level, skill level or grade
// writes the record itself.
class MountListItemData final : public CharacterListItemData {
 public:
  PellowBase::MountData* mountData = nullptr;
  const Data::MountTableData* mountTableData = nullptr;

  // Looks the design row up by TableId.
  void Init(PellowBase::MountData& data);
  void Clear() override;

  int64_t uid() const override;
  int32_t tabelId() const override;
  int32_t level() const override;
  void setLevel(int32_t value) override;
  int32_t skillLevel() const override;
  void setSkillLevel(int32_t value) override;
  int32_t nowGrad() const override;
  void setNowGrad(int32_t value) override;
  int32_t birthGrad() const override { return 0; }
  Network::C_CharacterType CharacterType() const override { return Network::C_CharacterType::Mount; }
  PellowBase::CharacterElementType elementType() const override;
  C_RiderType riderType() const override { return C_RiderType::None; }
  PellowBase::RankType rankType() const override;
  int32_t mainOptionTableId() const override;
  int32_t MainOrder() const override;
  int32_t SubOrder() const override;
};

// The shared placeholder of the trailing empty cells: it carries no values,
// every property raises, so callers tell it by its kind.
class VirtualItemData final : public CharacterListItemData {
 public:
  static VirtualItemData& Shared();

  int64_t uid() const override { return Fail<int64_t>(); }
  int32_t tabelId() const override { return Fail<int32_t>(); }
  int32_t level() const override { return Fail<int32_t>(); }
  void setLevel(int32_t) override { Fail<int32_t>(); }
  int32_t skillLevel() const override { return Fail<int32_t>(); }
  void setSkillLevel(int32_t) override { Fail<int32_t>(); }
  int32_t nowGrad() const override { return Fail<int32_t>(); }
  void setNowGrad(int32_t) override { Fail<int32_t>(); }
  int32_t birthGrad() const override { return Fail<int32_t>(); }
  Network::C_CharacterType CharacterType() const override { return Fail<Network::C_CharacterType>(); }
  PellowBase::CharacterElementType elementType() const override { return Fail<PellowBase::CharacterElementType>(); }
  C_RiderType riderType() const override { return Fail<C_RiderType>(); }
  PellowBase::RankType rankType() const override { return Fail<PellowBase::RankType>(); }
  int32_t mainOptionTableId() const override { return Fail<int32_t>(); }
  int32_t MainOrder() const override { return Fail<int32_t>(); }
  int32_t SubOrder() const override { return Fail<int32_t>(); }

 private:
  template <class T>
  static T Fail() {
    throw std::logic_error("VirtualItemData: not implemented");
  }
};

// A candidate with its strength for organising a deck automatically.
struct CharacterDataForAutoOrganize {
  float power = 0.0f;
  CharacterListItemData* characterData = nullptr;
};

}  // namespace VantrelPuzzle::Hero
