#pragma once
#include <functional>
#include <limits>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/core/TypeName.h"
#include "framework/ui/PointerEventListener.h"

namespace VantrelPuzzle {

// A tap and a one-second long press on one object, over its pointer
// listener. A long press swallows the tap its release would give. Held time
// is measured on the monotonic real-time clock, so a change of the device's
// wall clock neither fires nor suppresses a long press.
class WrappedClickEventListener : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, WrappedClickEventListener)
  ENGINE_COMPONENT(WrappedClickEventListener)

  static constexpr double PressValidDuration = 1.0;
  // "Never pressed": long past.
  static constexpr double LongAgo = -std::numeric_limits<double>::infinity();

  using Callback = std::function<void(Engine::GameObject*)>;

  Drovane::PointerEventListener* ClickEventListener() const { return _listener.Get(); }

  void SetEventListener(Callback onClick, Callback onPressed);
  void OnClickEvent(Engine::GameObject* go);
  void OnPressBegin(Engine::GameObject* go);
  void OnPressEnd(Engine::GameObject* go);
  // Either direction: the press time goes back to long past.
  void OnApplicationFocus(bool hasFocus) override;

  void OnDestroy() override;

 private:
  void _Unroute();
  Engine::Routine _PressCheck(Engine::GameObject* go);
  static double _Now();

  Engine::Ref<Drovane::PointerEventListener> _listener;
  int _clickToken = -1, _downToken = -1, _upToken = -1;
  Callback _onClick;
  Callback _onPressed;
  double _dtPressed = LongAgo;
  Engine::Coroutine _iePressCheckRoutine;
};

}  // namespace VantrelPuzzle
