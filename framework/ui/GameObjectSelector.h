#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Drovane {

// Shows exactly one of a fixed list of objects and hides the rest.
class GameObjectSelector : public Engine::Component {
 public:
  ENGINE_COMPONENT(GameObjectSelector)

  std::vector<Engine::Ref<Engine::GameObject>> selectObjects;
  int SelectedIndex = 0;

  // An index outside the list is ignored.
  virtual void Select(int index);
  virtual void OnSelected(int index);
  virtual void HideAll();
  // The entry at SelectedIndex after Select; null when the list is empty.
  Engine::GameObject* SelectObject(int index);

  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace Drovane
