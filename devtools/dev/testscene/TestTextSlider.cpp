/*
 * Writes a number into a text element, falling back to the one on its own object when no reference
 * is set.
 */
#include "devtools/dev/testscene/TestTextSlider.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/core/Format.h"
#include "engine/ui/Text.h"

namespace VantrelPuzzle::DevTools {

void TestTextSlider::OnEnable() {
  if (!tt.Get()) tt = gameObject()->GetComponent<Engine::Text>();
}

void TestTextSlider::ChageText(float f) {
  // Repeats the lookup from OnEnable, so a value still finds the text if the reference is empty by
  // now.
  if (!tt.Get()) tt = gameObject()->GetComponent<Engine::Text>();
  if (Engine::Text* text = tt.Get()) text->SetText(Engine::Format::Composite("{0:0.00}", f));
}

void TestTextSlider::RemapReferences(const Engine::CloneMap& map) { map.Remap(tt); }

}  // namespace VantrelPuzzle::DevTools
