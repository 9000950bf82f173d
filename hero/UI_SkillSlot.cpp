/*
 * Fills one skill slot for a hero, an equipment set or a mount, and opens the bubble that
 * describes its skill. The three Init methods share one path: _Show stores the id and row, the
 * caller sets the owner, _Init switches the decorations by that owner, and _SetSkillIcon starts
 * the icon load. The owner must be set before _Init, which reads it. The icon and the description
 * arrive in coroutines that can outlast the fill, so both fetch the slot again through a Ref and
 * check that it still wants the result.
 */
#include "hero/UI_SkillSlot.h"

#include <algorithm>

#include "data/DataTable.h"
#include "data/EquipmentTable.h"
#include "data/SkillTable.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "framework/core/Utils.h"
#include "framework/ui/CommonBubblePop.h"
#include "hero/HeroWidgets.h"

namespace VantrelPuzzle::Hero {

namespace {

// Null also covers tables that are not there yet, so callers test one pointer only.
const Data::SkillTableData* SkillRow(int32_t id) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  return tables && tables->skillTable ? tables->skillTable->FindSkillTableData(id) : nullptr;
}

// Group id 0 means no set and gives null without a lookup.
const Data::EquipmentSetTableData* SetRow(int32_t groupId) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  return tables && tables->equipmentSetTable && groupId != 0
             ? tables->equipmentSetTable->GetEquipmentSetTableData(groupId)
             : nullptr;
}

// The number of worn pieces of the set that unlocks this skill; 0 when the
// skill is not one of the set's.
int32_t SetSize(const Data::EquipmentSetTableData* set, int32_t skillId) {
  // The three skills are tried in order, so a skill listed twice takes the earlier condition.
  if (!set) return 0;
  if (set->SetSkillId1 == skillId) return set->SetSkillUnlockCondition1;
  if (set->SetSkillId2 == skillId) return set->SetSkillUnlockCondition2;
  if (set->SetSkillId3 == skillId) return set->SetSkillUnlockCondition3;
  return 0;
}

void SetShown(const Engine::Ref<Engine::GameObject>& go, bool shown) {
  if (Engine::GameObject* o = go.Get()) o->SetActive(shown);
}

}  // namespace

void UI_SkillSlot::SetEmpty(bool empty) {
  _empty = empty;
  if (empty) {
    // With the row null and the owner None, a tap does nothing: OnClickShowSkillPop returns on
    // either.
    _skillId = 0;
    _skillTableData = nullptr;
    _equipSetData = nullptr;
    _skillOwner = SkillOwner::None;
    // Outdates an icon load still under way, which would otherwise put its sprite on a slot
    // emptied since.
    ++_iconGeneration;
  }
  if (Drovane::GameObjectSelector* state = skillState.Get()) state->Select(empty ? 0 : 1);
  if (empty)
    if (Engine::Text* t = nameTxt.Get()) t->SetText({});
}

// Returns false only for an id below 1, after emptying the slot; callers then stop before they
// touch owner or decorations.
bool UI_SkillSlot::_Show(int32_t skillId) {
  if (skillId < 1) {
    SetEmpty(true);
    return false;
  }
  SetEmpty(false);
  _skillId = skillId;
  const Data::SkillTableData* row = SkillRow(skillId);
  _skillTableData = row;
  // An id without a row still counts as shown: the slot leaves its empty look, keeps the id and
  // gets a blank name.
  if (!row) Engine::Log::Errorf("hero: skill {} has no row; its slot shows no name or icon", skillId);
  if (Engine::Text* t = nameTxt.Get()) t->SetText(row ? row->LocalizedName() : std::string());
  return true;
}

void UI_SkillSlot::InitHeroSkill(int32_t skillId) {
  // A hero without this skill loses the whole slot object, while the set and mount versions leave
  // the empty look in place. The object is therefore switched on again for a valid id.
  if (skillId < 1) {
    SetEmpty(true);
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  _Show(skillId);
  _skillOwner = SkillOwner::Hero;
  _equipSetData = nullptr;
  _Init(false);
  _SetSkillIcon();
}

// The caption shows how many worn pieces unlock the skill: if it is the set's second skill and
// SetSkillUnlockCondition2 is 4, the text is "4Set". Without a set row the count is 0.
void UI_SkillSlot::InitEquipItemSkill(int32_t skillId, int32_t equipmentSetGroupId, bool setSkillObjOn) {
  if (!_Show(skillId)) return;
  _skillOwner = SkillOwner::EquipSet;
  _equipSetData = SetRow(equipmentSetGroupId);
  _Init(setSkillObjOn);
  if (Engine::Text* t = skillSetText.Get())
    t->SetText(Engine::Format::Composite(_SetText, SetSize(_equipSetData, skillId)));
  _SetSkillIcon();
}

void UI_SkillSlot::InitMountSkill(int32_t skillId, MountSkillType mountSkillType, bool isActivatedMountSkillFx,
                                  bool isLock, int32_t unlockGrade) {
  if (!_Show(skillId)) return;
  _skillOwner = SkillOwner::Mount;
  _equipSetData = nullptr;
  _Init(false);
  // Set after _Init, which leaves the effect and the lock alone for a mount and hides them for the
  // other owners.
  SetShown(activatedMountSkillFxObj, isActivatedMountSkillFx);
  SetShown(mountSkillUnlockRoot, isLock);
  if (Engine::Text* t = mountSkillUnlockGrade.Get()) t->SetText(std::to_string(unlockGrade));
  _SetSkillIcon();
  // The bounds test covers both ends: a negative type turns into a huge size_t and fails it too.
  // The badge then keeps the sprite it has.
  const auto type = static_cast<size_t>(mountSkillType);
  if (Engine::Image* badge = mountSkillGrade.Get(); badge && type < mountSkillGradeSprite.size())
    badge->sprite = mountSkillGradeSprite[type];
}

void UI_SkillSlot::_Init(bool skillSetObjOn) {
  SetShown(skillSetObj, skillSetObjOn);
  Engine::GameObject* badge = mountSkillGrade.IsAssigned() ? mountSkillGrade->gameObject() : nullptr;
  // A slot can be refilled for another owner, so each branch also switches off what a different
  // owner may have left on. With owner None only the set caption changes.
  if (_skillOwner == SkillOwner::Mount) {
    SetShown(leaderMarkObj, false);
    if (badge) badge->SetActive(true);
  } else if (_skillOwner == SkillOwner::Hero || _skillOwner == SkillOwner::EquipSet) {
    SetShown(leaderMarkObj, _skillOwner == SkillOwner::Hero);
    SetShown(activatedMountSkillFxObj, false);
    SetShown(mountSkillUnlockRoot, false);
    if (badge) badge->SetActive(false);
  }
}

void UI_SkillSlot::_SetSkillIcon() {
  const Data::SkillTableData* row = SkillRow(_skillId);
  if (!row) return;
  Engine::Ref<UI_SkillSlot> self(this);
  // Each load remembers the number it started with. If a load starts as 5 and a refill raises the
  // counter to 6, the first one finds 6 when it resumes and drops its sprite, whichever finishes
  // first.
  const uint64_t generation = ++_iconGeneration;
  // The lambda captures nothing and takes its state as parameters: those are copied into the
  // coroutine's frame, whereas captures would die with the lambda object when this method returns.
  auto load = [](Engine::Ref<UI_SkillSlot> self, uint64_t generation, int32_t skillId) -> Engine::Task<> {
    const Data::SkillTableData* skill = SkillRow(skillId);
    if (!skill) co_return;
    auto sprite = co_await skill->LoadSkillIconAsync(nullptr);
    UI_SkillSlot* me = self.Get();
    // A later fill started its own load: this icon is not the slot's any more.
    if (!me || me->_iconGeneration != generation) co_return;
    if (Engine::Image* image = me->skillIconImg.Get(); image && sprite) image->sprite = sprite;
  };
  load(self, generation, _skillId).Forget();
}

void UI_SkillSlot::SetGrayEffect(bool grayOn) {
  _gray = grayOn;
  for (auto& e : skillGrayEffects)
    if (Engine::GrayOutEffect* effect = e.Get()) effect->SetEnabled(grayOn);
}

// Spreads the marks evenly around startAngle, baseAngle apart. With the defaults 90 and 30, three
// marks stand at 60, 90 and 120 degrees, two at 75 and 105, and a single one at 90.
float UI_SkillSlot::_CalculateAngle(int32_t index, int32_t grade) const {
  return startAngle + baseAngle * static_cast<float>(index) - baseAngle * static_cast<float>(grade - 1) / 2.0f;
}

void UI_SkillSlot::DisplayMarks(int32_t grade) {
  for (auto& m : gradeMarks)
    if (Engine::RectTransform* mark = m.Get()) mark->gameObject()->SetActive(false);
  const int32_t marks = static_cast<int32_t>(gradeMarks.size());
  if (grade > marks && !_loggedMarks) {
    _loggedMarks = true;
    Engine::Log::Warningf("hero: grade {} has {} marks on skill slot {}; the marks there are are shown", grade, marks,
                          gameObject()->name());
  }
  // The clamped count, not the grade, goes into the angle, so the fan stays centred when there are
  // too few marks: grade 7 on five marks is laid out as 5. A zero or negative grade leaves them
  // all hidden.
  const int32_t shown = std::clamp(grade, 0, marks);
  for (int32_t i = 0; i < shown; ++i) {
    Engine::RectTransform* mark = gradeMarks[static_cast<size_t>(i)].Get();
    if (!mark) continue;
    mark->gameObject()->SetActive(true);
    mark->SetAnchoredPosition(Drovane::Utils::GetCirclePos(radius, _CalculateAngle(i, shown)));
  }
}

// The titles depend on the owner and are built at once; the description is awaited. Hero and mount
// skills are described at level 1, a set's skill at the set's lowest grade, and a set owner
// without its row opens no bubble.
void UI_SkillSlot::OnClickShowSkillPop() {
  const Data::SkillTableData* row = _skillTableData;
  if (!row || _skillOwner == SkillOwner::None) return;
  std::string titleDesc;
  std::string titleAdd;
  int32_t level = 1;
  switch (_skillOwner) {
    case SkillOwner::Mount:
      titleDesc = Localization::GetLocalString("Common/UI_Mount_Skill");
      break;
    case SkillOwner::Hero:
      titleDesc = Localization::GetLocalString("Common/UI_Leader_Skill");
      break;
    case SkillOwner::EquipSet: {
      const Data::EquipmentSetTableData* set = _equipSetData;
      if (!set) return;
      titleDesc = Localization::GetLocalString(set->Name);
      titleAdd = Engine::Format::Composite(_SetText, SetSize(set, _skillId));
      level = set->GetMinGrade();
      break;
    }
    case SkillOwner::None:
      return;
  }
  Engine::Ref<UI_SkillSlot> self(this);
  auto show = [](Engine::Ref<UI_SkillSlot> self, int32_t skillId, int32_t level, std::string titleDesc,
                 std::string titleAdd) -> Engine::Task<> {
    const Data::DataTable* tables = Data::DataTable::Instance();
    if (!tables || !tables->skillTable) co_return;
    std::string desc = co_await tables->skillTable->GetSkillDescription(skillId, level);
    UI_SkillSlot* me = self.Get();
    Drovane::CommonBubblePop* bubble = Drovane::CommonBubblePop::TryInstance();
    const Data::SkillTableData* skill = SkillRow(skillId);
    // The slot may have been destroyed or given another skill during the wait; its bubble would
    // then describe a skill no longer on screen.
    if (!me || !bubble || !skill || me->_skillId != skillId) co_return;
    Engine::Image* clone = Drovane::Utils::CloneImageObject(me->skillIconImg.Get());
    bubble->ShowBubblePop(me->gameObject()->transform(), clone ? clone->gameObject()->rectTransform() : nullptr,
                          skill->LocalizedName(), titleDesc, titleAdd, desc);
  };
  show(self, _skillId, level, std::move(titleDesc), std::move(titleAdd)).Forget();
}

// Covers every Ref field of the class, element by element for the two vectors; a new Ref field
// needs its own line here.
void UI_SkillSlot::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(skillIconImg);
  for (auto& e : skillGrayEffects) map.Remap(e);
  map.Remap(skillState);
  map.Remap(leaderMarkObj);
  map.Remap(equipGradeRoot);
  for (auto& m : gradeMarks) map.Remap(m);
  map.Remap(skillSetObj);
  map.Remap(skillSetText);
  map.Remap(mountSkillUnlockRoot);
  map.Remap(mountSkillUnlockGrade);
  map.Remap(activatedMountSkillFxObj);
  map.Remap(mountSkillGrade);
  map.Remap(nameTxt);
}

UI_SkillSlot* UI_SkillSlot::Create(Engine::GameObject* parent, const std::string& name, int marks) {
  Engine::GameObject* go = UIChild(parent, name);
  auto* slot = go->AddComponent<UI_SkillSlot>();
  auto* state = go->AddComponent<Drovane::GameObjectSelector>();
  Engine::GameObject* emptyLook = UIChild(go, "Empty");
  Engine::GameObject* skill = UIChild(go, "Skill");
  // The order matters: SetEmpty selects index 0 for the empty look and 1 for the skill.
  state->selectObjects = {emptyLook, skill};
  slot->skillState = state;
  Engine::GameObject* icon = UIChild(skill, "Icon");
  slot->skillIconImg = icon->AddComponent<Engine::Image>();
  slot->skillGrayEffects.emplace_back(icon->AddComponent<Engine::GrayOutEffect>());
  slot->skillGrayEffects.back()->SetEnabled(false);
  slot->nameTxt = UIChild(skill, "Name")->AddComponent<Engine::Text>();
  slot->leaderMarkObj = UIChild(skill, "LeaderMark");
  Engine::GameObject* grades = UIChild(skill, "GradeMarks");
  slot->equipGradeRoot = grades;
  for (int i = 0; i < marks; ++i)
    slot->gradeMarks.emplace_back(UIChild(grades, "Mark" + std::to_string(i))->rectTransform());
  Engine::GameObject* set = UIChild(skill, "SetCaption");
  slot->skillSetObj = set;
  slot->skillSetText = UIChild(set, "Text")->AddComponent<Engine::Text>();
  Engine::GameObject* lock = UIChild(skill, "Lock");
  slot->mountSkillUnlockRoot = lock;
  slot->mountSkillUnlockGrade = UIChild(lock, "Grade")->AddComponent<Engine::Text>();
  slot->activatedMountSkillFxObj = UIChild(skill, "ActiveFx");
  slot->mountSkillGrade = UIChild(skill, "MountBadge")->AddComponent<Engine::Image>();
  // Comes last because it works through skillState and nameTxt, which must be assigned by then.
  slot->SetEmpty(true);
  return slot;
}

}  // namespace VantrelPuzzle::Hero
