#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace VantrelPuzzle::Network {

// One frame: a 4-byte little-endian header (packet id in bits 0-13, fragment
// flag in bits 14-15, frame length with the header in bits 16-31), then the body.
struct FrameHeader {
  static constexpr int Size = 4;
  static constexpr int FlagWhole = 0;
  static constexpr int FlagMore = 1;
  static constexpr int FlagLast = 2;

  uint16_t packetId = 0;
  uint8_t flag = 0;
  uint16_t length = 0;

  static uint32_t Pack(int packetId, int flag, int length) {
    return (static_cast<uint32_t>(packetId) & 0x3FFFu) | ((static_cast<uint32_t>(flag) & 3u) << 14) |
           ((static_cast<uint32_t>(length) & 0xFFFFu) << 16);
  }
  static void Write(std::byte* out, int packetId, int flag, int length) {
    const uint32_t w = Pack(packetId, flag, length);
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::byte>((w >> (8 * i)) & 0xFF);
  }
  static FrameHeader Read(const std::byte* in) {
    uint32_t w = 0;
    for (int i = 0; i < 4; ++i) w |= static_cast<uint32_t>(in[i]) << (8 * i);
    return {static_cast<uint16_t>(w & 0x3FFFu), static_cast<uint8_t>((w >> 14) & 3u), static_cast<uint16_t>(w >> 16)};
  }
};

struct FrameLimits {
  // A whole packet goes in one frame while its frame stays below this.
  static constexpr int WholeFrameLimit = 8192;
  static constexpr int FragmentBody = 8188;
  // The receive buffer holds 16384 bytes and reads leave one free, so no
  // longer frame can ever complete.
  static constexpr int MaxReceivedFrame = 16383;
  static constexpr size_t DefaultMaxJoined = 1u << 20;
};

// Cuts one encoded packet into frames; sink(header word, body) per frame, in order.
class FrameCutter {
 public:
  template <class Sink>
  static void Cut(int /*packetId*/, std::span<const std::byte> encoded, Sink&& sink) {
    const size_t total = encoded.size() + FrameHeader::Size;
    if (total < static_cast<size_t>(FrameLimits::WholeFrameLimit)) {
      sink(FrameHeader::FlagWhole, encoded);
      return;
    }
    const size_t body = FrameLimits::FragmentBody;
    const size_t q = encoded.size() / body;
    for (size_t i = 0; i < q; ++i) sink(FrameHeader::FlagMore, encoded.subspan(i * body, body));
    sink(FrameHeader::FlagLast, encoded.subspan(q * body));
  }
  // Every frame of one packet, header included, end to end.
  static std::vector<std::byte> CutToBytes(int packetId, std::span<const std::byte> encoded);
};

// Reads the frames at the head of the receive bytes and joins fragments.
// Untrusted input: every length is checked before use.
class FrameJoiner {
 public:
  explicit FrameJoiner(size_t maxJoined = FrameLimits::DefaultMaxJoined) : _maxJoined(maxJoined) {}

  struct Result {
    size_t consumed = 0;
    bool error = false;
    std::string reason;
  };

  // Handles every complete frame at the head of `bytes`; deliver(headerId,
  // body) for each whole or joined packet (the body is only valid during the
  // call). Stops at the first protocol error.
  template <class Deliver>
  Result Consume(std::span<const std::byte> bytes, Deliver&& deliver) {
    Result r;
    while (bytes.size() - r.consumed >= static_cast<size_t>(FrameHeader::Size)) {
      const std::byte* p = bytes.data() + r.consumed;
      const FrameHeader h = FrameHeader::Read(p);
      if (h.length < FrameHeader::Size || h.length > FrameLimits::MaxReceivedFrame) {
        r.error = true;
        // The header's field is unsigned: 0xFFFF is 65535, not -1.
        r.reason = "frame length " + std::to_string(h.length) + " outside 4.." +
                   std::to_string(FrameLimits::MaxReceivedFrame);
        return r;
      }
      if (bytes.size() - r.consumed < h.length) break;
      std::span<const std::byte> body(p + FrameHeader::Size, h.length - FrameHeader::Size);
      r.consumed += h.length;
      if (h.flag == FrameHeader::FlagMore || h.flag == FrameHeader::FlagLast) {
        if (_fragmentBufferList.size() + body.size() > _maxJoined) {
          r.error = true;
          r.reason = "joined packet above " + std::to_string(_maxJoined) + " bytes";
          _fragmentBufferList.clear();
          return r;
        }
        _fragmentBufferList.insert(_fragmentBufferList.end(), body.begin(), body.end());
        if (h.flag == FrameHeader::FlagLast) {
          deliver(static_cast<int>(h.packetId), std::span<const std::byte>(_fragmentBufferList));
          _fragmentBufferList.clear();
        }
        continue;
      }
      // A whole frame drops an unfinished fragmented packet.
      _fragmentBufferList.clear();
      deliver(static_cast<int>(h.packetId), body);
    }
    return r;
  }

  size_t PendingFragmentBytes() const { return _fragmentBufferList.size(); }
  void Reset() { _fragmentBufferList.clear(); }

 private:
  size_t _maxJoined;
  // The fragments of the packet being joined, end to end in one buffer (so the
  // last one needs no copy); its size is the fragments' total.
  std::vector<std::byte> _fragmentBufferList;
};

}  // namespace VantrelPuzzle::Network
