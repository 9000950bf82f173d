/*
 * Turns requests from the item views into pop-ups on the hero screen, and reports on or refreshes
 * the inventory. Each show call opens a pop-up type and passes a callback that fills it through
 * one of its Init methods. Design rows reach the callback as pointers, not copies, so a row passed
 * in must outlive the callback; rows held by the design tables do. Without a UI manager, the
 * reward views and inventory calls do nothing or report false.
 */
#include "hero/HeroItemPopups.h"

#include <memory>

#include "PellowEnums.h"
#include "data/EquipmentTable.h"
#include "data/MountTable.h"
#include "framework/ui/UIManager.h"
#include "gameui/item/ItemViewSupport.h"
#include "hero/ChangeEquipItemPop.h"
#include "hero/HeroItemPops.h"
#include "hero/InventoryUI.h"

namespace VantrelPuzzle::Hero {

using GameItem::ItemViewSupport::OpenPopup;

void HeroItemPopups::Install() { GameItem::IItemPopups::Register(std::make_shared<HeroItemPopups>()); }

void HeroItemPopups::ShowEquipChange(PellowBase::EquipmentSlotType slotType) {
  OpenPopup<ChangeEquipItemPop>([slotType](ChangeEquipItemPop* pop) { pop->InitEquipPop(slotType); });
}

void HeroItemPopups::ShowMountChange(PellowBase::MountSlotType slotType) {
  OpenPopup<ChangeEquipItemPop>([slotType](ChangeEquipItemPop* pop) { pop->InitMountPop(slotType); });
}

void HeroItemPopups::ShowEquipInfo(const Data::EquipmentTableData& row,
                                   std::optional<Network::ClientEquipmentSlotData> slot) {
  const Data::EquipmentTableData* shown = &row;
  // The slot is captured by value, so the pointer given to Init aims into the callback's own copy
  // and is good only while the callback lives. An empty optional becomes null, which Init reads as
  // growth level 1.
  OpenPopup<EquipItemInfoPop>([shown, slot](EquipItemInfoPop* pop) { pop->Init(*shown, slot ? &*slot : nullptr); });
}

void HeroItemPopups::ShowMountInfo(const Data::MountTableData& row, PellowBase::MountSlotType slotType,
                                   int32_t level) {
  const Data::MountTableData* shown = &row;
  OpenPopup<MountInfoPop>([shown, slotType, level](MountInfoPop* pop) {
    // Buttons depend on the slot: None opens the mount as a plain view without them.
    pop->Init(*shown, slotType, level, slotType != PellowBase::MountSlotType::None);
  });
}

void HeroItemPopups::ShowMountBabyInfo(const Data::MountBabyTableData& row) {
  const Data::MountBabyTableData* shown = &row;
  // The row's type selects the Init overload for design rows, which leaves no baby to release.
  OpenPopup<MountBabyInfoPop>([shown](MountBabyInfoPop* pop) { pop->Init(*shown, false); });
}

namespace {

// TPop is named by the caller and TRow deduced, so one body serves every pop-up whose
// InitRewardView accepts that row.
template <typename TPop, typename TRow>
void ShowRewardView(const TRow& row) {
  const TRow* shown = &row;
  if (Drovane::UIManager* ui = Drovane::UIManager::Instance())
    ui->Show<TPop>([shown](TPop* pop) { pop->InitRewardView(*shown); });
}

}  // namespace

void HeroItemPopups::ShowEquipRewardView(const Data::EquipmentTableData& row) {
  ShowRewardView<EquipItemInfoPop>(row);
}

void HeroItemPopups::ShowMountRewardView(const Data::MountTableData& row) { ShowRewardView<MountInfoPop>(row); }

void HeroItemPopups::ShowMountBabyRewardView(const Data::MountBabyTableData& row) {
  ShowRewardView<MountBabyInfoPop>(row);
}

bool HeroItemPopups::InventoryOpen() const {
  Drovane::UIManager* ui = Drovane::UIManager::Instance();
  return ui && ui->GetUI<InventoryUI>() != nullptr;
}

void HeroItemPopups::RefreshInventory() {
  // A closed inventory is left alone, not opened.
  if (Drovane::UIManager* ui = Drovane::UIManager::Instance())
    if (InventoryUI* inventory = ui->GetUI<InventoryUI>()) inventory->RefreshAllShowItems();
}

}  // namespace VantrelPuzzle::Hero
