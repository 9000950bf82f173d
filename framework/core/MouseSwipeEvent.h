#pragma once
#include "engine/core/TypeName.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Signal.h"
#include "framework/core/Singleton.h"

namespace Drovane {

// Turns quick pointer drags into swipe events: more than `swipeThreshold`
// pixels on one axis within `timeThreshold` seconds of the press. A press
// fires at most one horizontal and one vertical swipe.
class MouseSwipeEvent : public Singleton<MouseSwipeEvent> {
 public:
  ENGINE_TYPE_NAME(Drovane, MouseSwipeEvent)
  ENGINE_COMPONENT(MouseSwipeEvent)

  float swipeThreshold = 50.0f;
  float timeThreshold = 0.3f;
  Engine::Signal<> OnSwipeLeft;
  Engine::Signal<> OnSwipeRight;
  Engine::Signal<> OnSwipeUp;
  Engine::Signal<> OnSwipeDown;

  void Update() override;
  void OnDestroy() override;

 private:
  void CheckSwipe();

  Engine::Vector2 fingerPosition;
  Engine::Vector2 fingerDown;
  double fingerDownTime = 0.0;  // real seconds since start
  Engine::Vector2 fingerMove;
  double fingerMoveTime = 0.0;
  int fingerCount = 0;
  bool eventDisposed = false;
};

}  // namespace Drovane
