// Frame cutting and joining, the receive split, and one packet round trip.
// Counter: heap allocations per iteration.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "CGPacketSerializer.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "network/frame/FrameCodec.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// The counting allocator takes from malloc and gives back to free; GCC sees
// only the names and takes the pair for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace VantrelPuzzle::Network;

// 20 000 encoded bytes cut into three frames in a reused buffer and joined back.
void CutAndJoin20000(benchmark::State& state) {
  std::vector<std::byte> encoded(20000, std::byte{0x5A});
  std::vector<std::byte> wire;
  wire.reserve(20100);
  FrameJoiner joiner;
  size_t joined = 0;
  long before = 0;
  for (auto _ : state) {
    if (before == 0) before = allocations.load();
    wire.clear();
    FrameCutter::Cut(static_cast<int>(PellowShare::Packet::CGPacket::CGLoginReqPacket::kId), encoded, [&](int flag, std::span<const std::byte> body) {
      const size_t at = wire.size();
      wire.resize(at + FrameHeader::Size);
      FrameHeader::Write(wire.data() + at, static_cast<int>(PellowShare::Packet::CGPacket::CGLoginReqPacket::kId), flag, static_cast<int>(body.size()) + FrameHeader::Size);
      wire.insert(wire.end(), body.begin(), body.end());
    });
    joiner.Consume(wire, [&](int, std::span<const std::byte> b) { joined = b.size(); });
    benchmark::DoNotOptimize(joined);
  }
  state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(allocations.load() - before),
                                                     benchmark::Counter::kAvgIterations);
}
BENCHMARK(CutAndJoin20000);

// One 16 KiB read holding 64 whole 200-byte frames, split for a no-op decoder.
void SplitRead64Frames(benchmark::State& state) {
  std::vector<std::byte> read;
  for (int i = 0; i < 64; ++i) {
    auto f = FrameCutter::CutToBytes(static_cast<int>(PellowShare::Packet::CGPacket::GCHeartBeatAnsPacket::kId), std::vector<std::byte>(196, std::byte{1}));
    read.insert(read.end(), f.begin(), f.end());
  }
  FrameJoiner joiner;
  long before = 0;
  for (auto _ : state) {
    if (before == 0) before = allocations.load();
    size_t n = 0;
    joiner.Consume(read, [&](int, std::span<const std::byte> b) { n += b.size(); });
    benchmark::DoNotOptimize(n);
  }
  state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(allocations.load() - before),
                                                     benchmark::Counter::kAvgIterations);
}
BENCHMARK(SplitRead64Frames);

// A login request encoded, framed, joined and decoded.
void LoginRoundTrip(benchmark::State& state) {
  PellowShare::Packet::CGPacketSerializer model;
  PellowShare::Packet::CGPacket::CGLoginReqPacket req;
  req.Key = "k";
  req.Uuid = "u";
  req.DevelopmentVersion = 209;
  std::vector<std::byte> body;
  FrameJoiner joiner;
  for (auto _ : state) {
    body.clear();
    model.Serialize(body, req);
    auto wire = FrameCutter::CutToBytes(req.PacketId, body);
    joiner.Consume(wire, [&](int, std::span<const std::byte> b) { benchmark::DoNotOptimize(model.Deserialize(b)); });
  }
}
BENCHMARK(LoginRoundTrip);

}  // namespace

BENCHMARK_MAIN();
