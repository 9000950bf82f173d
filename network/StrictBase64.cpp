/*
 * Decodes and encodes Base64 and checks host names that come from a server. Decoding accepts just
 * one spelling of each byte string and reports failure as nullopt, without partial output.
 * DecodeUtf8 adds a check that the bytes are well-formed UTF-8.
 */
#include "network/StrictBase64.h"

#include <array>
#include <cstdint>

namespace VantrelPuzzle::Network {

namespace {
// A character's position is its 6-bit value: 'A' is 0, 'a' 26, '0' 52 and '/' 63.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
int Value(char c) {
  auto p = kAlphabet.find(c);
  return p == std::string_view::npos ? -1 : static_cast<int>(p);
}
}  // namespace

std::optional<std::string> StrictBase64::Decode(std::string_view text) {
  // Unpadded text and line breaks are refused; empty text passes and decodes to an empty string.
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int v[4];
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      char c = text[i + k];
      if (c == '=') {
        // Padding may stand only in the third or fourth place of the last group.
        if (!last || k < 2) return std::nullopt;
        ++pad;
        v[k] = 0;
        continue;
      }
      if (pad) return std::nullopt;  // data after padding
      v[k] = Value(c);
      if (v[k] < 0) return std::nullopt;
    }
    // "TWE=" gives 19, 22, 4 and 0, which pack into the bytes of "Ma". "TWF=" would give the same
    // two bytes, but its 5 leaves a hidden bit set and is refused below.
    const uint32_t w = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
    out.push_back(static_cast<char>((w >> 16) & 0xFF));
    if (pad < 2) out.push_back(static_cast<char>((w >> 8) & 0xFF));
    if (pad < 1) out.push_back(static_cast<char>(w & 0xFF));
    // Canonical form only: the bits the padding hides must be zero.
    if ((pad == 1 && (v[2] & 0x3)) || (pad == 2 && (v[1] & 0xF))) return std::nullopt;
  }
  return out;
}

bool StrictBase64::IsValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    int n = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      n = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      n = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      n = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    for (int k = 1; k <= n; ++k) {
      if (i + k >= s.size()) return false;
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // The smallest code point for each count of continuation bytes, which rules out overlong
    // forms: C0 80 yields 0, below 0x80. Surrogates and values above 0x10FFFF are refused as well.
    static constexpr std::array<uint32_t, 4> kMin = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n + 1;
  }
  return true;
}

std::optional<std::string> StrictBase64::DecodeUtf8(std::string_view text) {
  auto raw = Decode(text);
  if (!raw || !IsValidUtf8(*raw)) return std::nullopt;
  return raw;
}

std::string StrictBase64::Encode(std::string_view bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // The cast to unsigned char keeps bytes from 0x80 up from being sign-extended into the other
    // bits. Missing bytes stay zero, so "M" becomes "TQ==", which Decode accepts.
    uint32_t w = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) w |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) w |= static_cast<unsigned char>(bytes[i + 2]);
    out.push_back(kAlphabet[(w >> 18) & 63]);
    out.push_back(kAlphabet[(w >> 12) & 63]);
    out.push_back(i + 1 < bytes.size() ? kAlphabet[(w >> 6) & 63] : '=');
    out.push_back(i + 2 < bytes.size() ? kAlphabet[w & 63] : '=');
  }
  return out;
}

// Checks length and characters only, not whether the name resolves. Colons, brackets and '%' are
// allowed for IPv6 literals.
bool EndpointCheck::IsValidHost(std::string_view host) {
  if (host.empty() || host.size() > 253) return false;
  for (char c : host) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '-' || c == ':' || c == '[' || c == ']' || c == '%' || c == '_';
    if (!ok) return false;
  }
  return true;
}

bool EndpointCheck::IsLoopbackHost(std::string_view host) {
  if (host == "localhost" || host == "::1" || host == "[::1]") return true;
  if (host.substr(0, 4) != "127.") return false;
  int parts = 1;
  for (char c : host) {
    if (c == '.') ++parts;
    else if (c < '0' || c > '9') return false;
  }
  return parts == 4;
}

}  // namespace VantrelPuzzle::Network
