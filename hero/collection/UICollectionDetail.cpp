/*
 * Builds and fills the two collection detail windows, one for a piece of equipment and one for a
 * mount. Make lays out the shared widgets through Build and then adds those of its own kind.
 * SetEquipmentData and SetMountData pass through _Set, which looks up the table row and the
 * player's entry and leaves _grade and _level behind for the kind's own widgets to read. A click
 * on the reward button sends a claim for the shown item, and the answer comes back to the window
 * through a reference that is tested again.
 */
#include "hero/collection/UICollectionDetail.h"

#include <string>

#include "data/DataTable.h"
#include "data/EquipmentTable.h"
#include "data/MountTable.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/MonsterComponent.h"
#include "gameui/item/CharacterGrade.h"
#include "gameui/item/EquipItemComponent.h"
#include "gameui/item/RewardUI.h"
#include "hero/CharacterRenderWindowContoller.h"
#include "hero/EquipmentDetailInfo.h"
#include "hero/GetGameStringMaker.h"
#include "hero/HeroWidgets.h"
#include "hero/MountDetailInfo.h"
#include "hero/collection/CollectionRequests.h"
#include "hero/collection/UICollection.h"
#include "hero/collection/UIVantrelDexMountHabitat.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Collection {

namespace {

using Hero::UIChild;
using Network::ServerDataContainer;

// A reference without a text behind it is skipped, so callers need no test of their own.
void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
  if (Engine::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

// Both Make methods call this before adding their own widgets, and the mount window relies on that
// order because it reuses itemName and levelText. The button handlers hold a reference instead of
// the raw pointer and test it at the click, so a click that finds no window does nothing.
void UICollectionDetail::Build(UICollectionDetail* ui, Engine::GameObject* go) {
  ui->itemName = UIChild(go, "Name")->AddComponent<Engine::Text>();
  ui->levelText = UIChild(go, "Level")->AddComponent<Engine::Text>();
  ui->gradeText = UIChild(go, "Grade")->AddComponent<Engine::Text>();
  ui->statText = UIChild(go, "Stat")->AddComponent<Engine::Text>();
  Engine::GameObject* reward = UIChild(go, "RewardButton");
  auto* rewardView = reward->AddComponent<RewardButton>();
  rewardView->itemIcon = UIChild(reward, "Icon")->AddComponent<Engine::Image>();
  rewardView->textCount = UIChild(reward, "Reward")->AddComponent<Engine::Text>();
  ui->rewardButton = rewardView;
  Engine::Ref<UICollectionDetail> self(ui);
  Drovane::ButtonBinding::Bind(reward->AddComponent<Engine::Button>(), "ClickFirstGetReward", [self] {
    if (UICollectionDetail* me = self.Get()) me->ClickFirstGetReward();
  });
  Drovane::ButtonBinding::Bind(UIChild(go, "Close")->AddComponent<Engine::Button>(), "OnClose", [self] {
    if (UICollectionDetail* me = self.Get()) me->Close();
  });
}

Drovane::BaseUI* UICollectionDetail_Equipment::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<UICollectionDetail_Equipment>();
  Build(ui, go);
  ui->equipmentDetailInfo = Hero::EquipmentDetailInfo::Create(go, "Detail");
  Engine::GameObject* item = UIChild(go, "EquipComponent");
  auto* equip = item->AddComponent<GameItem::EquipItemComponent>();
  equip->itemIcon = UIChild(item, "Image")->AddComponent<Engine::Image>();
  ui->equipComponent = equip;
  ui->slotImage = UIChild(go, "SlotImage")->AddComponent<Engine::Image>();
  return ui;
}

Drovane::BaseUI* UICollectionDetail_Mount::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<UICollectionDetail_Mount>();
  Build(ui, go);
  ui->mountDetailInfo = Hero::MountDetailInfo::Create(go, "Detail");
  // Both pairs of references lead to the same two text components. What _Set writes to itemName
  // and levelText therefore also shows as the mount's name and level, and nothing has to fill
  // mountName or mountLevel separately.
  ui->mountName = ui->itemName;
  ui->mountLevel = ui->levelText;
  ui->mountElement = UIChild(go, "MountElement")->AddComponent<Engine::Image>();
  Engine::GameObject* stars = UIChild(go, "MountGrade");
  auto* grade = stars->AddComponent<GameItem::CharacterGrade>();
  // Five stars, from child Star0 to child Star4, added in ascending order.
  for (int i = 0; i < 5; ++i) grade->gradeObjects.emplace_back(UIChild(stars, "Star" + std::to_string(i)));
  ui->mountGrade = grade;
  Engine::Ref<UICollectionDetail_Mount> self(ui);
  Drovane::ButtonBinding::Bind(UIChild(go, "HabitatButton")->AddComponent<Engine::Button>(), "ClickMountHabitat",
                               [self] {
                                 if (UICollectionDetail_Mount* me = self.Get()) me->ClickMountHabitat();
                               });
  return ui;
}

// The row is looked up before the window is opened, so a mount id without a row ends in a log
// warning and not in an empty habitat window.
void UICollectionDetail_Mount::ClickMountHabitat() {
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::MountTableData* row =
      tables && tables->mountTable ? tables->mountTable->FindMountData(_tableId) : nullptr;
  if (!row) {
    Engine::Log::Warningf("collection: mount {} has no mount row; no habitat shown", _tableId);
    return;
  }
  // The window keeps the id, not the row: it looks the row up again when shown.
  const int32_t id = _tableId;
  Drovane::UIManager::Instance()->Show<Dex::UIVantrelDexMountHabitat>([id](Dex::UIVantrelDexMountHabitat* w) {
    const Data::DataTable* t = Data::DataTable::Instance();
    if (const Data::MountTableData* r = t && t->mountTable ? t->mountTable->FindMountData(id) : nullptr)
      w->SetMountTableData(*r);
  });
}

// _Set has to run first: it works out _grade and _level, which the detail panel takes next. With
// an unknown id _Set has already logged the error and hidden the reward button, and the panel,
// icon and slot picture are left as they were.
void UICollectionDetail_Equipment::SetEquipmentData(int32_t equipmentTableId, bool hideReward,
                                                    std::function<void()> onFirstReward) {
  _Set(false, equipmentTableId, hideReward, std::move(onFirstReward));
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::EquipmentTableData* row =
      tables && tables->equipmentTable ? tables->equipmentTable->FindEquipmentData(equipmentTableId) : nullptr;
  if (Hero::EquipmentDetailInfo* detail = equipmentDetailInfo.Get(); detail && row)
    detail->SetEquipment(*row, _grade, _level);
  if (!row) return;
  if (GameItem::EquipItemComponent* item = equipComponent.Get()) item->SetEquipment(*row);
  // Slot types count from 1 and the icon list from 0, so slot type 3 takes slotIcons[2]. A slot
  // type of 0 gives -1 and fails the range test, as does a slot beyond the list; the picture then
  // keeps its sprite.
  const int slot = static_cast<int>(row->SlotType) - 1;
  if (Engine::Image* picture = slotImage.Get(); picture && slot >= 0 && slot < static_cast<int>(slotIcons.size()))
    picture->sprite = slotIcons[static_cast<size_t>(slot)];
}

// Covers the shared references through the base class and then the ones this class adds. A new
// Engine::Ref member needs its own line here; slotIcons holds shared sprites, not references into
// the window, and so has none.
void UICollectionDetail_Equipment::RemapReferences(const Engine::CloneMap& map) {
  UICollectionDetail::RemapReferences(map);
  map.Remap(equipmentDetailInfo);
  map.Remap(equipComponent);
  map.Remap(slotImage);
}

// mountName and mountLevel are references of their own, so they are remapped here even though the
// base call has already handled itemName and levelText, which lead to the same texts.
void UICollectionDetail_Mount::RemapReferences(const Engine::CloneMap& map) {
  UICollectionDetail::RemapReferences(map);
  map.Remap(mountDetailInfo);
  map.Remap(mountName);
  map.Remap(mountLevel);
  map.Remap(mountElement);
  map.Remap(mountGrade);
}

// The render window is told to load the mount before any lookup, so this happens even for an id
// that turns out to have no row. The rest follows the equipment window: _Set first, then the panel
// with the grade and level it found.
void UICollectionDetail_Mount::SetMountData(int32_t mountTableId, bool hideReward,
                                            std::function<void()> onFirstReward) {
  if (Hero::CharacterRenderWindowContoller* view = Hero::CharacterRenderWindowContoller::Instance())
    view->LoadCharacter(GameItem::C_CharacterType::Mount, mountTableId);
  _Set(true, mountTableId, hideReward, std::move(onFirstReward));
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::MountTableData* row =
      tables && tables->mountTable ? tables->mountTable->FindMountData(mountTableId) : nullptr;
  if (Hero::MountDetailInfo* detail = mountDetailInfo.Get(); detail && row) detail->SetMount(*row, _grade, _level);
  if (!row) return;
  // The position in this array is the index into elementImages, so its order must match the order
  // of that list. A Wind mount matches at i = 2 and takes elementImages[2]; if the list is shorter
  // than that, the picture keeps its sprite.
  static constexpr PellowBase::CharacterElementType kElements[] = {
      PellowBase::CharacterElementType::Fire, PellowBase::CharacterElementType::Ice,
      PellowBase::CharacterElementType::Wind, PellowBase::CharacterElementType::Light,
      PellowBase::CharacterElementType::Dark};
  for (size_t i = 0; i < std::size(kElements); ++i)
    if (kElements[i] == row->ElementType && i < elementImages.size())
      if (Engine::Image* picture = mountElement.Get()) picture->sprite = elementImages[i];
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  const Network::ClientCollectionData* entry = mirror ? mirror->GetMountData(mountTableId) : nullptr;
  // The stars depend on the player's entry, not on the table row. Without an entry they are hidden
  // and their grade is left alone, which is harmless because the next owned mount sets it again.
  if (GameItem::CharacterGrade* stars = mountGrade.Get()) {
    stars->gameObject()->SetActive(entry != nullptr);
    if (entry) stars->SetGrade(entry->Grade);
  }
}

// Common part of both fills. The state of the previous item is reset before the lookups, so after
// an early return _grade is 0 and _level is 1 instead of values from the item shown before.
void UICollectionDetail::_Set(bool mount, int32_t tableId, bool hideReward, std::function<void()> onFirstReward) {
  _blockClose = false;
  _mount = mount;
  _tableId = tableId;
  _grade = 0;
  _level = 1;
  _onFirstReward = std::move(onFirstReward);
  const Data::DataTable* tables = Data::DataTable::Instance();
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  // Only the table chosen by mount is searched, so at most one of the two rows is set. Past the
  // check below exactly one is, and the later choices between equip and mountRow depend on that.
  const Data::EquipmentTableData* equip =
      !mount && tables && tables->equipmentTable ? tables->equipmentTable->FindEquipmentData(tableId) : nullptr;
  const Data::MountTableData* mountRow =
      mount && tables && tables->mountTable ? tables->mountTable->FindMountData(tableId) : nullptr;
  if (!equip && !mountRow) {
    Engine::Log::Errorf("collection: detail of unknown {} {}; nothing shown", mount ? "mount" : "equipment", tableId);
    SetText(itemName, "");
    if (RewardButton* b = rewardButton.Get()) b->gameObject()->SetActive(false);
    return;
  }
  const Network::ClientCollectionData* entry = nullptr;
  // A slot or element without a track reads level 1, where tracks start.
  int32_t level = 1;
  // The level belongs to a track, not to the item: pieces of one slot type share a level, and so
  // do mounts of one element. Only the grade comes from the item's own entry. Without server data
  // the item reads as not owned at level 1.
  if (mirror && equip) {
    entry = mirror->GetEquipmentData(tableId);
    if (const auto* track = mirror->GetEquipmentSlotData(equip->SlotType)) level = track->Level;
  } else if (mirror && mountRow) {
    entry = mirror->GetMountData(tableId);
    if (const auto* track = mirror->GetMountSlotData(mountRow->ElementType)) level = track->Level;
  }
  SetText(itemName, equip ? equip->LocalizedName() : mountRow->LocalizedName());
  const int32_t grade = entry ? entry->Grade : 0;
  _grade = grade;
  _level = level;
  // An item the player lacks has _grade 0, but the text is left blank rather than showing 0, and
  // the level text is hidden below.
  SetText(gradeText, entry ? std::to_string(grade) : std::string());
  if (Engine::Text* t = levelText.Get()) {
    t->gameObject()->SetActive(entry != nullptr);
    t->SetText(Localization::GetLocalString("Common/UI_Level_Dot", level));
  }
  if (equip)
    SetText(statText, Hero::GetGameStringMaker::GetStatValueString(equip->MainStatType,
                                                                   static_cast<float>(equip->GetMainStatValue(level))));
  else
    SetText(statText, std::to_string(mountRow->MainStatValue));
  // Three conditions together: the item is owned, its first reward is still untaken, and the
  // caller did not ask to hide it. An owned item with ReceivedReward 0 shows the button when
  // hideReward is false and hides it when it is true.
  const bool showReward = entry && entry->ReceivedReward == 0 && !hideReward;
  if (RewardButton* b = rewardButton.Get()) b->gameObject()->SetActive(showReward);
  const int32_t rewardId = equip ? equip->FirstGetRewardId : mountRow->FirstGetRewardId;
  const int32_t rewardAmount = equip ? equip->FirstGetRewardAmount : mountRow->FirstGetRewardAmount;
  if (RewardButton* b = rewardButton.Get()) b->SetReward(rewardId, rewardAmount);
}

// Claims the first reward of the shown item; an id of 0 means no item has been set. Kind and id
// are copied because the window may show another item by the time the answer arrives, and the
// title must name the one claimed.
void UICollectionDetail::ClickFirstGetReward() {
  if (_tableId == 0) return;
  // Set before the request goes out, so that even an immediate answer clears the flag afterwards
  // and is not overwritten by it.
  _blockClose = true;
  Engine::Ref<UICollectionDetail> self(this);
  const bool mount = _mount;
  const int32_t id = _tableId;
  const bool sent = CollectionRequests::FirstReward(
      mount, id,
      [self, mount, id](const CollectionRequests::Rewards& rewards) {
        const Data::DataTable* tables = Data::DataTable::Instance();
        std::string title;
        if (mount && tables && tables->mountTable)
          if (const auto* row = tables->mountTable->FindMountData(id)) title = row->LocalizedName();
        if (!mount && tables && tables->equipmentTable)
          if (const auto* row = tables->equipmentTable->FindEquipmentData(id)) title = row->LocalizedName();
        // Shown before the window is tested, so the player sees the rewards even if the detail
        // window has gone in the meantime. The title stays empty when the row can't be found.
        if (!rewards.empty()) GameItem::RewardUI::ShowReward(rewards, &title);
        if (UICollectionDetail* me = self.Get()) me->_EndFirstReward();
      },
      [self](PellowBase::ContentsErrorCode) {
        // A refused claim only lifts the block. The button stays visible, so the player can try
        // again.
        if (UICollectionDetail* me = self.Get()) me->_blockClose = false;
      });
  // The request was not sent, so the block is lifted here instead of waiting for an answer.
  if (!sent) _blockClose = false;
}

// Runs after a successful claim. The button goes first, then the opener's callback and the
// collection window, if there is one, update their own reward marks. The block is lifted last,
// once these have finished.
void UICollectionDetail::_EndFirstReward() {
  if (RewardButton* b = rewardButton.Get()) b->gameObject()->SetActive(false);
  if (_onFirstReward) _onFirstReward();
  if (Drovane::UIManager::IsAssigned())
    if (UICollection* collection = Drovane::UIManager::Instance()->GetUI<UICollection>())
      collection->CheckBaseCategoryGetRewardButton();
  _blockClose = false;
}

void UICollectionDetail::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(itemName);
  map.Remap(levelText);
  map.Remap(gradeText);
  map.Remap(statText);
  map.Remap(rewardButton);
}

}  // namespace VantrelPuzzle::Collection
