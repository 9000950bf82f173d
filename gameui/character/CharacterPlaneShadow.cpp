/*
 * Switches the game objects behind a list of shadow transforms on or off together, skipping those
 * whose ref no longer resolves.
 */
#include "gameui/character/CharacterPlaneShadow.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"

namespace VantrelPuzzle::GameItem {

void CharacterPlaneShadow::EnableShadow(bool enable) {
  for (auto& shadow : shadows)
    if (Engine::Transform* t = shadow.Get()) t->gameObject()->SetActive(enable);
}

void CharacterPlaneShadow::RemapReferences(const Engine::CloneMap& map) {
  for (auto& shadow : shadows) map.Remap(shadow);
}

}  // namespace VantrelPuzzle::GameItem
