#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "PellowEnums.h"
#include "engine/CancellationToken.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace VantrelPuzzle::Data {
class EquipmentTableData;
class EquipmentSetTableData;
}  // namespace VantrelPuzzle::Data

namespace VantrelPuzzle::Hero {

// One grade-unlocked stat of a piece: the grade that unlocks it, the stat and
// its value, and a lock while the piece's grade is below it.
class EquipmentUnlockStat : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, EquipmentUnlockStat)
  ENGINE_COMPONENT(EquipmentUnlockStat)

  Engine::Ref<Engine::Text> unlockGrade;
  Engine::Ref<Engine::Text> unlockStatName;
  Engine::Ref<Engine::Text> unlockStatValue;
  Engine::Ref<Engine::Image> statIcon;
  Engine::Ref<Engine::GameObject> lockObject;

  void SetUnlockStat(int32_t grade, PellowBase::StatType stat, int32_t statValue, bool isUnlock);

  void RemapReferences(const Engine::CloneMap& map) override;
  static EquipmentUnlockStat* Create(Engine::GameObject* parent, const std::string& name);

 private:
  uint64_t _iconGeneration = 0;
};

// One skill of an equipment set, browsable by skill level: the icon, the set
// size that unlocks it and one lit mark per level.
class EquipmentSetSkillInfo : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, EquipmentSetSkillInfo)
  ENGINE_COMPONENT(EquipmentSetSkillInfo)

  static constexpr float radius = 45.0f;
  static constexpr float baseAngle = 20.0f;
  static constexpr float startAngle = -90.0f;

  Engine::Ref<Engine::Image> skillIcon;
  Engine::Ref<Engine::Text> textSkillUnlock;
  Engine::Ref<Engine::GameObject> hideRoot;
  std::vector<Engine::Ref<Engine::RectTransform>> gradeMarks;
  Engine::Ref<Engine::Button> button;

  void SetSkillInfo(const Data::EquipmentSetTableData& equipSetData, int32_t setSkillIndex, int32_t skillLevel);
  void SetLevel(int32_t skillLevel);
  void Hide();
  void OnClickShowSkillInfo();
  // Places every mark on its arc position.
  void TestGrade();

  int32_t SkillId() const { return _skillId; }
  int32_t SkillLevel() const { return _skillLevel; }
  bool Shown() const { return _shown; }

  void RemapReferences(const Engine::CloneMap& map) override;
  static EquipmentSetSkillInfo* Create(Engine::GameObject* parent, const std::string& name);

 private:
  void _Show(int32_t unlockCount, int32_t skillId);

  // The set row; design rows live as long as the tables.
  const Data::EquipmentSetTableData* _equipSetData = nullptr;
  int32_t _setSkillIndex = 0;
  int32_t _skillId = 0;
  int32_t _skillLevel = 1;
  int32_t _unlockCount = 0;
  bool _shown = false;
  static Engine::Task<> _LoadIcon(Engine::Ref<EquipmentSetSkillInfo> self, uint64_t generation, int32_t skillId);
  Engine::CancellationTokenSource _cancellationToken;
  uint64_t _iconGeneration = 0;
};

// The three skills of a piece's equipment set and the level buttons.
class EquipmentSkillInfo : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, EquipmentSkillInfo)
  ENGINE_COMPONENT(EquipmentSkillInfo)

  std::array<Engine::Ref<EquipmentSetSkillInfo>, 3> setSkills;
  std::vector<Engine::Ref<Engine::GameObject>> levelSelectButtons;

  void SetEquipmentSetGroup(int32_t equipmentSetGroupId);
  void SetEquipmentSetData(const Data::EquipmentSetTableData& row);
  void ClickNextLevel();
  void ClickPrevLevel();
  int32_t SkillLevel() const { return _skillLevel; }

  void RemapReferences(const Engine::CloneMap& map) override;
  // Level buttons bound by handler name ("ClickNextLevel", "ClickPrevLevel").
  static EquipmentSkillInfo* Create(Engine::GameObject* parent, const std::string& name);

 private:
  void _SetLevelAll();
  int32_t _skillLevel = 1;
};

// One piece in detail: name, main stat at the slot's level, the three
// grade-unlocked stats and the set's skills.
class EquipmentDetailInfo : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, EquipmentDetailInfo)
  ENGINE_COMPONENT(EquipmentDetailInfo)

  Engine::Ref<Engine::Text> equipName;
  Engine::Ref<Engine::Text> mainStatName;
  Engine::Ref<Engine::Text> mainStatValue;
  Engine::Ref<Engine::Image> mainStatIcon;
  std::array<Engine::Ref<EquipmentUnlockStat>, 3> unlockStats;
  Engine::Ref<EquipmentSkillInfo> skillInfo;

  // grade: the owned piece's grade; level: the hero's slot level.
  void SetEquipment(const Data::EquipmentTableData& tableData, int32_t grade, int32_t level);

  void RemapReferences(const Engine::CloneMap& map) override;
  static EquipmentDetailInfo* Create(Engine::GameObject* parent, const std::string& name, bool withSkills = true);

 private:
  uint64_t _iconGeneration = 0;
};

}  // namespace VantrelPuzzle::Hero
