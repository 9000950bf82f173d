/*
 * Dresses a character view for one element. Images find their sprite by enum value while selectors
 * go by ElementIndex, so the entries of both selectors must follow the order Fire, Ice, Wind,
 * Light, Dark. References that are gone are skipped one by one.
 */
#include "gameui/item/CharacterElement.h"

#include "PellowEnums.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"

namespace VantrelPuzzle::GameItem {

namespace {

using PellowBase::CharacterElementType;

void Paint(const Engine::Ref<Engine::Image>& image, const CharacterElementImageDictionary& sprites,
           CharacterElementType elementType) {
  Engine::Image* target = image.Get();
  if (!target) return;
  // A dictionary without the element clears the image rather than keeping another element's look.
  auto it = sprites.find(elementType);
  target->sprite = it != sprites.end() ? it->second : nullptr;
}

}  // namespace

int32_t CharacterElement::ElementIndex(CharacterElementType elementType) {
  switch (elementType) {
    case CharacterElementType::Fire:
      return 0;
    case CharacterElementType::Ice:
      return 1;
    case CharacterElementType::Wind:
      return 2;
    case CharacterElementType::Light:
      return 3;
    case CharacterElementType::Dark:
      return 4;
    default:
      return -1;
  }
}

void CharacterElement::SetElement(CharacterElementType elementType, int32_t grade) {
  // ALL is no single element, so the view keeps its previous look, effect included.
  if (elementType == CharacterElementType::ALL) return;
  Paint(outline, outlineImages, elementType);
  Paint(elementMark, markImages, elementType);
  Paint(elementBG, bgImages, elementType);
  const int32_t index = ElementIndex(elementType);
  if (Drovane::GameObjectSelector* selector = elementSelector.Get()) {
    // An unlisted value gives -1, which must not reach Select; the earlier selection stays.
    if (index >= 0) selector->Select(index);
  }
  if (Drovane::GameObjectSelector* fx = highGradeFxSelector.Get()) {
    // Grade 2 hides the effect object; grade 3 activates it and then selects the element's entry.
    if (grade < HighGradeFxMinGrade) {
      fx->gameObject()->SetActive(false);
    } else {
      fx->gameObject()->SetActive(true);
      if (index >= 0) fx->Select(index);
    }
  }
}

void CharacterElement::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(outline);
  map.Remap(elementMark);
  map.Remap(elementBG);
  map.Remap(elementSelector);
  map.Remap(highGradeFxSelector);
}

}  // namespace VantrelPuzzle::GameItem
