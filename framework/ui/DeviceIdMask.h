#pragma once
#include <string>
#include <string_view>

namespace Drovane {

// What the screen log and the log panel show and keep of a log line.
class DeviceIdMask {
 public:
  // The line with the device id (a guest login key) masked, so whoever logged it,
  // it never reaches a screen.
  static std::string Masked(std::string_view line);
};

}  // namespace Drovane
