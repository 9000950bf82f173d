/*
 * Draws the collection screens' icons, rows and growth cells from the design tables and the
 * player's mirrored server data. A row hands its item ids to its views; an icon looks up the table
 * row and the server entry, keeps a copy of the entry and sets its grey look and red dot. A
 * GrowthMenuItem fills its icon first and then reads that copy to choose between the register and
 * upgrade buttons. Its clicks send a request, and success redraws the cell and fires OnGrowthOne.
 * Async work and callbacks hold a Ref and test it, since the view may be gone by then.
 */
#include "hero/collection/CollectionCells.h"

#include <algorithm>
#include <exception>

#include "data/DataTable.h"
#include "data/EquipmentTable.h"
#include "data/ItemTable.h"
#include "data/MountTable.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Task.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/GrayOutEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/asset/AddressablesManager.h"
#include "framework/core/Utils.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/item/EquipItemComponent.h"
#include "gameui/item/MountItemComponent.h"
#include "hero/EquipmentDetailInfo.h"
#include "hero/GetGameStringMaker.h"
#include "hero/collection/CollectionDataPresenter.h"
#include "hero/collection/CollectionRequests.h"
#include "hero/collection/UICollectionDetail.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Collection {

namespace {

using Network::ServerDataContainer;

// Null also stands for tables that are not there, and the callers below all handle it.
const Data::EquipmentTableData* EquipRow(int32_t id) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  return tables && tables->equipmentTable ? tables->equipmentTable->FindEquipmentData(id) : nullptr;
}

const Data::MountTableData* MountRow(int32_t id) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  return tables && tables->mountTable ? tables->mountTable->FindMountData(id) : nullptr;
}

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
  if (Engine::Text* t = text.Get()) t->SetText(value);
}

// Accepts null, so a cell can be built without one of its buttons.
void Show(Engine::Component* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}

void Toast(const char* key) { UIToastMessage::Show(Localization::GetLocalString(key)); }

// The growth getters raise for an empty array: a cell that cannot read its
// row disables both actions instead of ending the frame.
struct Growth {
  // When this is false the numbers may be only partly filled, so need and the item values are not
  // to be used.
  bool ok = true;
  int32_t need = 0, exp = 0, itemId = 0, itemCount = 0;
};

// Reads the growth values for one grade. The item getters are called only when upgradeItem is set,
// so a row that is not upgradable cannot fail on them. If GetCollectionExp raises after need was
// read as 10, the result has need 10, exp 0 and ok false.
Growth Read(const IUpgradable& row, int32_t grade, bool upgradeItem) {
  Growth g;
  try {
    g.need = row.GetCountForUpgrade(grade);
    g.exp = row.GetCollectionExp(grade);
    if (upgradeItem) {
      g.itemId = row.GetItemIdForUpgrade(grade);
      g.itemCount = row.GetItemCountForUpgrade(grade);
    }
  } catch (const std::exception& e) {
    g.ok = false;
    // One flag for the whole process: after the first bad row, later ones disable their cells
    // without a log line.
    static bool logged = false;
    if (!logged) {
      logged = true;
      Engine::Log::Errorf("collection: item {} grade {} has no growth values: {}", row.GetTableId(), grade, e.what());
    }
  }
  return g;
}

// The upgrade item's sprite into the cell's picture, unless the cell asked for another meanwhile.
Engine::Task<> LoadIcon(Engine::Ref<GrowthMenuItem> self, std::string address) {
  Drovane::AddressablesManager* assets = Drovane::AddressablesManager::Instance();
  if (!assets) co_return;
  std::shared_ptr<Engine::Sprite> sprite =
      co_await assets->LoadAssetAsync<Engine::Sprite>(address, Drovane::AssetCacheType::OutGame);
  GrowthMenuItem* cell = self.Get();
  // The address serves as the request's identity. If the cell asked for another icon during the
  // wait, its stored address differs and this sprite is dropped.
  if (!cell || cell->UpgradeItemIconAddress() != address || !sprite) co_return;
  if (Engine::Image* picture = cell->upgradeItem.Get()) {
    picture->sprite = sprite;
    picture->gameObject()->SetActive(true);
  }
}

// A row that raises counts as not upgradable, which sends the cell to its register branch, where
// Read decides whether that button works.
bool SafeUpgradable(const IUpgradable& row, const Network::ClientCollectionData& entry) {
  try {
    return row.IsUpgradable(entry);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

// ---- CollectionIcon ----

void CollectionIcon::SetEquipmentData(int32_t equipmentTableId) {
  // Reached when an icon is handed a kind of item it does not override; it logs the mismatch and
  // draws nothing.
  Engine::Log::Errorf("collection: {} shows no equipment ({})", gameObject()->name(), equipmentTableId);
}

void CollectionIcon::SetMountData(int32_t mountTableId) {
  Engine::Log::Errorf("collection: {} shows no mount ({})", gameObject()->name(), mountTableId);
}

// A null entry means the player has none of this item: the copy is cleared, the icon turns grey
// and the dot goes off. The dot shows only for an entry whose reward has not been received, and
// HideRedDot overrides that. The entry is copied, so later changes in the mirror appear only after
// another Set call.
void CollectionIcon::_UpdateCollectionInfo(const Network::ClientCollectionData* entry) {
  if (entry)
    CollectionData = *entry;
  else
    CollectionData.reset();
  SetGrayscale(!entry);
  if (Engine::GameObject* dot = redDotObject.Get()) dot->SetActive(entry && !HideRedDot && entry->ReceivedReward == 0);
}

void CollectionIcon::SetGrayscale(bool on) {
  _grey = on;
  for (auto& effect : grayscaleEffects)
    if (Engine::GrayOutEffect* e = effect.Get()) e->SetEnabled(on);
}

bool CollectionIcon::RedDotShown() const {
  const Engine::GameObject* dot = redDotObject.Get();
  return dot && dot->activeSelf();
}

// Lets the detail window switch off this icon's dot without a redraw. The Ref is tested on each
// call because the icon can be destroyed while the window is open.
std::function<void()> CollectionIcon::_HideRedDotCallback() {
  Engine::Ref<CollectionIcon> self(this);
  return [self] {
    if (CollectionIcon* icon = self.Get())
      if (Engine::GameObject* dot = icon->redDotObject.Get()) dot->SetActive(false);
  };
}

void CollectionIcon::BindButton() {
  Engine::Ref<CollectionIcon> self(this);
  Drovane::ButtonBinding::Bind(gameObject()->GetComponent<Engine::Button>(), "ClickIcon", [self] {
    if (CollectionIcon* me = self.Get()) me->ClickIcon();
  });
}

void CollectionIcon::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(nameText);
  map.Remap(redDotObject);
  for (auto& e : grayscaleEffects) map.Remap(e);
}

// An id without a row blanks the name, but the item view and the server entry are still looked up
// by id.
void CollectionIconEquipment::SetEquipmentData(int32_t equipmentTableId) {
  _tableId = equipmentTableId;
  const Data::EquipmentTableData* row = EquipRow(equipmentTableId);
  SetText(nameText, row ? row->LocalizedName() : std::string());
  if (GameItem::EquipItemComponent* item = equipItem.Get()) item->SetEquipment(equipmentTableId);
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  _UpdateCollectionInfo(mirror ? mirror->GetEquipmentData(equipmentTableId) : nullptr);
}

void CollectionIconEquipment::ClickIcon() {
  if (_tableId == 0 || !Drovane::UIManager::IsAssigned()) return;
  // The lambda takes copies of the id and the flag instead of this, so it stays valid if the icon
  // goes away before the window is filled.
  const int32_t id = _tableId;
  const bool hide = HideRedDot;
  Drovane::UIManager::Instance()->Show<UICollectionDetail_Equipment>(
      [id, hide, onFirstReward = _HideRedDotCallback()](UICollectionDetail_Equipment* w) {
        w->SetEquipmentData(id, hide, onFirstReward);
      });
}

void CollectionIconEquipment::RemapReferences(const Engine::CloneMap& map) {
  CollectionIcon::RemapReferences(map);
  map.Remap(equipItem);
}

void CollectionIconMount::SetMountData(int32_t mountTableId) {
  _tableId = mountTableId;
  const Data::MountTableData* row = MountRow(mountTableId);
  SetText(nameText, row ? row->LocalizedName() : std::string());
  // SetMount takes the row by reference, so unlike the equipment icon this one needs the row to
  // exist.
  if (GameItem::MountItemComponent* item = mountItem.Get(); item && row) item->SetMount(*row);
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  _UpdateCollectionInfo(mirror ? mirror->GetMountData(mountTableId) : nullptr);
}

void CollectionIconMount::ClickIcon() {
  if (_tableId == 0 || !Drovane::UIManager::IsAssigned()) return;
  const int32_t id = _tableId;
  const bool hide = HideRedDot;
  Drovane::UIManager::Instance()->Show<UICollectionDetail_Mount>(
      [id, hide, onFirstReward = _HideRedDotCallback()](UICollectionDetail_Mount* w) {
        w->SetMountData(id, hide, onFirstReward);
      });
}

void CollectionIconMount::RemapReferences(const Engine::CloneMap& map) {
  CollectionIcon::RemapReferences(map);
  map.Remap(mountItem);
}

// ---- rows ----

void CollectionItem_Rarity::SetData(PellowBase::EquipmentRarityType rarity) {
  // Rarity values start at 1 and the selector list at 0: rarity 3 lights element 2 and turns the
  // others off. Rarity 0 gives -1, which matches no element.
  selected = static_cast<int>(rarity) - 1;
  for (size_t i = 0; i < raritySelector.size(); ++i)
    if (Engine::GameObject* go = raritySelector[i].Get()) go->SetActive(static_cast<int>(i) == selected);
  SetText(rarityText, Hero::GetGameStringMaker::GetRarityName(rarity));
}

void CollectionItem_Rarity::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(rarityText);
  for (auto& go : raritySelector) map.Remap(go);
}

namespace {

// Item i of the row into view i; the views past the row's end are hidden.
template <class View, class Rows, class Fill>
void FillRow(std::vector<Engine::Ref<View>>& views, const Rows& rows, Fill fill) {
  // With four views and three items, the fourth view is hidden. Items beyond the views are not
  // shown, and the row's pointers must not be null, as each shown one is dereferenced for its Id.
  for (size_t i = 0; i < views.size(); ++i) {
    View* view = views[i].Get();
    if (!view) continue;
    const bool shown = i < rows.size();
    Show(view, shown);
    if (shown) fill(view, rows[i]->Id);
  }
}

}  // namespace

void CollectionItem_BaseEquipment::SetData(const CollectionDataEquipment& row) {
  FillRow(equipmentItems, row.equipDatas, [](CollectionIconEquipment* icon, int32_t id) { icon->SetData(id); });
}

void CollectionItem_BaseEquipment::RemapReferences(const Engine::CloneMap& map) {
  for (auto& icon : equipmentItems) map.Remap(icon);
}

void CollectionItem_BaseMount::SetData(const CollectionDataMount& row) {
  FillRow(mountItems, row.mountDatas, [](CollectionIconMount* icon, int32_t id) { icon->SetMountData(id); });
}

void CollectionItem_BaseMount::RemapReferences(const Engine::CloneMap& map) {
  for (auto& icon : mountItems) map.Remap(icon);
}

void CollectionItem_SetEquipment::SetData(const Data::EquipmentSetTableData& set) {
  SetText(textSetName, Localization::GetLocalString(set.Name));
  // This order fixes which icon shows which part: the first is hair, the sixth the accessory.
  const int32_t ids[] = {set.EquipIdHair,   set.EquipIdBody,  set.EquipIdPants,
                         set.EquipIdGloves, set.EquipIdShoes, set.EquipIdAcc};
  for (size_t i = 0; i < equipmentItems.size() && i < 6; ++i) {
    CollectionIconEquipment* icon = equipmentItems[i].Get();
    if (!icon) continue;
    // A part the set lacks has id 0. Its icon is hidden and the others keep their places, instead
    // of moving up to close the gap.
    Show(icon, ids[i] != 0);
    if (ids[i] != 0) icon->SetData(ids[i]);
  }
  if (Hero::EquipmentSkillInfo* skills = setSkillInfo.Get()) skills->SetEquipmentSetData(set);
}

void CollectionItem_SetEquipment::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(textSetName);
  for (auto& icon : equipmentItems) map.Remap(icon);
  map.Remap(setSkillInfo);
}

void CollectionItem_GrowthEquipment::SetData(const CollectionDataEquipment& row) {
  FillRow(growthMenuItems, row.equipDatas, [](GrowthMenuItem* cell, int32_t id) { cell->SetEquipmentData(id); });
}

void CollectionItem_GrowthEquipment::RemapReferences(const Engine::CloneMap& map) {
  for (auto& cell : growthMenuItems) map.Remap(cell);
}

void CollectionItem_GrowthMount::SetData(const CollectionDataMount& row) {
  FillRow(growthMenuItems, row.mountDatas, [](GrowthMenuItem* cell, int32_t id) { cell->SetMountData(id); });
}

void CollectionItem_GrowthMount::RemapReferences(const Engine::CloneMap& map) {
  for (auto& cell : growthMenuItems) map.Remap(cell);
}

// ---- GrowthMenuItem ----

const IUpgradable* GrowthMenuItem::upgradableItem() const {
  if (_tableId == 0) return nullptr;
  if (collectionType == CollectionType::Mount) return MountRow(_tableId);
  return EquipRow(_tableId);
}

void GrowthMenuItem::Awake() {
  if (CollectionIcon* icon = collectionIcon.Get()) icon->HideRedDot = true;
}

void GrowthMenuItem::SetEquipmentData(int32_t equipmentTableId) {
  _tableId = equipmentTableId;
  collectionType = CollectionType::Equipment;
  _Redraw();
}

void GrowthMenuItem::SetMountData(int32_t mountTableId) {
  _tableId = mountTableId;
  collectionType = CollectionType::Mount;
  _Redraw();
}

// The icon must be filled before _UpdateItemUpgradeState, which takes the server entry from it; in
// the other order the buttons would follow the previous data.
void GrowthMenuItem::_Redraw() {
  if (CollectionIcon* icon = collectionIcon.Get()) {
    // Set before the fill, because the icon decides about its dot while it is being filled.
    icon->HideRedDot = true;
    if (collectionType == CollectionType::Mount)
      icon->SetMountData(_tableId);
    else
      icon->SetEquipmentData(_tableId);
  }
  _UpdateItemUpgradeState();
}

void GrowthMenuItem::_LoadUpgradeItemIcon(int32_t itemId) {
  Engine::Image* picture = upgradeItem.Get();
  if (!picture) return;
  // Hidden until LoadIcon delivers the sprite, so the previous item's picture is not seen beside
  // the new cost. It stays hidden if the item is unknown.
  picture->gameObject()->SetActive(false);
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::IItem* item = tables && tables->itemTable ? tables->itemTable->TryGetItem(itemId) : nullptr;
  if (!item) return;
  // Stored before the load starts, as LoadIcon compares against it even when the asset is ready at
  // once.
  _upgradeIconAddress = item->IconPath();
  LoadIcon(Engine::Ref<GrowthMenuItem>(this), _upgradeIconAddress).Forget();
}

// Picks one of four states: no row, not owned, ready to upgrade, or still collecting. Exactly one
// of the two buttons is shown in each, and the gauge chosen on the way sets the slider and its
// sprite at the end.
void GrowthMenuItem::_UpdateItemUpgradeState() {
  const IUpgradable* row = upgradableItem();
  CollectionIcon* icon = collectionIcon.Get();
  Drovane::DisableStateButton* regist = registButton.Get();
  Drovane::DisableStateButton* upgrade = upgradeButton.Get();
  Engine::Slider* slider = upgradeSlider.Get();
  float gauge = 0.0f;
  // The two arms differ in kind, so this binds to a temporary copy that lives until the method
  // ends. A cell without an icon has no entry and is drawn as not owned.
  const std::optional<Network::ClientCollectionData>& entry =
      icon ? icon->CollectionData : std::optional<Network::ClientCollectionData>{};
  if (!row) {
    Show(upgrade, false);
    Show(regist, true);
    if (regist) regist->SetDisableState(true);
  } else if (!entry) {
    // An item the player does not have is measured from grade 0, which gives a text such as "0/5"
    // and a disabled register button.
    const Growth g = Read(*row, 0, false);
    Show(upgrade, false);
    Show(regist, true);
    if (regist) regist->SetDisableState(true);
    SetText(textCount, Localization::GetLocalString("Collection/InStorage", 0));
    SetText(textGauge, g.ok ? Engine::Format::Composite("0/{0}", g.need) : "-");
    SetText(textRegistExp, Localization::GetLocalString("Collection/PlusExp", g.exp));
  } else {
    SetText(textCount, Localization::GetLocalString("Collection/InStorage", entry->Amount));
    const bool upgradable = SafeUpgradable(*row, *entry);
    const Growth g = Read(*row, entry->Grade, upgradable);
    // An upgradable row whose values could not be read falls to the other branch, where the gauge
    // text is "-" and registering is disabled.
    if (upgradable && g.ok) {
      Show(upgrade, true);
      Show(regist, false);
      SetText(textGauge, Engine::Format::Composite("{0}/{1}", entry->RegisteredCount, g.need));
      // The bar is full whatever the counts, because IsUpgradable has already decided.
      gauge = 1.0f;
      _LoadUpgradeItemIcon(g.itemId);
      const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
      const int64_t held = mirror ? mirror->GetItemCount(g.itemId) : 0;
      SetText(textUpgradeItemCount, Drovane::Utils::ToEnoughCostOnly(held, g.itemCount));
      // Holding 3 of an item that costs 5 disables the button, so a click leads to the not-enough
      // toast. Without the mirror the held count is 0.
      if (upgrade) upgrade->SetDisableState(held < g.itemCount);
    } else {
      Show(upgrade, false);
      Show(regist, true);
      // Registering needs at least one copy in storage and readable growth values.
      if (regist) regist->SetDisableState(!g.ok || entry->Amount <= 0);
      if (!g.ok) {
        SetText(textGauge, "-");
      } else if (entry->Grade >= Data::EquipmentTable::MaxGrade) {
        SetText(textGauge, Localization::GetLocalString("Common/UI_Max"));
        gauge = 1.0f;
      } else {
        SetText(textGauge, Engine::Format::Composite("{0}/{1}", entry->RegisteredCount, g.need));
        // Three registered of five fill 0.6 of the bar and seven of five are capped at 1. A need
        // of 0 or less counts as full, which also avoids dividing by zero.
        gauge =
            g.need > 0 ? std::min(1.0f, static_cast<float>(entry->RegisteredCount) / static_cast<float>(g.need)) : 1.0f;
      }
      SetText(textRegistExp, Localization::GetLocalString("Collection/PlusExp", g.exp));
    }
  }
  if (slider) slider->SetValue(gauge);
  // True for a full bar only, so the sprite changes for an upgradable item, the top grade or a
  // reached count.
  enoughSlider = gauge >= 1.0f;
  if (Engine::Image* fill = sliderImage.Get()) fill->sprite = enoughSlider ? enoughSliderImage : notEnoughSliderImage;
}

// Sends the register request for the current id. On success the cell is redrawn if it still
// exists, while OnGrowthOne fires either way, so listeners hear of it even after the cell is gone.
// A failure only logs its code and leaves the cell as it was.
void GrowthMenuItem::ClickRegist() {
  if (!upgradableItem()) return;
  Engine::Ref<GrowthMenuItem> self(this);
  const bool mount = collectionType == CollectionType::Mount;
  CollectionRequests::Register(
      mount, _tableId,
      [self] {
        if (GrowthMenuItem* me = self.Get()) me->_Redraw();
        OnGrowthOne.Fire();
      },
      [mount](PellowBase::ContentsErrorCode code) {
        Engine::Log::Error((mount ? "마운트 등록 실패 :" : "장비 등록 실패 :") +
                           std::to_string(static_cast<int>(code)));
      });
}

// Works like ClickRegist but sends the elevate request; the new grade is seen when _Redraw reads
// the entry again.
void GrowthMenuItem::ClickUpgrade() {
  if (!upgradableItem()) return;
  Engine::Ref<GrowthMenuItem> self(this);
  const bool mount = collectionType == CollectionType::Mount;
  CollectionRequests::Elevate(
      mount, _tableId,
      [self] {
        if (GrowthMenuItem* me = self.Get()) me->_Redraw();
        OnGrowthOne.Fire();
      },
      [mount](PellowBase::ContentsErrorCode code) {
        Engine::Log::Error((mount ? "마운트 승급 실패 :" : "장비 승급 실패 :") +
                           std::to_string(static_cast<int>(code)));
      });
}

void GrowthMenuItem::ClickNotEnoughRegist() {
  Toast(collectionType == CollectionType::Mount ? "Collection/NotEnoughRegistMount" : "Collection/NotEnoughRegist");
}

void GrowthMenuItem::ClickNotEnoughUpgrade() { Toast("Collection/NotEnoughUpgrade"); }

void GrowthMenuItem::BindButtons() {
  Engine::Ref<GrowthMenuItem> self(this);
  // Wraps a member function so that the listener holds a Ref rather than a bare pointer, and a
  // click after the cell's destruction does nothing.
  auto call = [self](void (GrowthMenuItem::*fn)()) {
    return [self, fn] {
      if (GrowthMenuItem* me = self.Get()) (me->*fn)();
    };
  };
  if (Drovane::DisableStateButton* b = registButton.Get()) {
    // The button's own click raises the normal or the disabled event.
    Drovane::ButtonBinding::Bind(b, "ClickRegist", [] {});
    b->OnClickNoraml().AddListener(call(&GrowthMenuItem::ClickRegist));
    b->OnClickDisable().AddListener(call(&GrowthMenuItem::ClickNotEnoughRegist));
  }
  if (Drovane::DisableStateButton* b = upgradeButton.Get()) {
    Drovane::ButtonBinding::Bind(b, "ClickUpgrade", [] {});
    b->OnClickNoraml().AddListener(call(&GrowthMenuItem::ClickUpgrade));
    b->OnClickDisable().AddListener(call(&GrowthMenuItem::ClickNotEnoughUpgrade));
  }
}

// Lists the cell's references one by one; a reference added to the cell needs a line here to be
// remapped with the rest.
void GrowthMenuItem::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(collectionIcon);
  map.Remap(registButton);
  map.Remap(upgradeButton);
  map.Remap(upgradeSlider);
  map.Remap(textCount);
  map.Remap(textGauge);
  map.Remap(textRegistExp);
  map.Remap(textUpgradeItemCount);
  map.Remap(upgradeItem);
  map.Remap(sliderImage);
}

}  // namespace VantrelPuzzle::Collection
