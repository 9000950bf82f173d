/*
 * Turns spaced hex text into bytes and bytes back into that text, so tests can state wire bodies
 * as readable strings.
 */
#pragma once
#include <cstddef>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Byte vectors written as the tables write them: "e2 20 07".
inline std::vector<std::byte> Bytes(std::string_view hex) {
  // Digits pair up across anything that is not hex, so "e2 20" and "e220" give the same two bytes;
  // a last digit without a partner is dropped.
  std::vector<std::byte> out;
  int nibble = -1;
  for (char c : hex) {
    int v = -1;
    if (c >= '0' && c <= '9') v = c - '0';
    if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    if (v < 0) continue;
    if (nibble < 0) {
      nibble = v;
    } else {
      out.push_back(static_cast<std::byte>(nibble * 16 + v));
      nibble = -1;
    }
  }
  return out;
}

inline std::string Hex(std::span<const std::byte> bytes) {
  std::string out;
  char b[4];
  for (std::byte x : bytes) {
    std::snprintf(b, sizeof b, out.empty() ? "%02x" : " %02x", static_cast<unsigned>(x));
    out += b;
  }
  return out;
}
