#pragma once
#include <optional>

#include "engine/Component.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Signal.h"

namespace Supporter {

// Fires an event list set up in the scene (a button bound to SendMessage).
class RuntimeMethodCallSupporter : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(Supporter, RuntimeMethodCallSupporter)
  ENGINE_COMPONENT(RuntimeMethodCallSupporter)

  // Unset until the scene gives it one.
  std::optional<Engine::Signal<>> eventList;

  void SendMessage();
};

}  // namespace Supporter
