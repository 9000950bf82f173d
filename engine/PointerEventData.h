#pragma once
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/Vector2.h"

namespace Engine {

// One pointer's state as handlers see it. Screen positions in pixels from the
// bottom-left corner.
struct PointerEventData {
  enum class InputButton { Left = 0, Right = 1, Middle = 2 };

  // -1, -2, -3: mouse left, right, middle; 0 and up: touch finger ids.
  int pointerId = -1;
  InputButton button = InputButton::Left;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  Ref<GameObject> pointerEnter;      // object under the pointer at the last event
  Ref<GameObject> pointerPress;      // object that took the press
  Ref<GameObject> rawPointerPress;   // object hit at the press, handler or not
  Ref<GameObject> pointerDrag;       // object that takes drag events
  bool dragging = false;
  bool eligibleForClick = false;
  int clickCount = 0;
  bool used = false;
  void Use() { used = true; }
};

}  // namespace Engine
