/*
 * Fills a row with reward views that load asynchronously. Each Set call clears the row and then
 * awaits one copy at a time through _AddReward and _AddCopy, while AddReward appends to what is
 * there. Because the row can be refilled or destroyed during an await, the coroutines that add
 * items hold a Ref to it and compare a generation number after resuming. A copy joins
 * _itemInstances only once loaded, so changes of view type or check mark reach finished copies
 * only.
 */
#include "gameui/item/RewardViewer.h"

#include "PellowEnums.h"
#include "PellowRecords.h"
#include "data/DataTable.h"
#include "data/IItem.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/core/Log.h"
#include "gameui/common/WindowParts.h"

namespace VantrelPuzzle::GameItem {

using Network::SimpleRewardItem;

Engine::Task<> RewardViewer::SetRewards(std::vector<SimpleRewardItem> simpleRewards) {
  Engine::Ref<RewardViewer> self(this);
  _RemoveInstance();
  // Read after _RemoveInstance has raised it. If this call runs as 4 and a second SetRewards makes
  // it 5, the first one resumes, finds 4 against 5 and stops.
  const int generation = _generation;
  for (const SimpleRewardItem& reward : simpleRewards) {
    const Data::DataTable* tables = Data::DataTable::Instance();
    const Data::IItem* item = tables && tables->itemTable ? tables->itemTable->TryGetItem(reward.ItemTableId) : nullptr;
    if (!item) {
      Engine::Log::Warning("item: reward item " + std::to_string(reward.ItemTableId) + " has no row; not shown");
      continue;
    }
    auto add = _AddReward(item, reward.ItemAmount, generation);
    co_await add;
    if (!self || self->_generation != generation) co_return;
  }
}

Engine::Task<> RewardViewer::SetRewards(std::vector<SimpleRewardItem> simpleRewards, ItemViewType viewType) {
  Engine::Ref<RewardViewer> self(this);
  auto set = SetRewards(std::move(simpleRewards));
  co_await set;
  // The type is written to copies that already exist, so it has to wait for the adding to end;
  // copies added later are not changed.
  if (self) self->ChangeItemViewType(viewType);
}

Engine::Task<> RewardViewer::SetReward(SimpleRewardItem simpleRewards) {
  auto set = SetReward(simpleRewards.ItemTableId, simpleRewards.ItemAmount);
  co_await set;
}

Engine::Task<> RewardViewer::SetReward(int32_t itemTableId, int64_t itemAmount) {
  SimpleRewardItem reward;
  reward.ItemTableId = itemTableId;
  reward.ItemAmount = itemAmount;
  auto set = SetRewards(std::vector<SimpleRewardItem>{reward});
  co_await set;
}

Engine::Task<> RewardViewer::AddReward(int32_t itemId, int64_t amount) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::IItem* item = tables && tables->itemTable ? tables->itemTable->TryGetItem(itemId) : nullptr;
  if (!item) {
    Engine::Log::Warning("item: reward item " + std::to_string(itemId) + " has no row; not shown");
    co_return;
  }
  // Passing the current generation without raising it keeps the items already shown and still lets
  // the next Set call end this add.
  auto add = _AddReward(item, amount, _generation);
  co_await add;
}

Engine::Task<> RewardViewer::AddReward(const Data::IItem* itemData, int64_t amount) {
  auto add = _AddReward(itemData, amount, _generation);
  co_await add;
}

Engine::Task<> RewardViewer::_AddReward(const Data::IItem* itemData, int64_t amount, int generation) {
  Engine::Ref<RewardViewer> self(this);
  if (!itemData) co_return;
  const Data::DataTable* tables = Data::DataTable::Instance();
  // Both conditions are needed: an unpack box with another show type appears as one item.
  if (itemData->ItemType() == PellowBase::ItemType::UnpackBox &&
      itemData->ItemShowType() == Data::ItemShowType::ShowUnpackBoxReward) {
    std::vector<RewardItemInfo> contents;
    // An error in the lookup leaves the contents empty, so the box adds nothing and the caller
    // goes on with its next reward.
    try {
      if (tables && tables->rewardInfoTable)
        contents = tables->rewardInfoTable->GetRewardItemInfos(itemData->ItemValue());
    } catch (const std::exception& e) {
      Engine::Log::Warning("item: contents of box " + std::to_string(itemData->ItemID()) + " not shown: " + e.what());
    }
    for (const RewardItemInfo& content : contents) {
      if (!content.item) continue;
      auto add = _AddCopy(content.item, content.amount, generation);
      co_await add;
      if (!self || self->_generation != generation) co_return;
    }
  } else {
    auto add = _AddCopy(itemData, amount, generation);
    co_await add;
    if (!self || self->_generation != generation) co_return;
  }
  self->_UpdateScroll();
}

Engine::Task<> RewardViewer::_AddCopy(const Data::IItem* itemData, int64_t amount, int generation) {
  Engine::Ref<RewardViewer> self(this);
  RewardItemComponent* prefab = itemPrefab.Get();
  if (!prefab) {
    Engine::Log::Error("item: reward row " + gameObject()->name() + " has no item template");
    co_return;
  }
  Engine::ScrollRect* scroll = scrollRect.Get();
  // Without a scroll content the copies go directly under the row.
  Engine::Transform* content = scroll && scroll->content ? scroll->content.Get() : transform();
  Engine::GameObject* go = Engine::GameObject::Instantiate(prefab->gameObject(), content, false);
  go->SetActive(true);
  // The view may be destroyed while its item loads, so it is held by a Ref and tested after the
  // await.
  Engine::Ref<RewardItemComponent> copy(go->GetComponent<RewardItemComponent>());
  auto set = copy->SetItemAsync(itemData, amount);
  co_await set;
  if (!copy) co_return;
  // _RemoveInstance cannot reach a copy that is still loading, since it is not in _itemInstances
  // yet; a copy whose generation has passed is therefore destroyed here.
  if (!self || self->_generation != generation) {
    // Set again while this copy loaded: it belongs to no list.
    Engine::Object::Destroy(copy->gameObject());
    co_return;
  }
  self->_itemInstances.push_back(copy);
}

void RewardViewer::ChangeItemViewType(ItemViewType viewType) {
  for (const auto& ref : _itemInstances)
    if (RewardItemComponent* item = ref.Get()) item->itemViewType = viewType;
}

void RewardViewer::CheckMarkState(bool checkStat) {
  for (const auto& ref : _itemInstances)
    if (RewardItemComponent* item = ref.Get()) item->SetCheckMark(checkStat);
}

void RewardViewer::_RemoveInstance() {
  ++_generation;
  for (const auto& ref : _itemInstances)
    if (RewardItemComponent* item = ref.Get()) Engine::Object::Destroy(item->gameObject());
  _itemInstances.clear();
  _UpdateScroll();
}

void RewardViewer::_UpdateScroll() {
  // Three items leave sideways scrolling off; the fourth turns it on, and an emptied row turns it
  // off again.
  if (Engine::ScrollRect* scroll = scrollRect.Get()) scroll->horizontal = _itemInstances.size() >= ScrollFrom;
}

void RewardViewer::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(scrollRect);
  map.Remap(itemPrefab);
  // A copy of the row shows none of the original's items.
  _itemInstances.clear();
  _generation = 0;
}

RewardViewer* RewardViewer::Build(Engine::GameObject* parent, const std::string& name) {
  using namespace WindowParts;
  Engine::GameObject* go = Child(parent, name);
  auto* viewer = go->AddComponent<RewardViewer>();
  auto* scroll = go->AddComponent<Engine::ScrollRect>();
  scroll->horizontal = false;
  scroll->vertical = false;
  scroll->content = Child(go, "Content")->rectTransform();
  viewer->scrollRect = scroll;
  auto* prefab = RewardItemComponent::Build(go, "ItemPrefab");
  // The template stays inactive because it is not a reward itself; _AddCopy activates each copy.
  prefab->gameObject()->SetActive(false);
  viewer->itemPrefab = prefab;
  return viewer;
}

}  // namespace VantrelPuzzle::GameItem
