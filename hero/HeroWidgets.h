#pragma once
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "framework/asset/AssetCacheType.h"
#include "gameui/item/ItemViewSupport.h"

namespace VantrelPuzzle::Hero {

// A new UI object under `parent`; the hero screens build their widgets from these.
inline Engine::GameObject* UIChild(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

// Hides the image, loads the sprite and shows it with it, unless the widget has
// started a newer load meanwhile (`current` false) or the load failed.
inline Engine::Task<> LoadSpriteInto(Engine::Ref<Engine::Image> image, std::string address,
                                     std::function<bool()> current,
                                     Drovane::AssetCacheType cacheType = Drovane::AssetCacheType::OutGame) {
  if (Engine::Image* i = image.Get()) i->gameObject()->SetActive(false);
  auto sprite = co_await GameItem::ItemViewSupport::LoadSprite(std::move(address), cacheType);
  Engine::Image* target = image.Get();
  if (!target || !sprite || (current && !current())) co_return;
  target->sprite = sprite;
  target->gameObject()->SetActive(true);
}

}  // namespace VantrelPuzzle::Hero
