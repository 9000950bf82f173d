/*
 * Shows one mount in detail and provides the stat lines it is built from. SetMount writes rarity
 * and class, works out both stats at the given level through MountStatAtLevel, and hands them to
 * two MountStat lines; it then reads the owned grade from the mirror to decide which of the three
 * skills is active or locked. MountStat and MountInfoStat share FillStat, so a change there
 * reaches both. The Create functions build the widgets and set the default colours, but leave the
 * stat icon lists empty.
 */
#include "hero/MountDetailInfo.h"

#include "data/DataTable.h"
#include "data/MountTable.h"
#include "engine/CloneMap.h"
#include "engine/core/Format.h"
#include "hero/GetGameStringMaker.h"
#include "hero/HeroWidgets.h"
#include "hero/UI_SkillSlot.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Hero {

namespace {

using Data::ElementalStatType;

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
  if (Engine::Text* t = text.Get()) t->SetText(value);
}

// Fire 0, ice 1, wind 2, light 3, dark 4, for attack and resistance alike.
int ElementIndex(ElementalStatType type) { return static_cast<int>(type) % 5; }

// Shared by MountStat and MountInfoStat. A null widget is skipped, and a type outside the colour
// or icon list leaves the colour or sprite as it was.
void FillStat(Engine::Image* icon, Engine::Text* name, Engine::Text* value, const std::vector<Engine::SpritePtr>& icons,
              const std::vector<Engine::Color>& colors, ElementalStatType type, int32_t statValue) {
  if (name) name->SetText(GetGameStringMaker::GetMountStatName(type));
  if (value) {
    value->SetText("+" + MountStat::GetMountStatString(static_cast<float>(statValue)));
    // Types 0 to 4 are attack and 5 to 9 resistance, so type 7 gives 7 % 5 = 2, the wind colour.
    // The range test comes first because a negative type would give a negative remainder.
    const int t = static_cast<int>(type);
    if (t >= 0 && t <= 9 && static_cast<size_t>(ElementIndex(type)) < colors.size())
      value->color = colors[static_cast<size_t>(ElementIndex(type))];
  }
  // A negative type turns into a huge unsigned number here and fails the size test, so one
  // comparison covers both ends. Icons use the full type, not the element, so attack and
  // resistance can have different pictures.
  const auto index = static_cast<size_t>(type);
  if (icon && index < icons.size()) icon->sprite = icons[index];
}

Engine::Text* AddText(Engine::GameObject* parent, const std::string& name) {
  return UIChild(parent, name)->AddComponent<Engine::Text>();
}

}  // namespace

std::vector<Engine::Color> DefaultRarityColors() {
  return {Engine::Color::FromBytes(0xD9, 0xD9, 0xD9), Engine::Color::FromBytes(0x4F, 0xA8, 0xF0),
          Engine::Color::FromBytes(0xB0, 0x6C, 0xF5), Engine::Color::FromBytes(0xF5, 0xB0, 0x2E)};
}

std::vector<Engine::Color> DefaultElementColors() {
  return {Engine::Color::FromBytes(0xF0, 0x5A, 0x3C), Engine::Color::FromBytes(0x4C, 0xC8, 0xF0),
          Engine::Color::FromBytes(0x6C, 0xD9, 0x5A), Engine::Color::FromBytes(0xF5, 0xE0, 0x5A),
          Engine::Color::FromBytes(0xA0, 0x6C, 0xE0)};
}

// With a row value of 1000 and 500 accumulated at the level, the result is 1500, which a stat line
// shows as +15%. Without the level table nothing is added and the row's own value is returned.
int32_t MountStatAtLevel(const Data::MountTableData& row, int32_t level, bool main) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::MountLevelGroupTable* levels = tables ? tables->mountLevelGroupTable.get() : nullptr;
  const int32_t add = levels ? levels->GetAccumulatedStatValue(row.MountLevelGroupId, level, main) : 0;
  return (main ? row.MainStatValue : row.SubStatValue) + add;
}

// ---- MountStat ----

std::string MountStat::GetMountStatString(float statValue) {
  // Dividing by the double 10000.0 keeps the fraction that the percent format needs.
  return Engine::Format::Composite("{0:P0}", statValue / 10000.0);
}

void MountStat::SetStat(ElementalStatType mountStatType, int32_t statValue) {
  FillStat(mountStatIcon.Get(), mountStatName.Get(), mountStatValue.Get(), statIcons, statColors, mountStatType,
           statValue);
}

void MountStat::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(mountStatIcon);
  map.Remap(mountStatName);
  map.Remap(mountStatValue);
}

MountStat* MountStat::Create(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = UIChild(parent, name);
  auto* stat = go->AddComponent<MountStat>();
  stat->mountStatIcon = UIChild(go, "Icon")->AddComponent<Engine::Image>();
  stat->mountStatName = AddText(go, "Name");
  stat->mountStatValue = AddText(go, "Value");
  stat->statColors = DefaultElementColors();
  return stat;
}

// ---- MountInfoStat ----

void MountInfoStat::SetStat(ElementalStatType mountStatType, int32_t statValue) {
  FillStat(mountStatIcon.Get(), mountStatNameTxt.Get(), mountStatValueTxt.Get(), statIcons, statColors, mountStatType,
           statValue);
}

void MountInfoStat::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(mountStatIcon);
  map.Remap(mountStatNameTxt);
  map.Remap(mountStatValueTxt);
}

MountInfoStat* MountInfoStat::Create(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = UIChild(parent, name);
  auto* stat = go->AddComponent<MountInfoStat>();
  stat->mountStatIcon = UIChild(go, "Icon")->AddComponent<Engine::Image>();
  stat->mountStatNameTxt = AddText(go, "Name");
  stat->mountStatValueTxt = AddText(go, "Value");
  stat->statColors = DefaultElementColors();
  return stat;
}

// ---- MountDetailInfo ----

void MountDetailInfo::SetMount(const Data::MountTableData& row, int32_t, int32_t level) {
  SetText(rarityText, GetGameStringMaker::GetRarityName(row.Rarity));
  // Rarity counts from 1 and the colour list from 0, so rarity 4 reads entry 3. A rarity outside 1
  // to 4, or a list too short for it, leaves the label's colour alone.
  const int rarity = static_cast<int>(row.Rarity);
  if (Engine::Text* t = rarityText.Get();
      t && rarity >= 1 && rarity <= 4 && static_cast<size_t>(rarity) <= rarityColors.size())
    t->color = rarityColors[static_cast<size_t>(rarity - 1)];
  SetText(classText, GetGameStringMaker::GetMountClassName(row.ClassType));
  if (MountStat* s = mainStat.Get()) s->SetStat(row.MainStatType, MountStatAtLevel(row, level, true));
  if (MountStat* s = subStat.Get()) s->SetStat(row.SubStatType, MountStatAtLevel(row, level, false));

  // The grade comes from the mirror's record of this mount; the grade argument is unnamed and
  // plays no part. A mount that is not owned counts as grade 0.
  const Network::ServerDataContainer* mirror = Network::ServerDataContainer::TryInstance();
  const Network::ClientMountData* owned = mirror ? mirror->GetMountData(row.Id) : nullptr;
  const int32_t g = owned ? owned->Grade : 0;
  // At most one of the three flags is true. With unlocks at grades 3 and 5, grade 2 makes the main
  // skill active, grades 3 and 4 the first grade skill, and grade 5 or more the second.
  const bool mainActive = owned && g >= 1 && g < row.GradeUnlock1 && g < row.GradeUnlock2;
  const bool grade1Active = row.GradeUnlock1 <= g && g < row.GradeUnlock2;
  const bool grade2Active = g >= row.GradeUnlock2;

  if (UI_SkillSlot* s = mainSkill.Get()) {
    if (row.MainSkillId != 0) {
      // The main skill has no unlock grade: it is passed as not locked and drawn without grey,
      // even for a mount the player does not own.
      s->InitMountSkill(row.MainSkillId, MountSkillSlot::Main, mainActive, false, 0);
      s->SetGrayEffect(false);
    } else {
      s->SetEmpty(true);
    }
  }
  // Fills one grade skill slot. Skill id 0 means the mount has no such skill. Locked and active
  // are separate: with unlocks 3 and 5 at grade 5, the first grade skill is neither locked nor
  // grey, yet not active either.
  auto grade = [&](UI_SkillSlot* s, int32_t skillId, int32_t unlock, MountSkillSlot slot, bool active) {
    if (!s) return;
    if (skillId == 0) {
      s->SetEmpty(true);
      return;
    }
    const bool locked = g < unlock;
    s->InitMountSkill(skillId, slot, active, locked, unlock);
    s->SetGrayEffect(locked);
  };
  grade(gradeSkill1.Get(), row.GradeSkillId1, row.GradeUnlock1, MountSkillSlot::Grade1, grade1Active);
  grade(gradeSkill2.Get(), row.GradeSkillId2, row.GradeUnlock2, MountSkillSlot::Grade2, grade2Active);
}

void MountDetailInfo::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(rarityText);
  map.Remap(classText);
  map.Remap(mainStat);
  map.Remap(subStat);
  map.Remap(mainSkill);
  map.Remap(gradeSkill1);
  map.Remap(gradeSkill2);
}

MountDetailInfo* MountDetailInfo::Create(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = UIChild(parent, name);
  auto* info = go->AddComponent<MountDetailInfo>();
  info->rarityText = AddText(go, "Rarity");
  info->rarityColors = DefaultRarityColors();
  info->classText = AddText(go, "Class");
  info->mainStat = MountStat::Create(go, "MainStat");
  info->subStat = MountStat::Create(go, "SubStat");
  info->mainSkill = UI_SkillSlot::Create(go, "MainSkill");
  info->gradeSkill1 = UI_SkillSlot::Create(go, "GradeSkill1");
  info->gradeSkill2 = UI_SkillSlot::Create(go, "GradeSkill2");
  return info;
}

}  // namespace VantrelPuzzle::Hero
