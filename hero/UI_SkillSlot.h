#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/GrayOutEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/GameObjectSelector.h"
#include "gameui/common/VantrelUtils.h"

namespace VantrelPuzzle::Data {
class SkillTableData;
class EquipmentSetTableData;
}  // namespace VantrelPuzzle::Data

namespace VantrelPuzzle::Hero {

// One skill of the hero screens: the hero's own, an equipment set's or a
// mount's, with its decorations; a tap shows it in the shared bubble.
class UI_SkillSlot : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, UI_SkillSlot)
  ENGINE_COMPONENT(UI_SkillSlot)

  enum class SkillOwner : int32_t { None = 0, Hero = 1, EquipSet = 2, Mount = 3 };
  using MountSkillType = MountSkillSlot;
  static constexpr const char* _SetText = "{0}Set";

  Engine::Ref<Engine::Image> skillIconImg;
  std::vector<Engine::Ref<Engine::GrayOutEffect>> skillGrayEffects;
  // 0: the empty look, 1: the skill.
  Engine::Ref<Drovane::GameObjectSelector> skillState;
  Engine::Ref<Engine::GameObject> leaderMarkObj;
  Engine::Ref<Engine::GameObject> equipGradeRoot;
  std::vector<Engine::Ref<Engine::RectTransform>> gradeMarks;
  float radius = 10.0f;
  float baseAngle = 30.0f;
  float startAngle = 90.0f;
  Engine::Ref<Engine::GameObject> skillSetObj;
  Engine::Ref<Engine::Text> skillSetText;
  Engine::Ref<Engine::GameObject> mountSkillUnlockRoot;
  Engine::Ref<Engine::Text> mountSkillUnlockGrade;
  Engine::Ref<Engine::GameObject> activatedMountSkillFxObj;
  Engine::Ref<Engine::Image> mountSkillGrade;
  std::vector<Engine::SpritePtr> mountSkillGradeSprite;
  // The skill's name, for the headless screens and their scripts.
  Engine::Ref<Engine::Text> nameTxt;

  void SetEmpty(bool empty);
  void InitHeroSkill(int32_t skillId);
  void InitEquipItemSkill(int32_t skillId, int32_t equipmentSetGroupId, bool setSkillObjOn);
  void InitMountSkill(int32_t skillId, MountSkillType mountSkillType, bool isActivatedMountSkillFx, bool isLock,
                      int32_t unlockGrade);
  void SetGrayEffect(bool grayOn);
  // Grades past the marks are shown as the marks there are (logged once).
  void DisplayMarks(int32_t grade);
  void OnClickShowSkillPop();

  int32_t SkillId() const { return _skillId; }
  bool Empty() const { return _empty; }
  SkillOwner Owner() const { return _skillOwner; }
  bool Gray() const { return _gray; }
  // The degrees of mark `index` when `grade` marks are shown.
  float _CalculateAngle(int32_t index, int32_t grade) const;

  void RemapReferences(const Engine::CloneMap& map) override;
  // A slot with `marks` grade marks under a new object named `name`.
  static UI_SkillSlot* Create(Engine::GameObject* parent, const std::string& name, int marks = 5);

 private:
  bool _Show(int32_t skillId);
  void _Init(bool skillSetObjOn);
  void _SetSkillIcon();

  // Table ids, looked up again when used: rows are never kept.
  // Design rows live as long as the tables.
  const Data::SkillTableData* _skillTableData = nullptr;
  // The set row when the owner is a set.
  const Data::EquipmentSetTableData* _equipSetData = nullptr;
  SkillOwner _skillOwner = SkillOwner::None;
  int32_t _skillId = 0;
  bool _empty = true;
  bool _gray = false;
  bool _loggedMarks = false;
  uint64_t _iconGeneration = 0;
};

}  // namespace VantrelPuzzle::Hero
