// Encode and decode beside libprotobuf on equivalent checker messages, in one run.
// Counters: bytes per message and heap allocations per iteration.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "CGPacketSerializer.h"
#include "FixtureSerializer.h"
#include "oracle/envelope.pb.h"
#include "oracle/forms.pb.h"
#include "packets/model/Timestamp.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace PellowShare::Packet::CGPacket;
namespace F = Packets::Fixture;

const Fixture::FixtureSerializer FixtureModel;
const PellowShare::Packet::CGPacketSerializer Game;

Engine::DateTime Time(int i) { return Engine::DateTime(Packets::Timestamp::EpochTicks + i * 10000000LL); }

// Shaped like a login answer: nested records, timestamps, lists of records and strings.
Fixture::Lists LoginLike() {
  Fixture::Lists l;
  for (int i = 0; i < 20; ++i) {
    l.Leaves.push_back(Fixture::Leaf{});
    l.Leaves.back().Value = 1000 + i;
    l.Times.push_back(Time(i * 3601));
    l.Strings.push_back("name-" + std::to_string(i));
  }
  for (int i = 0; i < 10; ++i) {
    Fixture::Left left;
    left.Id = i;
    left.L = 7 * i;
    left.Name = "spot";
    left.Tags = {1, 2, 3};
    l.Roots.emplace_back(left);
  }
  for (int i = 0; i < 50; ++i) l.Ints.push_back(i * 37);
  return l;
}

// A page of 100 tree records.
Fixture::Lists Page() {
  Fixture::Lists l;
  for (int i = 0; i < 100; ++i) {
    Fixture::Left left;
    left.Id = 100000 + i;
    left.L = i;
    left.Tags = {i};
    l.Lefts.push_back(left);
  }
  return l;
}

GCRequestAnsPacket Bundle() {
  GCRequestAnsPacket b;
  for (int i = 0; i < 20; ++i) {
    auto a = std::make_unique<GCStartStageAnsPacket>();
    a->StageId = 1000 + i;
    b.ResultList.push_back(std::move(a));
  }
  return b;
}

template <class Proto>
Proto ToProto(const std::vector<std::byte>& bytes) {
  Proto m;
  m.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
  return m;
}

template <class T>
std::vector<std::byte> Ours(const T& v) {
  std::vector<std::byte> b;
  FixtureModel.SerializeValue(b, v);
  return b;
}

template <class T>
void OursEncode(benchmark::State& state, const T& value) {
  std::vector<std::byte> buffer;
  FixtureModel.SerializeValue(buffer, value);
  const long before = allocations.load();
  for (auto _ : state) {
    buffer.clear();
    FixtureModel.SerializeValue(buffer, value);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.counters["bytes"] = static_cast<double>(buffer.size());
  state.counters["allocs/iter"] = static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}

template <class T>
void OursDecode(benchmark::State& state, const T& value) {
  const auto bytes = Ours(value);
  const int32_t key = Fixture::FixtureSerializer::GetKeyImpl<T>();
  const long before = allocations.load();
  for (auto _ : state) {
    Packets::WireReader r(bytes);
    auto v = FixtureModel.Deserialize(key, {}, r);
    benchmark::DoNotOptimize(v.Raw());
  }
  state.counters["allocs/iter"] = static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}

template <class Proto>
void TheirsEncode(benchmark::State& state, const Proto& m) {
  std::string out;
  for (auto _ : state) {
    out.clear();
    m.SerializeToString(&out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}

template <class Proto>
void TheirsDecode(benchmark::State& state, const Proto& m) {
  std::string bytes;
  m.SerializeToString(&bytes);
  const long before = allocations.load();
  for (auto _ : state) {
    Proto p;
    p.ParseFromString(bytes);
    benchmark::DoNotOptimize(&p);
  }
  state.counters["allocs/iter"] = static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}

void BM_LoginLike_Ours_Encode(benchmark::State& s) { OursEncode(s, LoginLike()); }
void BM_LoginLike_Protobuf_Encode(benchmark::State& s) { TheirsEncode(s, ToProto<oracle::Lists>(Ours(LoginLike()))); }
void BM_LoginLike_Ours_Decode(benchmark::State& s) { OursDecode(s, LoginLike()); }
void BM_LoginLike_Protobuf_Decode(benchmark::State& s) { TheirsDecode(s, ToProto<oracle::Lists>(Ours(LoginLike()))); }
void BM_Page100_Ours_Encode(benchmark::State& s) { OursEncode(s, Page()); }
void BM_Page100_Protobuf_Encode(benchmark::State& s) { TheirsEncode(s, ToProto<oracle::Lists>(Ours(Page()))); }
void BM_Page100_Ours_Decode(benchmark::State& s) { OursDecode(s, Page()); }
void BM_Page100_Protobuf_Decode(benchmark::State& s) { TheirsDecode(s, ToProto<oracle::Lists>(Ours(Page()))); }

void BM_Bundle20_Ours_Encode(benchmark::State& state) {
  const auto bundle = Bundle();
  std::vector<std::byte> buffer;
  Game.Serialize(buffer, bundle);
  const long before = allocations.load();
  for (auto _ : state) {
    buffer.clear();
    Game.Serialize(buffer, bundle);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.counters["bytes"] = static_cast<double>(buffer.size());
  state.counters["allocs/iter"] = static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}
std::vector<std::byte> BundleBytes() {
  std::vector<std::byte> b;
  Game.Serialize(b, Bundle());
  return b;
}
void BM_Bundle20_Protobuf_Encode(benchmark::State& s) { TheirsEncode(s, ToProto<oracle::GamePacket>(BundleBytes())); }
void BM_Bundle20_Ours_Decode(benchmark::State& state) {
  const auto bytes = BundleBytes();
  const long before = allocations.load();
  for (auto _ : state) {
    auto p = Game.Deserialize(bytes);
    benchmark::DoNotOptimize(p.get());
  }
  state.counters["allocs/iter"] = static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}
void BM_Bundle20_Protobuf_Decode(benchmark::State& s) { TheirsDecode(s, ToProto<oracle::GamePacket>(BundleBytes())); }

}  // namespace

BENCHMARK(BM_LoginLike_Ours_Encode);
BENCHMARK(BM_LoginLike_Protobuf_Encode);
BENCHMARK(BM_LoginLike_Ours_Decode);
BENCHMARK(BM_LoginLike_Protobuf_Decode);
BENCHMARK(BM_Page100_Ours_Encode);
BENCHMARK(BM_Page100_Protobuf_Encode);
BENCHMARK(BM_Page100_Ours_Decode);
BENCHMARK(BM_Page100_Protobuf_Decode);
BENCHMARK(BM_Bundle20_Ours_Encode);
BENCHMARK(BM_Bundle20_Protobuf_Encode);
BENCHMARK(BM_Bundle20_Ours_Decode);
BENCHMARK(BM_Bundle20_Protobuf_Decode);
BENCHMARK_MAIN();
