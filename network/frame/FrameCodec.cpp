/*
 * Builds the wire bytes of one packet by having Cut split it and writing a header before each
 * piece.
 */
#include "network/frame/FrameCodec.h"

namespace VantrelPuzzle::Network {

std::vector<std::byte> FrameCutter::CutToBytes(int packetId, std::span<const std::byte> encoded) {
  std::vector<std::byte> out;
  // Room for every header, so appending never reallocates: 20000 bytes make 3 frames, and 20000 /
  // 8188 + 2 reserves 4 headers.
  out.reserve(encoded.size() + FrameHeader::Size * (encoded.size() / FrameLimits::FragmentBody + 2));
  Cut(packetId, encoded, [&](int flag, std::span<const std::byte> body) {
    const size_t at = out.size();
    out.resize(at + FrameHeader::Size);
    FrameHeader::Write(out.data() + at, packetId, flag, static_cast<int>(body.size()) + FrameHeader::Size);
    out.insert(out.end(), body.begin(), body.end());
  });
  return out;
}

}  // namespace VantrelPuzzle::Network
