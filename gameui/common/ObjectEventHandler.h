#pragma once
#include "engine/Component.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Signal.h"

namespace VantrelPuzzle {

// Fires the layout's events when its object is enabled or disabled.
class ObjectEventHandler : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, ObjectEventHandler)
  ENGINE_COMPONENT(ObjectEventHandler)
  Engine::Signal<> onEnableEvent;
  Engine::Signal<> onDisableEvent;
  void OnEnable() override { onEnableEvent.Invoke(); }
  void OnDisable() override { onDisableEvent.Invoke(); }
};

}  // namespace VantrelPuzzle
