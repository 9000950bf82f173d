#include "hero/UI_SkillSlot.h"

#include "data/DataTable.h"
#include "data/SkillTable.h"
#include "engine/CloneMap.h"
#include "hero/HeroWidgets.h"

namespace VantrelPuzzle::Hero {

void UI_SkillSlot::SetEmpty(bool empty) {
  _empty = empty;
  if (empty) _skillId = 0;
  if (Engine::GameObject* go = skillObj.Get()) go->SetActive(!empty);
  if (empty)
    if (Engine::Text* t = nameTxt.Get()) t->SetText({});
}

void UI_SkillSlot::_Show(int32_t skillId) {
  SetEmpty(false);
  _skillId = skillId;
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::SkillTableData* row =
      tables && tables->skillTable ? tables->skillTable->FindSkillTableData(skillId) : nullptr;
  if (Engine::Text* t = nameTxt.Get()) t->SetText(row ? row->LocalizedName() : std::to_string(skillId));
}

void UI_SkillSlot::InitHeroSkill(int32_t skillId) {
  if (skillId < 1) {
    SetEmpty(true);
    return;
  }
  _Show(skillId);
  SetGrayEffect(false);
}

void UI_SkillSlot::InitEquipItemSkill(int32_t skillId, int32_t, bool gray) {
  _Show(skillId);
  SetGrayEffect(gray);
}

void UI_SkillSlot::InitMountSkill(int32_t skillId, MountSkillSlot, bool gray, bool, int32_t) {
  _Show(skillId);
  SetGrayEffect(gray);
}

void UI_SkillSlot::SetGrayEffect(bool grayOn) {
  if (Engine::GameObject* go = grayObj.Get()) go->SetActive(grayOn);
}

void UI_SkillSlot::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(skillObj);
  map.Remap(nameTxt);
  map.Remap(grayObj);
}

UI_SkillSlot* UI_SkillSlot::Create(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = UIChild(parent, name);
  auto* slot = go->AddComponent<UI_SkillSlot>();
  slot->skillObj = UIChild(go, "Skill");
  slot->nameTxt = UIChild(slot->skillObj.Get(), "Name")->AddComponent<Engine::Text>();
  slot->grayObj = UIChild(go, "Gray");
  slot->SetEmpty(true);
  return slot;
}

}  // namespace VantrelPuzzle::Hero
