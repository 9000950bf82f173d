#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace VantrelPuzzle::Network {

// Peer-sent host texts: strict Base64 (padding required, no whitespace), then
// strict UTF-8. Shared by the lobby step of the boot and the network test.
class StrictBase64 {
 public:
  static std::optional<std::string> Decode(std::string_view text);
  static std::optional<std::string> DecodeUtf8(std::string_view text);
  static std::string Encode(std::string_view bytes);
  static bool IsValidUtf8(std::string_view bytes);
};

// Peer-named endpoints are checked before any connect.
class EndpointCheck {
 public:
  // 1-253 bytes of host-name or IP-literal characters.
  static bool IsValidHost(std::string_view host);
  static bool IsValidPort(long long port) { return port >= 1 && port <= 65535; }
  // 127.0.0.0/8, ::1 or "localhost".
  static bool IsLoopbackHost(std::string_view host);
};

}  // namespace VantrelPuzzle::Network
