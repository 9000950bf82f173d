// The frame joiner against arbitrary bytes in any split: the packets and the
// error it finds must not depend on how the stream was cut into reads; and a
// packet cut into frames joins back to itself.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <utility>
#include <vector>

#include "network/frame/FrameCodec.h"

namespace {

using VantrelPuzzle::Network::FrameCutter;
using VantrelPuzzle::Network::FrameJoiner;

struct Outcome {
  std::vector<std::pair<int, std::vector<std::byte>>> packets;
  bool error = false;
  bool operator==(const Outcome&) const = default;
};

// Feeds the stream in reads of the given sizes (then the rest in one read),
// keeping unconsumed bytes as the sessions do.
Outcome Join(std::span<const std::byte> stream, const std::vector<size_t>& reads, size_t maxJoined) {
  FrameJoiner joiner(maxJoined);
  Outcome out;
  std::vector<std::byte> held;
  size_t at = 0, i = 0;
  do {
    const size_t rest = stream.size() - at;
    const size_t n = i < reads.size() ? std::min(reads[i], rest) : rest;
    ++i;
    held.insert(held.end(), stream.begin() + static_cast<std::ptrdiff_t>(at),
                stream.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
    auto r = joiner.Consume(std::span<const std::byte>(held), [&](int id, std::span<const std::byte> body) {
      out.packets.emplace_back(id, std::vector<std::byte>(body.begin(), body.end()));
    });
    held.erase(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(r.consumed));
    if (r.error) {
      out.error = true;
      return out;
    }
  } while (at < stream.size());
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The first byte picks the read sizes, the second a small joined-packet limit; the rest is the stream.
  const unsigned seed = data[0];
  const size_t maxJoined = data[1] & 1 ? 20000 : 1u << 20;
  const std::span stream(reinterpret_cast<const std::byte*>(data + 2), size - 2);
  std::vector<size_t> reads;
  for (size_t total = 0, k = seed + 1; total < stream.size(); k = k * 1103515245u + 12345u) {
    const size_t n = 1 + (k >> 8) % 97;
    reads.push_back(n);
    total += n;
  }
  const Outcome whole = Join(stream, {}, maxJoined);
  const Outcome split = Join(stream, reads, maxJoined);
  if (!(whole == split)) std::abort();

  // Cut then join: one packet, the same bytes, whatever its length.
  if (stream.size() > (1u << 20)) return 0;
  const int id = (data[0] | (data[1] << 8)) & 0x3FFF;
  const auto frames = FrameCutter::CutToBytes(id, stream);
  const Outcome back = Join(frames, reads, 1u << 20);
  if (back.error || back.packets.size() != 1 || back.packets[0].first != id) std::abort();
  if (!std::equal(stream.begin(), stream.end(), back.packets[0].second.begin(), back.packets[0].second.end()))
    std::abort();
  return 0;
}
