/*
 * Finds the text on its own object and the rectangle of the parent, then sizes that rectangle to
 * the text.
 */
#include "story/trigger/ExpandableBalloon.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"

namespace VantrelPuzzle::Trigger {

void ExpandableBalloon::Awake() {
  // Replaces whatever was assigned to the two references before.
  text = GetComponent<Engine::Text>();
  Engine::GameObject* parent = gameObject()->parent();
  balloonRectTransform = parent ? parent->rectTransform() : nullptr;
}

void ExpandableBalloon::ResizeBalloon() {
  Engine::Text* t = text.Get();
  Engine::RectTransform* balloon = balloonRectTransform.Get();
  if (!t || !balloon) return;
  // The padding counts twice, for top and bottom: a preferred height of 40 with paddingY 8 gives
  // 56.
  balloon->SetSizeDelta({balloon->sizeDelta().x, t->preferredHeight() + 2.0f * paddingY});
}

void ExpandableBalloon::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(text);
  map.Remap(balloonRectTransform);
}

}  // namespace VantrelPuzzle::Trigger
