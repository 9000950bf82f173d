/*
 * Fills the hero panel from the player's server data and the data tables, and drives two small
 * widgets, a skill icon and a counter mark. Create builds the panel's objects and binds its
 * buttons but fills nothing; Init then selects a hero and a category through the same handlers the
 * buttons use. Selecting a hero stores its id in the player preferences, and the counter mark
 * reads that id back to compare the hero with an enemy. Missing tables or records lead to blank
 * lines, empty slots or a hidden mark.
 */
#include "hero/CharacterSetInfo.h"

#include <exception>

#include "data/DataTable.h"
#include "data/DefsValue.h"
#include "data/HeroTable.h"
#include "data/MonsterTable.h"
#include "data/MountTable.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/settings/PlayerPrefs.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/ButtonEx.h"
#include "gameui/common/CommonToggleButton.h"
#include "gameui/common/HeroBattleInfo.h"
#include "gameui/common/VantrelUtils.h"
#include "hero/HeroWidgets.h"
#include "hero/MountDetailInfo.h"
#include "hero/UI_SkillSlot.h"
#include "hero/UI_StatInfoBox.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Hero {

namespace {

using Data::ElementalStatType;
using Lobby::DefsValue;
using Network::ServerDataContainer;

void SetShown(const Engine::Ref<Engine::GameObject>& go, bool shown) {
  if (Engine::GameObject* o = go.Get()) o->SetActive(shown);
}

// Init and the counter mark both read the hero through here; _SetSkillData writes the value.
// Before anything is stored the result is StartSelectHeroId.
int32_t StoredHeroId() {
  return Engine::PlayerPrefs::GetInt(DefsValue::LastSelectHeroId, DefsValue::StartSelectHeroId);
}

}  // namespace

void CharacterSetInfo::Init() {
  const int32_t stored = StoredHeroId();
  for (size_t i = 0; i < selectCharacterBtns.size(); ++i)
    if (CommonToggleButton* b = selectCharacterBtns[i].Get()) b->Init(static_cast<int>(i));
  for (size_t i = 0; i < selectCategoryTabBtns.size(); ++i)
    if (CommonToggleButton* b = selectCategoryTabBtns[i].Get()) b->Init(static_cast<int>(i));
  // Stored hero 1 opens the first tab and any other value opens the second, which is hero 2. The
  // call also writes the id back, so a stored 7 would become 2.
  OnClickSelectCharacter(stored == 1 ? 0 : 1);
  OnClickSelectCategory(0);
}

// The tab index counts from 0 and the hero id from 1. Another index leaves HeroId as it was and no
// tab selected, but the panel is still filled again for that hero.
void CharacterSetInfo::OnClickSelectCharacter(int idx) {
  for (size_t i = 0; i < selectCharacterBtns.size(); ++i)
    if (CommonToggleButton* b = selectCharacterBtns[i].Get()) b->SelectTab(static_cast<int>(i) == idx);
  if (idx == 0) HeroId = 1;
  if (idx == 1) HeroId = 2;
  _SetSkillData(HeroId);
  _SetElementalStatInfoBox(HeroId);
}

// The category has to be set before the arrow handler runs, since the handler branches on it. Both
// flags are cleared so that its toggle turns the current one true: a category always opens on its
// first page, elemental attack or set skills.
void CharacterSetInfo::OnClickSelectCategory(int idx) {
  _category = idx;
  for (size_t i = 0; i < selectCategoryTabBtns.size(); ++i)
    if (CommonToggleButton* b = selectCategoryTabBtns[i].Get()) b->SelectTab(static_cast<int>(i) == idx);
  SetShown(elementalStatBoxObj, idx == 0);
  SetShown(skillBoxObj, idx == 1);
  _isElementalAttackStat = false;
  _isEquipSkill = false;
  OnClickArrowBtn();
}

// Flips between the two pages of the current category. A category other than 0 is treated as
// skills.
void CharacterSetInfo::OnClickArrowBtn() {
  if (_category == 0) {
    _isElementalAttackStat = !_isElementalAttackStat;
    _ChangeStatCategory(_isElementalAttackStat ? 0 : 1);
  } else {
    _isEquipSkill = !_isEquipSkill;
    _ChangeSkillCategory(_isEquipSkill ? 0 : 1);
  }
}

// The two boxes take turns: 0 shows attack and hides defense, 1 does the reverse.
void CharacterSetInfo::_ChangeStatCategory(int idx) {
  if (UI_StatInfoBox* box = elementalAttackInfoBox.Get()) box->gameObject()->SetActive(idx == 0);
  if (UI_StatInfoBox* box = elementalDefenseInfoBox.Get()) box->gameObject()->SetActive(idx == 1);
}

void CharacterSetInfo::_ChangeSkillCategory(int idx) {
  SetShown(equipSkillObj, idx == 0);
  SetShown(mountSkillObj, idx == 1);
}

// Selecting index 1 also stores hero 2 as the last selected hero. The first button is then made
// non-interactable, and nothing in this class turns it on again.
void CharacterSetInfo::SelectManCharacterOnly() {
  OnClickSelectCharacter(1);
  if (!selectCharacterBtns.empty())
    if (CommonToggleButton* b = selectCharacterBtns[0].Get())
      if (Drovane::ButtonEx* button = b->Button()) button->SetInteractable(false);
}

void CharacterSetInfo::_SetElementalStatInfoBox(int32_t heroId) {
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  const PellowBase::HeroData* hero = mirror ? mirror->GetHeroData(heroId) : nullptr;
  std::map<ElementalStatType, float> stats;
  if (hero) stats = VantrelUtils::GetMountElementalStat(*hero);
  // Builds five lines from consecutive enum values: 0 to 4 for attack and 5 to 9 for defense, so
  // the numeric order of ElementalStatType matters. A stat the hero lacks gives an empty string
  // instead of being left out, which keeps the later lines in their rows. With no hero record all
  // ten are empty.
  auto lines = [&](int first) {
    std::vector<std::string> out;
    for (int t = first; t < first + 5; ++t) {
      auto it = stats.find(static_cast<ElementalStatType>(t));
      out.push_back(it == stats.end() ? std::string() : MountStat::GetMountStatString(it->second));
    }
    return out;
  };
  if (UI_StatInfoBox* box = elementalAttackInfoBox.Get())
    box->Init(Localization::GetLocalString("Character/UI_Hero_Elemental_Attack_Stat"), lines(0));
  if (UI_StatInfoBox* box = elementalDefenseInfoBox.Get())
    box->Init(Localization::GetLocalString("Character/UI_Hero_Elemental_Defense_Stat"), lines(5));
}

// Stores the hero as the last selected one, then fills the leader, set and mount skill slots and
// the total power.
void CharacterSetInfo::_SetSkillData(int32_t heroId) {
  Engine::PlayerPrefs::SetInt(DefsValue::LastSelectHeroId, heroId);
  const Data::DataTable* tables = Data::DataTable::Instance();
  ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  const Data::HeroTableData* row = tables && tables->heroTable ? tables->heroTable->FindHeroData(heroId) : nullptr;
  if (UI_SkillSlot* leader = leaderSkillSlot.Get()) leader->InitHeroSkill(row ? row->SkillId : 0);
  bool overflow = false;
  // Emptying all slots first matters when the new hero has fewer skills than the last one, whose
  // icons would otherwise remain.
  for (auto& s : equipSkillSlot)
    if (UI_SkillSlot* slot = s.Get()) slot->SetEmpty(true);
  size_t next = 0;
  if (mirror)
    for (const auto& [group, skills] : mirror->GetEquipItemSkillData(heroId))
      for (int32_t skillId : skills) {
        // With nine slots a tenth skill finds next at 9 and only sets the flag. The position
        // advances even when the slot's object is gone, so that skill is passed over and the next
        // one takes the following slot.
        if (next >= equipSkillSlot.size()) {
          overflow = true;
          continue;
        }
        if (UI_SkillSlot* slot = equipSkillSlot[next++].Get()) slot->InitEquipItemSkill(skillId, group, false);
      }
  for (auto& s : mountSkillSlot)
    if (UI_SkillSlot* slot = s.Get()) slot->SetEmpty(true);
  next = 0;
  const PellowBase::HeroData* hero = mirror ? mirror->GetHeroData(heroId) : nullptr;
  // A hero record can only come from the mirror, so a non-null hero also means the mirror can be
  // used inside the loop.
  if (hero && tables && tables->mountTable)
    for (const auto& [slotType, mountId] : hero->MountMap) {
      // An id of zero marks a mount slot with nothing in it. Skipped mounts do not advance next,
      // so the skills shown stand side by side without gaps.
      if (mountId == 0) continue;
      const Data::MountTableData* mount = tables->mountTable->FindMountData(mountId);
      const Network::ClientMountData* owned = mirror->GetMountData(mountId);
      // A mount without a row or record adds nothing; the later ones still do.
      if (!mount || !owned) continue;
      // The active skill depends on the owned mount's grade as well as its table row, and a mount
      // may have none.
      auto skill = VantrelUtils::ActiveMountSkill(*mount, owned->Grade, true);
      if (!skill) continue;
      if (next >= mountSkillSlot.size()) {
        overflow = true;
        continue;
      }
      if (UI_SkillSlot* slot = mountSkillSlot[next++].Get()) {
        slot->InitMountSkill(skill->skillId, skill->slot, false, false, 0);
        slot->SetGrayEffect(false);
      }
    }
  // The panel is filled again at each hero selection, so the flag limits the warning to one per
  // panel.
  if (overflow && !_loggedOverflow) {
    _loggedOverflow = true;
    Engine::Log::Warningf("hero: hero {} has more set or mount skills than the panel's slots; the rest are not shown",
                          heroId);
  }
  if (Engine::Text* power = heroTotalPowerTxt.Get()) {
    // Without a hero record the text shows zero and not the previous hero's power.
    const float value = hero && mirror ? VantrelUtils::GetTotalHeroPower(*hero, mirror->HeroLevel) : 0.0f;
    power->SetText(Engine::Format::Number(static_cast<double>(value), "N0"));
  }
}

// Passes the panel's object references through the clone map. A reference field added to the class
// needs its own line here, or it is not remapped.
void CharacterSetInfo::RemapReferences(const Engine::CloneMap& map) {
  for (auto& b : selectCharacterBtns) map.Remap(b);
  for (auto& b : selectCategoryTabBtns) map.Remap(b);
  map.Remap(heroTotalPowerTxt);
  map.Remap(elementalStatBoxObj);
  map.Remap(skillBoxObj);
  map.Remap(elementalAttackInfoBox);
  map.Remap(elementalDefenseInfoBox);
  map.Remap(equipSkillObj);
  map.Remap(mountSkillObj);
  map.Remap(leaderSkillSlot);
  for (auto& s : equipSkillSlot) map.Remap(s);
  for (auto& s : mountSkillSlot) map.Remap(s);
}

// The caller still has to call Init before the panel shows a hero.
CharacterSetInfo* CharacterSetInfo::Create(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = UIChild(parent, name);
  auto* info = go->AddComponent<CharacterSetInfo>();
  Engine::Ref<CharacterSetInfo> self(info);
  auto toggle = [&](const std::string& objectName, const std::string& handler,
                    std::function<void(CharacterSetInfo*)> run) {
    Engine::GameObject* tab = UIChild(go, objectName);
    auto* button = tab->AddComponent<Drovane::ButtonEx>();
    // The handler holds its own copies of the reference and the action, because it runs long after
    // Create has returned. A click after the panel is destroyed does nothing.
    Drovane::ButtonBinding::Bind(button, handler, [self, run] {
      if (CharacterSetInfo* me = self.Get()) run(me);
    });
    auto* t = tab->AddComponent<CommonToggleButton>();
    t->_selectTab = UIChild(tab, "select");
    t->_notselectTab = UIChild(tab, "notselect");
    return t;
  };
  for (int i = 0; i < 2; ++i)
    info->selectCharacterBtns.emplace_back(toggle("Hero" + std::to_string(i + 1), "OnClickSelectCharacter",
                                                  [i](CharacterSetInfo* me) { me->OnClickSelectCharacter(i); }));
  for (int i = 0; i < 2; ++i)
    info->selectCategoryTabBtns.emplace_back(toggle(i == 0 ? "StatTab" : "SkillTab", "OnClickSelectCategory",
                                                    [i](CharacterSetInfo* me) { me->OnClickSelectCategory(i); }));
  Engine::GameObject* arrow = UIChild(go, "Arrow");
  Drovane::ButtonBinding::Bind(arrow->AddComponent<Engine::Button>(), "OnClickArrowBtn", [self] {
    if (CharacterSetInfo* me = self.Get()) me->OnClickArrowBtn();
  });
  info->heroTotalPowerTxt = UIChild(go, "Power")->AddComponent<Engine::Text>();
  Engine::GameObject* stats = UIChild(go, "ElementalStat");
  info->elementalStatBoxObj = stats;
  // Five lines per box match the five strings that _SetElementalStatInfoBox passes to each.
  info->elementalAttackInfoBox = UI_StatInfoBox::Create(stats, "Attack", 5);
  info->elementalDefenseInfoBox = UI_StatInfoBox::Create(stats, "Defense", 5);
  Engine::GameObject* skills = UIChild(go, "Skills");
  info->skillBoxObj = skills;
  info->leaderSkillSlot = UI_SkillSlot::Create(skills, "LeaderSkill");
  Engine::GameObject* equip = UIChild(skills, "EquipSkills");
  info->equipSkillObj = equip;
  Engine::GameObject* mount = UIChild(skills, "MountSkills");
  info->mountSkillObj = mount;
  // Every set skill of six pieces and one skill per mount slot.
  for (int i = 0; i < 9; ++i)
    info->equipSkillSlot.emplace_back(UI_SkillSlot::Create(equip, "Skill" + std::to_string(i)));
  for (int i = 0; i < 5; ++i)
    info->mountSkillSlot.emplace_back(UI_SkillSlot::Create(mount, "Skill" + std::to_string(i)));
  return info;
}

// ---- SkillIconImageSet ----

void SkillIconImageSet::SetSkillIcon(int32_t skillid) {
  _skillId = skillid;
  _MonstSkillData = nullptr;
  // Each call takes a new number, and a load applies its sprite only if its number is still the
  // latest. If the load for call 4 ends after call 5 has begun, its sprite is dropped. Counting
  // before the early return lets hiding the icon cancel a pending load as well.
  const uint64_t generation = ++_iconGeneration;
  if (skillid < 1) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  const Data::DataTable* tables = Data::DataTable::Instance();
  std::string path;
  try {
    // The lookup can throw for an unknown id. The error is logged and the method ends without
    // starting a load.
    if (tables && tables->monsterSkillTable) _MonstSkillData = &tables->monsterSkillTable->GetMonsterSkillData(skillid);
    if (_MonstSkillData) path = _MonstSkillData->IconPath();
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("hero: ") + e.what());
    return;
  }
  if (path.empty()) return;
  Engine::Ref<SkillIconImageSet> self(this);
  // The reference, number and path are parameters and not captures: parameters are copied into the
  // coroutine's frame, while captures would die with this lambda when SetSkillIcon returns.
  auto load = [](Engine::Ref<SkillIconImageSet> self, uint64_t generation, std::string path) -> Engine::Task<> {
    auto sprite = co_await GameItem::ItemViewSupport::LoadSprite(path, Drovane::AssetCacheType::Overall);
    SkillIconImageSet* me = self.Get();
    if (!me || me->_iconGeneration != generation || !sprite) co_return;
    if (Engine::Image* image = me->icon.Get()) image->sprite = sprite;
  };
  load(self, generation, std::move(path)).Forget();
}

void SkillIconImageSet::RemapReferences(const Engine::CloneMap& map) { map.Remap(icon); }

// ---- CounterTypeMark ----

void CounterTypeMark::SetOnOff(int32_t enemyId) {
  bool on = false;
  const Data::DataTable* tables = Data::DataTable::Instance();
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  const PellowBase::HeroData* hero = mirror ? mirror->GetHeroData(StoredHeroId()) : nullptr;
  const Data::MonsterData* monster = nullptr;
  try {
    if (tables && tables->monster) monster = &tables->monster->GetMonsterData(enemyId);
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("hero: ") + e.what());
  }
  if (hero && monster) {
    std::shared_ptr<HeroBattleInfo> stats = VantrelUtils::GetHeroTotalStat(*hero, mirror->HeroLevel);
    int64_t attack = 0;
    // This start value is only a filler; an element outside the five cases clears known, and the
    // comparison is skipped.
    ElementalStatType resistance = ElementalStatType::FireResistance;
    bool known = true;
    switch (monster->ElementType) {
      case PellowBase::CharacterElementType::Fire:
        attack = monster->FireAttack;
        resistance = ElementalStatType::FireResistance;
        break;
      case PellowBase::CharacterElementType::Ice:
        attack = monster->IceAttack;
        resistance = ElementalStatType::IceResistance;
        break;
      case PellowBase::CharacterElementType::Wind:
        attack = monster->WindAttack;
        resistance = ElementalStatType::WindResistance;
        break;
      case PellowBase::CharacterElementType::Light:
        attack = monster->LightAttack;
        resistance = ElementalStatType::LightResistance;
        break;
      case PellowBase::CharacterElementType::Dark:
        attack = monster->DarkAttack;
        resistance = ElementalStatType::DarkResistance;
        break;
      default:
        known = false;
        break;
    }
    if (known && stats) {
      // An attack of 15000 against a resistance of 5000 gives exactly 20000 and turns the mark on;
      // a resistance of 5001 gives 19999 and leaves it off.
      const int64_t over = attack - (*stats)[resistance] + 10000;
      on = (over > 0 ? over : 0) >= 20000;
    }
  }
  // Runs on each call, so a missing hero, monster or stat block also switches off a mark left on
  // by an earlier enemy.
  if (Engine::GameObject* root = rootObj.Get()) root->SetActive(on);
}

void CounterTypeMark::RemapReferences(const Engine::CloneMap& map) { map.Remap(rootObj); }

}  // namespace VantrelPuzzle::Hero
