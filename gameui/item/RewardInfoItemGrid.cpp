/*
 * Turns a reward group, a single item or a season pass group into one list of items with amounts,
 * then shows that list in a grid. Each setter replaces the list first and calls _InitGrid last,
 * because the grid is given only a count and asks back for its cells by index. Build creates the
 * grid together with its cell template.
 */
#include "gameui/item/RewardInfoItemGrid.h"

#include <map>

#include "PellowEnums.h"
#include "data/DataTable.h"
#include "data/IItem.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/TemplateRegistry.h"
#include "engine/core/Log.h"
#include "gameui/common/WindowParts.h"
#include "gameui/item/RewardItemComponent.h"

namespace VantrelPuzzle::GameItem {

namespace {

// Null when the tables are not loaded as well as when the id has no row; the same warning covers
// both.
const Data::IItem* LookUp(int32_t itemId) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::IItem* item = tables && tables->itemTable ? tables->itemTable->TryGetItem(itemId) : nullptr;
  if (!item) Engine::Log::Warning("item: reward item " + std::to_string(itemId) + " has no row; not shown");
  return item;
}

}  // namespace

void RewardInfoItemGrid::SetRewardGroupID(int32_t rewardGroupId) {
  // Cleared first, so missing tables give an empty grid instead of the previous group's rewards.
  _rewardItems.clear();
  const Data::DataTable* tables = Data::DataTable::Instance();
  // The group look-up's strict errors (a ranged id without a row) reach the caller.
  if (tables && tables->rewardInfoTable) _rewardItems = tables->rewardInfoTable->GetRewardItemInfos(rewardGroupId);
  _InitGrid();
}

void RewardInfoItemGrid::SetItemID(int32_t itemID, int64_t amount) {
  const Data::IItem* item = LookUp(itemID);
  // A box is replaced by its contents: its item value is the reward group id.
  if (item && item->ItemType() == PellowBase::ItemType::UnpackBox) {
    SetRewardGroupID(item->ItemValue());
    return;
  }
  // An id without a row keeps its cell's place and shows nothing.
  _rewardItems = {{item, amount}};
  _InitGrid();
}

void RewardInfoItemGrid::SetSeasonPassRewardItem(int32_t seasonPassLevelGroupId) {
  _rewardItems.clear();
  const Data::DataTable* tables = Data::DataTable::Instance();
  // Totals are summed per id, and order keeps the first appearance, since the map alone would sort
  // by id. Levels with ids {7, 5} and counts {1, 10}, then {5} and {20}, give 1 of item 7 followed
  // by 30 of item 5.
  std::vector<int32_t> order;
  std::map<int32_t, int64_t> totals;
  if (tables && tables->seasonPassLevelTable) {
    for (const Data::PassLevelTableData* level :
         tables->seasonPassLevelTable->GetPassLevelTableDatas(seasonPassLevelGroupId)) {
      const auto& ids = level->CashRewardItemId_array;
      const auto& counts = level->CashRewardCount1_array;
      if (counts.size() < ids.size())
        Engine::Log::Warning("item: pass level " + std::to_string(level->Id) + " lists fewer counts than items");
      // Stops at the shorter list: three ids with two counts add two entries, and the third id is
      // skipped.
      for (size_t j = 0; j < ids.size() && j < counts.size(); ++j) {
        auto [it, added] = totals.try_emplace(ids[j], 0);
        if (added) order.push_back(ids[j]);
        it->second += counts[j];
      }
    }
  }
  for (int32_t id : order) _rewardItems.push_back({LookUp(id), totals[id]});
  _InitGrid();
}

void RewardInfoItemGrid::_InitGrid() {
  Engine::LoopGridView* grid = loopGridView.Get();
  if (!grid) return;
  const int count = static_cast<int>(_rewardItems.size());
  // InitGridView is only for a grid not yet initialised; after that a new list just updates the
  // count.
  if (grid->IsInited()) {
    grid->SetListItemCount(count, true);
    return;
  }
  Engine::Ref<RewardInfoItemGrid> self(this);
  // The callback holds a Ref and looks the owner up on each call, so an owner that is gone yields
  // no cell.
  grid->InitGridView(count, [self](Engine::LoopGridView* view, int index, int row, int column) {
    RewardInfoItemGrid* owner = self.Get();
    return owner ? owner->_OnGetItemByRowColumn(view, index, row, column) : nullptr;
  });
}

Engine::LoopGridViewItem* RewardInfoItemGrid::_OnGetItemByRowColumn(Engine::LoopGridView* grid, int index, int, int) {
  // An index outside the current list gets no cell; with 3 rewards, 0 to 2 are accepted.
  if (index < 0 || static_cast<size_t>(index) >= _rewardItems.size()) return nullptr;
  const RewardItemInfo& info = _rewardItems[static_cast<size_t>(index)];
  if (!info.item) return nullptr;
  Engine::LoopGridViewItem* cell = grid->NewListViewItem(RewardItemComponent::TemplateName);
  if (!cell) return nullptr;
  cell->IsInitHandlerCalled = true;
  if (auto* view = cell->gameObject()->GetComponent<RewardItemComponent>()) view->SetItem(info.item, info.amount);
  return cell;
}

void RewardInfoItemGrid::RemapReferences(const Engine::CloneMap& map) { map.Remap(loopGridView); }

RewardInfoItemGrid* RewardInfoItemGrid::Build(Engine::GameObject* parent, const std::string& name) {
  using namespace WindowParts;
  Engine::GameObject* go = Child(parent, name);
  auto* owner = go->AddComponent<RewardInfoItemGrid>();
  auto* grid = go->AddComponent<Engine::LoopGridView>();
  grid->content = Child(go, "Content")->rectTransform();
  grid->ColumnCount = 4;
  // The cell template comes from the catalog when it is loaded.
  RewardItemComponent::RegisterKind();
  Engine::GameObject* cell = Engine::TemplateRegistry::Has(RewardItemComponent::TemplateName)
                                 ? Engine::GameObject::Instantiate(RewardItemComponent::TemplateName, go->transform())
                                 : nullptr;
  // Built in code when no template is registered or the instantiation gave nothing.
  if (!cell) cell = RewardItemComponent::Build(go, RewardItemComponent::TemplateName)->gameObject();
  cell->transform()->SetParent(go->transform(), false);
  // _OnGetItemByRowColumn asks the grid for a cell by this same constant, so the two must stay
  // equal.
  cell->SetName(RewardItemComponent::TemplateName);
  // The template is kept inactive because it is a pattern for cells, not a reward to display.
  cell->SetActive(false);
  grid->ItemPrefabList.emplace_back(cell);
  owner->loopGridView = grid;
  return owner;
}

}  // namespace VantrelPuzzle::GameItem
