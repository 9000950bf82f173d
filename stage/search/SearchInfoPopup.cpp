/*
 * Builds and drives a window that pages through a search area's levels, shows the mounts
 * obtainable at the chosen level and can ask the server to switch the search to it. SetData loads
 * the level rows, sorts the mount rows into per-element maps, resets tab and sort mode, then
 * draws. Paging, sorting and tab clicks change one piece of state each (level index, sort flag,
 * element) and then rebuild the grid in _SetMountSlot, which reuses pooled slots. The level change
 * goes out as a packet, and its answer updates the mirror, then the area screen, and closes the
 * window.
 */
#include "stage/search/SearchInfoPopup.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "PellowGameRequestsB.h"
#include "data/DataTable.h"
#include "data/MountTable.h"
#include "data/SearchTables.h"
#include "data/localization/Localization.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/UIMessageBox.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/common/VantrelString.h"
#include "gameui/common/WindowParts.h"
#include "gameui/item/RewardItemComponent.h"
#include "network/NetworkController.h"
#include "network/state/ServerDataContainer.h"
#include "stage/search/SearchAreaUI.h"

namespace VantrelPuzzle::Search {

namespace CG = PellowShare::Packet::CGPacket;
using Network::ServerDataContainer;
using PellowShare::Packet::CGPacketId;

namespace {

const Data::DataTable* Tables() { return Data::DataTable::Instance(); }

// Rank used by SortRows. A row with a baby id is ranked by the baby even if it also has a mount
// id; a row without a design entry counts as 0, so it comes last in its group when sorting high to
// low and first when sorting low to high.
int Rarity(const Data::SearchGroupData* row) {
  const Data::DataTable* tables = Tables();
  if (!tables) return 0;
  if (row->RewardMountBabyId >= 1) {
    const auto* baby =
        tables->mountBabyTable ? tables->mountBabyTable->FindMountBabyData(row->RewardMountBabyId) : nullptr;
    return baby ? static_cast<int>(baby->Rarity) : 0;
  }
  if (row->RewardMountId >= 1) {
    const auto* mount = tables->mountTable ? tables->mountTable->FindMountData(row->RewardMountId) : nullptr;
    return mount ? static_cast<int>(mount->Rarity) : 0;
  }
  return 0;
}

// The element a row's reward belongs to: its mount's, or for a baby the
// mount it grows into; 0 when neither has a row.
int32_t ElementOf(const Data::SearchGroupData* row) {
  const Data::DataTable* tables = Tables();
  if (!tables || !tables->mountTable) return 0;
  // The mount id is tried first; the baby is followed to its SuccessMountId only when the row
  // names no mount.
  int32_t mountId = row->RewardMountId;
  if (mountId < 1 && row->RewardMountBabyId >= 1) {
    const auto* baby =
        tables->mountBabyTable ? tables->mountBabyTable->FindMountBabyData(row->RewardMountBabyId) : nullptr;
    mountId = baby ? baby->SuccessMountId : 0;
  }
  const auto* mount = mountId >= 1 ? tables->mountTable->FindMountData(mountId) : nullptr;
  return mount ? static_cast<int32_t>(mount->ElementType) : 0;
}

// True for the five elements that have a list of their own. _SetMountDataInfo relies on this check
// before its switch, so a new element has to be added in both places and in _MountDatasOf.
bool SingleElement(PellowBase::CharacterElementType type) {
  using E = PellowBase::CharacterElementType;
  return type == E::Fire || type == E::Ice || type == E::Wind || type == E::Light || type == E::Dark;
}

// May return null, so callers check the result before using the area screen.
SearchAreaUI* OpenArea() {
  auto* ui = Drovane::UIManager::TryInstance();
  return ui ? ui->GetUI<SearchAreaUI>() : nullptr;
}

}  // namespace

// Creates the component and its child objects in code. The click handlers hold a Ref instead of
// the raw pointer and test it on each call, so a click that arrives after the window is gone does
// nothing.
Drovane::BaseUI* SearchInfoPopup::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<SearchInfoPopup>();
  Engine::Ref<SearchInfoPopup> self(ui);
  ui->searchLevelValue = WindowParts::AddText(go, "searchLevelValue");
  ui->searchLevelTitle = WindowParts::AddText(go, "searchLevelTitle");
  ui->textUnlockCondition = WindowParts::AddText(go, "textUnlockCondition");
  ui->gridRrectTr = WindowParts::Child(go, "gridRrectTr");
  GameItem::RewardItemComponent* origin = GameItem::RewardItemComponent::Build(go, "originRewardItem");
  // The template stays hidden, which is why _SetMountSlot activates each slot it takes.
  origin->gameObject()->SetActive(false);
  ui->originRewardItem = origin;
  auto bind = [self](Engine::Button* button, const char* handler, void (SearchInfoPopup::*call)()) {
    Drovane::ButtonBinding::Bind(button, handler, [self, call] {
      if (SearchInfoPopup* s = self.Get()) (s->*call)();
    });
  };
  bind(WindowParts::AddButton(go, "leftButton"), "OnClick_Left", &SearchInfoPopup::OnClick_Left);
  bind(WindowParts::AddButton(go, "rightButton"), "OnClick_Right", &SearchInfoPopup::OnClick_Right);
  Engine::Button* sort = WindowParts::AddButton(go, "sortButton");
  bind(sort, "OnClicK_SortModeChange", &SearchInfoPopup::OnClicK_SortModeChange);
  ui->sortUpDownIcons[0] = WindowParts::Child(sort->gameObject(), "sortUp");
  ui->sortUpDownIcons[1] = WindowParts::Child(sort->gameObject(), "sortDown");
  // Matches the initial _isSortUp of true: the up icon is visible, the down icon is not.
  ui->sortUpDownIcons[1]->SetActive(false);
  bind(WindowParts::AddButton(go, "backButton"), "OnClick_Back", &SearchInfoPopup::OnClick_Back);
  auto* select = WindowParts::AddButton<Drovane::DisableStateButton>(go, "selectSearchLevelBtn");
  // The bound handler is empty; the two listeners below carry the click, one for the normal state
  // and one for the disabled state, so a locked level can still answer with a toast.
  Drovane::ButtonBinding::Bind(select, "OnClick_SearchLevelChange", [] {});
  select->OnClickNoraml().AddPersistentListener([self] {
    if (SearchInfoPopup* s = self.Get()) s->OnClick_SearchLevelChange();
  });
  select->OnClickDisable().AddPersistentListener([self] {
    if (SearchInfoPopup* s = self.Get()) s->OnClick_SearchLevelChangeDisable();
  });
  ui->selectSearchLevelBtn = select;
  using E = PellowBase::CharacterElementType;
  Engine::GameObject* tabs = WindowParts::Child(go, "attributeTypeTabs");
  for (E type : {E::ALL, E::Fire, E::Ice, E::Wind, E::Light, E::Dark}) {
    Engine::Button* tab = WindowParts::AddButton(tabs, "tab_" + PellowBase::ToString(type));
    // The type is captured by value because the loop variable is gone by the time the tab is
    // clicked.
    Drovane::ButtonBinding::Bind(tab, "ChageAtttributeTabs", [self, type] {
      if (SearchInfoPopup* s = self.Get()) s->ChageAtttributeTabs(type, true);
    });
    AttributeTypeTab entry;
    entry.type = type;
    entry.onMark = WindowParts::Child(tab->gameObject(), "on");
    ui->attributeTypeTabs.push_back(entry);
  }
  return ui;
}

// Exactly the tabs whose type matches are switched on, so calling it again with the current type
// just redraws the list.
void SearchInfoPopup::ChageAtttributeTabs(PellowBase::CharacterElementType type, bool) {
  _elementType = type;
  for (AttributeTypeTab& tab : attributeTypeTabs) {
    tab.isOn = tab.type == type;
    if (Engine::GameObject* mark = tab.onMark.Get()) mark->SetActive(tab.isOn);
  }
  _SetMountSlot();
}

// Entry point after Make, and usable again for another area. The order at the end matters: the
// maps must be filled before the list is drawn from them, and _InitScrollListData sets _isInit,
// without which _SetMountSlot draws nothing.
void SearchInfoPopup::SetData(int32_t searchMapId, int32_t searchLevel) {
  _searchMapId = searchMapId;
  _searchLevelData.clear();
  const Data::DataTable* tables = Tables();
  if (tables && tables->searchLevelTable)
    if (const auto* rows = tables->searchLevelTable->GetSearchLevelDatas(searchMapId)) _searchLevelData = *rows;
  _startSearchLevel = searchLevel;
  // Falls back to the first row when the level isn't in the table. With levels 1, 2, 3 and
  // searchLevel 2 the index becomes 1; with searchLevel 9 it stays 0, while _startSearchLevel
  // keeps 9.
  _searchLevelIndex = 0;
  for (size_t i = 0; i < _searchLevelData.size(); ++i)
    if (_searchLevelData[i]->SearchLevel == searchLevel) {
      _searchLevelIndex = static_cast<int32_t>(i);
      break;
    }
  _SetMountDataInfo();
  _InitScrollListData();
  _UpdateUI();
}

// Groups the area's mount rows by level, once for the full list and once per element. The full map
// always exists afterwards, even if empty, while an element's map stays unset until a row needs
// it. The maps hold the tables' row pointers without owning them, so the tables must outlive this
// window's data.
void SearchInfoPopup::_SetMountDataInfo() {
  _searchGroupAllMountDatas.emplace();
  for (auto* list : {&_searchGroupFireMountDatas, &_searchGroupIceMountDatas, &_searchGroupWindMountDatas,
                     &_searchGroupLightMountDatas, &_searchGroupDarkMountDatas})
    list->reset();
  const Data::DataTable* tables = Tables();
  const Data::SearchMapData* map =
      tables && tables->searchMapTable ? tables->searchMapTable->GetData(_searchMapId) : nullptr;
  if (!map || !tables->searchGroupTable) return;
  const Data::SearchGroupTable::LevelMap* levels = tables->searchGroupTable->GetSearchLevelData(map->SearchGroupId);
  if (!levels) return;
  using E = PellowBase::CharacterElementType;
  for (const auto& [level, rows] : *levels) {
    auto& all = (*_searchGroupAllMountDatas)[level];
    for (const Data::SearchGroupData* row : rows) {
      // Rows that reward neither a mount nor a baby are left out of the window.
      if (!row || (row->RewardMountId < 1 && row->RewardMountBabyId < 1)) continue;
      all.push_back(row);
      const E element = static_cast<E>(ElementOf(row));
      // A row whose element is unknown (0) or not one of the five still appears under the ALL tab,
      // as it was added above.
      if (!SingleElement(element)) continue;
      std::optional<MountDataMap>* list = nullptr;
      switch (element) {
        case E::Fire:
          list = &_searchGroupFireMountDatas;
          break;
        case E::Ice:
          list = &_searchGroupIceMountDatas;
          break;
        case E::Wind:
          list = &_searchGroupWindMountDatas;
          break;
        case E::Light:
          list = &_searchGroupLightMountDatas;
          break;
        // Only Dark can reach this, since SingleElement has filtered out everything else.
        default:
          list = &_searchGroupDarkMountDatas;
          break;
      }
      if (!*list) list->emplace();
      (**list)[level].push_back(row);
    }
  }
}

void SearchInfoPopup::_InitScrollListData() {
  // Clearing the flag makes the _SetMountSlot call inside ChageAtttributeTabs return at once, so
  // the grid is built a single time, by the _UpdateUI that follows in SetData.
  _isInit = false;
  _isSortUp = true;
  _elementType = PellowBase::CharacterElementType::ALL;
  ChageAtttributeTabs(PellowBase::CharacterElementType::ALL, false);
  _isInit = true;
}

// Returns a pointer into this object, or null when the element has no rows in the area. It is not
// const because _SetMountSlot sorts the lists in place. A type without its own case gets the full
// list.
SearchInfoPopup::MountDataMap* SearchInfoPopup::_MountDatasOf(PellowBase::CharacterElementType type) {
  using E = PellowBase::CharacterElementType;
  switch (type) {
    case E::Fire:
      return _searchGroupFireMountDatas ? &*_searchGroupFireMountDatas : nullptr;
    case E::Ice:
      return _searchGroupIceMountDatas ? &*_searchGroupIceMountDatas : nullptr;
    case E::Wind:
      return _searchGroupWindMountDatas ? &*_searchGroupWindMountDatas : nullptr;
    case E::Light:
      return _searchGroupLightMountDatas ? &*_searchGroupLightMountDatas : nullptr;
    case E::Dark:
      return _searchGroupDarkMountDatas ? &*_searchGroupDarkMountDatas : nullptr;
    default:
      return _searchGroupAllMountDatas ? &*_searchGroupAllMountDatas : nullptr;
  }
}

// The index is always within the list: SetData sets it to 0 or a found position, and paging wraps
// it. Without level rows the level passed to SetData is reported instead.
int32_t SearchInfoPopup::shownLevel() const {
  if (_searchLevelData.empty()) return _startSearchLevel;
  return _searchLevelData[static_cast<size_t>(_searchLevelIndex)]->SearchLevel;
}

void SearchInfoPopup::_UpdateUI() {
  _DrawSearchLevel();
  _SetMountSlot();
  _ApplyButtonCondition();
}

void SearchInfoPopup::_DrawSearchLevel() {
  const int32_t level = shownLevel();
  if (Engine::Text* t = searchLevelValue.Get()) t->SetText(VantrelString::GetLevelDot(level));
  if (Engine::Text* t = searchLevelTitle.Get())
    t->SetText(Localization::GetLocalString("Search/UI_SearchLvFormat", level));
}

// Babies come first in both directions; sortUp only flips the rarity order within each group. A
// baby of rarity 1 and mounts of rarity 3 and 5 give baby, 5, 3 with sortUp, and baby, 3, 5
// without. Rows of equal rank have no guaranteed order, as std::sort isn't stable.
void SearchInfoPopup::SortRows(std::vector<const Data::SearchGroupData*>& rows, bool sortUp) {
  std::sort(rows.begin(), rows.end(), [sortUp](const Data::SearchGroupData* a, const Data::SearchGroupData* b) {
    const bool babyA = a->RewardMountBabyId > 0;
    const bool babyB = b->RewardMountBabyId > 0;
    if (babyA != babyB) return babyA;
    const int ra = Rarity(a);
    const int rb = Rarity(b);
    return sortUp ? ra > rb : ra < rb;
  });
}

// Hands out a slot from the front of the pool, dropping entries whose object no longer exists, and
// copies the template once the pool is empty. Returns null if the template or the grid is missing.
// The slot may still be hidden and hold old content, so the caller activates and fills it.
GameItem::RewardItemComponent* SearchInfoPopup::_TakeSlot() {
  Engine::GameObject* grid = gridRrectTr.Get();
  while (!_slotPool.empty()) {
    Engine::Ref<GameItem::RewardItemComponent> slot = _slotPool.front();
    _slotPool.pop_front();
    if (GameItem::RewardItemComponent* view = slot.Get()) {
      if (grid) view->transform()->SetParent(grid->transform(), false);
      return view;
    }
  }
  GameItem::RewardItemComponent* origin = originRewardItem.Get();
  if (!origin || !grid) return nullptr;
  Engine::GameObject* copy = Engine::GameObject::Instantiate(origin->gameObject(), grid->transform(), false);
  return copy->GetComponent<GameItem::RewardItemComponent>();
}

void SearchInfoPopup::_SetMountSlot() {
  if (!_isInit) return;
  // Slots are hidden and pooled instead of destroyed, so paging back and forth creates new ones
  // only when a level needs more than exist. A live slot is in the shown list or in the pool,
  // never in both.
  for (const auto& slot : _currentMountSlotDic)
    if (GameItem::RewardItemComponent* view = slot.Get()) {
      view->gameObject()->SetActive(false);
      _slotPool.push_back(slot);
    }
  _currentMountSlotDic.clear();
  _shown.clear();
  MountDataMap* datas = _MountDatasOf(_elementType);
  // The old slots are already put away here, so an element or level without rows leaves an empty
  // grid.
  if (!datas) return;
  auto found = datas->find(shownLevel());
  if (found == datas->end()) return;
  // Sorted in place: the element's list keeps this order until the next sort.
  SortRows(found->second, _isSortUp);
  _shown = found->second;
  const Data::DataTable* tables = Tables();
  for (size_t i = 0; i < _shown.size(); ++i) {
    const Data::SearchGroupData* row = _shown[i];
    GameItem::RewardItemComponent* slot = _TakeSlot();
    if (!slot) {
      Engine::Log::Warning("search: the information window has no mount slot template");
      return;
    }
    slot->gameObject()->SetActive(true);
    const Data::IItem* item = nullptr;
    // The baby id decides which table is searched, in line with the order SortRows uses.
    if (row->RewardMountBabyId < 1) {
      if (tables && tables->mountTable) item = tables->mountTable->FindMountData(row->RewardMountId);
    } else if (tables && tables->mountBabyTable) {
      item = tables->mountBabyTable->FindMountBabyData(row->RewardMountBabyId);
    }
    if (item)
      slot->SetItem(item, 1);
    else
      // No design row: the id form shows the unknown look and logs it.
      slot->SetItem(row->RewardMountBabyId < 1 ? row->RewardMountId + 2000000 : row->RewardMountBabyId + 4000000, 1);
    _currentMountSlotDic.emplace_back(slot);
    // Needed because pooled slots stay children of the grid and come back in another order. After
    // A to E were shown and then just A and B, the pool is C, D, E; the next page of two adds A
    // and B behind them and takes C and D, which must move to positions 0 and 1.
    slot->transform()->SetSiblingIndex(static_cast<int>(i));
  }
}

// Writes the unlock conditions and sets the change button to match. Level 1 needs just its stage
// cleared; a higher level also needs the capture mission of the level below, so level 3 checks the
// mission of level 2. Without a mirror nothing counts as met and the button is disabled.
void SearchInfoPopup::_ApplyButtonCondition() {
  if (_searchLevelData.empty()) return;
  const Data::SearchLevelData* row = _searchLevelData[static_cast<size_t>(_searchLevelIndex)];
  ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  const Data::DataTable* tables = Tables();
  const Data::StageData* stage =
      tables && tables->stage ? tables->stage->FindStageData(row->LevelUpCondition) : nullptr;
  const std::string s =
      Localization::GetLocalString("Stage/UnlockCondition_StageClear", stage ? stage->LocalizedName() : std::string());
  const bool a = mirror && mirror->CheckStageClear(row->LevelUpCondition);
  bool enabled = a;
  std::string text;
  if (row->SearchLevel == 1) {
    text = Engine::Format::Composite("- {0}", s);
  } else {
    const bool b = mirror && mirror->CheckSearchCaptureMissonClear(_searchMapId, row->SearchLevel - 1);
    const std::string t =
        Localization::GetLocalString("World/SearchGoalMountCondition",
                                     Localization::GetLocalString("Search/UI_SearchLvFormat", row->SearchLevel - 1));
    text = Engine::Format::Composite("- {0}\n- {1}", s, t);
    enabled = a && b;
  }
  if (Engine::Text* tx = textUnlockCondition.Get()) tx->SetText(text);
  if (Drovane::DisableStateButton* button = selectSearchLevelBtn.Get()) {
    button->SetDisableState(!enabled);
    // The button is hidden on the level the window was opened with, as there is nothing to switch
    // to.
    WindowParts::Show(button, row->SearchLevel != _startSearchLevel);
  }
}

void SearchInfoPopup::OnClick_Left() {
  if (_searchLevelData.empty()) return;
  const int32_t n = static_cast<int32_t>(_searchLevelData.size());
  // Adding n keeps the value from going negative, since % in C++ keeps the sign of the dividend.
  // From index 0 of 3 levels, (0 - 1 + 3) % 3 gives 2, the last one.
  _searchLevelIndex = (_searchLevelIndex - 1 + n) % n;
  _UpdateUI();
}

void SearchInfoPopup::OnClick_Right() {
  if (_searchLevelData.empty()) return;
  const int32_t n = static_cast<int32_t>(_searchLevelData.size());
  // Wraps from the last level to the first: with 3 levels, (2 + 1) % 3 gives 0.
  _searchLevelIndex = (_searchLevelIndex + 1) % n;
  _UpdateUI();
}

// The flag must flip before the redraw, because _SetMountSlot passes it to SortRows. The level and
// the element tab stay as they are.
void SearchInfoPopup::OnClicK_SortModeChange() {
  _isSortUp = !_isSortUp;
  WindowParts::SetShown(sortUpDownIcons[0], _isSortUp);
  WindowParts::SetShown(sortUpDownIcons[1], !_isSortUp);
  _UpdateUI();
}

void SearchInfoPopup::OnClick_SearchLevelChange() {
  // Level and map are copied at the click, so the request still names the level the player chose
  // if the window changes while the confirmation is open.
  const int32_t level = shownLevel();
  const int32_t mapId = _searchMapId;
  Engine::Ref<SearchInfoPopup> self(this);
  auto send = [self, mapId, level] {
    auto* controller = Network::NetworkController::Instance();
    Network::GameSession* session = controller ? controller->GetGameSession() : nullptr;
    // Without a session nothing is sent and the window stays open.
    if (!session) return;
    auto req = std::make_unique<CG::CGChangeSearchLevelReqPacket>();
    req->SearchMapId = mapId;
    req->SearchLevel = level;
    session->SendPacketAutoLockT<CG::GCChangeSearchLevelAnsPacket>(
        std::move(req), CGPacketId::GC_ChangeSearchLevelAnsPacketId, [self](CG::GCChangeSearchLevelAnsPacket& ans) {
          // The mirror takes the answer first because the area screen shows records from it. These
          // two steps don't depend on this window, so they also run if it was closed before the
          // answer came; only the Close needs it alive.
          if (ServerDataContainer* m = ServerDataContainer::TryInstance()) m->SetSearchDataByChangeLevel(ans);
          if (SearchAreaUI* area = OpenArea()) area->UpdateAfterLevelChange();
          if (SearchInfoPopup* s = self.Get()) s->Close();
        });
  };
  SearchAreaUI* area = OpenArea();
  // When the area screen reports remaining search rewards, the request waits for the player's
  // confirmation; otherwise, or with no area screen, it goes out directly.
  if (area && area->CheckRemainSearchReward()) {
    UIMessageBox::ShowYesCancel(Localization::GetLocalString("Search/SearchRefresh"), send, "[!]");
    return;
  }
  send();
}

// Runs for a click in the disabled state that _ApplyButtonCondition sets; it only explains, and
// sends nothing.
void SearchInfoPopup::OnClick_SearchLevelChangeDisable() {
  UIToastMessage::Show(Localization::GetLocalString("World/NeedSearchLevelCondition"));
}

}  // namespace VantrelPuzzle::Search
