#include "framework/core/MouseSwipeEvent.h"

#include <cmath>

#include "engine/Input.h"
#include "engine/Time.h"

namespace Drovane {

void MouseSwipeEvent::Update() {
  const bool touching = Engine::Input::touchCount() > 0;
  const int held =
      ((Engine::Input::GetMouseButton(0) || touching) ? 1 : 0) + (Engine::Input::GetMouseButton(1) ? 1 : 0);
  if (touching) {
    fingerPosition = Engine::Input::GetTouch(0).position;
  } else {
    Engine::Vector3 m = Engine::Input::mousePosition();
    fingerPosition = {m.x, m.y};
  }
  const double now = Engine::Time::realtimeAsDouble();
  if (held > 0) {
    if (held > fingerCount) {
      if (!eventDisposed) {
        fingerDown = fingerMove = fingerPosition;
        fingerDownTime = now;
        fingerCount = held;
      }
    } else if (held == fingerCount) {
      if (!eventDisposed) {
        fingerMove = fingerPosition;
        fingerMoveTime = now;
        CheckSwipe();
      }
    } else {
      eventDisposed = true;
    }
  } else if (fingerCount > 0) {
    fingerCount = 0;
    eventDisposed = false;
  }
}

void MouseSwipeEvent::CheckSwipe() {
  if (fingerMoveTime - fingerDownTime > static_cast<double>(timeThreshold)) return;
  const float dx = fingerMove.x - fingerDown.x;
  if (std::fabs(dx) > swipeThreshold) {
    (dx > 0.0f ? OnSwipeRight : OnSwipeLeft).Invoke();
    eventDisposed = true;
  }
  const float dy = fingerMove.y - fingerDown.y;
  if (std::fabs(dy) > swipeThreshold) {
    (dy > 0.0f ? OnSwipeUp : OnSwipeDown).Invoke();
    eventDisposed = true;
  }
}

void MouseSwipeEvent::OnDestroy() {
  OnSwipeLeft.RemoveAllListeners();
  OnSwipeRight.RemoveAllListeners();
  OnSwipeUp.RemoveAllListeners();
  OnSwipeDown.RemoveAllListeners();
  Singleton<MouseSwipeEvent>::OnDestroy();
}

}  // namespace Drovane
