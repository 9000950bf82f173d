/*
 * Toggles the check mark and, from the _PostSetItem hook, puts the selected item view into its
 * reward look; a missing mark or view is tolerated.
 */
#include "gameui/item/StageRewardItemObject.h"

#include "engine/CloneMap.h"

namespace VantrelPuzzle::GameItem {

void StageRewardItemObject::OnCheckMark(bool isOn) { SetShown(checkMark.Get(), isOn); }

void StageRewardItemObject::_PostSetItem() {
  if (BaseItemComponent* shown = _selectedItemComponent.Get()) shown->SetRewardView();
}

void StageRewardItemObject::RemapReferences(const Engine::CloneMap& map) {
  ComplexItemComponent::RemapReferences(map);
  map.Remap(checkMark);
}

}  // namespace VantrelPuzzle::GameItem
