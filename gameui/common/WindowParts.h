#pragma once
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "data/localization/Localization.h"
#include "framework/core/Utils.h"
#include "framework/ui/ButtonEx.h"

namespace VantrelPuzzle::WindowParts {

// The pieces the built-in window layouts are made of: named UI children.
inline Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

inline Engine::Text* AddText(Engine::GameObject* parent, const std::string& name) {
  auto* text = Child(parent, name)->AddComponent<Engine::Text>();
  text->SetRichText(true);
  return text;
}

inline Engine::Image* AddImage(Engine::GameObject* parent, const std::string& name) {
  return Child(parent, name)->AddComponent<Engine::Image>();
}

// The text, or the sheet's text of `key` when it is empty (default button labels).
inline std::string OrLocal(const std::string& text, const char* key) {
  return text.empty() ? Localization::GetLocalString(key) : text;
}

inline void Show(Engine::Component* c, bool shown) {
  if (c) Drovane::Utils::SetObjectActive(c->gameObject(), shown);
}

// Through a handle that may be gone: nothing then.
inline void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
  if (Engine::Text* t = text.Get()) t->SetText(value);
}

inline void SetShown(const Engine::Ref<Engine::GameObject>& go, bool shown) {
  if (Engine::GameObject* g = go.Get()) g->SetActive(shown);
}

template <typename T>
void SetShown(const Engine::Ref<T>& c, bool shown) {
  if (T* component = c.Get()) component->gameObject()->SetActive(shown);
}

template <typename TButton = Drovane::ButtonEx>
TButton* AddButton(Engine::GameObject* parent, const std::string& name) {
  return Child(parent, name)->AddComponent<TButton>();
}

}  // namespace VantrelPuzzle::WindowParts
