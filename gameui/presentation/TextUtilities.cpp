/*
 * Joins strings, and gives an object's own label or image a random number or colour.
 */
#include "gameui/presentation/TextUtilities.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RandomShapes.h"
#include "engine/ui/Text.h"

namespace VantrelPuzzle {

std::string StringTools::MergeStringArray(std::span<const std::string> a, std::string_view link) {
  std::string out;
  for (size_t i = 0; i < a.size(); ++i) {
    // The link precedes each entry but the first: "a" and "b" with "-" give "a-b", and a single
    // entry gets no link.
    if (i > 0) out += link;
    out += a[i];
  }
  return out;
}

void RandomTextNumber::Start() {
  if (auto* text = GetComponent<Engine::Text>()) text->SetText(std::to_string(Engine::Random::Range(1, 999)));
}

// Found before Start colours it; without an image SetColor does nothing.
void RandomColor::Awake() { img = GetComponent<Engine::Image>(); }

void RandomColor::SetColor() {
  if (Engine::Image* image = img.Get()) image->color = Engine::RandomShapes::ColorHSV();
}

void RandomColor::RemapReferences(const Engine::CloneMap& map) { map.Remap(img); }

}  // namespace VantrelPuzzle
