/*
 * Runs the collection window: a collecting panel and a growth panel over the same catalogue, plus
 * the header that shows a growth track's level. Choosing a type or category selects a panel and
 * calls its Init, which hooks the filter bar and presses the first tab; that press makes the panel
 * filter the shared CollectionDataPresenter and resize its grid. The grid then asks the panel for
 * items by index, and the index is looked up in the presenter's current view. Because there is one
 * view for both panels, it belongs to the panel that gathered last. Requests to the server end in
 * a redraw from the mirror.
 */
#include "hero/collection/CollectionInfo.h"

#include <string>

#include "data/DataTable.h"
#include "data/EquipmentTable.h"
#include "data/MountTable.h"
#include "data/OtherTables.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/GameObjectSelector.h"
#include "framework/ui/TabButton.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/item/RewardUI.h"
#include "hero/collection/CollectionCells.h"
#include "hero/collection/CollectionDataPresenter.h"
#include "hero/collection/CollectionFilters.h"
#include "hero/collection/CollectionRedDots.h"
#include "hero/collection/CollectionRequests.h"
#include "network/state/ServerDataContainer.h"
#include "story/DialogueManager.h"

namespace VantrelPuzzle::Collection {

namespace {

using Network::ServerDataContainer;
using PellowBase::CharacterElementType;
using PellowBase::EquipmentSlotType;

// Does nothing when no dialogue manager exists.
void Trigger(const char* id) {
  if (Story::DialogueManager* dialogue = Story::DialogueManager::TryInstance()) dialogue->Trigger(id);
}

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
  if (Engine::Text* t = text.Get()) t->SetText(value);
}

// Null also stands for tables that are not loaded, so callers test the row before using it.
const Data::EquipmentTableData* EquipRow(int32_t id) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  return tables && tables->equipmentTable ? tables->equipmentTable->FindEquipmentData(id) : nullptr;
}

const Data::MountTableData* MountRow(int32_t id) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  return tables && tables->mountTable ? tables->mountTable->FindMountData(id) : nullptr;
}

}  // namespace

// ---- CollectionCategoryInfo ----

void CollectionCategoryInfo::_EnsureList() {
  Engine::LoopGridView* list = loopListView.Get();
  // Both Init and _GatherList come through here, and the grid must be set up just once.
  if (!list || list->IsInited()) return;
  Engine::Ref<CollectionCategoryInfo> self(this);
  // Starts with zero items, so the grid has nothing to ask for until _GatherList has filled the
  // view and set the count.
  list->InitGridView(0, [self](Engine::LoopGridView* view, int index, int, int) -> Engine::LoopGridViewItem* {
    CollectionCategoryInfo* me = self.Get();
    return me ? me->OnGetScrollItem(view, index) : nullptr;
  });
}

void CollectionCategoryInfo::Init(CollectionType type) {
  collectionType = type;
  _EnsureList();
  Engine::Ref<CollectionCategoryInfo> self(this);
  auto gather = [self] {
    if (CollectionCategoryInfo* me = self.Get()) me->_GatherList();
  };
  // The callbacks must be in place before the press below: PressTab fires OnFilterChanged, and
  // that is what fills the list for the first time. Assigning replaces the callback of an earlier
  // Init.
  if (FilterEquipment* f = equipmentFilter.Get()) f->OnFilterChanged = gather;
  if (FilterMount* f = mountFilter.Get()) f->OnFilterChanged = gather;
  if (IsEquipment()) {
    // Also returns the bar to its first slot and out of the set view each time the panel is
    // opened. Without a bar nothing is gathered here.
    if (FilterEquipment* f = equipmentFilter.Get()) f->PressTab(0);
  } else if (FilterMount* f = mountFilter.Get()) {
    f->PressTab(0);
  }
}

void CollectionCategoryInfo::_GatherList() {
  CollectionDataPresenter& presenter = CollectionDataPresenter::Instance();
  if (IsEquipment()) {
    // Cheap to repeat on each gather: it returns at once while the loaded table is the one the
    // catalogue was built from.
    presenter.InitEquipment();
    const FilterEquipment* f = equipmentFilter.Get();
    const int32_t hero = f ? f->HeroId : -1;
    // Sets take no row width, since each set fills a list entry of its own.
    if (f && f->IsSet)
      presenter.ApplyEquipmentSetFilter(hero);
    else
      presenter.ApplyEquipmentFilter(f ? f->EquipSlot : EquipmentSlotType::Hair, hero, _MaxRow());
  } else {
    presenter.InitMount();
    const FilterMount* f = mountFilter.Get();
    presenter.ApplyMountFilter(f ? f->SelectedElement : CharacterElementType::Fire,
                               f ? f->SelectedMountType() : PellowBase::MountType::None, _MaxRow());
  }
  if (Engine::LoopGridView* list = loopListView.Get()) {
    _EnsureList();
    list->SetListItemCount(static_cast<int>(presenter.ViewItems().size()), true);
    // Two filters can give the same number of entries with different contents, and the row objects
    // are reused, so the items on screen have to be redrawn as well as counted.
    list->RefreshAllShownItem();
  }
  // Shows collected over total for the current filter, such as 12/40; in the set view these are
  // complete sets over sets.
  SetText(textCollectionCount,
          Engine::Format::Composite("{0}/{1}", presenter.CollectedCount(), presenter.TotalCount()));
}

void CollectionCategoryInfo::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(loopListView);
  map.Remap(equipmentFilter);
  map.Remap(mountFilter);
  map.Remap(textCollectionCount);
  map.Remap(rootCollectionCount);
}

// ---- BaseCategory ----

void BaseCategory::Init(CollectionType type) {
  // The set view belongs to the equipment catalogue only.
  if (Engine::GameObject* set = setButton.Get()) set->SetActive(type == CollectionType::Equipment);
  CollectionCategoryInfo::Init(type);
  if (Engine::GameObject* root = rootCollectionCount.Get()) root->SetActive(true);
  // Covers the panel without a filter bar, where Init gathers nothing and so does not reach the
  // button.
  _UpdateGetAllButton();
}

void BaseCategory::_GatherList() {
  CollectionCategoryInfo::_GatherList();
  // The button depends on the slot or element just chosen, so it follows each gather.
  _UpdateGetAllButton();
}

// The entry's real type picks the item to create: a header, a set, an equipment row or a mount
// row. Null tells the grid there is nothing at this index.
Engine::LoopGridViewItem* BaseCategory::OnGetScrollItem(Engine::LoopGridView* list, int index) {
  const auto& items = CollectionDataPresenter::Instance().ViewItems();
  // The shared view can have shrunk since the grid last took its count.
  if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
  const ICollectionData* entry = items[static_cast<size_t>(index)];
  if (const auto* header = dynamic_cast<const CollectionDataRarity*>(entry)) {
    Engine::LoopGridViewItem* item = list->NewListViewItem("Rarity");
    if (auto* view = item ? item->gameObject()->GetComponent<CollectionItem_Rarity>() : nullptr)
      view->SetData(header->rarity);
    return item;
  }
  const bool equipRow = dynamic_cast<const CollectionDataEquipment*>(entry) != nullptr;
  const bool mountRow = dynamic_cast<const CollectionDataMount*>(entry) != nullptr;
  const auto* set = dynamic_cast<const Data::EquipmentSetTableData*>(entry);
  if (!equipRow && !mountRow && !set) {
    Engine::Log::Errorf("알수없는 기본 도감 데이터 타입 입니다. : {}", entry ? typeid(*entry).name() : "null");
    return nullptr;
  }
  // The names are keys into the grid's own item prefabs and must match them.
  Engine::LoopGridViewItem* item = list->NewListViewItem(set        ? "SetEquipment"
                                                         : equipRow ? "BaseEquipment"
                                                                    : "BaseMount");
  if (!item) return nullptr;
  std::vector<CollectionIcon*> icons;
  if (set) {
    auto* view = item->gameObject()->GetComponent<CollectionItem_SetEquipment>();
    // An item lacking the expected component is still returned, unfilled and with its init flag
    // unset.
    if (!view) return item;
    view->SetData(*set);
    for (auto& icon : view->equipmentItems)
      if (icon.Get()) icons.push_back(icon.Get());
  } else if (equipRow) {
    auto* view = item->gameObject()->GetComponent<CollectionItem_BaseEquipment>();
    if (!view) return item;
    view->SetData(*static_cast<const CollectionDataEquipment*>(entry));
    for (auto& icon : view->equipmentItems)
      if (icon.Get()) icons.push_back(icon.Get());
  } else {
    auto* view = item->gameObject()->GetComponent<CollectionItem_BaseMount>();
    if (!view) return item;
    view->SetData(*static_cast<const CollectionDataMount*>(entry));
    for (auto& icon : view->mountItems)
      if (icon.Get()) icons.push_back(icon.Get());
  }
  // The grid reuses an item for other entries as it scrolls. The flag travels with the item, so
  // its icons are bound the first time and only refilled after that.
  if (!item->IsInitHandlerCalled) {
    item->IsInitHandlerCalled = true;
    for (CollectionIcon* icon : icons) icon->BindButton();
  }
  return item;
}

void BaseCategory::ResetGetAllButton() {
  // Taking rewards does not change what is collected, so the view and its counts stand and
  // redrawing the shown icons is enough.
  if (Engine::LoopGridView* list = loopListView.Get()) list->RefreshAllShownItem();
  _UpdateGetAllButton();
}

// Enabled when at least one owned item of the chosen slot or element has its first reward waiting.
// The hero and mount-type choices are ignored, in line with the request, which sends only the slot
// or element.
void BaseCategory::_UpdateGetAllButton() {
  Drovane::DisableStateButton* button = getAllButton.Get();
  if (!button) return;
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  bool any = false;
  if (IsEquipment()) {
    const FilterEquipment* f = equipmentFilter.Get();
    if (f && f->IsSet) {
      // The request is made per slot, and the set view has none to offer.
      button->gameObject()->SetActive(false);
      return;
    }
    // Undoes the hiding above once a slot is chosen again.
    button->gameObject()->SetActive(true);
    const EquipmentSlotType slot = f ? f->EquipSlot : EquipmentSlotType::Hair;
    if (mirror && mirror->EquipmentDictionary)
      for (const auto& [id, entry] : *mirror->EquipmentDictionary)
        if (entry.ReceivedReward == 0)
          if (const auto* row = EquipRow(id); row && row->SlotType == slot) any = true;
  } else {
    // Shown again after the equipment set view hid it.
    button->gameObject()->SetActive(true);
    const FilterMount* f = mountFilter.Get();
    const CharacterElementType element = f ? f->SelectedElement : CharacterElementType::Fire;
    if (mirror && mirror->MountDataDictionary)
      for (const auto& [id, entry] : *mirror->MountDataDictionary)
        if (entry.ReceivedReward == 0)
          if (const auto* row = MountRow(id); row && row->ElementType == element) any = true;
  }
  // The argument means disabled, hence the negation: one waiting reward gives false and a live
  // button.
  button->SetDisableState(!any);
}

void BaseCategory::OnClickGetAllReward() {
  const bool mount = !IsEquipment();
  int32_t key = 0;
  // The key is a slot or an element cast to a number; the same number can mean either, so the
  // mount flag has to go with it.
  if (mount)
    key = static_cast<int32_t>(mountFilter.Get() ? mountFilter->SelectedElement : CharacterElementType::Fire);
  else
    key = static_cast<int32_t>(equipmentFilter.Get() ? equipmentFilter->EquipSlot : EquipmentSlotType::Hair);
  Engine::Ref<BaseCategory> self(this);
  CollectionRequests::FirstRewardAll(
      mount, key,
      [self](const CollectionRequests::Rewards& rewards) {
        const std::string title = Localization::GetLocalString("Quest/Get_Item_Complit");
        // Outside the check for the panel, so the rewards are shown even if the window has gone by
        // the time the answer comes.
        GameItem::RewardUI::ShowReward(rewards, &title);
        if (BaseCategory* me = self.Get()) me->ResetGetAllButton();
      },
      [self](PellowBase::ContentsErrorCode) {
        // A refusal redraws too, which puts icons and button back in step with the mirror.
        if (BaseCategory* me = self.Get()) me->ResetGetAllButton();
      });
}

void BaseCategory::OnClickGetAllDisable() {
  UIToastMessage::Show(Localization::GetLocalString("SeasonPass/NoRewardToGetDesc"));
}

void BaseCategory::RemapReferences(const Engine::CloneMap& map) {
  CollectionCategoryInfo::RemapReferences(map);
  map.Remap(getAllButton);
  map.Remap(setButton);
}

// ---- CollectionLevelInfo ----

void CollectionLevelInfo::SetCollection(CollectionType type, FilterEquipment* equipment, FilterMount* mount) {
  collectionType = type;
  _equipment = equipment;
  _mount = mount;
  Engine::Ref<CollectionLevelInfo> self(this);
  auto changed = [self] {
    if (CollectionLevelInfo* me = self.Get()) me->_OnFilterChanged();
  };
  // Uses the extra callback because OnFilterChanged already belongs to the panel that fills the
  // list; taking that one would stop the list from following the bar.
  if (type == CollectionType::Equipment && equipment) equipment->OnFilterChangedExtra = changed;
  if (type == CollectionType::Mount && mount) mount->OnFilterChangedExtra = changed;
  // -1 means no level has been shown yet, so the first fill cannot pass for a level-up.
  lastLevel = -1;
  _UpdateLevelInfo();
}

void CollectionLevelInfo::OnEnable() {
  // OnDisable drops the timer that would have switched the effect off, so one cut short by closing
  // is cleared here.
  if (Engine::GameObject* fx = fxLevelUp.Get()) fx->SetActive(false);
  if (ServerDataContainer* mirror = ServerDataContainer::TryInstance()) {
    Engine::Ref<CollectionLevelInfo> self(this);
    // The id kept in _slotLevelId is what OnDisable uses to take the listener off again.
    mirror->OnSlotLevelUpdated.Add(_slotLevelId, [self] {
      if (CollectionLevelInfo* me = self.Get()) me->_OnSlotLevelUpdated();
    });
  }
}

void CollectionLevelInfo::OnDisable() {
  if (ServerDataContainer* mirror = ServerDataContainer::TryInstance()) mirror->OnSlotLevelUpdated.Remove(_slotLevelId);
  _StopEffect();
}

// A filter change never plays the effect.
void CollectionLevelInfo::_OnFilterChanged() {
  // Levels of two tracks cannot be compared: going from Hair at 3 to Body at 5 would otherwise
  // look like a rise.
  lastLevel = -1;
  _UpdateLevelInfo();
}

void CollectionLevelInfo::_OnSlotLevelUpdated() { _UpdateLevelInfo(); }

void CollectionLevelInfo::_StopEffect() {
  if (!levelUpFxTimer) return;
  if (Drovane::TimerManager* timers = Drovane::TimerManager::TryInstance()) timers->Despawn(*levelUpFxTimer);
  // Cleared even without a timer manager, so a stale id is not used later.
  levelUpFxTimer.reset();
}

// Reads the chosen track from the mirror and fills the level, the experience text and the bar. It
// then compares the level with lastLevel to decide on the effect, so lastLevel must be written
// last.
void CollectionLevelInfo::_UpdateLevelInfo() {
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  int32_t level = 0;
  int64_t exp = 0;
  bool found = false;
  std::string key;
  if (collectionType == CollectionType::Mount) {
    // Fire and, below, Hair are the fallbacks when there is no bar, the same ones the panels use.
    const CharacterElementType element = _mount.Get() ? _mount->SelectedElement : CharacterElementType::Fire;
    if (const auto* track = mirror ? mirror->GetMountSlotData(element) : nullptr) {
      found = true;
      level = track->Level;
      exp = track->Exp;
    }
    switch (element) {
      case CharacterElementType::Fire:
        key = "Collection/FireMountLevel";
        break;
      case CharacterElementType::Ice:
        key = "Collection/IceMountLevel";
        break;
      case CharacterElementType::Wind:
        key = "Collection/WindMountLevel";
        break;
      case CharacterElementType::Light:
        key = "Collection/LightMountLevel";
        break;
      // Takes Dark and also any value not listed, so the key is never empty.
      default:
        key = "Collection/DarkMountLevel";
        break;
    }
  } else {
    const EquipmentSlotType slot = _equipment.Get() ? _equipment->EquipSlot : EquipmentSlotType::Hair;
    if (const auto* track = mirror ? mirror->GetEquipmentSlotData(slot) : nullptr) {
      found = true;
      level = track->Level;
      exp = track->Exp;
    }
    switch (slot) {
      case EquipmentSlotType::Hair:
        key = "Collection/HairSlotLevel";
        break;
      case EquipmentSlotType::Acc:
        key = "Collection/AccSlotLevel";
        break;
      case EquipmentSlotType::Body:
        key = "Collection/BodySlotLevel";
        break;
      case EquipmentSlotType::Pants:
        key = "Collection/PantsSlotLevel";
        break;
      case EquipmentSlotType::Shoes:
        key = "Collection/ShoesSlotLevel";
        break;
      default:
        key = "Collection/GlovesSlotLevel";
        break;
    }
  }
  Engine::Slider* slider = expSlider.Get();
  if (!found) {
    SetText(levelDesc, "-");
    SetText(expText, "-");
    if (slider) slider->SetValue(0.0f);
    // Zero blocks the effect just as -1 does: a track that first appears at level 1 is shown
    // without it.
    lastLevel = 0;
    return;
  }
  SetText(levelDesc, Localization::GetLocalString(key, level));
  // A level below every band of the table has no needed experience: the value over "-", an empty bar.
  std::optional<int64_t> need;
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (tables && tables->growthCollecionLevelTable) {
    // The lookup throws for a level outside its bands. That is caught here and leaves need empty,
    // so the header still draws.
    try {
      need = tables->growthCollecionLevelTable->GetMaxExpValue(level);
    } catch (const std::exception& e) {
      // Shared by all headers for the whole run: after the first message, later levels without a
      // band are not logged.
      static bool logged = false;
      if (!logged) {
        logged = true;
        Engine::Log::Errorf("collection: growth level {} has no band: {}", level, e.what());
      }
    }
  }
  // The test for more than zero also keeps the division below from dividing by zero.
  if (need && *need > 0) {
    // Divided as doubles, since whole numbers would lose the fraction: 150 of 600 gives 0.25, not
    // 0.
    if (slider) slider->SetValue(static_cast<float>(static_cast<double>(exp) / static_cast<double>(*need)));
    SetText(expText, Engine::Format::Composite("{0:N0}/{1:N0}", static_cast<double>(exp), static_cast<double>(*need)));
  } else {
    if (slider) slider->SetValue(0.0f);
    SetText(expText, Engine::Format::Composite("{0:N0}/-", static_cast<double>(exp)));
  }
  // Plays when a known level changes: from 3 to 4 it does, from -1 or 0 to 4 it does not, and more
  // experience at the same level does not either.
  if (level != lastLevel && level != 0 && lastLevel > 0) {
    // The timer of an earlier effect would otherwise switch the new one off too soon.
    _StopEffect();
    if (Engine::GameObject* fx = fxLevelUp.Get()) {
      // Off and on again, so an effect still showing starts over.
      fx->SetActive(false);
      fx->SetActive(true);
    }
    if (Drovane::TimerManager* timers = Drovane::TimerManager::TryInstance()) {
      Engine::Ref<CollectionLevelInfo> self(this);
      // Without a timer manager the effect stays on until OnEnable clears it.
      levelUpFxTimer = timers->Spawn(LevelUpEffectSeconds, [self] {
        CollectionLevelInfo* me = self.Get();
        if (!me) return;
        if (Engine::GameObject* fx = me->fxLevelUp.Get()) fx->SetActive(false);
        // The timer has run out, so _StopEffect must not try to despawn it.
        me->levelUpFxTimer.reset();
      });
    }
  }
  lastLevel = level;
}

void CollectionLevelInfo::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(levelDesc);
  map.Remap(expSlider);
  map.Remap(expText);
  map.Remap(fxLevelUp);
  map.Remap(_equipment);
  map.Remap(_mount);
}

// ---- GrowthCategory ----

bool GrowthCategory::_IsRegisterable(const IUpgradable& item, int32_t grade, int32_t registeredCount) {
  // Above grade 4 the registered count sets no limit and the table is not asked.
  if (grade > 4) return true;
  try {
    // If a grade needs 5 copies, 4 registered leaves room for another and 5 does not, until the
    // item is elevated. A grade the lookup rejects by throwing counts as not registerable.
    return registeredCount < item.GetCountForUpgrade(grade);
  } catch (const std::exception&) {
    return false;
  }
}

void GrowthCategory::Init(CollectionType type) {
  // Growth has no cells for sets, and its OnGetScrollItem returns null for a set entry, so the way
  // into the set view is hidden.
  if (Engine::GameObject* set = setButton.Get()) set->SetActive(false);
  // Comes before the level header is connected: the first tab is already pressed by then, so
  // SetCollection reads the slot or element that the list shows.
  CollectionCategoryInfo::Init(type);
  if (CollectionLevelInfo* info = collectionLevelInfo.Get())
    info->SetCollection(type, equipmentFilter.Get(), mountFilter.Get());
  if (Engine::GameObject* root = rootCollectionCount.Get()) root->SetActive(false);
}

void GrowthCategory::_GatherList() {
  CollectionCategoryInfo::_GatherList();
  _UpdateRegistAllButton();
}

void GrowthCategory::OnEnable() {
  Engine::Ref<GrowthCategory> self(this);
  // OnGrowthOne is one static callback for all cells, not one per panel, so the listener must be
  // removed again when the panel is hidden.
  GrowthMenuItem::OnGrowthOne.Add(_growthOneId, [self] {
    if (GrowthCategory* me = self.Get()) me->_UpdateRegistAllButton();
  });
}

void GrowthCategory::OnDisable() { GrowthMenuItem::OnGrowthOne.Remove(_growthOneId); }

Engine::LoopGridViewItem* GrowthCategory::OnGetScrollItem(Engine::LoopGridView* list, int index) {
  const auto& items = CollectionDataPresenter::Instance().ViewItems();
  if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
  const ICollectionData* entry = items[static_cast<size_t>(index)];
  if (const auto* header = dynamic_cast<const CollectionDataRarity*>(entry)) {
    Engine::LoopGridViewItem* item = list->NewListViewItem("Rarity");
    if (auto* view = item ? item->gameObject()->GetComponent<CollectionItem_Rarity>() : nullptr)
      view->SetData(header->rarity);
    return item;
  }
  const auto* equipRow = dynamic_cast<const CollectionDataEquipment*>(entry);
  const auto* mountRow = dynamic_cast<const CollectionDataMount*>(entry);
  if (!equipRow && !mountRow) return nullptr;
  Engine::LoopGridViewItem* item = list->NewListViewItem(equipRow ? "GrowthEquipment" : "GrowthMount");
  if (!item) return nullptr;
  auto fill = [item](auto* view, const auto& row) {
    if (!view) return;
    // Buttons are bound once per reused item, while SetData runs each time. The flag is set only
    // when the view exists.
    if (!item->IsInitHandlerCalled) {
      item->IsInitHandlerCalled = true;
      for (auto& cell : view->growthMenuItems)
        if (GrowthMenuItem* c = cell.Get()) c->BindButtons();
    }
    view->SetData(row);
  };
  if (equipRow)
    fill(item->gameObject()->GetComponent<CollectionItem_GrowthEquipment>(), *equipRow);
  else
    fill(item->gameObject()->GetComponent<CollectionItem_GrowthMount>(), *mountRow);
  return item;
}

bool GrowthCategory::RegistAllEnabled() const {
  const Drovane::DisableStateButton* button = registAllButton.Get();
  return button && !button->Disabled();
}

// Enabled when some owned item of the chosen slot or element has at least one copy stored and
// still has room at its grade. As with the request, the hero and mount-type choices play no part.
void GrowthCategory::_UpdateRegistAllButton() {
  Drovane::DisableStateButton* button = registAllButton.Get();
  if (!button) return;
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  bool any = false;
  if (IsEquipment()) {
    const EquipmentSlotType slot = equipmentFilter.Get() ? equipmentFilter->EquipSlot : EquipmentSlotType::Hair;
    if (mirror && mirror->EquipmentDictionary)
      for (const auto& [id, entry] : *mirror->EquipmentDictionary)
        if (entry.Amount >= 1)
          if (const auto* row = EquipRow(id);
              row && row->SlotType == slot && _IsRegisterable(*row, entry.Grade, entry.RegisteredCount))
            any = true;
  } else {
    const CharacterElementType element = mountFilter.Get() ? mountFilter->SelectedElement : CharacterElementType::Fire;
    if (mirror && mirror->MountDataDictionary)
      for (const auto& [id, entry] : *mirror->MountDataDictionary)
        if (entry.Amount >= 1)
          if (const auto* row = MountRow(id);
              row && row->ElementType == element && _IsRegisterable(*row, entry.Grade, entry.RegisteredCount))
            any = true;
  }
  button->SetDisableState(!any);
}

void GrowthCategory::ClickRegistAll() {
  const bool mount = !IsEquipment();
  const int32_t key =
      mount ? static_cast<int32_t>(mountFilter.Get() ? mountFilter->SelectedElement : CharacterElementType::Fire)
            : static_cast<int32_t>(equipmentFilter.Get() ? equipmentFilter->EquipSlot : EquipmentSlotType::Hair);
  Engine::Ref<GrowthCategory> self(this);
  auto after = [self] {
    if (GrowthCategory* me = self.Get()) me->_AfterRegistAll();
  };
  // Success and failure end the same way; the wrapper only drops the error code, which after does
  // not take.
  CollectionRequests::RegisterAll(mount, key, after, [after](PellowBase::ContentsErrorCode) { after(); });
}

void GrowthCategory::_AfterRegistAll() {
  // Registering changes the numbers in the cells but not which items are listed, so no new gather
  // is needed.
  if (Engine::LoopGridView* list = loopListView.Get()) list->RefreshAllShownItem();
  _UpdateRegistAllButton();
  if (ServerDataContainer* mirror = ServerDataContainer::TryInstance()) {
    // The alarms are worked out from the mirror and would keep their old state without this.
    // Equipment has two to check, mounts one.
    if (IsEquipment()) {
      mirror->CheckCanAllEquipAlarm();
      mirror->CheckEquipGrowthAlarm();
    } else {
      mirror->CheckMountGrowthAlarm();
    }
  }
}

void GrowthCategory::ClickRegistAllDisable() {
  UIToastMessage::Show(Localization::GetLocalString("Collection/CannotRegistAll"));
}

void GrowthCategory::RemapReferences(const Engine::CloneMap& map) {
  CollectionCategoryInfo::RemapReferences(map);
  map.Remap(collectionLevelInfo);
  map.Remap(registAllButton);
  map.Remap(setButton);
}

// ---- CollectionInfo ----

void CollectionInfo::OnEnable() {
  if (Drovane::TabButton* tabs = categoryTab.Get()) tabs->InitTab();
  Trigger("열림_도감_장비도감_수집탭");
}

void CollectionInfo::OnDisable() {
  for (auto& dot : tabAlarm)
    if (DotAlarmForCollection* d = dot.Get()) d->UnRegisterAlarm();
  for (auto& dot : alarms)
    if (DotAlarmForCollectionCategory* d = dot.Get()) d->UnRegisterAlarm();
}

CollectionCategoryInfo* CollectionInfo::SelectedCategoryInfo() const { return selectedCategoryInfo.Get(); }

void CollectionInfo::SetCollectionType(CollectionType type) {
  // Must be stored before SetCollectionCategory, which passes it on to the panel's Init.
  collectionType = type;
  if (Drovane::GameObjectSelector* filters = collectionFilterSelector.Get())
    filters->Select(type == CollectionType::Mount ? 1 : 0);
  SetCollectionCategory(CollectionCategoryType::Base);
  for (auto& dot : tabAlarm)
    if (DotAlarmForCollection* d = dot.Get()) d->SetCollectionType(type);
}

void CollectionInfo::SetCollectionCategory(CollectionCategoryType category) {
  collectionCategory = category;
  const bool growth = category == CollectionCategoryType::Growth;
  // Index 0 is the collecting panel and 1 the growth panel, in this selector and in the tab group
  // alike. The panel is switched before Init fills it.
  if (Drovane::GameObjectSelector* panels = categoryObjectSelector.Get()) panels->Select(growth ? 1 : 0);
  if (Drovane::TabButton* tabs = categoryTab.Get()) tabs->SelectTab(growth ? 1 : 0);
  if (growth)
    selectedCategoryInfo = growthCategory.Get();
  else
    selectedCategoryInfo = baseCategory.Get();
  Trigger(growth ? "열림_도감_장비도감_성장탭" : "열림_도감_장비도감_수집탭");
  // Init presses the first tab, so choosing a category again, even the current one, drops the slot
  // or element chosen before.
  if (CollectionCategoryInfo* panel = SelectedCategoryInfo()) panel->Init(collectionType);
  for (auto& dot : alarms)
    if (DotAlarmForCollectionCategory* d = dot.Get()) d->SetCollectionCategory(category);
}

// Opens the growth panel, presses the tab the item belongs to and scrolls to its row. The window's
// collection type must already agree with isEquip: the panel gathers by its own type, so with the
// other kind the lookup gives -1 and the list does not move.
void CollectionInfo::MoveToGrowthItemPos(bool isEquip, int32_t itemId) {
  SetCollectionCategory(CollectionCategoryType::Growth);
  GrowthCategory* growth = growthCategory.Get();
  if (!growth) return;
  CollectionDataPresenter& presenter = CollectionDataPresenter::Instance();
  int position = -1;
  if (isEquip) {
    const Data::EquipmentTableData* row = EquipRow(itemId);
    FilterEquipment* f = growth->equipmentFilter.Get();
    if (!row || !f) return;
    static constexpr EquipmentSlotType kTabs[] = {EquipmentSlotType::Hair,  EquipmentSlotType::Acc,
                                                  EquipmentSlotType::Body,  EquipmentSlotType::Pants,
                                                  EquipmentSlotType::Shoes, EquipmentSlotType::Gloves};
    // Pressing the tab gathers the list again before it returns, so the index below is taken from
    // the new view. Taken earlier, it would refer to the first tab's rows.
    for (int i = 0; i < 6; ++i)
      if (kTabs[i] == row->SlotType) f->PressTab(i);
    position = presenter.GetEquipDataIndex(itemId);
  } else {
    const Data::MountTableData* row = MountRow(itemId);
    FilterMount* f = growth->mountFilter.Get();
    if (!row || !f) return;
    static constexpr CharacterElementType kTabs[] = {CharacterElementType::Fire, CharacterElementType::Ice,
                                                     CharacterElementType::Wind, CharacterElementType::Light,
                                                     CharacterElementType::Dark};
    for (int i = 0; i < 5; ++i)
      if (kTabs[i] == row->ElementType) f->PressTab(i);
    position = presenter.GetMountDataIndex(itemId);
  }
  // An item that is not in the view, for example one left out by the hero choice or not shown in
  // the catalogue, leaves the list where it is.
  if (position >= 0)
    if (Engine::LoopGridView* list = growth->loopListView.Get()) list->MovePanelToItemIndex(position);
}

void CollectionInfo::CheckBaseCategoryGetRewardButton() {
  // The cast gives null for the growth panel, and also when no panel is selected yet, so this can
  // be called in either state.
  if (auto* b = dynamic_cast<BaseCategory*>(SelectedCategoryInfo())) b->ResetGetAllButton();
}

void CollectionInfo::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(categoryTab);
  map.Remap(collectionFilterSelector);
  map.Remap(categoryObjectSelector);
  map.Remap(baseCategory);
  map.Remap(growthCategory);
  // Points at one of the two panels above and has to move with them, or a copy of the window would
  // go on driving the panel it was copied from.
  map.Remap(selectedCategoryInfo);
  for (auto& d : tabAlarm) map.Remap(d);
  for (auto& d : alarms) map.Remap(d);
}

}  // namespace VantrelPuzzle::Collection
