/*
 * Lets the player pick a piece of equipment or a mount for a hero's slot and put it on or take it
 * off. InitEquipPop or InitMountPop sets the mode, and _Init then builds sorted lists of table ids
 * from ServerDataContainer and selects the first. The grid asks for cells by index, and each is
 * filled from the list that ShownCandidates chooses by mode and rarity tab. The buttons send a
 * request; its answer updates the container, refreshes the hero UI and closes the window.
 * EquipItemSlot draws one cell and numbers its fillings, so that late image loads can be told from
 * current ones.
 */
#include "hero/ChangeEquipItemPop.h"

#include <algorithm>

#include "PellowGameRequestsB.h"
#include "data/DataTable.h"
#include "data/DefsValue.h"
#include "data/EquipmentTable.h"
#include "data/MountTable.h"
#include "data/SkillTable.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/settings/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "framework/core/Utils.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/CommonBubblePop.h"
#include "gameui/common/GetGameUIAtlasPath.h"
#include "gameui/item/EquipItemComponent.h"
#include "gameui/item/MountItemComponent.h"
#include "hero/HeroRequests.h"
#include "hero/HeroWidgets.h"
#include "hero/MountDetailInfo.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Hero {

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using Lobby::DefsValue;
using Network::ServerDataContainer;
using PellowBase::EquipmentRarityType;
using PellowBase::EquipmentSlotType;
using PellowBase::MountSlotType;

// Make builds one tab per entry, in this order. A rarity left out here has no tab of its own and
// shows only under All.
constexpr EquipmentRarityType kRarityTabs[] = {EquipmentRarityType::All, EquipmentRarityType::Normal,
                                               EquipmentRarityType::Rare, EquipmentRarityType::Epic,
                                               EquipmentRarityType::Legend};

// Gives null while the tables are not loaded, so callers test the result before each use.
const Data::EquipmentTableData* EquipRow(int32_t id) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  return tables && tables->equipmentTable ? tables->equipmentTable->FindEquipmentData(id) : nullptr;
}

const Data::MountTableData* MountRow(int32_t id) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  return tables && tables->mountTable ? tables->mountTable->FindMountData(id) : nullptr;
}

// Accepts null, so a reference that was not wired can be passed straight from Get().
void SetShown(Engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

// ---- EquipItemSlot ----

void EquipItemSlot::InitEquipItem(const ObscuredEquipData& equipmentData,
                                  const Data::EquipmentTableData& equipmentTableData, int32_t slotLevel) {
  _equipmentData = equipmentData;
  // Kept by address, not copied: the pointer is good only as long as the loaded table that owns
  // the row.
  _equipmentTableData = &equipmentTableData;
  // A cell is reused for other entries, so the other kind's row is cleared and at most one of the
  // two pointers is set.
  _mountTableData = nullptr;
  _tableId = equipmentData.TableId;
  SetShown(equipItemInfoObj.Get(), true);
  SetShown(equipMountInfoObj.Get(), false);
  if (GameItem::EquipItemComponent* icon = itemComponent.Get()) {
    icon->SetEquipment(equipmentTableData);
    // The icon's own button is turned off; a tap on the cell is handled by the slot's button,
    // which _NewEntry binds.
    icon->EnableEquipButton(false);
  }
  if (Engine::Text* name = itemNameTxt.Get()) name->SetText(equipmentTableData.LocalizedName());
  // Comes last because it reads the record and the row stored above.
  _SetEquipItem(slotLevel);
}

void EquipItemSlot::InitMountItem(const ObscuredMountData& mountData, const Data::MountTableData& mountTableData,
                                  int32_t elemetalLevel) {
  // Mirrors InitEquipItem: the mount's row replaces the equipment row, and the two info groups
  // swap visibility.
  _mountData = mountData;
  _mountTableData = &mountTableData;
  _equipmentTableData = nullptr;
  _tableId = mountData.TableId;
  SetShown(equipItemInfoObj.Get(), false);
  SetShown(equipMountInfoObj.Get(), true);
  if (GameItem::MountItemComponent* icon = mountComponent.Get()) {
    icon->SetMount(mountTableData);
    if (icon->equipBtn.IsAssigned()) icon->equipBtn->SetInteractable(false);
  }
  if (Engine::Text* name = itemNameTxt.Get()) name->SetText(mountTableData.LocalizedName());
  _SetMountItem(elemetalLevel);
}

// Starts the load and returns without waiting. Both callers have already raised _generation, so
// the number passed on belongs to the entry now being drawn.
void EquipItemSlot::_LoadSkillIcon(const Data::SkillTableData& skill, const Engine::Ref<Engine::Image>& icon) {
  // The lambda captures nothing on purpose: a coroutine's parameters live in its frame, while
  // captures would die with the closure when this method returns.
  auto load = [](Engine::Ref<EquipItemSlot> self, uint64_t generation, Engine::Ref<Engine::Image> image,
                 Engine::Task<std::shared_ptr<const Engine::Sprite>> task) -> Engine::Task<> {
    auto sprite = co_await std::move(task);
    EquipItemSlot* me = self.Get();
    Engine::Image* target = image.Get();
    // By now the cell may be destroyed or filled with another entry, or the load may have given
    // nothing. In each case the image keeps what it has.
    if (!me || !me->_Current(generation) || !target || !sprite) co_return;
    target->sprite = sprite;
  };
  load(Engine::Ref<EquipItemSlot>(this), _generation, icon, skill.LoadSkillIconAsync(nullptr)).Forget();
}

void EquipItemSlot::_SetEquipItem(int32_t slotLevel) {
  // Example: piece A starts its loads as number 5, then the cell is refilled with piece B as
  // number 6. When A's sprite arrives, 5 is no longer current and it is not drawn over B. The
  // number rises before the row check, so old loads are outdated even if there is no row.
  const uint64_t generation = ++_generation;
  const Data::EquipmentTableData* row = _equipmentTableData;
  if (!row) return;
  Engine::Ref<EquipItemSlot> self(this);
  // Handed to the sprite loads so they can ask whether this filling still holds. It captures a
  // reference and a number instead of the slot's raw pointer, because a load may outlive the slot.
  auto current = [self, generation] {
    EquipItemSlot* me = self.Get();
    return me && me->_Current(generation);
  };
  LoadSpriteInto(mainStatMarkImg,
                 GetGameUIAtlasPath::GetStat1TypeSpriteName(GetGameUIAtlasPath::AtlasTypes::Farm, row->MainStatType),
                 current, Drovane::AssetCacheType::Overall)
      .Forget();
  // The main stat grows with the level of the slot, while the extra stats below depend on the
  // grade of the piece.
  if (Engine::Text* stat = mainStatTxt.Get()) stat->SetText(std::to_string(row->GetMainStatValue(slotLevel)));
  for (size_t i = 0; i < addStatObj.size(); ++i) {
    // The table's grade stats count from 1, the widget lists from 0.
    const int32_t n = static_cast<int32_t>(i) + 1;
    // With an unlock grade of 3, a piece of grade 2 hides this line and one of grade 3 shows it.
    const bool on = _equipmentData.Grade >= row->GradeStatUnlock(n);
    SetShown(addStatObj[i].Get(), on);
    if (!on) continue;
    // The marks and texts are separate lists, so each is checked against its own size and may be
    // shorter than the list of lines.
    if (i < addStatMarkImg.size())
      LoadSpriteInto(
          addStatMarkImg[i],
          GetGameUIAtlasPath::GetStat1TypeSpriteName(GetGameUIAtlasPath::AtlasTypes::Farm, row->GradeStatType(n)),
          current, Drovane::AssetCacheType::Overall)
          .Forget();
    if (i < addStatTxt.size())
      if (Engine::Text* t = addStatTxt[i].Get()) t->SetText(std::to_string(row->GradeStatValue(n)));
  }
  // Hidden before the early returns below, so a piece without a set does not keep the buttons of
  // the piece drawn here before.
  for (auto& b : setSkillBtns) SetShown(b.IsAssigned() ? b->gameObject() : nullptr, false);
  // A group id below 1 means the piece belongs to no set.
  if (row->EquipmentSetGroupId < 1) return;
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::EquipmentSetTableData* set =
      tables && tables->equipmentSetTable
          ? tables->equipmentSetTable->GetEquipmentSetTableData(row->EquipmentSetGroupId)
          : nullptr;
  if (!set) {
    Engine::Log::Errorf("hero: piece {} names set group {}, which has no row", row->Id, row->EquipmentSetGroupId);
    return;
  }
  // Without the container the set skills are still drawn, but as inactive.
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  // Same order as the buttons: entry i holds the gray effects of set skill i + 1.
  const std::vector<Engine::Ref<Engine::GrayOutEffect>>* grays[] = {&set2SkillGrayEffects, &set4SkillGrayEffects,
                                                                    &set6SkillGrayEffects};
  for (size_t i = 0; i < 3 && i < setSkillBtns.size(); ++i) {
    const int32_t n = static_cast<int32_t>(i) + 1;
    const int32_t unlock = set->SetSkillUnlockCondition(n);
    const int32_t skillId = set->SetSkillId(n);
    Engine::Button* button = setSkillBtns[i].Get();
    // A set skill is shown only if it has both a positive unlock count and a positive skill id.
    SetShown(button ? button->gameObject() : nullptr, unlock >= 1 && skillId > 0);
    if (skillId == 0) continue;
    const Data::SkillTableData* skill = tables->skillTable ? tables->skillTable->FindSkillTableData(skillId) : nullptr;
    if (!skill) {
      Engine::Log::Errorf("hero: set skill {} has no row", skillId);
      continue;
    }
    // If the image list is too short, an empty reference is passed on: the icon load then has no
    // target, and a tap opens no bubble.
    const Engine::Ref<Engine::Image> icon =
        i < setSkillIconImg.size() ? setSkillIconImg[i] : Engine::Ref<Engine::Image>();
    _LoadSkillIcon(*skill, icon);
    const bool active = mirror && mirror->IsOpenedEquipItemSkillData(row->EquipmentSetGroupId, skillId);
    if (i < setSkillTxt.size())
      if (Engine::Text* t = setSkillTxt[i].Get()) {
        // Color 0 is for an active set effect and color 1 for an inactive one, so both must be
        // present before either is used.
        if (setSkillTxtColor.size() >= 2) t->color = setSkillTxtColor[active ? 0 : 1];
        t->SetText(Localization::GetLocalString("Common/SetEffect", unlock));
      }
    for (auto& g : *grays[i])
      if (Engine::GrayOutEffect* e = g.Get()) e->SetEnabled(!active);
    if (!button) continue;
    // This runs again each time the cell is refilled. Without the removal, one tap would also open
    // the skills of the pieces shown here earlier.
    button->onClick.RemoveAllListeners();
    const std::string setName = Localization::GetLocalString(set->Name);
    // Gives 2Set, 4Set and 6Set for n = 1, 2 and 3. This label comes from the position alone,
    // while the caption above uses the unlock count from the table.
    const std::string setSize = Engine::Format::Composite("{0}Set", 2 * n);
    const int32_t level = set->GetMinGrade();
    // Captures ids and finished strings instead of the set or skill rows, since the tap may come
    // after the tables were reloaded.
    button->onClick.AddListener([self, skillId, icon, setName, setSize, level] {
      _ShowSkillInfo(self, skillId, icon, setName, setSize, level).Forget();
    });
  }
}

void EquipItemSlot::_SetMountItem(int32_t elementalLevel) {
  // Same numbering as in _SetEquipItem: both kinds share one counter, so a switch between them
  // also outdates the earlier loads.
  const uint64_t generation = ++_generation;
  const Data::MountTableData* row = _mountTableData;
  if (!row) return;
  Engine::Ref<EquipItemSlot> self(this);
  auto current = [self, generation] {
    EquipItemSlot* me = self.Get();
    return me && me->_Current(generation);
  };
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::MountLevelGroupTable* levels = tables ? tables->mountLevelGroupTable.get() : nullptr;
  // Adds what the mount's level group has accumulated up to this level, then formats the sum. A
  // base of 100 with 25 accumulated is formatted as 125 with a plus sign in front; without the
  // level table the base stands alone. Capturing by reference is fine because the lambda is only
  // called inside this method.
  auto stat = [&](int32_t value, bool main) {
    const int32_t add = levels ? levels->GetAccumulatedStatValue(row->MountLevelGroupId, elementalLevel, main) : 0;
    return "+" + MountStat::GetMountStatString(static_cast<float>(value + add));
  };
  LoadSpriteInto(mountMainStatMarkImg, GetGameUIAtlasPath::GetHeroTypeSpriteName(row->MainStatType), current,
                 Drovane::AssetCacheType::Overall)
      .Forget();
  if (Engine::Text* t = mountMainStatTxt.Get()) t->SetText(stat(row->MainStatValue, true));
  LoadSpriteInto(mountSubStatMarkImg, GetGameUIAtlasPath::GetHeroTypeSpriteName(row->SubStatType), current,
                 Drovane::AssetCacheType::Overall)
      .Forget();
  if (Engine::Text* t = mountSubStatTxt.Get()) t->SetText(stat(row->SubStatValue, false));
  // Hidden before the ownership check, so a mount with no record shows no skills at all instead of
  // those drawn before.
  for (auto& b : mountSkillBtns) SetShown(b.IsAssigned() ? b->gameObject() : nullptr, false);
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  const Network::ClientMountData* owned = mirror ? mirror->GetMountData(row->Id) : nullptr;
  // The skills need the grade of the owned mount, which the table row does not have.
  if (!owned) return;
  const int32_t skillIds[] = {row->MainSkillId, row->GradeSkillId1, row->GradeSkillId2};
  // The main skill is never grayed. With GradeUnlock1 at 3, the second skill is gray at grade 2
  // and clear from grade 3 on.
  const bool grayed[] = {false, owned->Grade < row->GradeUnlock1, owned->Grade < row->GradeUnlock2};
  const std::vector<Engine::Ref<Engine::GrayOutEffect>>* grays[] = {&mountSkill1GrayEffects, &mountSkill2GrayEffects,
                                                                    &mountSkill3GrayEffects};
  const std::string title = Localization::GetLocalString("Common/UI_Mount_Skill");
  for (size_t i = 0; i < 3 && i < mountSkillBtns.size(); ++i) {
    Engine::Button* button = mountSkillBtns[i].Get();
    SetShown(button ? button->gameObject() : nullptr, skillIds[i] > 0);
    if (skillIds[i] == 0) continue;
    const Data::SkillTableData* skill =
        tables && tables->skillTable ? tables->skillTable->FindSkillTableData(skillIds[i]) : nullptr;
    if (!skill) {
      Engine::Log::Errorf("hero: mount skill {} has no row", skillIds[i]);
      continue;
    }
    const Engine::Ref<Engine::Image> icon =
        i < mountSkillIconImg.size() ? mountSkillIconImg[i] : Engine::Ref<Engine::Image>();
    _LoadSkillIcon(*skill, icon);
    for (auto& g : *grays[i])
      if (Engine::GrayOutEffect* e = g.Get()) e->SetEnabled(grayed[i]);
    if (!button) continue;
    // As with the set skills, a reused cell must drop the listener of its previous mount.
    button->onClick.RemoveAllListeners();
    const int32_t skillId = skillIds[i];
    // Mount skills are described at level 1 and have no addition to the title, unlike set skills,
    // which pass the set's minimum grade and its size.
    button->onClick.AddListener(
        [self, skillId, icon, title] { _ShowSkillInfo(self, skillId, icon, title, std::string(), 1).Forget(); });
  }
}

Engine::Task<> EquipItemSlot::_ShowSkillInfo(Engine::Ref<EquipItemSlot> self, int32_t skillId,
                                             Engine::Ref<Engine::Image> skillIconImg, std::string skillTitleDesc,
                                             std::string skillTitleAdd, int32_t skillLevel) {
  // The parameters are taken by value, so they stay alive in the coroutine's frame while the
  // description loads. The slot is reached only through self.
  Data::DataTable* tables = Data::DataTable::Instance();
  if (!tables || !tables->skillTable) co_return;
  std::string desc = co_await tables->skillTable->GetSkillDescription(skillId, skillLevel);
  // The tables may have been reloaded while the description loaded.
  tables = Data::DataTable::Instance();
  // The row is looked up after the wait; a pointer taken before it could belong to tables that are
  // gone.
  const Data::SkillTableData* skill =
      tables && tables->skillTable ? tables->skillTable->FindSkillTableData(skillId) : nullptr;
  Drovane::CommonBubblePop* bubble = Drovane::CommonBubblePop::TryInstance();
  Engine::Image* icon = skillIconImg.Get();
  // If the slot, the icon, the bubble or the row has vanished meanwhile, the tap ends without a
  // bubble.
  if (!self.Get() || !bubble || !icon || !skill) co_return;
  // The bubble receives a copy of the icon, so the cell keeps its own image. If no copy could be
  // made, null is passed in its place.
  Engine::Image* clone = Drovane::Utils::CloneImageObject(icon);
  bubble->ShowBubblePop(icon->gameObject()->transform(), clone ? clone->gameObject()->rectTransform() : nullptr,
                        skill->LocalizedName(), skillTitleDesc, skillTitleAdd, desc);
}

void EquipItemSlot::EquipedMarkOnOff(bool onOff) { SetShown(equipedMarkObj.Get(), onOff); }
void EquipItemSlot::SelectLineOnOff(bool onOff) { SetShown(selectedLineObj.Get(), onOff); }

// The grid makes its cells by copying the template, and this points each reference at the copy's
// own child. A reference field without a line here would still reach into the template, so a new
// one has to be added to this method.
void EquipItemSlot::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(itemNameTxt);
  map.Remap(equipedMarkObj);
  map.Remap(selectedLineObj);
  map.Remap(equipItemInfoObj);
  map.Remap(itemComponent);
  map.Remap(mainStatMarkImg);
  map.Remap(mainStatTxt);
  for (auto& r : addStatObj) map.Remap(r);
  for (auto& r : addStatMarkImg) map.Remap(r);
  for (auto& r : addStatTxt) map.Remap(r);
  for (auto& r : setSkillBtns) map.Remap(r);
  for (auto& r : setSkillIconImg) map.Remap(r);
  for (auto& r : setSkillTxt) map.Remap(r);
  // The vectors are visited by address and each element is remapped in place; iterating over
  // copies would leave the fields unchanged.
  for (auto* refs : {&set2SkillGrayEffects, &set4SkillGrayEffects, &set6SkillGrayEffects, &mountSkill1GrayEffects,
                     &mountSkill2GrayEffects, &mountSkill3GrayEffects})
    for (auto& r : *refs) map.Remap(r);
  map.Remap(equipMountInfoObj);
  map.Remap(mountComponent);
  map.Remap(mountMainStatMarkImg);
  map.Remap(mountMainStatTxt);
  map.Remap(mountSubStatMarkImg);
  map.Remap(mountSubStatTxt);
  for (auto& r : mountSkillBtns) map.Remap(r);
  for (auto& r : mountSkillIconImg) map.Remap(r);
  map.Remap(button);
}

// ---- ChangeEquipItemPop ----

Drovane::BaseUI* ChangeEquipItemPop::Make(Engine::GameObject* go, const nlohmann::json&) {
  // Builds the whole window under go: title, rarity filter, grid with its cell template, and the
  // buttons. It only wires objects together; the data arrives later through InitEquipPop or
  // InitMountPop.
  auto* pop = go->AddComponent<ChangeEquipItemPop>();
  Engine::Ref<ChangeEquipItemPop> self(pop);
  // Makes a named child with a button whose click reaches the window through self, and so does
  // nothing once the window is gone. The handler is captured by copy because the parameter ends
  // with this call.
  auto bind = [&](const std::string& name, const std::string& handler, std::function<void(ChangeEquipItemPop*)> run) {
    Engine::GameObject* object = UIChild(go, name);
    Drovane::ButtonBinding::Bind(object->AddComponent<Engine::Button>(), handler, [self, run] {
      if (ChangeEquipItemPop* me = self.Get()) run(me);
    });
    return object;
  };
  pop->popTitleTxt = UIChild(go, "Title")->AddComponent<Engine::Text>();
  Engine::GameObject* filterObject = UIChild(go, "Filter");
  auto* filter = filterObject->AddComponent<FilterGroupItem>();
  // Only the rarity tabs are used; ShownCandidates reads no other filter field.
  filter->elementGroupTabsCheckOn = false;
  filter->rarityGroupTabsCheckOn = true;
  Engine::GameObject* rarityGroup = UIChild(filterObject, "Rarity");
  filter->rarityGroupObj = rarityGroup;
  for (EquipmentRarityType rarity : kRarityTabs) {
    // The child's name ends in the enum's number, so it changes if the enum values do.
    Engine::GameObject* tabObject = UIChild(rarityGroup, "Rarity" + std::to_string(static_cast<int>(rarity)));
    auto* tab = tabObject->AddComponent<RarityTypeTab>();
    tab->rarityType = rarity;
    tab->OnGroup.emplace_back(UIChild(tabObject, "On"));
    tab->OffGroup.emplace_back(UIChild(tabObject, "Off"));
    Engine::Ref<RarityTypeTab> tabRef(tab);
    Drovane::ButtonBinding::Bind(tabObject->AddComponent<Engine::Button>(), "OnTabClick", [tabRef] {
      if (RarityTypeTab* t = tabRef.Get()) t->OnTabClick();
    });
    filter->rarityTypeTab.emplace_back(tab);
  }
  pop->filterGroupItem = filter;

  Engine::GameObject* list = UIChild(go, "EquipSlotList");
  pop->slotContentsRectTr = list->rectTransform();
  auto* grid = list->AddComponent<Engine::LoopGridView>();
  // A screen's worth of rows exists at once, however many pieces are owned.
  grid->ShownRowCount = ShownRows;
  // The child carries the name that _NewEntry later passes to the grid to ask for a copy, so both
  // use the same constant.
  Engine::GameObject* cell = UIChild(list, SlotTemplate);
  auto* slot = cell->AddComponent<EquipItemSlot>();
  slot->itemNameTxt = UIChild(cell, "Name")->AddComponent<Engine::Text>();
  slot->equipedMarkObj = UIChild(cell, "Equipped");
  slot->selectedLineObj = UIChild(cell, "Selected");
  Engine::GameObject* equipInfo = UIChild(cell, "EquipInfo");
  slot->equipItemInfoObj = equipInfo;
  Engine::GameObject* icon = UIChild(equipInfo, "Icon");
  auto* equipIcon = icon->AddComponent<GameItem::EquipItemComponent>();
  equipIcon->itemIcon = UIChild(icon, "Image")->AddComponent<Engine::Image>();
  equipIcon->itemSlotObj = UIChild(icon, "Slot");
  equipIcon->emptySlotObj = UIChild(icon, "Empty");
  slot->itemComponent = equipIcon;
  slot->mainStatMarkImg = UIChild(equipInfo, "MainStatMark")->AddComponent<Engine::Image>();
  slot->mainStatTxt = UIChild(equipInfo, "MainStat")->AddComponent<Engine::Text>();
  // Line, mark and text are appended together, so one index means the same extra stat in all three
  // lists.
  for (int i = 1; i <= 3; ++i) {
    Engine::GameObject* add = UIChild(equipInfo, "AddStat" + std::to_string(i));
    slot->addStatObj.emplace_back(add);
    slot->addStatMarkImg.emplace_back(UIChild(add, "Mark")->AddComponent<Engine::Image>());
    slot->addStatTxt.emplace_back(UIChild(add, "Value")->AddComponent<Engine::Text>());
  }
  // Lets the loop below fill the right one of three separate fields; the order must match that of
  // the buttons.
  std::vector<Engine::Ref<Engine::GrayOutEffect>>* setGrays[] = {
      &slot->set2SkillGrayEffects, &slot->set4SkillGrayEffects, &slot->set6SkillGrayEffects};
  for (int i = 0; i < 3; ++i) {
    // The children are named SetSkill2, SetSkill4 and SetSkill6.
    Engine::GameObject* skill = UIChild(equipInfo, "SetSkill" + std::to_string(2 * (i + 1)));
    slot->setSkillBtns.emplace_back(skill->AddComponent<Engine::Button>());
    Engine::GameObject* skillIcon = UIChild(skill, "Icon");
    slot->setSkillIconImg.emplace_back(skillIcon->AddComponent<Engine::Image>());
    setGrays[i]->emplace_back(skillIcon->AddComponent<Engine::GrayOutEffect>());
    // Starts clear; _SetEquipItem sets it for each piece it draws.
    setGrays[i]->back()->SetEnabled(false);
    slot->setSkillTxt.emplace_back(UIChild(skill, "Caption")->AddComponent<Engine::Text>());
  }
  Engine::GameObject* mountInfo = UIChild(cell, "MountInfo");
  slot->equipMountInfoObj = mountInfo;
  Engine::GameObject* mountIconObject = UIChild(mountInfo, "Icon");
  auto* mountIcon = mountIconObject->AddComponent<GameItem::MountItemComponent>();
  mountIcon->itemIcon = UIChild(mountIconObject, "Image")->AddComponent<Engine::Image>();
  mountIcon->mountSlotObj = UIChild(mountIconObject, "Slot");
  mountIcon->emptySlotObj = UIChild(mountIconObject, "Empty");
  slot->mountComponent = mountIcon;
  slot->mountMainStatMarkImg = UIChild(mountInfo, "MainStatMark")->AddComponent<Engine::Image>();
  slot->mountMainStatTxt = UIChild(mountInfo, "MainStat")->AddComponent<Engine::Text>();
  slot->mountSubStatMarkImg = UIChild(mountInfo, "SubStatMark")->AddComponent<Engine::Image>();
  slot->mountSubStatTxt = UIChild(mountInfo, "SubStat")->AddComponent<Engine::Text>();
  std::vector<Engine::Ref<Engine::GrayOutEffect>>* mountGrays[] = {
      &slot->mountSkill1GrayEffects, &slot->mountSkill2GrayEffects, &slot->mountSkill3GrayEffects};
  // Entry 0 is the main skill and entries 1 and 2 are the grade skills, the order in which
  // _SetMountItem reads them.
  for (int i = 0; i < 3; ++i) {
    Engine::GameObject* skill = UIChild(mountInfo, "Skill" + std::to_string(i + 1));
    slot->mountSkillBtns.emplace_back(skill->AddComponent<Engine::Button>());
    Engine::GameObject* skillIcon = UIChild(skill, "Icon");
    slot->mountSkillIconImg.emplace_back(skillIcon->AddComponent<Engine::Image>());
    mountGrays[i]->emplace_back(skillIcon->AddComponent<Engine::GrayOutEffect>());
    mountGrays[i]->back()->SetEnabled(false);
  }
  // Bound per copy: a template's listener would reach the template.
  slot->button = UIChild(cell, "Button")->AddComponent<Engine::Button>();
  // The template stays inactive so that it does not appear as an entry itself.
  cell->SetActive(false);
  grid->ItemPrefabList.emplace_back(cell);
  pop->equipSlotListScroll = grid;

  // Both objects are kept because _CheckEquipBtns shows one or the other. The close button is
  // never toggled, so its object is not stored.
  pop->equipBtnObj = bind("Equip", "OnClickDoEquipItem", [](ChangeEquipItemPop* me) { me->OnClickDoEquipItem(); });
  pop->unEquipBtnObj =
      bind("UnEquip", "OnClickDoUnEquipItem", [](ChangeEquipItemPop* me) { me->OnClickDoUnEquipItem(); });
  bind("Close", "OnClose", [](ChangeEquipItemPop* me) { me->Close(); });
  return pop;
}

// Picks the list the grid is showing now. The result refers to a member or to the shared empty
// list, not to a copy: _NewEntry compares its address, and _Init changes its contents.
const std::vector<int32_t>& ChangeEquipItemPop::ShownCandidates() const {
  // Static, so a reference to it stays valid after the return.
  static const std::vector<int32_t> none;
  const FilterGroupItem* filter = filterGroupItem.Get();
  const EquipmentRarityType rarity = filter ? filter->GetFilterData().rarityType : EquipmentRarityType::All;
  if (rarity == EquipmentRarityType::All) return _isMountPop ? _allMountItemList : _allEquipItemList;
  const auto& byRarity = _isMountPop ? _equipMountTypeDic : _equipItemRarityDic;
  // A rarity without candidates has no key in the map; the lookup adds none and falls back to the
  // empty list.
  auto it = byRarity.find(rarity);
  return it == byRarity.end() ? none : it->second;
}

// Returns 0 when nothing is selected.
int32_t ChangeEquipItemPop::SelectedTableId() const { return _Selection().value_or(0); }

void ChangeEquipItemPop::InitEquipPop(EquipmentSlotType slotType) {
  _isMountPop = false;
  // Mode and slot are set before _Init, which filters by the slot and chooses its lists by the
  // mode.
  _selectedEquipSlotType = slotType;
  _Init(false);
}

void ChangeEquipItemPop::InitMountPop(MountSlotType slotType) {
  _isMountPop = true;
  _selectedMountSlotType = slotType;
  _Init(true);
}

void ChangeEquipItemPop::_Init(bool mount) {
  // The hero comes from the player's saved choice, or the starting hero if none was saved.
  _selectedHeroId = Engine::PlayerPrefs::GetInt(DefsValue::LastSelectHeroId, DefsValue::StartSelectHeroId);
  // A window can be opened again for another slot, so no selection of either kind may survive from
  // last time.
  _selectedEquipItem.reset();
  _selectedMountData.reset();
  if (Engine::Text* title = popTitleTxt.Get())
    title->SetText(Localization::GetLocalString(mount ? "Common/UI_Mount_Change" : "Common/UI_EquipItem_Change"));
  // The lists of both modes are cleared, not just those about to be filled, so nothing from the
  // previous use is left in the other mode.
  _equipItemRarityDic.clear();
  _allEquipItemList.clear();
  _equipMountTypeDic.clear();
  _allMountItemList.clear();
  _allItemCount = 0;
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  const int32_t heroId = _selectedHeroId;
  // Keys are read once per candidate, not per comparison: worn first, then
  // higher rarity, higher grade, show order and id. Each rarity's list keeps
  // the same order.
  struct Candidate {
    int32_t id;
    bool worn;
    EquipmentRarityType rarity;
    int32_t grade;
    int32_t showOrder;
  };
  std::vector<Candidate> candidates;
  // Without the container or its dictionary there are no candidates, and the window opens with an
  // empty list.
  if (mirror && !mount && mirror->EquipmentDictionary) {
    candidates.reserve(mirror->EquipmentDictionary->size());
    for (const auto& [id, record] : *mirror->EquipmentDictionary) {
      const Data::EquipmentTableData* row = EquipRow(record.TableId);
      // Equipment is bound to one hero and one slot type, so both must match. A record without a
      // table row is left out.
      if (!row || row->HeroId != heroId || row->SlotType != _selectedEquipSlotType) continue;
      candidates.push_back(Candidate{record.TableId, mirror->IsEquipedItem(row->HeroId, row->SlotType, record.TableId),
                                     row->Rarity, record.Grade, row->ShowOrder});
    }
  }
  if (mirror && mount && mirror->MountDataDictionary) {
    const MountSlotType slot = _selectedMountSlotType;
    candidates.reserve(mirror->MountDataDictionary->size());
    for (const auto& [id, record] : *mirror->MountDataDictionary) {
      const Data::MountTableData* row = MountRow(record.TableId);
      if (!row) continue;
      // A mount the hero rides in another slot is not offered; other heroes' mounts are.
      const MountSlotType worn = mirror->IsEquipedMount(heroId, record.TableId);
      if (worn != MountSlotType::None && worn != slot) continue;
      // Past the check above, worn is either None or the slot being changed, so any value but None
      // means the mount is worn right here.
      candidates.push_back(
          Candidate{record.TableId, worn != MountSlotType::None, row->Rarity, record.Grade, row->ShowOrder});
    }
  }
  // Among pieces not worn, an epic of grade 1 comes before a rare of grade 5, because rarity is
  // compared before grade. The id at the end settles ties, so the order does not depend on how the
  // dictionary is traversed.
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    if (a.worn != b.worn) return a.worn;
    if (a.rarity != b.rarity) return a.rarity > b.rarity;
    if (a.grade != b.grade) return a.grade > b.grade;
    if (a.showOrder != b.showOrder) return a.showOrder < b.showOrder;
    return a.id < b.id;
  });
  std::vector<int32_t>& all = mount ? _allMountItemList : _allEquipItemList;
  auto& byRarity = mount ? _equipMountTypeDic : _equipItemRarityDic;
  all.reserve(candidates.size());
  // Both lists are filled in one pass over the sorted candidates, which is what keeps each
  // rarity's list in order.
  for (const Candidate& c : candidates) {
    all.push_back(c.id);
    byRarity[c.rarity].push_back(c.id);
  }
  _allItemCount = static_cast<int>(all.size());
  // If the slot is occupied, the worn candidate sorted first and is selected, so the window opens
  // with the take-off button. Otherwise the best candidate is selected.
  if (!all.empty()) _Selection() = all.front();
  Engine::LoopGridView* grid = equipSlotListScroll.Get();
  if (grid) {
    // Counts the list under the current rarity tab, which can be shorter than the full one when a
    // kept window is opened again.
    const int count = static_cast<int>(ShownCandidates().size());
    // Filter and grid are set up once per window. The grid callback reads _isMountPop on each
    // call, so the same grid serves both modes.
    if (!_isInit) {
      _isInit = true;
      _FilterInit();
      Engine::Ref<ChangeEquipItemPop> self(this);
      grid->InitGridView(count, [self](Engine::LoopGridView* view, int index, int, int) -> Engine::LoopGridViewItem* {
        ChangeEquipItemPop* me = self.Get();
        if (!me) return nullptr;
        return me->_isMountPop ? me->OnSetMountItemByIndex(view, index) : me->OnSetEquipItemByIndex(view, index);
      });
    } else {
      // A kept window shows the new number of candidates, not the last one's.
      grid->SetListItemCount(count);
    }
    grid->MovePanelToItemIndex(0);
  }
  // Outside the grid check, so the buttons match the selection even if there is no grid.
  _CheckEquipBtns();
}

void ChangeEquipItemPop::_FilterInit() {
  FilterGroupItem* filter = filterGroupItem.Get();
  if (!filter) return;
  filter->SetInitWithOutSort();
  Engine::Ref<ChangeEquipItemPop> self(this);
  // The filter keeps this callback, so it holds a reference that can turn out empty instead of the
  // window's raw pointer.
  filter->CallBackEvent = [self](const FilterGroupData& data) {
    if (ChangeEquipItemPop* me = self.Get()) me->_GridListItemSortEvet(data);
  };
}

// The passed data is not used: ShownCandidates asks the filter itself, so the filter must have
// stored the new tab before it calls back. The selection is left as it is.
void ChangeEquipItemPop::_GridListItemSortEvet(const FilterGroupData&) {
  if (Engine::LoopGridView* grid = equipSlotListScroll.Get()) {
    grid->SetListItemCount(static_cast<int>(ShownCandidates().size()));
    // Cells already on screen may now stand for other ids at the same index, so they are filled
    // again before the list returns to its top.
    grid->RefreshAllShownItem();
    grid->MovePanelToItemIndex(0);
  }
}

// The part shared by both cell callbacks: finds the id for the index, takes a cell from the grid
// and binds its button. A null result can come with a non-null item, which the callers then hand
// back to the grid unfilled.
EquipItemSlot* ChangeEquipItemPop::_NewEntry(Engine::LoopGridView* view, int index, int32_t& tableId,
                                             Engine::LoopGridViewItem*& item) {
  item = nullptr;
  if (index < 0 || !view) return nullptr;
  const std::vector<int32_t>& source = ShownCandidates();
  // Also keeps size() - 1 below from wrapping around on an empty list.
  if (source.empty()) return nullptr;
  // The all-list stops at its end; a rarity's list holds an index past it at its last entry.
  const bool all = &source == (_isMountPop ? &_allMountItemList : &_allEquipItemList);
  // With three entries, index 5 ends here for the full list, but for a rarity's list it becomes
  // index 2 in the next step.
  if (all && static_cast<size_t>(index) >= source.size()) return nullptr;
  tableId = source[std::min(static_cast<size_t>(index), source.size() - 1)];
  item = view->NewListViewItem(SlotTemplate);
  if (!item) return nullptr;
  auto* slot = item->gameObject()->GetComponent<EquipItemSlot>();
  if (!slot) return nullptr;
  // Cells are reused while scrolling, so the button is bound only the first time a copy is seen.
  if (!item->IsInitHandlerCalled) {
    item->IsInitHandlerCalled = true;
    Engine::Ref<ChangeEquipItemPop> self(this);
    Engine::Ref<EquipItemSlot> slotRef(slot);
    // The listener holds the cell, not its id: the tap then reads the id the cell shows at that
    // moment, so one binding serves every later filling.
    Drovane::ButtonBinding::Bind(slot->button.Get(), "OnClickEquipItem", [self, slotRef] {
      if (ChangeEquipItemPop* me = self.Get()) me->OnClickEquipItem(slotRef.Get());
    });
  }
  return slot;
}

Engine::LoopGridViewItem* ChangeEquipItemPop::OnSetEquipItemByIndex(Engine::LoopGridView* listView, int index) {
  int32_t tableId = 0;
  Engine::LoopGridViewItem* item = nullptr;
  EquipItemSlot* slot = _NewEntry(listView, index, tableId, item);
  // The item is null if the index gave no cell at all.
  if (!slot) return item;
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  const Data::EquipmentTableData* row = EquipRow(tableId);
  const ObscuredEquipData* record = nullptr;
  if (mirror && mirror->EquipmentDictionary) {
    auto it = mirror->EquipmentDictionary->find(tableId);
    if (it != mirror->EquipmentDictionary->end()) record = &it->second;
  }
  // A record or row gone since the list was built leaves the entry as it was.
  if (!row || !record) return item;
  // The container is known to exist here, because the record was found in it.
  const Network::ClientEquipmentSlotData* slotData = mirror->GetEquipmentSlotData(row->SlotType);
  // Slots start at level 1.
  slot->InitEquipItem(*record, *row, slotData ? slotData->Level : 1);
  slot->EquipedMarkOnOff(mirror->IsEquipedItem(row->HeroId, row->SlotType, tableId));
  // Set on each filling, so a selected entry that scrolls away and back has its line again. With
  // no selection, no entry has one.
  slot->SelectLineOnOff(_Selection() && *_Selection() == tableId);
  return item;
}

Engine::LoopGridViewItem* ChangeEquipItemPop::OnSetMountItemByIndex(Engine::LoopGridView* listView, int index) {
  int32_t tableId = 0;
  Engine::LoopGridViewItem* item = nullptr;
  EquipItemSlot* slot = _NewEntry(listView, index, tableId, item);
  if (!slot) return item;
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  const Data::MountTableData* row = MountRow(tableId);
  const ObscuredMountData* record = mirror ? mirror->GetMountData(tableId) : nullptr;
  if (!row || !record) return item;
  // A mount's level is looked up by its element type, not by the slot it would be put in.
  const Network::ClientMountSlotData* slotData = mirror->GetMountSlotData(row->ElementType);
  slot->InitMountItem(*record, *row, slotData ? slotData->Level : 1);
  // Marked only if the hero rides it in the slot being changed; None or another slot leaves the
  // mark off.
  slot->EquipedMarkOnOff(mirror->IsEquipedMount(_selectedHeroId, tableId) == _selectedMountSlotType);
  slot->SelectLineOnOff(_Selection() && *_Selection() == tableId);
  return item;
}

// A tap on the selected entry clears the selection; a tap on another one moves it there. Only the
// window changes, nothing is sent.
void ChangeEquipItemPop::OnClickEquipItem(EquipItemSlot* selectedSlot) {
  if (!selectedSlot) return;
  const int32_t tapped = selectedSlot->TableId();
  if (_Selection() && *_Selection() == tapped) {
    selectedSlot->SelectLineOnOff(false);
    _Selection().reset();
    _CheckEquipBtns();
    return;
  }
  // Only the cells on screen are visited; the others get their line right when they are filled.
  if (Engine::LoopGridView* grid = equipSlotListScroll.Get())
    for (Engine::LoopGridViewItem* item : grid->ShownItems())
      if (auto* slot = item->gameObject()->GetComponent<EquipItemSlot>()) slot->SelectLineOnOff(slot == selectedSlot);
  // Repeated outside the loop so that the tapped cell is marked even if there is no grid to walk.
  selectedSlot->SelectLineOnOff(true);
  _Selection() = tapped;
  _CheckEquipBtns();
}

// Asks the container each time instead of trusting the flag used for sorting, so the answer
// follows updates made since the list was built.
bool ChangeEquipItemPop::_SelectedIsOn() const {
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  if (!_Selection() || !mirror) return false;
  if (_isMountPop) return mirror->IsEquipedMount(_selectedHeroId, *_Selection()) == _selectedMountSlotType;
  const Data::EquipmentTableData* row = EquipRow(*_Selection());
  return row && mirror->IsEquipedItem(row->HeroId, row->SlotType, *_Selection());
}

// At most one of the two buttons is shown, and neither without a selection. Has to be called after
// each change of the selection.
void ChangeEquipItemPop::_CheckEquipBtns() {
  const bool on = _SelectedIsOn();
  SetShown(equipBtnObj.Get(), _Selection().has_value() && !on);
  SetShown(unEquipBtnObj.Get(), _Selection().has_value() && on);
}

// The receivers update the container first, so the hero UI is refreshed from the new state. That
// happens even if the window has been closed meanwhile.
void ChangeEquipItemPop::_AfterAnswer(Engine::Ref<ChangeEquipItemPop> self) {
  if (ServerDataContainer* mirror = ServerDataContainer::TryInstance()) mirror->UpdateHeroUI();
  if (ChangeEquipItemPop* me = self.Get()) me->Close();
}

void ChangeEquipItemPop::_ReceiveEquipItemPacket(Engine::Ref<ChangeEquipItemPop> self,
                                                 CG::GCEquipEquipmentAnsPacket& answer) {
  // Uses the hero and slot named by the answer, not the window's fields, which may have been set
  // for another slot since the request. The answer also names the piece that was replaced.
  if (ServerDataContainer* mirror = ServerDataContainer::TryInstance())
    mirror->UpdateEquipmentInfo(answer.HeroId, answer.SlotType, answer.EquipmentTableId,
                                answer.UnequipEquipmentTableId);
  _AfterAnswer(self);
}

void ChangeEquipItemPop::_ReceiveUnEquipItemPacket(Engine::Ref<ChangeEquipItemPop> self,
                                                   CG::GCUnEquipEquipmentAnsPacket& answer) {
  // Hero and slot are enough here: taking off names no piece.
  if (ServerDataContainer* mirror = ServerDataContainer::TryInstance())
    mirror->UpdateUnEquipmentInfo(answer.HeroId, answer.SlotType);
  _AfterAnswer(self);
}

void ChangeEquipItemPop::_ReceiveEquipMountPacket(Engine::Ref<ChangeEquipItemPop> self,
                                                  CG::GCEquipMountAnsPacket& answer) {
  // As with equipment, both the new mount and the one it replaces go to the container.
  if (ServerDataContainer* mirror = ServerDataContainer::TryInstance())
    mirror->UpdateEquipMountInfo(answer.HeroId, answer.SlotType, answer.MountTableId, answer.UnequipMountTableId);
  _AfterAnswer(self);
}

void ChangeEquipItemPop::_ReceiveUnEquipMountPacket(Engine::Ref<ChangeEquipItemPop> self,
                                                    CG::GCUnEquipMountAnsPacket& answer) {
  if (ServerDataContainer* mirror = ServerDataContainer::TryInstance())
    mirror->UpdateUnEquipMountInfo(answer.HeroId, answer.SlotType);
  _AfterAnswer(self);
}

// Does nothing without a selection or if the selected entry is already worn. The window stays as
// it is until the answer arrives; nothing is changed in advance.
void ChangeEquipItemPop::OnClickDoEquipItem() {
  if (!_Selection() || _SelectedIsOn()) return;
  Engine::Ref<ChangeEquipItemPop> self(this);
  // The request may outlive the window, so the error handler goes through the reference too.
  auto error = [self] {
    if (ChangeEquipItemPop* me = self.Get()) me->_PacketError();
  };
  if (_isMountPop) {
    auto request = std::make_unique<CG::CGEquipMountReqPacket>();
    // A mount may go to any hero, so the hero comes from the window; for equipment it comes from
    // the table row below.
    request->HeroId = _selectedHeroId;
    request->SlotType = _selectedMountSlotType;
    request->MountTableId = *_Selection();
    SendHeroRequest<CG::GCEquipMountAnsPacket>(
        std::move(request), PellowShare::Packet::CGPacketId::GC_EquipMountAnsPacketId,
        std::function<void(CG::GCEquipMountAnsPacket&)>(
            [self](CG::GCEquipMountAnsPacket& answer) { _ReceiveEquipMountPacket(self, answer); }),
        error);
    return;
  }
  const Data::EquipmentTableData* row = EquipRow(*_Selection());
  // Without its row the piece has no known hero or slot, so no request is sent.
  if (!row) return;
  auto request = std::make_unique<CG::CGEquipEquipmentReqPacket>();
  request->HeroId = row->HeroId;
  request->SlotType = row->SlotType;
  request->EquipmentTableId = *_Selection();
  SendHeroRequest<CG::GCEquipEquipmentAnsPacket>(
      std::move(request), PellowShare::Packet::CGPacketId::GC_EquipEquipmentAnsPacketId,
      std::function<void(CG::GCEquipEquipmentAnsPacket&)>(
          [self](CG::GCEquipEquipmentAnsPacket& answer) { _ReceiveEquipItemPacket(self, answer); }),
      error);
}

// The counterpart of OnClickDoEquipItem: goes on only if the selected entry is worn.
void ChangeEquipItemPop::OnClickDoUnEquipItem() {
  if (!_Selection() || !_SelectedIsOn()) return;
  Engine::Ref<ChangeEquipItemPop> self(this);
  auto error = [self] {
    if (ChangeEquipItemPop* me = self.Get()) me->_PacketError();
  };
  if (_isMountPop) {
    auto request = std::make_unique<CG::CGUnEquipMountReqPacket>();
    request->HeroId = _selectedHeroId;
    // The slot alone says what to take off; _SelectedIsOn has just confirmed that it holds the
    // selected mount.
    request->SlotType = _selectedMountSlotType;
    SendHeroRequest<CG::GCUnEquipMountAnsPacket>(
        std::move(request), PellowShare::Packet::CGPacketId::GC_UnEquipMountAnsPacketId,
        std::function<void(CG::GCUnEquipMountAnsPacket&)>(
            [self](CG::GCUnEquipMountAnsPacket& answer) { _ReceiveUnEquipMountPacket(self, answer); }),
        error);
    return;
  }
  // The row is needed only for its hero and slot; the piece's id is not sent.
  const Data::EquipmentTableData* row = EquipRow(*_Selection());
  if (!row) return;
  auto request = std::make_unique<CG::CGUnEquipEquipmentReqPacket>();
  request->HeroId = row->HeroId;
  request->SlotType = row->SlotType;
  SendHeroRequest<CG::GCUnEquipEquipmentAnsPacket>(
      std::move(request), PellowShare::Packet::CGPacketId::GC_UnEquipEquipmentAnsPacketId,
      std::function<void(CG::GCUnEquipEquipmentAnsPacket&)>(
          [self](CG::GCUnEquipEquipmentAnsPacket& answer) { _ReceiveUnEquipItemPacket(self, answer); }),
      error);
}

// Covers the window's own references; each cell remaps its own.
void ChangeEquipItemPop::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(popTitleTxt);
  map.Remap(filterGroupItem);
  map.Remap(slotContentsRectTr);
  map.Remap(equipSlotListScroll);
  map.Remap(equipBtnObj);
  map.Remap(unEquipBtnObj);
}

}  // namespace VantrelPuzzle::Hero
