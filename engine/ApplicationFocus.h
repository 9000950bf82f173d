#pragma once

namespace Engine {

// Components that implement this hear when the application's window gains
// (true) or loses (false) the focus.
class IApplicationFocusReceiver {
 public:
  virtual ~IApplicationFocusReceiver() = default;
  virtual void OnApplicationFocus(bool hasFocus) = 0;
};

// The device side reports focus changes here; every enabled receiver on an
// active object hears each change once. A repeat of the current state is
// not sent again. Focused at start.
class ApplicationFocus {
 public:
  static void SetApplicationFocused(bool focused);
  static bool IsApplicationFocused();
};

}  // namespace Engine
