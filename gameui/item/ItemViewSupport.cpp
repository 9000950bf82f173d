/*
 * Gives the item views two shared helpers: a lookup of the current pop-up handler that warns when
 * there is none, and a coroutine that loads a sprite.
 */
#include "gameui/item/ItemViewSupport.h"

#include "engine/core/Log.h"
#include "framework/asset/AddressablesManager.h"

namespace VantrelPuzzle::GameItem::ItemViewSupport {

IItemPopups* Popups() {
  IItemPopups* popups = IItemPopups::Current();
  if (!popups) Engine::Log::Warning("item: no hero pop-ups registered; nothing opens");
  return popups;
}

// The address comes in by value, so the coroutine owns it across the co_await.
Engine::Task<std::shared_ptr<Engine::Sprite>> LoadSprite(std::string address, Drovane::AssetCacheType cacheType) {
  Drovane::AddressablesManager* assets = Drovane::AddressablesManager::Instance();
  if (!assets || address.empty()) co_return nullptr;
  Engine::Task<std::shared_ptr<Engine::Sprite>> load = assets->LoadAssetAsync<Engine::Sprite>(address, cacheType);
  std::shared_ptr<Engine::Sprite> sprite = co_await load;
  co_return sprite;
}

}  // namespace VantrelPuzzle::GameItem::ItemViewSupport
