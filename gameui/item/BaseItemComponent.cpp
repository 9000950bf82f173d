/*
 * Gives the item views their shared behaviour: finding a row, opening its information popup and
 * loading its icon asynchronously. A load hides the image first, and the image returns only once a
 * sprite has arrived. _cancellationToken ties the steps together: a new load cancels the source
 * held there and stores its own, so of several overlapping loads only the newest may paint.
 */
#include "gameui/item/BaseItemComponent.h"

#include <set>

#include "data/DataTable.h"
#include "data/IItem.h"
#include "data/RewardItemInfo.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/OperationCanceled.h"
#include "engine/core/Log.h"
#include "framework/asset/AddressablesManager.h"
#include "gameui/item/ItemInfoUI.h"

namespace VantrelPuzzle::GameItem {

void SetShown(Engine::Component* component, bool shown) {
  if (component) component->gameObject()->SetActive(shown);
}

void SetShown(Engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

const Data::IItem* BaseItemComponent::FindItem(int32_t itemId, const char* who) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  // A missing table singleton or item table gives null just like a missing row, and is logged the
  // same way.
  const Data::IItem* item = tables && tables->itemTable ? tables->itemTable->TryGetItem(itemId) : nullptr;
  // Rewards and sales can name ids the tables lack; one line per id is enough.
  static std::set<int32_t> logged;
  // insert().second is true only the first time an id is added, so a repeated miss stays silent
  // even when another caller asks.
  if (!item && logged.insert(itemId).second)
    Engine::Log::Warning(std::string("item: ") + who + " has no row for item " + std::to_string(itemId) +
                         "; shown empty");
  return item;
}

void BaseItemComponent::OpenItemInfo(const Data::IItem* item, int64_t amount, ItemViewType viewType) {
  // A view without a row was logged when it was set; a tap on it opens nothing.
  if (!item) return;
  ItemInfoUI::Show(item, amount, viewType);
}

void BaseItemComponent::SetItem(const RewardItemInfo& rewardInfo) { SetItem(rewardInfo.item, rewardInfo.amount); }

void BaseItemComponent::ShowItemInfo() { ShowItemInfo(ItemViewType::Reward); }

// Reads the row through the virtual ItemData(), so a view that overrides it opens the row it
// reports.
void BaseItemComponent::ShowItemInfo(ItemViewType viewType) { OpenItemInfo(ItemData(), _itemAmount, viewType); }

// The cancelled coroutine holds its own share of the source, so it still sees the request after
// the view drops the token here.
void BaseItemComponent::_ClearIcon() {
  if (_cancellationToken) {
    _cancellationToken->Cancel();
    _cancellationToken.reset();
  }
  SetShown(itemIcon.Get(), false);
}

Engine::Task<> BaseItemComponent::SetItemIcon(std::string iconPath) {
  SetShown(itemIcon.Get(), false);
  if (_cancellationToken) _cancellationToken->Cancel();
  auto source = std::make_shared<Engine::CancellationTokenSource>();
  _cancellationToken = source;
  return _LoadIcon(Engine::Ref<BaseItemComponent>(this), std::move(iconPath), std::move(source));
}

// Static, with every argument by value: the coroutine frame owns the path and the source, and the
// view may be destroyed while the load is suspended.
Engine::Task<> BaseItemComponent::_LoadIcon(Engine::Ref<BaseItemComponent> self, std::string iconPath,
                                            std::shared_ptr<Engine::CancellationTokenSource> source) {
  Drovane::AddressablesManager* assets = Drovane::AddressablesManager::Instance();
  if (!assets || iconPath.empty()) {
    // The token is cleared only while it is still this load's source; otherwise it belongs to a
    // newer load that must stay cancellable.
    if (BaseItemComponent* view = self.Get(); view && view->_cancellationToken == source)
      view->_cancellationToken.reset();
    co_return;
  }
  // The loader gets a raw pointer, which the source parameter in this frame keeps valid across the
  // await.
  Engine::Task<std::shared_ptr<Engine::Sprite>> load =
      assets->LoadAssetAsync<Engine::Sprite>(iconPath, Drovane::AssetCacheType::Overall, source.get());
  std::shared_ptr<Engine::Sprite> sprite = co_await load;
  // A cancel that came after the load finished still means a newer icon owns the image.
  if (source->IsCancellationRequested()) throw Engine::OperationCanceled();
  // The view can vanish during the await without any cancel, so the handle is resolved again here.
  BaseItemComponent* view = self.Get();
  if (!view) co_return;
  if (view->_cancellationToken == source) view->_cancellationToken.reset();
  if (!sprite) co_return;  // a failed load leaves the icon hidden
  if (Engine::Image* image = view->itemIcon.Get()) {
    image->sprite = sprite;
    SetShown(image, true);
  }
}

void BaseItemComponent::RemapReferences(const Engine::CloneMap& map) { map.Remap(itemIcon); }

}  // namespace VantrelPuzzle::GameItem
