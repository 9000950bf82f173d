#pragma once
#include <string>
#include <string_view>

namespace Drovane {

// The switch of the developer aids that show log lines and frame times (the
// screen log, the log panel, the FPS display). Release builds keep it off: it
// starts on only when the build defines VANTREL_DEVELOPER_BUILD.
class DeveloperMode {
 public:
  static bool IsOn() { return on_; }
  static void Set(bool on) { on_ = on; }

  // A log line as the developer aids may show it: the device id (a guest login
  // key) never reaches a screen, whoever logged it.
  static std::string Redacted(std::string_view line);

 private:
#ifdef VANTREL_DEVELOPER_BUILD
  static inline bool on_ = true;
#else
  static inline bool on_ = false;
#endif
};

}  // namespace Drovane
