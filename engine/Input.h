#pragma once
#include <vector>

#include "engine/KeyCode.h"
#include "engine/PointerEventData.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Engine {

class GameObject;
class Graphic;

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

// Input state polled by game code, and the injection points tests and the
// platform layer feed. Injected events queue up and are applied in phase (1)
// of the next frame (World.h), in the order injected. A pointer id below 0 is
// the mouse (-1 left, -2 right, -3 middle); 0 and up are touch fingers.
class Input {
 public:
  // Polling (valid for the whole frame the event was applied in).
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();
  static int touchCount();
  // Throws Engine::Error for an index outside [0, touchCount).
  static Touch GetTouch(int index);
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKeyDown();

  // Injection with a screen position: the target is found by raycast over the
  // registered graphics (Graphic).
  static void InjectPointerDown(Vector2 position, int pointerId = -1);
  static void InjectPointerMove(Vector2 position, int pointerId = -1);
  static void InjectPointerUp(Vector2 position, int pointerId = -1);
  // Injection on a given object (no raycast): down, up, or both (a click).
  static void InjectPointerDown(GameObject* target, Vector2 position = {}, int pointerId = -1);
  static void InjectPointerUp(GameObject* target, Vector2 position = {}, int pointerId = -1);
  static void InjectClick(GameObject* target, Vector2 position = {}, int pointerId = -1);
  static void InjectKeyDown(KeyCode key);
  static void InjectKeyUp(KeyCode key);
  // Back key: Escape down now, up in the frame after.
  static void InjectBackKey();

  // Delivery at once to that object alone (its parents are not searched for
  // a handler); false when it has no active handler.
  static bool SendPointerClick(GameObject* target, PointerEventData& data);
  static bool SendPointerDown(GameObject* target, PointerEventData& data);
  static bool SendPointerUp(GameObject* target, PointerEventData& data);

  // Topmost raycast-target graphic's object under the position, or null.
  static GameObject* RaycastAt(Vector2 screenPosition);
  // Movement below this many pixels from the press is no drag.
  static float dragThreshold();
  static void SetDragThreshold(float pixels);

  // Graphic registry for the raycast.
  static void RegisterGraphic(Graphic* g);
  static void UnregisterGraphic(Graphic* g);

 private:
  friend class World;
  static void ApplyQueued();
  static void Reset();
};

}  // namespace Engine
