// The peer-sent host texts: strict Base64 and UTF-8 decoding and the endpoint
// check against arbitrary bytes. What decodes re-encodes to the same text;
// what DecodeUtf8 returns is valid UTF-8 and what the check takes is short.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "network/StrictBase64.h"

using VantrelPuzzle::Network::EndpointCheck;
using VantrelPuzzle::Network::StrictBase64;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto bytes = StrictBase64::Decode(text)) {
    if (StrictBase64::Encode(*bytes) != text) std::abort();
  }
  if (auto host = StrictBase64::DecodeUtf8(text)) {
    if (!StrictBase64::IsValidUtf8(*host)) std::abort();
  }
  const std::string encoded = StrictBase64::Encode(text);
  auto round = StrictBase64::Decode(encoded);
  if (!round || *round != text) std::abort();
  if (EndpointCheck::IsValidHost(text) && (text.empty() || text.size() > 253)) std::abort();
  (void)EndpointCheck::IsLoopbackHost(text);
  return 0;
}
