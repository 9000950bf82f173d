#pragma once
#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace VantrelPuzzle::Hero {

// A new UI object under `parent`; the hero screens build their widgets from these.
inline Engine::GameObject* UIChild(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

}  // namespace VantrelPuzzle::Hero
