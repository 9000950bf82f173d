#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "PellowFwd.h"
#include "data/TableEnums.h"
#include "data/TableSchema.h"

// Attack clips' hit and skill-slot moments. A signal's cell text is
// "time:value" in the invariant culture both ways: a point decimal, and the
// "," group separator that the written form uses is accepted on reading.
namespace VantrelPuzzle::Data {

class BaseSignal {
 public:
  virtual ~BaseSignal() = default;
  float time = 0.0f;
  int32_t CompareTo(const BaseSignal* other) const;

 protected:
  // The two parts of a cell text and the time; FormatError with `kind`'s message otherwise.
  std::string_view ImportTime(std::string_view kind, std::string_view text);
  std::string ExportTime() const;
};

class HitSignal final : public BaseSignal {
 public:
  float damageRatio = 0.0f;
  void Import(std::string_view stringValue);
  std::string Export() const;
  HitSignal DeepCopy() const { return *this; }
};

class SkillSlotSignal final : public BaseSignal {
 public:
  int32_t slotId = 0;
  void Import(std::string_view stringValue);
  std::string Export() const;
  SkillSlotSignal DeepCopy() const { return *this; }
};

class FxSignal final : public BaseSignal {
 public:
  int32_t fx_id = 0;
  void Import(std::string_view stringValue);
  std::string Export() const;
  FxSignal DeepCopy() const { return *this; }
};

class SoundSignal final : public BaseSignal {
 public:
  std::string sound_name;
  void Import(std::string_view stringValue);
  std::string Export() const;
  SoundSignal DeepCopy() const { return *this; }
};

class AttackAnimationData {
 public:
  int32_t Id = 0;
  C_MountType MountType = C_MountType::None;
  std::string AnimationClipName;
  std::vector<Data::HitSignal> HitSignal;
  std::vector<Data::SkillSlotSignal> SkillSlotSignal;

  AttackAnimationData DeepCopy() const;
  // The order the table file stores (the data tool bakes it): both lists stably by time.
  void SortSignals();
};

template <>
struct RowColumns<AttackAnimationData> {
  using R = AttackAnimationData;
  static constexpr auto list =
      std::tuple{Col("Id", &R::Id), Col("MountType", &R::MountType), Col("AnimationClipName", &R::AnimationClipName),
                 Col("HitSignal", &R::HitSignal), Col("SkillSlotSignal", &R::SkillSlotSignal)};
};

class AttackAnimationTable {
 public:
  static constexpr std::string_view ExcelName = "AttackAnimation";
  std::vector<AttackAnimationData> datas;
  void Load(const nlohmann::json& root, std::string_view file);
  const AttackAnimationData* GetAttackAnimationData(int32_t attackId) const;
  const AttackAnimationData* GetAttackAnimationDataByMountTypeAndClipName(C_MountType mountType,
                                                                          std::string_view clipName) const;
  std::vector<const AttackAnimationData*> GetAttackAnimationDatasByMountType(C_MountType mountType) const;
  std::vector<const AttackAnimationData*> GetAttackAnimationDatasByTotalCharacterType(
      TotalCharacterType totalCharacterType) const;
  void RemoveAttackData(int32_t id);
};

}  // namespace VantrelPuzzle::Data
