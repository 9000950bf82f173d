// The version check's answer body against arbitrary bytes: a reason, a name,
// or a checked lobby endpoint; never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "network/StrictBase64.h"
#include "network/VersionCheckAnswer.h"

using namespace VantrelPuzzle::Network;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto answer = ParseVersionCheckAnswer(std::string_view(reinterpret_cast<const char*>(data), size));
  const bool connects = answer.named && (answer.value == VersionCheckErrorMessage::SUCCESS ||
                                         answer.value == VersionCheckErrorMessage::NOT_MATCHED_MINOR_VERSION);
  if (answer.why.empty() && connects &&
      (!EndpointCheck::IsValidHost(answer.lobbyHost) || !EndpointCheck::IsValidPort(answer.lobbyPort)))
    std::abort();
  return 0;
}
