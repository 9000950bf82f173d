/*
 * Shows one piece of equipment: its name, main stat, grade unlock lines and the skills of its set.
 * Control runs downward from SetEquipment, which fills the texts, gives each unlock to its own
 * line and passes the set group to EquipmentSkillInfo; that finds the set row and drives one
 * EquipmentSetSkillInfo per skill. Icons arrive later from coroutines, and a generation counter in
 * each owner decides whether a finished load may still write. The Create functions build the
 * object tree in code and bind the skill and level buttons.
 */
#include "hero/EquipmentDetailInfo.h"

#include "data/DataTable.h"
#include "data/EquipmentTable.h"
#include "data/SkillTable.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/OperationCanceled.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "framework/core/Utils.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/CommonBubblePop.h"
#include "gameui/common/GetGameUIAtlasPath.h"
#include "hero/GetGameStringMaker.h"
#include "hero/HeroWidgets.h"

namespace VantrelPuzzle::Hero {

namespace {

using PellowBase::StatType;

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
  if (Engine::Text* t = text.Get()) t->SetText(value);
}

void SetShown(Engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

// Null when the tables are not loaded or the id has no row, so callers have to check the result.
const Data::SkillTableData* SkillRow(int32_t id) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  return tables && tables->skillTable ? tables->skillTable->FindSkillTableData(id) : nullptr;
}

const Data::EquipmentSetTableData* SetRow(int32_t groupId) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  return tables && tables->equipmentSetTable ? tables->equipmentSetTable->GetEquipmentSetTableData(groupId) : nullptr;
}

// The stat's icon, loaded without the caller waiting; a newer load wins.
template <class Owner>
void LoadStatIcon(Owner* owner, Engine::Ref<Engine::Image> image, uint64_t Owner::*generation, StatType stat) {
  // The counter is passed as a pointer to member, which lets two owner types share this helper.
  // After two quick calls the counter is 2, so the check of the first load compares 2 with its own
  // 1 and refuses the sprite.
  const uint64_t mine = ++(owner->*generation);
  Engine::Ref<Owner> self(owner);
  LoadSpriteInto(image, GetGameUIAtlasPath::GetStat1TypeSpriteName(GetGameUIAtlasPath::AtlasTypes::Farm, stat),
                 [self, generation, mine] {
                   // The owner can be destroyed during the load; the lambda then returns false
                   // without reading the counter.
                   Owner* o = self.Get();
                   return o && o->*generation == mine;
                 })
      .Forget();
}

Engine::Text* AddText(Engine::GameObject* parent, const std::string& name) {
  return UIChild(parent, name)->AddComponent<Engine::Text>();
}

}  // namespace

// ---- EquipmentUnlockStat ----

void EquipmentUnlockStat::SetUnlockStat(int32_t grade, StatType stat, int32_t statValue, bool isUnlock) {
  SetText(unlockGrade, Localization::GetLocalString("Character/UI_Stat_Unlock", grade));
  SetText(unlockStatName, GetGameStringMaker::GetStatName(stat));
  SetText(unlockStatValue, GetGameStringMaker::GetStatValueString(stat, static_cast<float>(statValue)));
  SetShown(lockObject.Get(), !isUnlock);
  LoadStatIcon(this, statIcon, &EquipmentUnlockStat::_iconGeneration, stat);
}

void EquipmentUnlockStat::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(unlockGrade);
  map.Remap(unlockStatName);
  map.Remap(unlockStatValue);
  map.Remap(statIcon);
  map.Remap(lockObject);
}

EquipmentUnlockStat* EquipmentUnlockStat::Create(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = UIChild(parent, name);
  auto* line = go->AddComponent<EquipmentUnlockStat>();
  line->unlockGrade = AddText(go, "Grade");
  line->unlockStatName = AddText(go, "Name");
  line->unlockStatValue = AddText(go, "Value");
  line->statIcon = UIChild(go, "Icon")->AddComponent<Engine::Image>();
  line->lockObject = UIChild(go, "Lock");
  return line;
}

// ---- EquipmentSetSkillInfo ----

void EquipmentSetSkillInfo::SetSkillInfo(const Data::EquipmentSetTableData& equipSetData, int32_t setSkillIndex,
                                         int32_t skillLevel) {
  // Only the address is kept. It is read again on a click for the set's name, so the row must
  // outlive this display.
  _equipSetData = &equipSetData;
  _setSkillIndex = setSkillIndex;
  _skillLevel = skillLevel;
  // Indexes 0 to 2 select the three numbered column pairs of the row. Any other index leaves the
  // displayed skill as it was, and only the level marks follow the call.
  switch (setSkillIndex) {
    case 0:
      _Show(equipSetData.SetSkillUnlockCondition1, equipSetData.SetSkillId1);
      break;
    case 1:
      _Show(equipSetData.SetSkillUnlockCondition2, equipSetData.SetSkillId2);
      break;
    case 2:
      _Show(equipSetData.SetSkillUnlockCondition3, equipSetData.SetSkillId3);
      break;
    default:
      break;
  }
  SetLevel(skillLevel);
}

void EquipmentSetSkillInfo::_Show(int32_t unlockCount, int32_t skillId) {
  // A zero in either column means the set has no skill at this position.
  if (unlockCount == 0 || skillId == 0) {
    Hide();
    return;
  }
  _skillId = skillId;
  _unlockCount = unlockCount;
  _shown = true;
  gameObject()->SetActive(true);
  // Hide() put these away; a shown skill needs them back.
  SetShown(hideRoot.Get(), true);
  if (Engine::Button* b = button.Get()) b->SetInteractable(true);
  SetText(textSkillUnlock, Localization::GetLocalString("Common/SetEffect", unlockCount));
  // Cancel has to come before the assignment. After it, the call would reach the new source and
  // not the one the old load was started with.
  _cancellationToken.Cancel();
  _cancellationToken = Engine::CancellationTokenSource();
  // Backs up the cancellation: an older load that completes anyway finds a different number and
  // leaves the icon alone.
  const uint64_t generation = ++_iconGeneration;
  SetShown(skillIcon.IsAssigned() ? skillIcon->gameObject() : nullptr, false);
  _LoadIcon(Engine::Ref<EquipmentSetSkillInfo>(this), generation, skillId).Forget();
}

// A member coroutine over plain arguments: the load reads the source's token
// as it starts (tasks start at once), so no copy of the source is kept.
Engine::Task<> EquipmentSetSkillInfo::_LoadIcon(Engine::Ref<EquipmentSetSkillInfo> self, uint64_t generation,
                                                int32_t skillId) {
  const Data::SkillTableData* row = SkillRow(skillId);
  EquipmentSetSkillInfo* start = self.Get();
  if (!row || !start) co_return;
  std::shared_ptr<const Engine::Sprite> sprite;
  try {
    sprite = co_await row->LoadSkillIconAsync(&start->_cancellationToken);
  } catch (const Engine::OperationCanceled&) {
    co_return;
  }
  // The pointer taken before the wait may be dangling by now, so the reference is resolved again.
  EquipmentSetSkillInfo* me = self.Get();
  if (!me || me->_iconGeneration != generation || !sprite) co_return;
  if (Engine::Image* icon = me->skillIcon.Get()) {
    icon->sprite = sprite;
    icon->gameObject()->SetActive(true);
  }
}

// Puts the contents away but leaves the component's own object active. The running icon load is
// not cancelled; raising the counter makes it drop its sprite.
void EquipmentSetSkillInfo::Hide() {
  _shown = false;
  _skillId = 0;
  ++_iconGeneration;
  SetShown(hideRoot.Get(), false);
  if (Engine::Button* b = button.Get()) b->SetInteractable(false);
}

void EquipmentSetSkillInfo::SetLevel(int32_t skillLevel) {
  _skillLevel = skillLevel;
  for (size_t i = 0; i < gradeMarks.size(); ++i)
    if (Engine::RectTransform* mark = gradeMarks[i].Get())
      mark->gameObject()->SetActive(static_cast<int32_t>(i) < skillLevel);
}

// Spreads the marks along a circle, each baseAngle further than the last. With a baseAngle of 30
// and a startAngle of 10, the first three stand at 10, 40 and 70.
void EquipmentSetSkillInfo::TestGrade() {
  for (size_t i = 0; i < gradeMarks.size(); ++i)
    if (Engine::RectTransform* mark = gradeMarks[i].Get())
      mark->SetAnchoredPosition(Drovane::Utils::GetCirclePos(radius, static_cast<float>(i) * baseAngle + startAngle));
}

void EquipmentSetSkillInfo::OnClickShowSkillInfo() {
  if (!SkillRow(_skillId)) {
    Engine::Log::Errorf("스킬 데이터가 없습니다. Skill ID:{0}", _skillId);
    return;
  }
  Engine::Ref<EquipmentSetSkillInfo> self(this);
  // This coroutine lambda takes everything as parameters and captures nothing. Parameters are
  // copied into the coroutine's frame, while captures would live in the lambda object, which is
  // destroyed when the click handler returns, possibly with the description still loading.
  auto show = [](Engine::Ref<EquipmentSetSkillInfo> self, int32_t skillId, int32_t level, std::string setName,
                 int32_t unlockCount) -> Engine::Task<> {
    const Data::DataTable* tables = Data::DataTable::Instance();
    if (!tables || !tables->skillTable) co_return;
    std::string desc = co_await tables->skillTable->GetSkillDescription(skillId, level);
    // Component, bubble and row are looked up after the wait, since any of them may have gone
    // meanwhile. The id, level and set name are still those of the click.
    EquipmentSetSkillInfo* me = self.Get();
    Drovane::CommonBubblePop* bubble = Drovane::CommonBubblePop::TryInstance();
    const Data::SkillTableData* skill = SkillRow(skillId);
    if (!me || !bubble || !skill) co_return;
    // Without a cloned icon the bubble is still opened, with null in the icon's place.
    Engine::Image* clone = Drovane::Utils::CloneImageObject(me->skillIcon.Get());
    bubble->ShowBubblePop(me->gameObject()->transform(), clone ? clone->gameObject()->rectTransform() : nullptr,
                          skill->LocalizedName(), setName, Engine::Format::Composite("{0}Set", unlockCount), desc);
  };
  const std::string setName = _equipSetData ? Localization::GetLocalString(_equipSetData->Name) : std::string();
  show(self, _skillId, _skillLevel, setName, _unlockCount).Forget();
}

void EquipmentSetSkillInfo::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(skillIcon);
  map.Remap(textSkillUnlock);
  map.Remap(hideRoot);
  for (auto& m : gradeMarks) map.Remap(m);
  map.Remap(button);
}

EquipmentSetSkillInfo* EquipmentSetSkillInfo::Create(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = UIChild(parent, name);
  auto* info = go->AddComponent<EquipmentSetSkillInfo>();
  Engine::GameObject* root = UIChild(go, "Root");
  info->hideRoot = root;
  info->skillIcon = UIChild(root, "Icon")->AddComponent<Engine::Image>();
  info->textSkillUnlock = AddText(root, "Unlock");
  // Five marks match the level range 1 to 5 that ClickNextLevel and ClickPrevLevel run through.
  for (int i = 0; i < 5; ++i) info->gradeMarks.emplace_back(UIChild(root, "Mark" + std::to_string(i))->rectTransform());
  // Has to follow the loop above, because it places only the marks already in the list.
  info->TestGrade();
  info->button = go->AddComponent<Engine::Button>();
  Engine::Ref<EquipmentSetSkillInfo> self(info);
  Drovane::ButtonBinding::Bind(info->button.Get(), "OnClickShowSkillInfo", [self] {
    if (EquipmentSetSkillInfo* me = self.Get()) me->OnClickShowSkillInfo();
  });
  return info;
}

// ---- EquipmentSkillInfo ----

void EquipmentSkillInfo::SetEquipmentSetGroup(int32_t equipmentSetGroupId) {
  // Every new set starts at level 1 again. The reset comes first because SetEquipmentSetData
  // passes this level on to each skill.
  _skillLevel = 1;
  const Data::EquipmentSetTableData* row = equipmentSetGroupId != 0 ? SetRow(equipmentSetGroupId) : nullptr;
  // Id 0 means the equipment belongs to no set and is not an error, so only a nonzero id without a
  // row is logged. Both cases end with the skills hidden.
  if (equipmentSetGroupId != 0 && !row)
    Engine::Log::Errorf("hero: equipment set group {} has no row; its skills are not shown", equipmentSetGroupId);
  if (row) {
    SetEquipmentSetData(*row);
  } else {
    for (auto& s : setSkills)
      if (EquipmentSetSkillInfo* skill = s.Get()) skill->Hide();
  }
  // The level buttons follow the row, as there is nothing to step through without a set.
  for (auto& b : levelSelectButtons) SetShown(b.Get(), row != nullptr);
}

void EquipmentSkillInfo::SetEquipmentSetData(const Data::EquipmentSetTableData& row) {
  for (size_t i = 0; i < setSkills.size(); ++i)
    if (EquipmentSetSkillInfo* skill = setSkills[i].Get())
      skill->SetSkillInfo(row, static_cast<int32_t>(i), _skillLevel);
}

void EquipmentSkillInfo::ClickNextLevel() {
  // Wraps around at the top: 4 goes to 5, and 5 goes back to 1.
  _skillLevel = _skillLevel >= 5 ? 1 : _skillLevel + 1;
  _SetLevelAll();
}

void EquipmentSkillInfo::ClickPrevLevel() {
  // Wraps the other way: 2 goes to 1, and 1 goes to 5.
  _skillLevel = _skillLevel <= 1 ? 5 : _skillLevel - 1;
  _SetLevelAll();
}

// Changes the marks and stored levels only, so no icon is loaded again. An open description keeps
// its text; the next click on a skill asks for the new level.
void EquipmentSkillInfo::_SetLevelAll() {
  for (auto& s : setSkills)
    if (EquipmentSetSkillInfo* skill = s.Get()) skill->SetLevel(_skillLevel);
}

void EquipmentSkillInfo::RemapReferences(const Engine::CloneMap& map) {
  for (auto& s : setSkills) map.Remap(s);
  for (auto& b : levelSelectButtons) map.Remap(b);
}

EquipmentSkillInfo* EquipmentSkillInfo::Create(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = UIChild(parent, name);
  auto* info = go->AddComponent<EquipmentSkillInfo>();
  // The position in setSkills is the index later given to SetSkillInfo, so it also selects the
  // column pair that the slot shows.
  for (size_t i = 0; i < info->setSkills.size(); ++i)
    info->setSkills[i] = EquipmentSetSkillInfo::Create(go, "SetSkill" + std::to_string(i));
  Engine::Ref<EquipmentSkillInfo> self(info);
  for (const char* handler : {"ClickPrevLevel", "ClickNextLevel"}) {
    Engine::GameObject* b = UIChild(go, handler);
    const bool next = std::string(handler) == "ClickNextLevel";
    Drovane::ButtonBinding::Bind(b->AddComponent<Engine::Button>(), handler, [self, next] {
      if (EquipmentSkillInfo* me = self.Get()) next ? me->ClickNextLevel() : me->ClickPrevLevel();
    });
    info->levelSelectButtons.emplace_back(b);
  }
  return info;
}

// ---- EquipmentDetailInfo ----

void EquipmentDetailInfo::SetEquipment(const Data::EquipmentTableData& tableData, int32_t grade, int32_t level) {
  SetText(equipName, tableData.LocalizedName());
  SetText(mainStatName, GetGameStringMaker::GetStatNameSimple(tableData.MainStatType));
  SetText(mainStatValue, std::to_string(tableData.GetMainStatValue(level)));
  // Three parallel arrays, one entry per numbered column of the row. The loop below indexes them
  // by the size of unlockStats, which therefore must not exceed three.
  const int32_t unlocks[] = {tableData.GradeStatUnlock1, tableData.GradeStatUnlock2, tableData.GradeStatUnlock3};
  const StatType types[] = {tableData.GradeStatType1, tableData.GradeStatType2, tableData.GradeStatType3};
  const int32_t values[] = {tableData.GradeStatValue1, tableData.GradeStatValue2, tableData.GradeStatValue3};
  for (size_t n = 0; n < unlockStats.size(); ++n) {
    EquipmentUnlockStat* line = unlockStats[n].Get();
    if (!line) continue;
    // An unlock grade below 1 marks an unused column. The line is switched off and not just left
    // blank, and the next call can switch it on again.
    if (unlocks[n] < 1) {
      line->gameObject()->SetActive(false);
      continue;
    }
    line->gameObject()->SetActive(true);
    // With unlock grades 2, 4 and 0 and an equipment grade of 3, the first line is open, the
    // second shows its lock and the third is hidden.
    line->SetUnlockStat(unlocks[n], types[n], values[n], grade >= unlocks[n]);
  }
  // Null when Create was called with withSkills false; the set's skills are then left out.
  if (EquipmentSkillInfo* skills = skillInfo.Get()) skills->SetEquipmentSetGroup(tableData.EquipmentSetGroupId);
  LoadStatIcon(this, mainStatIcon, &EquipmentDetailInfo::_iconGeneration, tableData.MainStatType);
}

void EquipmentDetailInfo::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(equipName);
  map.Remap(mainStatName);
  map.Remap(mainStatValue);
  map.Remap(mainStatIcon);
  for (auto& u : unlockStats) map.Remap(u);
  map.Remap(skillInfo);
}

EquipmentDetailInfo* EquipmentDetailInfo::Create(Engine::GameObject* parent, const std::string& name, bool withSkills) {
  Engine::GameObject* go = UIChild(parent, name);
  auto* info = go->AddComponent<EquipmentDetailInfo>();
  info->equipName = AddText(go, "Name");
  info->mainStatName = AddText(go, "MainStatName");
  info->mainStatValue = AddText(go, "MainStatValue");
  info->mainStatIcon = UIChild(go, "MainStatIcon")->AddComponent<Engine::Image>();
  for (size_t i = 0; i < info->unlockStats.size(); ++i)
    info->unlockStats[i] = EquipmentUnlockStat::Create(go, "UnlockStat" + std::to_string(i + 1));
  if (withSkills) info->skillInfo = EquipmentSkillInfo::Create(go, "SkillInfo");
  return info;
}

}  // namespace VantrelPuzzle::Hero
