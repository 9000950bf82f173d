#pragma once
#include <functional>
#include <memory>
#include <string>

#include "data/DefsValue.h"
#include "engine/Task.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Sprite.h"
#include "framework/asset/AssetCacheType.h"
#include "framework/ui/UIManager.h"
#include "gameui/item/IItemPopups.h"

namespace VantrelPuzzle::GameItem::ItemViewSupport {

// Another player's hero (from the ranking) is shown read-only.
inline bool Editable() { return Lobby::DefsValue::heroUIEnterRoute != Lobby::HeroUIRoute::FromRanking; }

// The registered hero pop-ups, or null with a log line.
IItemPopups* Popups();

// Opens a hero-screen popup and configures it once it has shown.
template <typename T>
void OpenPopup(std::function<void(T*)> init) {
  if (!Drovane::UIManager::IsAssigned()) {
    Engine::Log::Warning(std::string("item: no window manager; ") + std::string(Engine::TypeName<T>::Short()) +
                         " not opened");
    return;
  }
  Drovane::UIManager::Instance()->Show<T>(std::move(init));
}

// The sprite at the address, null when the address is empty or the load fails.
Engine::Task<std::shared_ptr<Engine::Sprite>> LoadSprite(std::string address, Drovane::AssetCacheType cacheType);

}  // namespace VantrelPuzzle::GameItem::ItemViewSupport
