#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace VantrelPuzzle {
class CommonToggleButton;
}

namespace VantrelPuzzle::Data {
class MonsterSkillData;
}

namespace VantrelPuzzle::Hero {

class UI_SkillSlot;
class UI_StatInfoBox;

// The hero panel of the party set-up screens: two hero toggles, the mounts'
// elemental attack and resistance, the leader, set and mount skills and the
// hero's power. Choosing a hero stores it as the selected hero.
class CharacterSetInfo : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, CharacterSetInfo)
  ENGINE_COMPONENT(CharacterSetInfo)

  std::vector<Engine::Ref<CommonToggleButton>> selectCharacterBtns;
  std::vector<Engine::Ref<CommonToggleButton>> selectCategoryTabBtns;
  Engine::Ref<Engine::Text> heroTotalPowerTxt;
  Engine::Ref<Engine::GameObject> elementalStatBoxObj;
  Engine::Ref<Engine::GameObject> skillBoxObj;
  Engine::Ref<UI_StatInfoBox> elementalAttackInfoBox;
  Engine::Ref<UI_StatInfoBox> elementalDefenseInfoBox;
  Engine::Ref<Engine::GameObject> equipSkillObj;
  Engine::Ref<Engine::GameObject> mountSkillObj;
  Engine::Ref<UI_SkillSlot> leaderSkillSlot;
  std::vector<Engine::Ref<UI_SkillSlot>> equipSkillSlot;
  std::vector<Engine::Ref<UI_SkillSlot>> mountSkillSlot;
  int32_t HeroId = 0;

  void Init();
  void OnClickSelectCharacter(int idx);
  void OnClickSelectCategory(int idx);
  void OnClickArrowBtn();
  void SelectManCharacterOnly();

  void RemapReferences(const Engine::CloneMap& map) override;
  // Buttons bound by handler name ("OnClickSelectCharacter", "OnClickSelectCategory", "OnClickArrowBtn").
  static CharacterSetInfo* Create(Engine::GameObject* parent, const std::string& name);

 private:
  void _SetElementalStatInfoBox(int32_t heroId);
  void _SetSkillData(int32_t heroId);
  void _ChangeStatCategory(int idx);
  void _ChangeSkillCategory(int idx);

  int _category = 0;
  bool _isElementalAttackStat = false;
  bool _isEquipSkill = false;
  bool _loggedOverflow = false;
};

// A monster skill's icon; an id below 1 hides it.
class SkillIconImageSet : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, SkillIconImageSet)
  ENGINE_COMPONENT(SkillIconImageSet)

  Engine::Ref<Engine::Image> icon;
  void SetSkillIcon(int32_t skillid);
  int32_t SkillId() const { return _skillId; }

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  int32_t _skillId = 0;
  // The monster skill row shown; design rows live as long as the tables.
  const Data::MonsterSkillData* _MonstSkillData = nullptr;
  uint64_t _iconGeneration = 0;
};

// Shown on an enemy whose elemental attack beats the selected hero's
// resistance of its element by 10000 or more.
class CounterTypeMark : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, CounterTypeMark)
  ENGINE_COMPONENT(CounterTypeMark)

  Engine::Ref<Engine::GameObject> rootObj;
  void SetOnOff(int32_t enemyId);

  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::Hero
