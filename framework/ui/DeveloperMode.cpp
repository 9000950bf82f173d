/*
 * Replaces each occurrence of the device id in a copy of the line.
 */
#include "framework/ui/DeveloperMode.h"

#include "engine/device/SystemInfo.h"

namespace Drovane {

std::string DeveloperMode::Redacted(std::string_view line) {
  std::string out(line);
  const std::string& id = Engine::SystemInfo::DeviceUniqueIdentifier();
  if (id.empty()) return out;
  // 10 is the length of "<redacted>", so the search resumes behind it.
  for (size_t at = out.find(id); at != std::string::npos; at = out.find(id, at + 10)) {
    out.replace(at, id.size(), "<redacted>");
  }
  return out;
}

}  // namespace Drovane
