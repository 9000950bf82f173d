/*
 * Returns a copy of the line with each device id replaced.
 */
#include "framework/ui/DeviceIdMask.h"

#include "engine/device/SystemInfo.h"

namespace Drovane {

std::string DeviceIdMask::Masked(std::string_view line) {
  std::string out(line);
  const std::string& id = Engine::SystemInfo::DeviceUniqueIdentifier();
  // An empty id would match at every position and the loop would not end.
  if (id.empty()) return out;
  static constexpr std::string_view mask = "<redacted>";
  for (size_t at = out.find(id); at != std::string::npos; at = out.find(id, at + mask.size())) {
    out.replace(at, id.size(), mask);
  }
  return out;
}

}  // namespace Drovane
