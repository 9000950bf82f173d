/*
 * Checks the byte layer below the sessions: packets cut into frames and joined again, pooled
 * socket buffers, strict decoding of host texts, and secrets kept out of packet dumps. FrameCutter
 * turns an id and a body into frames with a 4-byte header. FrameJoiner takes the bytes that have
 * arrived, hands over complete packets and reports how many bytes it used. The caller keeps the
 * unused bytes while the joiner keeps the fragments of an unfinished packet, so one joiner has to
 * serve a whole stream.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "PellowCore.h"
#include "PellowGameRequestsA.h"
#include "PellowLobby.h"
#include "network/PacketDump.h"
#include "network/StrictBase64.h"
#include "network/frame/FrameCodec.h"
#include "network/frame/GSocketBufferManager.h"

using namespace VantrelPuzzle::Network;
using PellowServerCore::Memory::GSocketBufferManager;
using PellowServerCore::Memory::ObjectPool;
using PellowServerCore::Memory::PoolObject;
using PellowServerCore::Memory::SocketBuffer;

namespace {

// The pattern repeats only every 256 bytes, and a full fragment carries 8188, which is no multiple
// of 256, so swapped or shifted fragments change the joined body.
std::vector<std::byte> Bytes(size_t n) {
  std::vector<std::byte> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<std::byte>(i * 7 + 3);
  return v;
}

struct Frame {
  int flag;
  int length;
};
// Walks the wire from header to header. A frame's length includes its own 4 header bytes, so
// adding it to the offset lands on the next header; the walk relies on lengths of at least 4 to
// move on.
std::vector<Frame> FramesOf(const std::vector<std::byte>& wire) {
  std::vector<Frame> out;
  for (size_t at = 0; at + 4 <= wire.size();) {
    auto h = FrameHeader::Read(wire.data() + at);
    out.push_back({h.flag, h.length});
    at += h.length;
  }
  return out;
}

TEST(Frames, CutAtTheWholeFrameLimitAndJoinBack) {
  struct Case {
    size_t encoded;
    std::vector<Frame> frames;
  };
  // A whole frame (flag 0) stays below 8192 bytes. From a body of 8188 on, full fragments of 8192
  // go out with flag 1 and a last one with flag 2, even when nothing is left for it. For 20000,
  // two fragments carry 16376 and the last one 3624 + 4 = 3628.
  const std::vector<Case> cases = {
      {0, {{0, 4}}},
      {8187, {{0, 8191}}},
      {8188, {{1, 8192}, {2, 4}}},
      {20000, {{1, 8192}, {1, 8192}, {2, 3628}}},
      {16376, {{1, 8192}, {1, 8192}, {2, 4}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.encoded);
    const auto body = Bytes(c.encoded);
    const auto wire =
        FrameCutter::CutToBytes(static_cast<int>(PellowShare::Packet::CGPacket::CGLoginReqPacket::kId), body);
    const auto frames = FramesOf(wire);
    ASSERT_EQ(frames.size(), c.frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
      EXPECT_EQ(frames[i].flag, c.frames[i].flag);
      EXPECT_EQ(frames[i].length, c.frames[i].length);
    }
    FrameJoiner joiner;
    std::vector<std::vector<std::byte>> got;
    auto r = joiner.Consume(wire, [&](int id, std::span<const std::byte> b) {
      EXPECT_EQ(id, static_cast<int>(PellowShare::Packet::CGPacket::CGLoginReqPacket::kId));
      got.emplace_back(b.begin(), b.end());
    });
    EXPECT_FALSE(r.error);
    EXPECT_EQ(r.consumed, wire.size());
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], body);
  }
}

TEST(Frames, GoldenHeaderBytes) {
  std::byte h[4];
  FrameHeader::Write(h, static_cast<int>(PellowShare::Packet::CGPacket::CGLoginReqPacket::kId), 0, 20);
  // Both fields are little-endian. The id 0x0902 gives 02 09 and the length 20 gives 14 00. The
  // flag sits above the id's bits, so flag 1 adds 0x40 to the second byte: 09 becomes 49.
  EXPECT_EQ(std::vector<std::byte>(h, h + 4),
            (std::vector<std::byte>{std::byte{0x02}, std::byte{0x09}, std::byte{0x14}, std::byte{0x00}}));
  FrameHeader::Write(h, static_cast<int>(PellowShare::Packet::CGPacket::CGLoginReqPacket::kId), 1, 8192);
  EXPECT_EQ(std::vector<std::byte>(h, h + 4),
            (std::vector<std::byte>{std::byte{0x02}, std::byte{0x49}, std::byte{0x00}, std::byte{0x20}}));
  auto r = FrameHeader::Read(h);
  EXPECT_EQ(r.packetId, static_cast<int>(PellowShare::Packet::CGPacket::CGLoginReqPacket::kId));
  EXPECT_EQ(r.flag, 1);
  EXPECT_EQ(r.length, 8192);
}

TEST(Frames, EveryCompleteFrameOfOneReadIsDelivered) {
  auto a = FrameCutter::CutToBytes(10, Bytes(5));
  auto b = FrameCutter::CutToBytes(11, Bytes(9));
  a.insert(a.end(), b.begin(), b.end());
  a.push_back(std::byte{0x0C});  // the start of a third frame
  FrameJoiner joiner;
  std::vector<int> ids;
  auto r = joiner.Consume(a, [&](int id, std::span<const std::byte>) { ids.push_back(id); });
  EXPECT_EQ(ids, (std::vector<int>{10, 11}));
  // The two frames take 9 and 13 bytes, so 22 of the 23 are consumed and the lone byte stays with
  // the caller for the next read.
  EXPECT_EQ(r.consumed, a.size() - 1);
}

TEST(Frames, ByteByByteDeliveryJoinsTheSame) {
  auto wire = FrameCutter::CutToBytes(7, Bytes(9000));  // two fragments
  auto more = FrameCutter::CutToBytes(8, Bytes(3));
  wire.insert(wire.end(), more.begin(), more.end());
  FrameJoiner joiner;
  std::vector<std::byte> pending;
  std::vector<std::pair<int, size_t>> got;
  for (auto byte : wire) {
    pending.push_back(byte);
    auto r = joiner.Consume(pending, [&](int id, std::span<const std::byte> b) { got.emplace_back(id, b.size()); });
    ASSERT_FALSE(r.error);
    // Only consumed bytes leave the buffer. The first fragment of the 9000-byte packet is gone
    // from here long before the second is complete, so the joiner must hold its 8188 bytes between
    // calls.
    pending.erase(pending.begin(), pending.begin() + static_cast<long>(r.consumed));
  }
  EXPECT_EQ(got, (std::vector<std::pair<int, size_t>>{{7, 9000}, {8, 3}}));
}

TEST(Frames, HostileLengthsAreProtocolErrors) {
  // The accepted range is 4, an empty body, to 16383. 0x8000 would turn negative in a signed
  // 16-bit field, so the reason text has to show 32768.
  for (int length : {0, 1, 3, 0x8000, 0xFFFF, 16384, 16383 + 1}) {
    SCOPED_TRACE(length);
    std::byte h[8] = {};
    FrameHeader::Write(h, 5, 0, length);
    FrameJoiner joiner;
    bool delivered = false;
    auto r =
        joiner.Consume(std::span<const std::byte>(h, 8), [&](int, std::span<const std::byte>) { delivered = true; });
    EXPECT_TRUE(r.error);
    EXPECT_FALSE(delivered);
    // The length as the header holds it, never as a negative number.
    EXPECT_EQ(r.reason, "frame length " + std::to_string(length) + " outside 4..16383");
  }
  // Length 4 with flag 2 is an empty last fragment; with nothing before it, an empty packet.
  std::byte h[4];
  FrameHeader::Write(h, 5, 2, 4);
  FrameJoiner joiner;
  int delivered = 0;
  auto r = joiner.Consume(std::span<const std::byte>(h, 4), [&](int, std::span<const std::byte> b) {
    ++delivered;
    EXPECT_TRUE(b.empty());
  });
  EXPECT_FALSE(r.error);
  EXPECT_EQ(delivered, 1);
}

TEST(Frames, WholeFrameBetweenFragmentsDropsThemAndJoinIsCapped) {
  std::vector<std::byte> wire(4 + 10);
  // An opening fragment of id 9 with 10 body bytes, whose last fragment does not come. The whole
  // frame that follows must be delivered alone, and the 10 waiting bytes must be gone afterwards.
  FrameHeader::Write(wire.data(), 9, 1, 14);
  auto whole = FrameCutter::CutToBytes(3, Bytes(2));
  wire.insert(wire.end(), whole.begin(), whole.end());
  FrameJoiner joiner;
  std::vector<int> ids;
  joiner.Consume(wire, [&](int id, std::span<const std::byte>) { ids.push_back(id); });
  EXPECT_EQ(ids, (std::vector<int>{3}));
  EXPECT_EQ(joiner.PendingFragmentBytes(), 0u);

  // The cap applies to the joined body: two full fragments already hold 16376 bytes, above 16000,
  // so nothing may be delivered.
  FrameJoiner capped(16000);
  auto big = FrameCutter::CutToBytes(9, Bytes(20000));
  auto r = capped.Consume(big, [&](int, std::span<const std::byte>) { ADD_FAILURE(); });
  EXPECT_TRUE(r.error);
}

TEST(SocketBuffers, PoolKeepsFirstSizeAndCountsReferences) {
  GSocketBufferManager::Init(0x4000);
  // A second Init with another size changes nothing; buffers keep the first size.
  GSocketBufferManager::Init(100);
  SocketBuffer* b = GSocketBufferManager::GetBuffer();
  EXPECT_EQ(b->Size, 0x4000);
  EXPECT_EQ(b->GetRefCount(), 1);
  b->IncreaseRefCount();
  // A buffer starts with one reference, and true means the last one was dropped and the buffer
  // went back to its pool. The count here goes 1, 2, 1, 0, so the first drop answers false and the
  // second true.
  EXPECT_FALSE(b->DecreaseRefCount());
  const int before = GSocketBufferManager::Pool()->RemainCount();
  EXPECT_TRUE(b->DecreaseRefCount());
  EXPECT_EQ(GSocketBufferManager::Pool()->RemainCount(), before + 1);

  ObjectPool<SocketBuffer> own([] { return new SocketBuffer(8); }, 1, 1, 10);
  SocketBuffer* o = own.Pop();
  EXPECT_TRUE(o->DecreaseRefCount());
  // The buffer is already back in the pool, so a further drop must throw instead of returning it
  // twice.
  EXPECT_THROW(o->DecreaseRefCount(), std::logic_error);
}

TEST(SocketBuffers, PoolWithMaximumFiveOverflowsOnTheSixth) {
  ObjectPool<SocketBuffer> pool([] { return new SocketBuffer(16); }, 5, 1, 5);
  // Nothing is given back, so the sixth Pop would need an object beyond the maximum.
  for (int i = 0; i < 5; ++i) pool.Pop();
  try {
    pool.Pop();
    FAIL();
  } catch (const std::length_error& e) {
    EXPECT_STREQ(e.what(), "ObjectPool's object count overflow : SocketBuffer");
  }
  EXPECT_THROW(ObjectPool<SocketBuffer>([] { return new SocketBuffer(1); }, 0, 1, 5), std::invalid_argument);
}

TEST(HostTexts, StrictBase64ThenUtf8) {
  struct Case {
    const char* in;
    std::optional<std::string> out;
  };
  // Padding is required and no space is tolerated. The unused bits of the last character must be
  // zero too: in "YQ==" Q is 010000 and its low four bits are empty, while R is 010001, so "YR=="
  // is refused though it would also give "a".
  const std::vector<Case> cases = {
      {"MTI3LjAuMC4x", "127.0.0.1"},
      {"YQ==", "a"},
      {"YWI=", "ab"},
      {"YQ", std::nullopt},
      {"YQ= =", std::nullopt},
      {"MTI3 LjAuMC4x", std::nullopt},
      {"/w==", std::nullopt},  // 0xFF is not UTF-8
      {"YR==", std::nullopt},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(StrictBase64::DecodeUtf8(c.in), c.out);
  }
  EXPECT_EQ(StrictBase64::Encode("127.0.0.1"), "MTI3LjAuMC4x");
  EXPECT_TRUE(EndpointCheck::IsValidHost("game-1.example.com"));
  EXPECT_FALSE(EndpointCheck::IsValidHost(""));
  EXPECT_FALSE(EndpointCheck::IsValidHost("http://x"));
  EXPECT_FALSE(EndpointCheck::IsValidHost("a b"));
  // One character above the 253 that a DNS name may have.
  EXPECT_FALSE(EndpointCheck::IsValidHost(std::string(254, 'a')));
  EXPECT_FALSE(EndpointCheck::IsValidPort(0));
  EXPECT_FALSE(EndpointCheck::IsValidPort(65536));
}

}  // namespace

namespace {

TEST(PacketDump, EverySecretMemberPrintsRedacted) {
  namespace CG = PellowShare::Packet::CGPacket;
  namespace CL = PellowShare::Packet::CLPacket;
  const std::string secret = "s3cr3t-value";
  const int64_t otp = 987654321987;
  CG::GCLoginAnsPacket login;
  login.Key = secret;
  login.ReconnectOtp = otp;
  CG::GCReconnectAnsPacket reconnect;
  reconnect.NewReconnectOtp = otp;
  CG::CGReconnectPacket reconnectReq;
  reconnectReq.ReconnectOtp = otp;
  CG::CGAddNewLoginPlatformTypeReqPacket link;
  link.NewKey = secret;
  CG::CGLoginReqPacket loginReq;
  loginReq.Key = secret;
  loginReq.Uuid = secret;
  CL::LCEnterLobbyAnsPacket lobby;
  lobby.Uuid = secret;
  const PellowBase::PacketBase* packets[] = {&login, &reconnect, &reconnectReq, &link, &loginReq, &lobby};
  for (const auto* p : packets) {
    const std::string text = VantrelPuzzle::Network::DumpPacket(*p);
    SCOPED_TRACE(text);
    // loginReq carries the secret twice, and one marker would satisfy the last check, so it is
    // this search that catches a member printed in the clear. A new packet class with a secret has
    // to be added to the list by hand.
    EXPECT_EQ(text.find(secret), std::string::npos);
    EXPECT_EQ(text.find(std::to_string(otp)), std::string::npos);
    EXPECT_NE(text.find("<redacted>"), std::string::npos);
  }
}

}  // namespace
