/*
 * Runs four pop-ups that show one piece of equipment, one mount, one mount baby or one costume.
 * Make builds the widget tree and binds the buttons, then an Init or InitRewardView fills it from
 * a design row. Views of things the player holds add data from the ServerDataContainer mirror,
 * while reward views use fixed starting values. The action buttons open another window or send a
 * request whose answer updates the mirror. A pop-up may be gone before such a callback runs, so
 * callbacks hold a Ref and resolve it again, or capture plain values only.
 */
#include "hero/HeroItemPops.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PellowEnums.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "data/DataTable.h"
#include "data/DefsValue.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/Task.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/settings/PlayerPrefs.h"
#include "framework/scene/BaseSceneManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/FadeOutUI.h"
#include "framework/ui/UIInputLockManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/item/ComplexItemComponent.h"
#include "gameui/item/EquipItemComponent.h"
#include "gameui/item/MountItemComponent.h"
#include "gameui/item/RewardUI.h"
#include "hero/CostumeItemComponent.h"
#include "hero/EquipmentDetailInfo.h"
#include "hero/GetGameStringMaker.h"
#include "hero/HeroRequests.h"
#include "hero/HeroWidgets.h"
#include "hero/MountDetailInfo.h"
#include "hero/UIHero.h"
#include "hero/UI_SkillSlot.h"
#include "hero/collection/UICollection.h"
#include "network/GameSession.h"
#include "network/NetworkController.h"
#include "network/state/ServerDataContainer.h"
#include "quest/QuestWindows.h"
#include "ranch/world/BuildingManager.h"
#include "scenenav/ISceneNavigator.h"
#include "shop/UIShop.h"

namespace VantrelPuzzle::Hero {

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using Lobby::DefsValue;
using Network::ServerDataContainer;
using PellowBase::EquipmentSlotType;
using PellowBase::MountSlotType;

void SetShown(Engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
  if (Engine::Text* t = text.Get()) t->SetText(value);
}

// Can give null, so the click handlers test it before they open a window.
Drovane::UIManager* UI() { return Drovane::UIManager::TryInstance(); }

// The selected hero is not stored in the pop-ups: it is read from PlayerPrefs on each use, with
// StartSelectHeroId as the value until a selection has been saved.
int32_t SelectedHeroId() {
  return Engine::PlayerPrefs::GetInt(DefsValue::LastSelectHeroId, DefsValue::StartSelectHeroId);
}

// A button under `parent` bound by handler name to `run` on the window.
template <class W>
Engine::GameObject* BindButton(W* window, Engine::GameObject* parent, const std::string& name,
                               const std::string& handler, std::function<void(W*)> run) {
  Engine::GameObject* object = UIChild(parent, name);
  // The handler keeps a Ref instead of the raw window pointer and resolves it on each click, so a
  // click after the window is gone does nothing. `run` is captured by copy because the binding
  // outlives this call.
  Engine::Ref<W> self(window);
  Drovane::ButtonBinding::Bind(object->AddComponent<Engine::Button>(), handler, [self, run] {
    if (W* me = self.Get()) run(me);
  });
  return object;
}

GameItem::EquipItemComponent* MakeEquipIcon(Engine::GameObject* parent) {
  Engine::GameObject* go = UIChild(parent, "Icon");
  auto* icon = go->AddComponent<GameItem::EquipItemComponent>();
  icon->itemIcon = UIChild(go, "Image")->AddComponent<Engine::Image>();
  icon->itemSlotObj = UIChild(go, "Slot");
  icon->emptySlotObj = UIChild(go, "Empty");
  icon->levelTxt = UIChild(go, "Level")->AddComponent<Engine::Text>();
  return icon;
}

GameItem::MountItemComponent* MakeMountIcon(Engine::GameObject* parent) {
  Engine::GameObject* go = UIChild(parent, "Icon");
  auto* icon = go->AddComponent<GameItem::MountItemComponent>();
  icon->itemIcon = UIChild(go, "Image")->AddComponent<Engine::Image>();
  icon->mountSlotObj = UIChild(go, "Slot");
  icon->emptySlotObj = UIChild(go, "Empty");
  return icon;
}

}  // namespace

// ---- EquipItemInfoPop ----

Drovane::BaseUI* EquipItemInfoPop::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* pop = go->AddComponent<EquipItemInfoPop>();
  pop->equipItemComponent = MakeEquipIcon(go);
  // The false leaves the skills out of the detail panel; this pop-up shows the set's skills in its
  // own three slots.
  pop->equipmentDetailInfo = EquipmentDetailInfo::Create(go, "Detail", false);
  for (int i = 0; i < 3; ++i)
    pop->equipmentSkillSlot.emplace_back(UI_SkillSlot::Create(go, "SetSkill" + std::to_string(i)));
  Engine::GameObject* buttons = UIChild(go, "Buttons");
  BindButton<EquipItemInfoPop>(pop, buttons, "Equip", "OnClickEquip", [](EquipItemInfoPop* me) { me->OnClickEquip(); });
  Engine::GameObject* growth = BindButton<EquipItemInfoPop>(pop, buttons, "Growth", "OnClickGoToCollection",
                                                            [](EquipItemInfoPop* me) { me->OnClickGoToCollection(); });
  pop->growthRedDot = UIChild(growth, "RedDot");
  // Both action buttons sit under this one parent, so a reward view hides them together, while
  // Close hangs directly under `go` and stays usable.
  pop->hideTargetForRewardView = {buttons};
  BindButton<EquipItemInfoPop>(pop, go, "Close", "OnClose", [](EquipItemInfoPop* me) { me->Close(); });
  return pop;
}

// Picks the growth alarm that belongs to a slot. A slot type without one gives nullopt, which Init
// turns into a hidden red dot.
std::optional<Lobby::DotALARM_TYPE> EquipItemInfoPop::GrowthAlarm(EquipmentSlotType slotType) {
  switch (slotType) {
    case EquipmentSlotType::Hair:
      return Lobby::DotALARM_TYPE::도감_장비_성장_머리;
    case EquipmentSlotType::Acc:
      return Lobby::DotALARM_TYPE::도감_장비_성장_악세;
    case EquipmentSlotType::Body:
      return Lobby::DotALARM_TYPE::도감_장비_성장_상의;
    case EquipmentSlotType::Pants:
      return Lobby::DotALARM_TYPE::도감_장비_성장_하의;
    // Shoes and gloves cross over.
    case EquipmentSlotType::Shoes:
      return Lobby::DotALARM_TYPE::도감_장비_성장_신발;
    case EquipmentSlotType::Gloves:
      return Lobby::DotALARM_TYPE::도감_장비_성장_장갑;
    default:
      return std::nullopt;
  }
}

// Shows a piece the player holds. A null slot record is allowed and means level 1 for the stats.
// The set skills unlock by how many pieces of the set the hero wears, while the marks and stats
// follow this piece's own grade. If the mirror has no record of the piece, an error is logged and
// the work stops after the icon, so pieces the player does not hold belong in InitRewardView.
void EquipItemInfoPop::Init(const Data::EquipmentTableData& row, const ObscuredEquipmentSlotData* equipmentSlotData) {
  const ObscuredEquipmentSlotData* slotData = equipmentSlotData;
  ShownTableId = row.Id;
  RewardView = false;
  // Keeps "no record" apart from "a record at level 1", a difference that slotLevel below loses.
  ShownSlotLevel = slotData ? std::optional<int32_t>(slotData->Level) : std::nullopt;
  // InitRewardView hides these, so they are shown again in case the same pop-up was last used for
  // a reward.
  for (auto& h : hideTargetForRewardView) SetShown(h.Get(), true);
  if (GameItem::EquipItemComponent* icon = equipItemComponent.Get()) {
    icon->SetEquipment(row);
    icon->EnableEquipButton(false);
  }
  // The row names the slot; a slot without a record grows from level 1.
  _slotType = row.SlotType;
  const int32_t slotLevel = slotData ? slotData->Level : 1;
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  // A non-null `owned` implies a non-null `mirror`, which is why the code after the check uses
  // `mirror` without testing it again.
  const Network::ClientEquipData* owned = mirror ? mirror->GetEquipmentData(row.Id) : nullptr;
  if (!owned) {
    Engine::Log::Error("내 장비가 아닌데 정보 표시를 하려고 함. InitRewardView를 사용하세요");
    return;
  }
  if (EquipmentDetailInfo* detail = equipmentDetailInfo.Get()) detail->SetEquipment(row, owned->Grade, slotLevel);

  // Counts the hero's worn pieces by set group. Worn pieces of groups 7, 7, 9 and 0 give 7 -> 2
  // and 9 -> 1, because group 0 means the piece belongs to no set.
  std::map<int32_t, int32_t> worn;
  const Data::DataTable* tables = Data::DataTable::Instance();
  // The hero is the one named by the piece's row, which need not be the hero currently selected.
  if (const PellowBase::HeroData* hero = mirror->GetHeroData(row.HeroId); hero && tables && tables->equipmentTable)
    for (const auto& [slot, equipId] : hero->EquipmentMap) {
      // An equipment id of 0 marks an empty slot.
      if (equipId == 0) continue;
      const Data::EquipmentTableData* piece = tables->equipmentTable->FindEquipmentData(equipId);
      if (piece && piece->EquipmentSetGroupId != 0) ++worn[piece->EquipmentSetGroupId];
    }
  const Data::EquipmentSetTableData* set =
      row.EquipmentSetGroupId != 0 && tables && tables->equipmentSetTable
          ? tables->equipmentSetTable->GetEquipmentSetTableData(row.EquipmentSetGroupId)
          : nullptr;
  if (set) {
    // The key is tested first because worn[...] would insert an entry for a missing group. A count
    // of 0 is normal when the hero wears nothing from this set.
    const int32_t count = worn.count(row.EquipmentSetGroupId) ? worn[row.EquipmentSetGroupId] : 0;
    const int32_t ids[] = {set->SetSkillId1, set->SetSkillId2, set->SetSkillId3};
    const int32_t needs[] = {set->SetSkillUnlockCondition1, set->SetSkillUnlockCondition2,
                             set->SetSkillUnlockCondition3};
    // Each skill has its own threshold: with needs of 2, 4 and 6 and a count of 4, the first two
    // slots show as unlocked and the third is greyed. The size test allows for a pop-up with fewer
    // than three slots.
    for (size_t k = 0; k < 3 && k < equipmentSkillSlot.size(); ++k)
      if (UI_SkillSlot* slot = equipmentSkillSlot[k].Get()) {
        _UpdateSetSkillSlot(slot, ids[k], count >= needs[k], row);
        slot->DisplayMarks(owned->Grade);
      }
  } else {
    // Without a set, or without a row for it, the slots are emptied so that no skill of an earlier
    // piece remains.
    for (auto& s : equipmentSkillSlot)
      if (UI_SkillSlot* slot = s.Get()) slot->SetEmpty(true);
  }
  // The dot shows only if the slot has an alarm, the controller exists and the alarm's count is
  // above zero.
  bool dot = false;
  if (auto alarm = GrowthAlarm(_slotType))
    if (auto* dots = Lobby::DotAlarmController::Instance()) dot = dots->GetAlarm(*alarm).Count() > 0;
  SetShown(growthRedDot.Get(), dot);
}

// Fills one slot with a set skill, greyed while it is locked. Skill id 0 means the set has no
// skill in this place, so the slot is emptied instead.
void EquipItemInfoPop::_UpdateSetSkillSlot(UI_SkillSlot* skillSlot, int32_t skillId, bool skillUnlock,
                                           const Data::EquipmentTableData& row) {
  if (skillId == 0) {
    skillSlot->SetEmpty(true);
    return;
  }
  skillSlot->SetGrayEffect(!skillUnlock);
  skillSlot->InitEquipItemSkill(skillId, row.EquipmentSetGroupId, true);
}

// Shows a piece as a reward, whether the player holds it or not. It never reads the mirror: the
// stats use grade 1 and level 1, the set skills are shown without the grey effect, and the action
// buttons are hidden.
void EquipItemInfoPop::InitRewardView(const Data::EquipmentTableData& row) {
  ShownTableId = row.Id;
  RewardView = true;
  ShownSlotLevel.reset();
  // With None, OnClickEquip and OnClickGoToCollection return at once, so they do nothing even if
  // called while the buttons are hidden.
  _slotType = EquipmentSlotType::None;
  if (GameItem::EquipItemComponent* icon = equipItemComponent.Get()) {
    icon->SetEquipment(row);
    icon->SetRewardView();
    icon->EnableEquipButton(false);
  }
  if (EquipmentDetailInfo* detail = equipmentDetailInfo.Get()) detail->SetEquipment(row, 1, 1);
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::EquipmentSetTableData* set =
      row.EquipmentSetGroupId != 0 && tables && tables->equipmentSetTable
          ? tables->equipmentSetTable->GetEquipmentSetTableData(row.EquipmentSetGroupId)
          : nullptr;
  const int32_t ids[] = {set ? set->SetSkillId1 : 0, set ? set->SetSkillId2 : 0, set ? set->SetSkillId3 : 0};
  for (size_t k = 0; k < equipmentSkillSlot.size(); ++k)
    if (UI_SkillSlot* slot = equipmentSkillSlot[k].Get()) {
      // `ids` has three entries, so k is tested before it is used as an index; slots past the
      // third are emptied.
      if (k < 3 && set) {
        _UpdateSetSkillSlot(slot, ids[k], true, row);
        slot->DisplayMarks(0);
      } else {
        slot->SetEmpty(true);
      }
    }
  for (auto& h : hideTargetForRewardView) SetShown(h.Get(), false);
}

// Opens the change window for this slot. The slot type is copied into the callback, so the new
// window is set up correctly even if this pop-up no longer exists. The pop-up closes inside that
// callback, not at the click itself.
void EquipItemInfoPop::OnClickEquip() {
  if (_slotType == EquipmentSlotType::None || !UI()) return;
  const EquipmentSlotType slotType = _slotType;
  Engine::Ref<EquipItemInfoPop> self(this);
  UI()->Show<ChangeEquipItemPop>([self, slotType](ChangeEquipItemPop* pop) {
    if (EquipItemInfoPop* me = self.Get()) me->Close();
    pop->InitEquipPop(slotType);
  });
}

// The id is read before Close and is all that the callback captures, so opening the collection
// does not depend on this pop-up. The true asks for the equipment side, where MountInfoPop passes
// false.
void EquipItemInfoPop::OnClickGoToCollection() {
  if (_slotType == EquipmentSlotType::None || !UI()) return;
  const int32_t id = ShownTableId;
  Close();
  UI()->Show<Collection::UICollection>(
      [id](Collection::UICollection* c) { c->ClickEquipmentCollectionGrowthCategory(true, id); });
}

// Repoints the references of a cloned pop-up at the clone's own objects. A new Ref field has to be
// added here as well, or the clone would go on using the object of its source.
void EquipItemInfoPop::RemapReferences(const Engine::CloneMap& map) {
  Drovane::BaseUI::RemapReferences(map);
  map.Remap(equipItemComponent);
  map.Remap(equipmentDetailInfo);
  for (auto& s : equipmentSkillSlot) map.Remap(s);
  for (auto& h : hideTargetForRewardView) map.Remap(h);
  map.Remap(growthRedDot);
}

// ---- MountInfoPop ----

void MountInfoPop::BuildContent(MountInfoPop* pop, Engine::GameObject* go) {
  // Works on a component that already exists, so MountBabyInfoPop::Make can add its own class and
  // still get the same tree.
  pop->mountItemComponent = MakeMountIcon(go);
  pop->mountNameTxt = UIChild(go, "Name")->AddComponent<Engine::Text>();
  pop->classText = UIChild(go, "Class")->AddComponent<Engine::Text>();
  pop->rarityText = UIChild(go, "Rarity")->AddComponent<Engine::Text>();
  pop->rarityColors = DefaultRarityColors();
  pop->mainStat = MountInfoStat::Create(go, "MainStat");
  pop->subStat = MountInfoStat::Create(go, "SubStat");
  for (int i = 0; i < 3; ++i) pop->mountSkillSlot.emplace_back(UI_SkillSlot::Create(go, "Skill" + std::to_string(i)));
  for (int i = 0; i < 2; ++i) pop->mountSkillArrowObj.emplace_back(UIChild(go, "Arrow" + std::to_string(i)));
  Engine::GameObject* buttons = UIChild(go, "Buttons");
  // A common parent lets Init and InitRewardView show or hide both action buttons with one call.
  pop->buttonParent = buttons;
  BindButton<MountInfoPop>(pop, buttons, "Equip", "OnClickEquip", [](MountInfoPop* me) { me->OnClickEquip(); });
  BindButton<MountInfoPop>(pop, buttons, "Growth", "OnClickGoToCollection",
                           [](MountInfoPop* me) { me->OnClickGoToCollection(); });
  Engine::GameObject* fireworks = UIChild(go, "Fireworks");
  // Stays off until Enable폭죽이펙트 switches it on.
  fireworks->SetActive(false);
  pop->폭죽Parent = fireworks;
  BindButton<MountInfoPop>(pop, go, "Close", "OnClose", [](MountInfoPop* me) { me->Close(); });
}

Drovane::BaseUI* MountInfoPop::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* pop = go->AddComponent<MountInfoPop>();
  BuildContent(pop, go);
  return pop;
}

// The part that the held view and the reward view share. It also sets ShownTableId, which
// OnClickGoToCollection reads later.
void MountInfoPop::_SetMountTableDataInfo(const Data::MountTableData& row, bool isRewardView) {
  ShownTableId = row.Id;
  if (GameItem::MountItemComponent* icon = mountItemComponent.Get()) {
    icon->SetMount(row);
    if (isRewardView) icon->SetRewardView();
    // MakeMountIcon leaves equipBtn unset, so it is tested before use. Where there is one, it is
    // disabled, as the icon here is for display only.
    if (icon->equipBtn.IsAssigned()) icon->equipBtn->SetInteractable(false);
  }
  SetText(mountNameTxt, row.LocalizedName());
  SetText(classText, GetGameStringMaker::GetMountClassName(row.ClassType));
  _SetRarity(row.Rarity);
}

// Both stats are worked out for the same level; the flag asks MountStatAtLevel for the main stat
// with true and the sub stat with false.
void MountInfoPop::_SetMountStat(const Data::MountTableData& row, int32_t level) {
  if (MountInfoStat* s = mainStat.Get()) s->SetStat(row.MainStatType, MountStatAtLevel(row, level, true));
  if (MountInfoStat* s = subStat.Get()) s->SetStat(row.SubStatType, MountStatAtLevel(row, level, false));
}

void MountInfoPop::_SetRarity(PellowBase::EquipmentRarityType rarity) {
  SetText(rarityText, GetGameStringMaker::GetRarityName(rarity));
  // Rarity 2 uses rarityColors[1]. A rarity outside 1 to 4, or one beyond the configured colours,
  // leaves the text in the colour it already has.
  const int r = static_cast<int>(rarity);
  if (Engine::Text* t = rarityText.Get(); t && r >= 1 && r <= 4 && static_cast<size_t>(r) <= rarityColors.size())
    t->color = rarityColors[static_cast<size_t>(r - 1)];
}

// Shows a mount the player holds. One skill place is active, chosen by the mount's grade, and the
// other places are greyed; being locked is a separate state that depends on each place's own
// unlock grade. If the mirror has no record of the mount, the name, rarity and stats are already
// filled, but an error is logged and the skills are left as they were.
void MountInfoPop::Init(const Data::MountTableData& row, MountSlotType slotType, int32_t level, bool showButtons) {
  _slotType = slotType;
  ShowButtons = showButtons;
  ShownLevel = level;
  SetShown(buttonParent.Get(), showButtons);
  _SetMountTableDataInfo(row, false);
  _SetMountStat(row, level);
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  const Network::ClientMountData* owned = mirror ? mirror->GetMountData(row.Id) : nullptr;
  if (!owned) {
    Engine::Log::Error("내 마운트가 아닌데 정보 표시를 하려고 함. InitRewardView를 사용하세요");
    return;
  }
  const int32_t grade = owned->Grade;
  // The grade alone picks the active place here, even one whose skill id is 0;
  // the battle panel's rule (a skill and an unlock grade both set) is its own.
  const int activeIndex = grade >= row.GradeUnlock2 ? 2 : grade >= row.GradeUnlock1 ? 1 : 0;
  const int32_t ids[] = {row.MainSkillId, row.GradeSkillId1, row.GradeSkillId2};
  // The index t runs through ids, unlocks and MountSkillSlot alike, so the three must keep the
  // same order. The 0 means that the main skill needs no grade to unlock.
  const int32_t unlocks[] = {0, row.GradeUnlock1, row.GradeUnlock2};
  for (size_t t = 0; t < 3 && t < mountSkillSlot.size(); ++t) {
    UI_SkillSlot* slot = mountSkillSlot[t].Get();
    if (!slot) continue;
    // An empty place is cleared and skipped, so it gets neither a lock nor a grey effect here.
    if (ids[t] == 0) {
      slot->SetEmpty(true);
      continue;
    }
    // With unlock grades 3 and 5 and a mount of grade 4, activeIndex is 1: place 0 is unlocked but
    // grey, place 1 is unlocked and lit, and place 2 is locked and grey.
    const bool locked = grade < unlocks[t];
    slot->InitMountSkill(ids[t], static_cast<MountSkillSlot>(t), static_cast<int>(t) == activeIndex, locked,
                         unlocks[t]);
    slot->SetGrayEffect(static_cast<int>(t) != activeIndex);
  }
  for (size_t i = 0; i < mountSkillArrowObj.size(); ++i)
    SetShown(mountSkillArrowObj[i].Get(), static_cast<int>(i) + 1 < activeIndex);
}

// Shows a mount as a reward, with level 1 stats and no action buttons. There is no owned grade to
// judge by, so no skill is marked active, locked or grey, though each slot still receives its
// unlock grade. The mirror is not read.
void MountInfoPop::InitRewardView(const Data::MountTableData& row) {
  // None also stops OnClickEquip and OnClickGoToCollection, which test it before anything else.
  _slotType = MountSlotType::None;
  ShowButtons = false;
  ShownLevel = 1;
  SetShown(buttonParent.Get(), false);
  _SetMountTableDataInfo(row, true);
  _SetMountStat(row, 1);
  const int32_t ids[] = {row.MainSkillId, row.GradeSkillId1, row.GradeSkillId2};
  const int32_t unlocks[] = {0, row.GradeUnlock1, row.GradeUnlock2};
  for (size_t t = 0; t < 3 && t < mountSkillSlot.size(); ++t) {
    UI_SkillSlot* slot = mountSkillSlot[t].Get();
    if (!slot) continue;
    if (ids[t] == 0) {
      slot->SetEmpty(true);
      continue;
    }
    slot->InitMountSkill(ids[t], static_cast<MountSkillSlot>(t), false, false, unlocks[t]);
    slot->SetGrayEffect(false);
  }
  for (auto& arrow : mountSkillArrowObj) SetShown(arrow.Get(), true);
}

// Closes first and opens the change window afterwards. The slot type is therefore copied before
// Close, and the callback captures nothing of the pop-up.
void MountInfoPop::OnClickEquip() {
  if (_slotType == MountSlotType::None || !UI()) return;
  const MountSlotType slotType = _slotType;
  Close();
  UI()->Show<ChangeEquipItemPop>([slotType](ChangeEquipItemPop* pop) { pop->InitMountPop(slotType); });
}

void MountInfoPop::OnClickGoToCollection() {
  if (_slotType == MountSlotType::None || !UI()) return;
  // Copied before Close for the same reason as the slot type in OnClickEquip.
  const int32_t id = ShownTableId;
  Close();
  UI()->Show<Collection::UICollection>(
      [id](Collection::UICollection* c) { c->ClickEquipmentCollectionGrowthCategory(false, id); });
}

void MountInfoPop::Enable폭죽이펙트(bool enable) { SetShown(폭죽Parent.Get(), enable); }

void MountInfoPop::RemapReferences(const Engine::CloneMap& map) {
  Drovane::BaseUI::RemapReferences(map);
  map.Remap(mountItemComponent);
  map.Remap(mountNameTxt);
  map.Remap(classText);
  map.Remap(rarityText);
  map.Remap(mainStat);
  map.Remap(subStat);
  for (auto& s : mountSkillSlot) map.Remap(s);
  for (auto& a : mountSkillArrowObj) map.Remap(a);
  map.Remap(buttonParent);
  map.Remap(폭죽Parent);
}

// ---- MountBabyInfoPop ----

Drovane::BaseUI* MountBabyInfoPop::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* pop = go->AddComponent<MountBabyInfoPop>();
  BuildContent(pop, go);
  Engine::GameObject* baby = UIChild(go, "BabyIcon");
  auto* babyIcon = baby->AddComponent<GameItem::ComplexItemComponent>();
  pop->mountBabyItemComponent = babyIcon;
  // BindButton returns the button's object, so the Button component is fetched from it for
  // _SetSelected to switch on and off.
  pop->releaseBtn = BindButton<MountBabyInfoPop>(pop, go, "Release", "OnClickRelease", [](MountBabyInfoPop* me) {
                      me->OnClickRelease();
                    })->GetComponent<Engine::Button>();
  // No baby is chosen yet, so Release starts out disabled.
  pop->_SetSelected(std::nullopt);
  return pop;
}

// Changes the selection and the Release button together, so the button is enabled exactly while
// there is a baby to release. Assigning _selectedMountBaby elsewhere would break that link.
void MountBabyInfoPop::_SetSelected(std::optional<PellowBase::MountBabyData> baby) {
  _selectedMountBaby = std::move(baby);
  if (Engine::Button* b = releaseBtn.Get()) b->SetInteractable(_selectedMountBaby.has_value());
}

// Shows a baby by way of the mount it grows into: the base class's reward view fills in the
// adult's name, stats and skills, then the baby's own id and icon are put on top. If the adult has
// no row, an error is logged and only the baby's id and icon are set.
void MountBabyInfoPop::_ShowBaby(const Data::MountBabyTableData& row) {
  _babyTableId = row.Id;
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::MountTableData* adult =
      tables && tables->mountTable ? tables->mountTable->FindMountData(row.SuccessMountId) : nullptr;
  if (adult)
    MountInfoPop::InitRewardView(*adult);
  else
    Engine::Log::Errorf("hero: mount baby {} grows into mount {}, which has no row", row.Id, row.SuccessMountId);
  // Has to come after the reward view, which sets ShownTableId to the adult's id.
  ShownTableId = row.Id;
  if (GameItem::ComplexItemComponent* icon = mountBabyItemComponent.Get()) icon->SetItem(row.ItemID(), 0);
}

// Shows a baby the player has. Its MountBabyTableId finds the design row, while its MountBabyId
// identifies this one baby in the release request. That is why it is selected even when the row is
// missing.
void MountBabyInfoPop::Init(const PellowBase::MountBabyData& mountBaby, bool) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::MountBabyTableData* row = tables && tables->mountBabyTable
                                            ? tables->mountBabyTable->FindMountBabyData(mountBaby.MountBabyTableId)
                                            : nullptr;
  if (row) {
    _ShowBaby(*row);
  } else {
    Engine::Log::Errorf("hero: mount baby {} has no design row {}; shown without one", mountBaby.MountBabyId,
                        mountBaby.MountBabyTableId);
    ShownTableId = mountBaby.MountBabyTableId;
  }
  _SetSelected(mountBaby);
}

void MountBabyInfoPop::Init(const Data::MountBabyTableData& row, bool showButtons) {
  // A design row stands for no particular baby, so the selection is cleared and Release is
  // disabled.
  _SetSelected(std::nullopt);
  ShowButtons = showButtons;
  _ShowBaby(row);
}

void MountBabyInfoPop::InitRewardView(const Data::MountBabyTableData& row) {
  _SetSelected(std::nullopt);
  ShowButtons = false;
  _ShowBaby(row);
}

// Sends the release of the selected baby. Nothing changes locally until the answer arrives; then
// the mirror is updated first, so that the open ranch windows refresh from the new state, and the
// rewards are shown after that. These steps run even if the pop-up is gone, and only the closing
// steps need it.
void MountBabyInfoPop::OnClickRelease() {
  if (!_selectedMountBaby) return;
  auto* controller = Network::NetworkController::Instance();
  Network::GameSession* session = controller ? controller->GetGameSession() : nullptr;
  if (!session) {
    Engine::Log::Error("hero: no game session; the baby's release is not sent");
    return;
  }
  auto request = std::make_unique<CG::CGReleaseTameMountBabyReqPacket>();
  request->MountBabyId = _selectedMountBaby->MountBabyId;
  // The answer may come after the pop-up has closed, so the callback holds a Ref and not `this`.
  Engine::Ref<MountBabyInfoPop> self(this);
  using Answer = CG::GCReleaseTameMountBabyAnsPacket;
  session->SendPacketAutoLockT<Answer>(
      std::move(request), PellowShare::Packet::CGPacketId::GC_ReleaseTameMountBabyAnsPacketId, [self](Answer& answer) {
        if (ServerDataContainer* mirror = ServerDataContainer::TryInstance())
          mirror->OnCompleteMountBabyTame(answer.MountBabyId);
        if (auto* buildings = Ranch::BuildingManager::TryInstance()) buildings->RefreshOpenUIs();
        std::vector<Network::SimpleRewardItem> rewards;
        for (const auto& r : answer.RewardList)
          rewards.push_back(Network::SimpleRewardItem{r.ItemAmount, r.ItemTableId});
        // An empty list still goes to the reward window, which says there is nothing.
        GameItem::RewardUI::ShowReward(rewards);
        if (MountBabyInfoPop* me = self.Get()) {
          // Clears the selection before closing, so this pop-up cannot send the same baby again.
          me->_SetSelected(std::nullopt);
          me->_TODO_놓아주기성공연출();
          me->Close();
        }
      });
}

void MountBabyInfoPop::RemapReferences(const Engine::CloneMap& map) {
  // The base class remaps the fields that BuildContent filled; only the two added by this class
  // are left.
  MountInfoPop::RemapReferences(map);
  map.Remap(mountBabyItemComponent);
  map.Remap(releaseBtn);
}

// ---- CostumeInfoPop ----

Drovane::BaseUI* CostumeInfoPop::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* pop = go->AddComponent<CostumeInfoPop>();
  Engine::GameObject* iconObject = UIChild(go, "Icon");
  auto* icon = iconObject->AddComponent<GameItem::CostumeItemComponent>();
  icon->itemIcon = UIChild(iconObject, "Image")->AddComponent<Engine::Image>();
  icon->itemSlotObj = UIChild(iconObject, "Slot");
  icon->emptySlotObj = UIChild(iconObject, "Empty");
  pop->costumeItemComponent = icon;
  pop->costumeNameTxt = UIChild(go, "Name")->AddComponent<Engine::Text>();
  // The order of the names must match `bonuses` in Init, which fills the texts by index.
  for (const char* name : {"Attack", "Defense", "Hp"})
    pop->statTxts.emplace_back(UIChild(go, name)->AddComponent<Engine::Text>());
  // The order is fixed: 0 is UnEquip, 1 is Equip and 2 is Buy. Init chooses a button by these
  // numbers and ShownButton returns them.
  pop->buttonObjs = {
      BindButton<CostumeInfoPop>(pop, go, "UnEquip", "OnClickUnEquip",
                                 [](CostumeInfoPop* me) { me->OnClickUnEquip(); }),
      BindButton<CostumeInfoPop>(pop, go, "Equip", "OnClickEquip", [](CostumeInfoPop* me) { me->OnClickEquip(); }),
      BindButton<CostumeInfoPop>(pop, go, "Buy", "OnClickBuyCostume",
                                 [](CostumeInfoPop* me) { me->OnClickBuyCostume(); })};
  BindButton<CostumeInfoPop>(pop, go, "Close", "OnClose", [](CostumeInfoPop* me) { me->Close(); });
  return pop;
}

// Fills the pop-up and shows at most one of its buttons. It keeps a pointer to the row for
// OnClickBuyCostume, so the caller must pass a row that outlives the pop-up's use of it, not a
// temporary.
void CostumeInfoPop::Init(const Data::EquipCostumeTableData& row) {
  _equipCostumeTableData = &row;
  ShownTableId = row.Id;
  if (GameItem::CostumeItemComponent* icon = costumeItemComponent.Get()) icon->SetCostume(row);
  SetText(costumeNameTxt, row.LocalizedName());
  const int32_t bonuses[] = {row.BonusAtk, row.BonusDef, row.BonusHp};
  // Bonuses count in ten-thousandths: 150 / 10000.0 is 0.015, which P2 shows as 1.50 percent. The
  // divisor must stay a double, as integer division would turn 150 into 0.
  for (size_t i = 0; i < statTxts.size() && i < 3; ++i)
    SetText(statTxts[i], Engine::Format::Composite("{0:P2}", bonuses[i] / 10000.0));
  for (auto& b : buttonObjs) SetShown(b.Get(), false);
  int shown = -1;
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  // A costume the player owns gets UnEquip if the selected hero wears it, otherwise Equip. One not
  // owned gets Buy if the shop sells it or if it belongs to a season pass that is open now, and no
  // button otherwise. Without a mirror the costume counts as not owned, and a season pass costume
  // then gets no button.
  if (mirror && mirror->IsHaveCostume(row.Id)) {
    const PellowBase::HeroData* hero = mirror->GetHeroData(SelectedHeroId());
    shown = hero && hero->CostumeTableId == row.Id ? 0 : 1;
  } else if (row.BuyCatergory == Defs::CostumeBuyCatergory::Shop ||
             (row.BuyCatergory == Defs::CostumeBuyCatergory::SeasonPass && mirror && mirror->IsSeasonPassOpened())) {
    shown = 2;
  }
  if (shown >= 0 && static_cast<size_t>(shown) < buttonObjs.size())
    SetShown(buttonObjs[static_cast<size_t>(shown)].Get(), true);
}

// Reads the state from the objects themselves, so it needs no stored index. It gives -1 when no
// button is shown.
int CostumeInfoPop::ShownButton() const {
  for (size_t i = 0; i < buttonObjs.size(); ++i)
    if (const Engine::GameObject* b = buttonObjs[i].Get(); b && b->activeSelf()) return static_cast<int>(i);
  return -1;
}

// Asks the server to put the costume on the hero who is selected at the moment of the click. The
// mirror changes only when the answer arrives.
void CostumeInfoPop::OnClickEquip() {
  auto request = std::make_unique<CG::CGEquipCostumeReqPacket>();
  request->HeroId = SelectedHeroId();
  request->CostumeTableId = ShownTableId;
  Engine::Ref<CostumeInfoPop> self(this);
  SendHeroRequest<CG::GCEquipCostumeAnsPacket>(
      std::move(request), PellowShare::Packet::CGPacketId::GC_EquipCostumeAnsPacketId,
      [self](CG::GCEquipCostumeAnsPacket& answer) {
        // If the pop-up is gone by now, the callback updates the mirror itself, because the server
        // has already made the change and the hero screen would otherwise stay out of date.
        if (CostumeInfoPop* me = self.Get())
          me->_ReceiveEquipCostumePacket(answer);
        else if (ServerDataContainer* mirror = ServerDataContainer::TryInstance()) {
          mirror->UpdateEquipCostumeInfo(answer.HeroId, answer.CostumeEquipInfoMap, answer.CostumeTableId,
                                         answer.UnequipCostumeTableId);
          mirror->UpdateHeroUI();
        }
      },
      [self] {
        if (CostumeInfoPop* me = self.Get()) me->_PacketError();
      });
}

// Follows the same path as OnClickEquip, but the request names only the hero and no costume.
void CostumeInfoPop::OnClickUnEquip() {
  auto request = std::make_unique<CG::CGUnEquipCostumeReqPacket>();
  request->HeroId = SelectedHeroId();
  Engine::Ref<CostumeInfoPop> self(this);
  SendHeroRequest<CG::GCUnEquipCostumeAnsPacket>(
      std::move(request), PellowShare::Packet::CGPacketId::GC_UnEquipCostumeAnsPacketId,
      [self](CG::GCUnEquipCostumeAnsPacket& answer) {
        if (CostumeInfoPop* me = self.Get())
          me->_ReceiveUnEquipCostumePacket(answer);
        else if (ServerDataContainer* mirror = ServerDataContainer::TryInstance()) {
          mirror->UpdateUnEquipCostumeInfo(answer.HeroId);
          mirror->UpdateHeroUI();
        }
      },
      [self] {
        if (CostumeInfoPop* me = self.Get()) me->_PacketError();
      });
}

void CostumeInfoPop::_ReceiveEquipCostumePacket(const CG::GCEquipCostumeAnsPacket& answer) {
  Close();
  if (ServerDataContainer* mirror = ServerDataContainer::TryInstance()) {
    // Runs before UpdateHeroUI, so that the hero screen redraws from the new state. The answer
    // carries both the costume put on and the one taken off.
    mirror->UpdateEquipCostumeInfo(answer.HeroId, answer.CostumeEquipInfoMap, answer.CostumeTableId,
                                   answer.UnequipCostumeTableId);
    mirror->UpdateHeroUI();
  }
}

void CostumeInfoPop::_ReceiveUnEquipCostumePacket(const CG::GCUnEquipCostumeAnsPacket& answer) {
  Close();
  if (ServerDataContainer* mirror = ServerDataContainer::TryInstance()) {
    mirror->UpdateUnEquipCostumeInfo(answer.HeroId);
    mirror->UpdateHeroUI();
  }
}

// The lock is released by the request road; the pop-up stays open.
void CostumeInfoPop::_PacketError() {}

// Leaves the hero window for the place that offers the costume, the season pass or the shop. The
// screen fades out, the hero window closes, input is locked, the target window opens after a short
// delay and the screen fades back in. The category is copied from the row first, so nothing after
// the fade depends on this pop-up. A costume without a buy category does nothing.
void CostumeInfoPop::OnClickBuyCostume() {
  const Data::EquipCostumeTableData* row = _equipCostumeTableData;
  Drovane::UIManager* ui = UI();
  if (!row || row->BuyCatergory == Defs::CostumeBuyCatergory::None || !ui) return;
  const Defs::CostumeBuyCatergory category = row->BuyCatergory;
  Drovane::FadeOutUI* fade = ui->fadeOutUI.Get();
  auto afterFade = [category] {
    // Looked up again, since the manager may have gone while the screen was fading.
    Drovane::UIManager* ui = UI();
    if (!ui) return;
    ui->CloseUI<UIHero>();
    // Blocks input while one window has closed and the next is not open yet. The paths through the
    // coroutine below have to cancel this lock, or input would stay blocked, so a new early exit
    // needs a release() too.
    Drovane::UIInputLockManager::StartLock(DefsValue::HeroUILockId, -1.0f, true);
    // The category is passed as a parameter and not captured: `step` is destroyed when afterFade
    // returns, while the coroutine is still suspended in its delay. Captures live in the lambda
    // object, but parameters are copied into the coroutine's own frame.
    auto step = [](Defs::CostumeBuyCatergory category) -> Engine::Task<> {
      co_await Engine::Task<>::Delay(0.1f);
      Drovane::UIManager* ui = UI();
      // Captures nothing, so copies of it can be handed to window callbacks that run after the
      // coroutine has finished.
      auto release = [] { Drovane::UIInputLockManager::CancelLock(DefsValue::HeroUILockId); };
      if (!ui) {
        release();
        co_return;
      }
      if (category == Defs::CostumeBuyCatergory::SeasonPass) {
        const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
        // Tested again because the pass may have closed since Init showed the Buy button; in that
        // case nothing opens and only the lock is released.
        if (mirror && mirror->IsSeasonPassOpened())
          ui->Show<Quest::UISeasonPass>(
              [release](Quest::UISeasonPass* pass) {
                pass->Init();
                release();
              },
              {}, false, release);
        else
          release();
      } else {
        ui->CloseAllUI();
        // The shop is opened only from the lobby scene. In another scene the windows have been
        // closed and the lock is released without opening anything.
        if (!Drovane::SceneNavigation::InLobbyScene()) {
          release();
        } else {
          if (Drovane::SoundManager* sound = Drovane::SoundManager::Instance.Get())
            sound->PlaySound(3, Drovane::AssetCacheType::OutGame, 0, 1, false);
          // A second lock under its own id, so it has to be cancelled separately from
          // HeroUILockId.
          Drovane::UIInputLockManager::StartLock("UIShop", -1.0f, true, {}, {});
          ui->Show<Shop::UIShop>(
              [release](Shop::UIShop* shop) {
                shop->Init(PellowBase::ItemType::Costume, Data::MainShopTabType::Package);
                Drovane::SceneNavigation::SetLobbySceneViewType(Drovane::LobbySceneViewType::OffAll);
                release();
              },
              {}, false,
              [release] {
                Drovane::UIInputLockManager::CancelLock("UIShop");
                release();
              });
        }
      }
      // Reached whether a window was opened or not, so the screen does not stay dark after the
      // fade-out.
      if (Drovane::UIManager* now = UI())
        if (Drovane::FadeOutUI* fade = now->fadeOutUI.Get()) fade->StartFadeInByTween(0.1f, 0.1f);
    };
    // The fade's callback cannot await, so the coroutine is left to run on by itself.
    step(category).Forget();
  };
  // Without a fade object the same steps run at once, so opening the shop or pass does not depend
  // on the effect.
  if (fade)
    fade->StartFadeOut(0.1f, [afterFade](Drovane::FadeOutUI*) { afterFade(); });
  else
    afterFade();
}

// _equipCostumeTableData is left out because it points to a design row and not to an object in the
// cloned tree.
void CostumeInfoPop::RemapReferences(const Engine::CloneMap& map) {
  Drovane::BaseUI::RemapReferences(map);
  map.Remap(costumeItemComponent);
  map.Remap(costumeNameTxt);
  for (auto& t : statTxts) map.Remap(t);
  for (auto& b : buttonObjs) map.Remap(b);
}

}  // namespace VantrelPuzzle::Hero
