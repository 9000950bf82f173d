#pragma once
#include <functional>
#include <vector>

#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "framework/core/Utils.h"

namespace Drovane {

// A selector over components; each entry stands for the object that carries it.
template <typename T>
class ComponentSelector : public Engine::Component {
 public:
  std::vector<Engine::Ref<T>> selectObjects;
  int SelectedIndex = 0;

  // An index outside the list is ignored.
  virtual void Select(int index) {
    if (!Utils::IsValidRange(index, selectObjects)) return;
    SelectedIndex = index;
    OnSelected(index);
  }
  virtual void OnSelected(int index) {
    HideAll();
    if (T* entry = selectObjects[static_cast<size_t>(index)].Get()) Utils::SetObjectActive(entry->gameObject(), true);
  }
  virtual void HideAll() {
    for (auto& entry : selectObjects) {
      if (T* e = entry.Get()) Utils::SetObjectActive(e->gameObject(), false);
    }
  }
  // The entry at SelectedIndex after Select; null when the list is empty.
  T* SelectObject(int index) {
    Select(index);
    if (!Utils::IsValidRange(SelectedIndex, selectObjects)) return nullptr;
    return selectObjects[static_cast<size_t>(SelectedIndex)].Get();
  }

  void RemapReferences(const Engine::CloneMap& map) override {
    for (auto& entry : selectObjects) map.Remap(entry);
  }
};

// A selector that also tells a handler which index was selected.
template <typename T>
class ComponentSelectHandler : public ComponentSelector<T> {
 public:
  void SetSelectHandler(std::function<void(int)> onSelected) { _onSelected = std::move(onSelected); }
  void OnSelected(int index) override {
    ComponentSelector<T>::OnSelected(index);
    if (_onSelected) _onSelected(index);
  }

 protected:
  std::function<void(int)> _onSelected;
};

class TransformSelector : public ComponentSelector<Engine::Transform> {
 public:
  ENGINE_COMPONENT(TransformSelector)
};

class TransformSelectHandler : public ComponentSelectHandler<Engine::Transform> {
 public:
  ENGINE_COMPONENT(TransformSelectHandler)
};

}  // namespace Drovane
