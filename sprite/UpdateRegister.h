#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace Quill::TwoD {

// The subsystem's notification with no arguments and no result.
using Callback = std::function<void()>;

// Base of every ticking component of the 2D runtime: while enabled it is
// enrolled with the one UpdateManager, which forwards the engine's frame,
// late-frame and fixed-step calls to it.
class UpdateRegister : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(Quill::TwoD, UpdateRegister)

  virtual void UpdateMe() {}
  virtual void LateUpdateMe() {}
  virtual void FixedUpdateMe() {}

  // Subclasses that override these call the base first.
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Quill::TwoD
