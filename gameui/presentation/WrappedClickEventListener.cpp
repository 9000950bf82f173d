/*
 * Turns the down, up and click events of the object's pointer listener into a tap callback and a
 * long-press callback. A press stores its start time and starts a coroutine that fires the long
 * press; release stops it, and the click handler compares the same start time to decide whether
 * the tap counts.
 */
#include "gameui/presentation/WrappedClickEventListener.h"

#include "gameui/common/VantrelUtils.h"

#include "engine/Time.h"

namespace VantrelPuzzle {

double WrappedClickEventListener::_Now() { return Engine::Time::realtimeAsDouble(); }

void WrappedClickEventListener::_Unroute() {
  Drovane::PointerEventListener* listener = _listener.Get();
  if (!listener) return;
  listener->onClick.RemoveListener(_clickToken);
  listener->onDown.RemoveListener(_downToken);
  listener->onUp.RemoveListener(_upToken);
}

void WrappedClickEventListener::SetEventListener(Callback onClick, Callback onPressed) {
  _onClick = std::move(onClick);
  _onPressed = std::move(onPressed);
  // Must run before _listener and the tokens are overwritten, or the old routes could no longer be
  // removed.
  _Unroute();
  Drovane::PointerEventListener* listener = VantrelUtils::GetOrAddComponent<Drovane::PointerEventListener>(gameObject());
  _listener = listener;
  Engine::Ref<WrappedClickEventListener> self(this);
  auto route = [self](void (WrappedClickEventListener::*handler)(Engine::GameObject*)) {
    return [self, handler] {
      if (WrappedClickEventListener* w = self.Get()) (w->*handler)(w->gameObject());
    };
  };
  _clickToken = listener->onClick.AddListener(route(&WrappedClickEventListener::OnClickEvent));
  _downToken = listener->onDown.AddListener(route(&WrappedClickEventListener::OnPressBegin));
  _upToken = listener->onUp.AddListener(route(&WrappedClickEventListener::OnPressEnd));
}

void WrappedClickEventListener::OnPressBegin(Engine::GameObject* go) {
  _dtPressed = _Now();
  if (_iePressCheckRoutine.IsRunning()) StopCoroutine(_iePressCheckRoutine);
  _iePressCheckRoutine = StartCoroutine(_PressCheck(go));
}

Engine::Routine WrappedClickEventListener::_PressCheck(Engine::GameObject* go) {
  while (_dtPressed + PressValidDuration > _Now()) co_yield nullptr;
  if (_onPressed) _onPressed(go);
}

void WrappedClickEventListener::OnPressEnd(Engine::GameObject*) {
  // Once the long press has fired, the coroutine has ended and there is nothing to stop.
  if (_iePressCheckRoutine.IsRunning()) StopCoroutine(_iePressCheckRoutine);
}

void WrappedClickEventListener::OnClickEvent(Engine::GameObject* go) {
  // Pressed at 10.0, a click at 10.4 is a tap and one at 11.2 is dropped. Without a long-press
  // callback a click counts however long it was held.
  if (_onPressed && !(_dtPressed + PressValidDuration > _Now())) return;
  if (_onClick) _onClick(go);
}

void WrappedClickEventListener::OnApplicationFocus(bool) { _dtPressed = LongAgo; }

void WrappedClickEventListener::OnDestroy() {
  _Unroute();
  _onClick = nullptr;
  _onPressed = nullptr;
}

}  // namespace VantrelPuzzle
