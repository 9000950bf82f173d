/*
 * Both overrides run the base step first and then handle remainTimeText: Awake hides it,
 * RemapReferences re-points it.
 */
#include "gameui/item/TimeReduceItemComponent.h"

#include "engine/CloneMap.h"

namespace VantrelPuzzle::GameItem {

void TimeReduceItemComponent::Awake() {
  ItemComponent::Awake();
  SetShown(remainTimeText.Get(), false);
}

void TimeReduceItemComponent::RemapReferences(const Engine::CloneMap& map) {
  ItemComponent::RemapReferences(map);
  map.Remap(remainTimeText);
}

}  // namespace VantrelPuzzle::GameItem
