/*
 * Shows one object of a list by hiding them all and then activating the chosen one; Select checks
 * and stores the index, and OnSelected does the switching.
 */
#include "framework/ui/GameObjectSelector.h"

#include "engine/CloneMap.h"
#include "framework/core/Utils.h"

namespace Drovane {

void GameObjectSelector::Select(int index) {
  if (!Utils::IsValidRange(index, selectObjects)) return;
  SelectedIndex = index;
  OnSelected(index);
}

// Indexes the list unchecked, so the caller must have tested the range as Select does.
void GameObjectSelector::OnSelected(int index) {
  HideAll();
  Utils::SetObjectActive(selectObjects[static_cast<size_t>(index)], true);
}

void GameObjectSelector::HideAll() {
  for (auto& obj : selectObjects) Utils::SetObjectActive(obj, false);
}

Engine::GameObject* GameObjectSelector::SelectObject(int index) {
  Select(index);
  // Select ignores a bad index, so the earlier selection is returned then.
  if (!Utils::IsValidRange(SelectedIndex, selectObjects)) return nullptr;
  return selectObjects[static_cast<size_t>(SelectedIndex)].Get();
}

void GameObjectSelector::RemapReferences(const Engine::CloneMap& map) {
  for (auto& obj : selectObjects) map.Remap(obj);
}

}  // namespace Drovane
