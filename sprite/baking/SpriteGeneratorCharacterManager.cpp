/*
 * Switches the characters' objects on and off so that at most one listed character is active.
 */
#include "sprite/baking/SpriteGeneratorCharacterManager.h"

#include "engine/GameObject.h"

namespace Quill::TwoD {

void SpriteGeneratorCharacterManager::DeactivateAllCharacters() {
  for (auto& c : characters)
    if (Engine::Animation* a = c.Get()) a->gameObject()->SetActive(false);
}

void SpriteGeneratorCharacterManager::ActivateCharacter(int index) {
  DeactivateAllCharacters();
  // An index outside the list, such as -1, leaves all characters inactive.
  if (index < 0 || static_cast<size_t>(index) >= characters.size()) return;
  if (Engine::Animation* a = characters[static_cast<size_t>(index)].Get()) a->gameObject()->SetActive(true);
}

}  // namespace Quill::TwoD
