/*
 * Switches the header block of a character pop-up on and off through its game object, and points
 * its widget references at the copies when the block is cloned.
 */
#include "hero/UICharPopupTopRiderGroup.h"

#include "engine/CloneMap.h"

namespace VantrelPuzzle::Hero {

void UICharPopupTopRiderGroup::SetViewOnOff(bool isOn) { gameObject()->SetActive(isOn); }

Engine::Task<> UICharPopupTopRiderGroup::SetData(const CharacterListItemData*) {
  return Engine::Task<>::CompletedTask();
}

void UICharPopupTopRiderGroup::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(attrIcon);
  map.Remap(tmprLevel);
  map.Remap(tmprName);
  map.Remap(tmprPower);
  map.Remap(tmprAttack);
  map.Remap(tmprDefanse);
  map.Remap(tmprHp);
  map.Remap(tmprCRate);
  map.Remap(tmprCDmg);
  map.Remap(characterGrade);
}

}  // namespace VantrelPuzzle::Hero
