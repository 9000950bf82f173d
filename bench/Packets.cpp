// Encode and decode beside libprotobuf on equivalent checker messages, in one run:
// fixture messages on the test checkers, game packets on the schema-derived messages.
// Counters: bytes per message and heap allocations per iteration; the interleaved
// ratio table (ours / libprotobuf, plain and on an arena, and ours over a kept
// record / the arena) follows the run.
#include <benchmark/benchmark.h>
#include <google/protobuf/arena.h>
#include <google/protobuf/message.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <new>
#include <string>

#include "CGPacketSerializer.h"
#include "FixtureSerializer.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "Pellow_game.pb.h"
#include "oracle/envelope.pb.h"
#include "oracle/forms.pb.h"
#include "packets/model/Timestamp.h"

namespace {

// This thread's allocations. The timed loops run on it alone, and a locked add on
// each allocation would charge the side that allocates a cost the client never pays.
thread_local long allocations = 0;

}  // namespace

// The replacement pair is malloc/free; GCC cannot see that they match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  // The counter only rises, since delete leaves it alone, so the loops read it before and after
  // and report the difference. The library's default array new calls this function, so new[] is
  // counted too.
  ++allocations;
  // malloc(0) may return null, which would look like a failed allocation here. Asking for one byte
  // instead gives an empty request a real pointer.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Memory from the operator new above comes from malloc, so both the plain and the sized delete
// must hand it to free. Replacing new alone would leave the pairing to the library's own delete.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace PellowShare::Packet::CGPacket;
namespace F = Packets::Fixture;

// Both codecs are const, are built before main runs, and are shared by the benchmarks and the
// ratio table. FixtureModel handles the fixture records, Game the packets derived from PacketBase.
const Fixture::FixtureSerializer FixtureModel;
const PellowShare::Packet::CGPacketSerializer Game;

// The LL factor makes the product 64-bit. LoginLike passes up to 19 * 3601 = 68419, and 68419 *
// 10000000 = 684190000000 would overflow an int.
Engine::DateTime Time(int i) { return Engine::DateTime(Packets::Timestamp::EpochTicks + i * 10000000LL); }

// Shaped like a login answer: nested records, timestamps, lists of records and strings.
Fixture::Lists LoginLike() {
  // The result holds 20 leaves, 20 times, 20 strings, 10 roots and 50 integers. All values come
  // from the loop index, so each call builds the same record and the encode and decode cells see
  // equal input.
  Fixture::Lists l;
  for (int i = 0; i < 20; ++i) {
    l.Leaves.push_back(Fixture::Leaf{});
    l.Leaves.back().Value = 1000 + i;
    l.Times.push_back(Time(i * 3601));
    l.Strings.push_back("name-" + std::to_string(i));
  }
  // The first root has Id 0 and L 0, the last Id 9 and L 63. Name and Tags are the same in all
  // ten.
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
  // Ids run from 100000 to 100099, while L and the single tag equal the index, so the first record
  // carries zeros in both.
  for (int i = 0; i < 100; ++i) {
    Fixture::Left left;
    left.Id = 100000 + i;
    left.L = i;
    left.Tags = {i};
    l.Lefts.push_back(left);
  }
  return l;
}

// Twenty answers of one kind with StageId 1000 to 1019. GameBundle below is the mixed counterpart.
// ResultList owns the answers through unique_ptr, hence the moves.
GCRequestAnsPacket Bundle() {
  GCRequestAnsPacket b;
  for (int i = 0; i < 20; ++i) {
    auto a = std::make_unique<GCStartStageAnsPacket>();
    a->StageId = 1000 + i;
    b.ResultList.push_back(std::move(a));
  }
  return b;
}

// Builds libprotobuf's message by parsing bytes our codec wrote, so both sides work on the same
// content without filling a second set of fields by hand. Proto must describe the same layout as
// the record that was serialized.
template <class Proto>
Proto ToProto(const std::vector<std::byte>& bytes) {
  Proto m;
  m.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
  return m;
}

// Encodes one fixture value into a fresh buffer. It supplies the input of our decode loops and,
// through ToProto, the messages of the libprotobuf side.
template <class T>
std::vector<std::byte> Ours(const T& v) {
  std::vector<std::byte> b;
  FixtureModel.SerializeValue(b, v);
  return b;
}

// The first encode runs before the count starts and grows the buffer to its final size. clear()
// keeps that capacity, so allocs/iter shows what the codec itself allocates and not the growth of
// the output.
template <class T>
void OursEncode(benchmark::State& state, const T& value) {
  std::vector<std::byte> buffer;
  FixtureModel.SerializeValue(buffer, value);
  const long before = allocations;
  for (auto _ : state) {
    buffer.clear();
    FixtureModel.SerializeValue(buffer, value);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.counters["bytes"] = static_cast<double>(buffer.size());
  state.counters["allocs/iter"] = static_cast<double>(allocations - before) / static_cast<double>(state.iterations());
}

// Each iteration decodes into a new object and drops it at the end of the loop body, so its
// destruction is timed along with its creation. The key selects the type to decode and is looked
// up once, outside the loop.
template <class T>
void OursDecode(benchmark::State& state, const T& value) {
  const auto bytes = Ours(value);
  const int32_t key = Fixture::FixtureSerializer::GetKeyImpl<T>();
  const long before = allocations;
  for (auto _ : state) {
    Packets::WireReader r(bytes);
    auto v = FixtureModel.Deserialize(key, {}, r);
    benchmark::DoNotOptimize(v.Raw());
  }
  state.counters["allocs/iter"] = static_cast<double>(allocations - before) / static_cast<double>(state.iterations());
}

// Decodes over one kept object, as the arena peer reuses its arena.
template <class T>
void OursDecodeKept(benchmark::State& state, const T& value) {
  const auto bytes = Ours(value);
  T kept;
  // The count starts while kept is still empty, so whatever the first decode allocates into it is
  // included and spread over the iterations. With many iterations that share tends to zero.
  const long before = allocations;
  for (auto _ : state) {
    Packets::WireReader r(bytes);
    FixtureModel.DeserializeOver(kept, r);
    benchmark::DoNotOptimize(&kept);
  }
  state.counters["allocs/iter"] = static_cast<double>(allocations - before) / static_cast<double>(state.iterations());
}

// Reports the size but no allocation count. The bytes counter reads the string left by the last
// iteration, so it can be compared directly with the counter of our encode benchmark for the same
// data.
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

// The message is declared inside the loop, so construction, parse and destruction are all timed,
// matching OursDecode. The replaced operator new serves the whole program, so libprotobuf's
// allocations on this thread reach the same counter.
template <class Proto>
void TheirsDecode(benchmark::State& state, const Proto& m) {
  std::string bytes;
  m.SerializeToString(&bytes);
  const long before = allocations;
  for (auto _ : state) {
    Proto p;
    p.ParseFromString(bytes);
    benchmark::DoNotOptimize(&p);
  }
  state.counters["allocs/iter"] = static_cast<double>(allocations - before) / static_cast<double>(state.iterations());
}

void BM_LoginLike_Ours_Encode(benchmark::State& s) { OursEncode(s, LoginLike()); }
// The record is built, encoded and parsed into the oracle message before TheirsEncode enters its
// loop, so none of that preparation is timed. The other libprotobuf benchmarks are set up the same
// way.
void BM_LoginLike_Protobuf_Encode(benchmark::State& s) { TheirsEncode(s, ToProto<oracle::Lists>(Ours(LoginLike()))); }
void BM_LoginLike_Ours_Decode(benchmark::State& s) { OursDecode(s, LoginLike()); }
void BM_LoginLike_Ours_DecodeKept(benchmark::State& s) { OursDecodeKept(s, LoginLike()); }
void BM_LoginLike_Protobuf_Decode(benchmark::State& s) { TheirsDecode(s, ToProto<oracle::Lists>(Ours(LoginLike()))); }
void BM_Page100_Ours_Encode(benchmark::State& s) { OursEncode(s, Page()); }
void BM_Page100_Protobuf_Encode(benchmark::State& s) { TheirsEncode(s, ToProto<oracle::Lists>(Ours(Page()))); }
void BM_Page100_Ours_Decode(benchmark::State& s) { OursDecode(s, Page()); }
void BM_Page100_Ours_DecodeKept(benchmark::State& s) { OursDecodeKept(s, Page()); }
void BM_Page100_Protobuf_Decode(benchmark::State& s) { TheirsDecode(s, ToProto<oracle::Lists>(Ours(Page()))); }

// Same loop as OursEncode, but through the packet codec: Serialize writes the bundle as a packet,
// and one untimed call grows the buffer first.
void BM_Bundle20_Ours_Encode(benchmark::State& state) {
  const auto bundle = Bundle();
  std::vector<std::byte> buffer;
  Game.Serialize(buffer, bundle);
  const long before = allocations;
  for (auto _ : state) {
    buffer.clear();
    Game.Serialize(buffer, bundle);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.counters["bytes"] = static_cast<double>(buffer.size());
  state.counters["allocs/iter"] = static_cast<double>(allocations - before) / static_cast<double>(state.iterations());
}
// The packet counterpart of Ours for the uniform bundle. It feeds our decode loop, the libprotobuf
// benchmarks and the bundle row of the ratio table, so all of them read the same bytes.
std::vector<std::byte> BundleBytes() {
  std::vector<std::byte> b;
  Game.Serialize(b, Bundle());
  return b;
}
void BM_Bundle20_Protobuf_Encode(benchmark::State& s) { TheirsEncode(s, ToProto<oracle::GamePacket>(BundleBytes())); }
// Deserialize returns an owning pointer that is released at the end of each iteration, so freeing
// the twenty answers is part of the measured time.
void BM_Bundle20_Ours_Decode(benchmark::State& state) {
  const auto bytes = BundleBytes();
  const long before = allocations;
  for (auto _ : state) {
    auto p = Game.Deserialize(bytes);
    benchmark::DoNotOptimize(p.get());
  }
  state.counters["allocs/iter"] = static_cast<double>(allocations - before) / static_cast<double>(state.iterations());
}
void BM_Bundle20_Protobuf_Decode(benchmark::State& s) { TheirsDecode(s, ToProto<oracle::GamePacket>(BundleBytes())); }

// Game packets beside libprotobuf on the schema-derived messages.
namespace B = PellowBase;

// One entry with five spots. The group id is distinct for each pair of i and j, as j stays below
// 10: i = 2, j = 3 gives 4023. Clear alternates 0, 1, 0, 1, 0, so zero and nonzero values both
// occur.
B::SearchData Search(int i) {
  B::SearchData s;
  for (int j = 0; j < 5; ++j) {
    B::SearchSpotData spot;
    spot.Clear = static_cast<uint8_t>(j & 1);
    spot.SearchGroupId = 4000 + 10 * i + j;
    spot.SpotIndex = static_cast<uint8_t>(j);
    s.ClearList.push_back(spot);
  }
  s.ExpireTime = Time(86400 + i * 3600);
  s.SearchLevel = 1 + i;
  s.SearchMapId = 300 + i;
  s.SearchRefreshCount = i % 3;
  return s;
}

// Every member of the login answer set, the user data at full size.
GCLoginAnsPacket LoginAns() {
  GCLoginAnsPacket p;
  p.IsCreate = true;
  p.Key = "5f0c2a9e7b1d4c38a6e2f90b13d7c4e1";
  p.LoginPlatformTypeSet = {B::LoginPlatformType::Guest, B::LoginPlatformType::Google};
  p.PublicId = "PW-20481-77310";
  p.ReceivePlatformReward = 1;
  // This value needs 46 bits and the user id below exceeds 32 bits too, so the LL literals keep
  // them 64-bit on their way into the packet.
  p.ReconnectOtp = 0x3A5F1C7E9B2DLL;
  B::SearchProgress progress;
  progress.CaptureRetryCount = 2;
  progress.EnterTime = Time(7200);
  progress.HeroId = 1005;
  progress.Index = 3;
  progress.RemainBossHp = 125000;
  progress.RetryCount = 1;
  progress.SearchMapId = 302;
  progress.State = B::SearchBattleState::StartCapture;
  progress.Success = true;
  p.SearchProgress = progress;
  p.ServerIp = "10.20.30.40";
  p.StandardTime = Time(3600);
  p.UserId = 81234567890LL;
  p.UtcGapHour = 9;

  B::BasicInfo info;
  info.CreationTime = Time(1000);
  info.NewMail = true;
  // Ten entries of five spots each put 50 spot records into the answer, the largest repeated part
  // of it.
  for (int i = 0; i < 10; ++i) info.SearchData.push_back(Search(i));
  B::ShopMileageData mileage;
  mileage.Point = 12500;
  mileage.Type = B::ShopMileageType::TotalGachaLimitedWish;
  mileage.UpdatedTime = Time(5000);
  info.ShopMileageData = mileage;

  B::PcData pc;
  pc.HeroExp = 9876543;
  pc.HeroLevel = 57;
  pc.Id = 81234567890LL;
  pc.LastLoginUtcTime = Time(10);
  pc.LastLogoutUtcTime = Time(20);
  pc.MountSlotExpandCount = 4;
  pc.Name = "Pellow Keeper";
  pc.RetrySearchAdCount = 2;
  pc.RetrySearchAdResetTime = Time(30);
  pc.SearchTicketAdChargeCount = 3;
  pc.SearchTicketAdChargeResetTime = Time(40);
  pc.SearchTicketDiamondChargeCount = 1;
  pc.SearchTicketDiamondChargeResetTime = Time(50);
  pc.SearchTicketStandardTime = Time(60);
  pc.StageTicketAdChargeCount = 2;
  pc.StageTicketAdChargeResetTime = Time(70);
  pc.StageTicketDiamondChargeCount = 5;
  pc.StageTicketDiamondChargeResetTime = Time(80);
  pc.StageTicketStandardTime = Time(90);
  pc.TotalWarTicketAmount = 12;

  B::UserCommonData user;
  // info and pc are complete by now and are moved in, as user is moved into the packet afterwards.
  // Any further field must be set before its move, or it will not reach the result.
  user.BasicInfo = std::move(info);
  user.Id = 81234567890LL;
  user.PcData = std::move(pc);
  p.UserData = std::move(user);
  return p;
}

// The small moduli give repeating values and some zeros, while TableId stays unique. Mount(9) has
// Amount 3, Grade 5, ReceivedReward 1, RegisteredCount 1 and TableId 20009.
B::MountData2 Mount(int i) {
  B::MountData2 m;
  m.Amount = 1 + i % 7;
  m.Grade = 1 + i % 5;
  m.ReceivedReward = static_cast<uint8_t>(i & 1);
  m.RegisteredCount = i % 4;
  m.TableId = 20000 + i;
  return m;
}

GCSendMountListAnsPacket MountList(int count) {
  GCSendMountListAnsPacket p;
  p.End = true;
  p.Page = 2;
  for (int i = 0; i < count; ++i) p.MountDatas.push_back(Mount(i));
  return p;
}

// The keys 1000, 1001 and so on are distinct, so each emplace inserts and the map ends with
// exactly count entries. Values are multiples of 1000003, up to 200000600 for 200 entries.
GCSendPlayerAssetPacket PlayerAsset(int count) {
  GCSendPlayerAssetPacket p;
  for (int i = 0; i < count; ++i) p.PlayerAssetMap.emplace(1000 + i, 1000003LL * (i + 1));
  return p;
}

// Twenty answers of four kinds, as one request's answers come back together.
GCRequestAnsPacket GameBundle() {
  GCRequestAnsPacket b;
  b.FootPrint = 4242;
  for (int i = 0; i < 20; ++i) {
    // Twenty answers over four cases give five of each kind, in turn. For i = 6 the remainder is
    // 2, so the answer is a mount notification with Exp 5006 and Mount(6); the stage ids are 1000,
    // 1004, 1008, 1012 and 1016.
    switch (i % 4) {
      case 0: {
        auto a = std::make_unique<GCStartStageAnsPacket>();
        a->StageId = 1000 + i;
        b.ResultList.push_back(std::move(a));
        break;
      }
      case 1: b.ResultList.push_back(std::make_unique<GCSendPlayerAssetPacket>(PlayerAsset(10))); break;
      case 2: {
        auto a = std::make_unique<GCUpdateMountNotifyPacket>();
        a->Exp = 5000 + i;
        a->Level = 3;
        a->MountData = Mount(i);
        a->isNew = true;
        b.ResultList.push_back(std::move(a));
        break;
      }
      default: b.ResultList.push_back(std::make_unique<GCSendMountListAnsPacket>(MountList(5))); break;
    }
  }
  return b;
}

// Takes the base type, so one helper serves every game packet. GameProto and GameDecode both start
// from these bytes.
std::vector<std::byte> GameBytes(const B::PacketBase& p) {
  std::vector<std::byte> b;
  Game.Serialize(b, p);
  return b;
}

// A field the checker message does not declare would be skipped, not decoded: refuse it.
bool HasUnknown(const google::protobuf::Message& m) {
  const auto* reflection = m.GetReflection();
  if (!reflection->GetUnknownFields(m).empty()) return true;
  // ListFields returns only fields that are present, so unset submessages are not visited and the
  // recursion ends with the data.
  std::vector<const google::protobuf::FieldDescriptor*> fields;
  reflection->ListFields(m, &fields);
  for (const auto* f : fields) {
    // Scalars and strings have no unknown-field set of their own; only nested messages need the
    // descent.
    if (f->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE) continue;
    // Reflection also presents a map field as a repeated field of entry messages, so map entries
    // are checked by this branch as well.
    if (f->is_repeated()) {
      for (int i = 0; i < reflection->FieldSize(m, f); ++i) {
        if (HasUnknown(reflection->GetRepeatedMessage(m, f, i))) return true;
      }
    } else if (HasUnknown(reflection->GetMessage(m, f))) {
      return true;
    }
  }
  return false;
}

// Parses our bytes with the schema-derived message and stops the program unless the two agree,
// because a timing of unequal work would mean nothing. It runs before the timed loops and costs
// them nothing.
pellow_game::PacketBaseMsg GameProto(const B::PacketBase& p) {
  const auto bytes = GameBytes(p);
  pellow_game::PacketBaseMsg m;
  // Three conditions must hold: the parse succeeds, no level holds an unknown field, and
  // libprotobuf would write the same number of bytes. The size test catches what the other two
  // miss, such as a value that one side writes and the other leaves out.
  if (!m.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())) || HasUnknown(m) ||
      m.ByteSizeLong() != bytes.size()) {
    std::fprintf(stderr, "schema-derived message does not match the game body\n");
    std::abort();
  }
  return m;
}

// One loop for all game packets, working through the base reference, so a new packet needs only a
// builder and its benchmark functions. The untimed first call sizes the buffer.
void GameEncode(benchmark::State& state, const B::PacketBase& packet) {
  std::vector<std::byte> buffer;
  Game.Serialize(buffer, packet);
  const long before = allocations;
  for (auto _ : state) {
    buffer.clear();
    Game.Serialize(buffer, packet);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.counters["bytes"] = static_cast<double>(buffer.size());
  state.counters["allocs/iter"] = static_cast<double>(allocations - before) / static_cast<double>(state.iterations());
}

// The wire bytes are made once; each iteration then builds a whole new packet and destroys it, so
// allocs/iter covers the packet and everything allocated below it.
void GameDecode(benchmark::State& state, const B::PacketBase& packet) {
  const auto bytes = GameBytes(packet);
  const long before = allocations;
  for (auto _ : state) {
    auto p = Game.Deserialize(bytes);
    benchmark::DoNotOptimize(p.get());
  }
  state.counters["allocs/iter"] = static_cast<double>(allocations - before) / static_cast<double>(state.iterations());
}

// Each call rebuilds its packet from the builder, so the benchmark library may call these
// functions repeatedly with different iteration counts and still measure the same input.
void BM_LoginAns_Ours_Encode(benchmark::State& s) { GameEncode(s, LoginAns()); }
void BM_LoginAns_Protobuf_Encode(benchmark::State& s) { TheirsEncode(s, GameProto(LoginAns())); }
void BM_LoginAns_Ours_Decode(benchmark::State& s) { GameDecode(s, LoginAns()); }
void BM_LoginAns_Protobuf_Decode(benchmark::State& s) { TheirsDecode(s, GameProto(LoginAns())); }
void BM_MountList100_Ours_Encode(benchmark::State& s) { GameEncode(s, MountList(100)); }
void BM_MountList100_Protobuf_Encode(benchmark::State& s) { TheirsEncode(s, GameProto(MountList(100))); }
void BM_MountList100_Ours_Decode(benchmark::State& s) { GameDecode(s, MountList(100)); }
void BM_MountList100_Protobuf_Decode(benchmark::State& s) { TheirsDecode(s, GameProto(MountList(100))); }
void BM_PlayerAsset200_Ours_Encode(benchmark::State& s) { GameEncode(s, PlayerAsset(200)); }
void BM_PlayerAsset200_Protobuf_Encode(benchmark::State& s) { TheirsEncode(s, GameProto(PlayerAsset(200))); }
void BM_PlayerAsset200_Ours_Decode(benchmark::State& s) { GameDecode(s, PlayerAsset(200)); }
void BM_PlayerAsset200_Protobuf_Decode(benchmark::State& s) { TheirsDecode(s, GameProto(PlayerAsset(200))); }
void BM_GameBundle20_Ours_Encode(benchmark::State& s) { GameEncode(s, GameBundle()); }
void BM_GameBundle20_Protobuf_Encode(benchmark::State& s) { TheirsEncode(s, GameProto(GameBundle())); }
void BM_GameBundle20_Ours_Decode(benchmark::State& s) { GameDecode(s, GameBundle()); }
void BM_GameBundle20_Protobuf_Decode(benchmark::State& s) { TheirsDecode(s, GameProto(GameBundle())); }

// Interleaved rounds: each round times ours, then libprotobuf on plain messages,
// then libprotobuf on an arena, then ours over a kept object, for the same number
// of iterations, on this thread's CPU clock. The per-round ratios share the machine's state of that moment, so
// their median holds still from run to run where separate runs drift apart.
double ThreadSeconds() {
  timespec t{};
  // This clock advances only while the thread is executing, so time spent preempted or waiting is
  // not charged to either side.
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs `iterations` calls of one side; returns nanoseconds per call.
using Side = std::function<double(long iterations)>;

// Wraps a callable as a Side. Here F is the template parameter and hides the namespace alias F.
// Since Side is a std::function, the callable must be copyable, which is why the cells below
// capture shared pointers.
template <class F>
Side Timed(F body) {
  return [body = std::move(body)](long iterations) mutable {
    body();  // warm: buffers grown, caches filled
    const double start = ThreadSeconds();
    for (long i = 0; i < iterations; ++i) body();
    // Total seconds become nanoseconds per call: 0.003 s over 1000 iterations is 3000 ns.
    // iterations must be positive. The warming call lies outside the measured interval and the
    // divisor.
    return (ThreadSeconds() - start) * 1e9 / static_cast<double>(iterations);
  };
}

// One row of the table. ours and plain must be set; RatioTable tests the other two before calling
// them. A cell with kept must also have arena, because the kept time is divided by the arena time
// of the same round.
struct Cell {
  std::string name;
  Side ours;
  Side plain;
  Side arena;  // empty for encode cells
  Side kept;   // ours decoding over a kept object; empty where the codec keeps none
};

// libprotobuf's side of a decode cell: plain messages, and messages on one
// arena reset after every parse.
template <class Proto>
Side TheirDecode(std::shared_ptr<const std::string> wire) {
  // The lambda holds a share of the wire bytes, so they outlive the function that built the cell.
  // The message is created and destroyed inside each call, as in our decode cell.
  return Timed([wire] {
    Proto m;
    m.ParseFromString(*wire);
    benchmark::DoNotOptimize(&m);
  });
}

// One arena for every parse, as a server that reuses it does: its first block
// is ours and large enough for the biggest message here, so a Reset keeps it
// and a parse allocates nothing (an arena without one frees its blocks on
// Reset and asks the heap for them again on the next parse).
struct ReusedArena {
  static constexpr size_t kBlockBytes = 256 * 1024;
  // block must stay declared before arena. Members are built in this order, so the buffer exists
  // when Options reads its address, and they are destroyed in reverse, so the arena is gone before
  // its first block is freed.
  std::unique_ptr<char[]> block = std::make_unique<char[]>(kBlockBytes);
  google::protobuf::Arena arena{Options(block.get())};
  // Static because it runs inside the initializer of arena, before the object is complete; it
  // needs only the block's address.
  static google::protobuf::ArenaOptions Options(char* first) {
    google::protobuf::ArenaOptions options;
    options.initial_block = first;
    options.initial_block_size = kBlockBytes;
    return options;
  }
};

template <class Proto>
Side TheirArenaDecode(std::shared_ptr<const std::string> wire) {
  // The arena and its block cannot be copied, yet a std::function target must be, so the lambda
  // holds them by shared_ptr. All rounds of a cell therefore use the same arena.
  return Timed([wire, held = std::make_shared<ReusedArena>()] {
    auto* m = google::protobuf::Arena::CreateMessage<Proto>(&held->arena);
    m->ParseFromString(*wire);
    benchmark::DoNotOptimize(m);
    // The arena owns m, so there is no delete. Reset ends the lifetime of everything in it and
    // must stay the last step; m is dangling from here on.
    held->arena.Reset();
  });
}

template <class T, class Proto>
void AddFixtureCells(std::vector<Cell>& cells, const std::string& name, const T& value) {
  // Both sides start from this one encoding: libprotobuf's message is parsed from it, and the
  // decode cells read copies of it. Everything the lambdas need sits in shared pointers, since
  // they run long after this function has returned.
  const auto bytes = Ours(value);
  const auto proto = std::make_shared<Proto>(ToProto<Proto>(bytes));
  const auto wire = std::make_shared<std::string>(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const auto held = std::make_shared<T>(value);
  const auto buffer = std::make_shared<std::vector<std::byte>>();
  const auto out = std::make_shared<std::string>();
  // The braces follow the member order of Cell: name, ours, plain, arena, kept. The two empty
  // sides mark an encode row, which has neither an arena nor a kept variant.
  cells.push_back({name + " encode",
                   Timed([held, buffer] {
                     buffer->clear();
                     FixtureModel.SerializeValue(*buffer, *held);
                     benchmark::DoNotOptimize(buffer->data());
                   }),
                   Timed([proto, out] {
                     out->clear();
                     proto->SerializeToString(out.get());
                     benchmark::DoNotOptimize(out->data());
                   }),
                   {},
                   {}});
  const auto raw = std::make_shared<std::vector<std::byte>>(bytes);
  const int32_t key = Fixture::FixtureSerializer::GetKeyImpl<T>();
  // One object serves every round and is never reset here. The warming call of each round has
  // already decoded into it, so the timed calls always write over a filled object.
  const auto kept = std::make_shared<T>();
  cells.push_back({name + " decode", Timed([raw, key] {
                     Packets::WireReader r(*raw);
                     auto v = FixtureModel.Deserialize(key, {}, r);
                     benchmark::DoNotOptimize(v.Raw());
                   }),
                   TheirDecode<Proto>(wire), TheirArenaDecode<Proto>(wire), Timed([raw, kept] {
                     Packets::WireReader r(*raw);
                     FixtureModel.DeserializeOver(*kept, r);
                     benchmark::DoNotOptimize(kept.get());
                   })});
}

// The caller passes the libprotobuf message in, because packets come with different checker types.
// proto must hold the same content as packet, as the encode row sets the two against each other
// and the decode row parses the packet's bytes as Proto.
template <class Proto>
void AddGameCells(std::vector<Cell>& cells, const std::string& name, std::shared_ptr<const B::PacketBase> packet,
                  const Proto& proto) {
  const auto bytes = std::make_shared<std::vector<std::byte>>(GameBytes(*packet));
  const auto theirs = std::make_shared<Proto>(proto);
  const auto wire = std::make_shared<std::string>(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  const auto buffer = std::make_shared<std::vector<std::byte>>();
  const auto out = std::make_shared<std::string>();
  cells.push_back({name + " encode",
                   Timed([packet, buffer] {
                     buffer->clear();
                     Game.Serialize(*buffer, *packet);
                     benchmark::DoNotOptimize(buffer->data());
                   }),
                   Timed([theirs, out] {
                     out->clear();
                     theirs->SerializeToString(out.get());
                     benchmark::DoNotOptimize(out->data());
                   }),
                   {},
                   {}});
  // The last side stays empty, so packet rows have no kept columns.
  cells.push_back({name + " decode", Timed([bytes] {
                     auto p = Game.Deserialize(*bytes);
                     benchmark::DoNotOptimize(p.get());
                   }),
                   TheirDecode<Proto>(wire), TheirArenaDecode<Proto>(wire), {}});
}

// Takes the packet by value and moves it into shared ownership, so large packets are not copied.
// GameProto verifies it first, so a mismatch aborts the program before its cells are added.
template <class P>
void AddGame(std::vector<Cell>& cells, const std::string& name, P packet) {
  const auto held = std::make_shared<const P>(std::move(packet));
  AddGameCells(cells, name, held, GameProto(*held));
}

// Seven data sets with an encode and a decode cell each make 14 rows, in this order.
std::vector<Cell> Cells() {
  std::vector<Cell> cells;
  AddFixtureCells<Fixture::Lists, oracle::Lists>(cells, "login-shaped", LoginLike());
  AddFixtureCells<Fixture::Lists, oracle::Lists>(cells, "page of 100", Page());
  {
    const auto held = std::make_shared<const GCRequestAnsPacket>(Bundle());
    // The uniform bundle has its own oracle type, so it calls AddGameCells directly; AddGame would
    // convert it through GameProto instead.
    AddGameCells(cells, "bundle of 20", held, ToProto<oracle::GamePacket>(BundleBytes()));
  }
  AddGame(cells, "login answer", LoginAns());
  AddGame(cells, "100 MountData2", MountList(100));
  AddGame(cells, "200 player assets", PlayerAsset(200));
  AddGame(cells, "20 game answers", GameBundle());
  return cells;
}

// Works on its own copy, so the caller's rounds keep their order. v must not be empty; main
// ensures that by skipping the table for zero rounds. 21 values give the 11th smallest, and an
// even count gives the upper of the two middle ones.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::string Fixed(double v, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", digits, v);
  return text;
}

// Fills up with spaces but does not cut: a text as long as the column or longer comes back whole.
std::string Pad(std::string s, size_t width) {
  if (s.size() < width) s.resize(width, ' ');
  return s;
}

// Rounds of about `roundSeconds` of ours each; iterations are fitted once per cell.
void RatioTable(std::ostream& out, int rounds, double roundSeconds) {
  out << "\ninterleaved, " << rounds << " rounds: median ours/libprotobuf (min-max of the rounds); ns per call\n"
      << Pad("case", 28) << Pad("ours ns", 10) << Pad("pb ns", 10) << Pad("ours/pb", 20) << Pad("arena ns", 10)
      << Pad("ours/arena", 20) << Pad("kept ns", 10) << "kept/arena\n";
  for (auto& cell : Cells()) {
    long iterations = 1;
    // ns per call times the count is the length of the trial in ns. The count doubles until ours
    // fills a round: at 500 ns per call and 3 ms, 4096 calls take about 2.0 ms and 8192 about 4.1
    // ms, so 8192 is kept. The cap near 2^30 bounds the loop.
    while (cell.ours(iterations) * static_cast<double>(iterations) < roundSeconds * 1e9 && iterations < (1L << 30)) {
      iterations *= 2;
    }
    std::vector<double> ours, plain, arena, kept, rPlain, rArena, rKept;
    // All sides use the count fitted to ours, so a slower side simply has a longer round. Keeping
    // the sides inside one loop is what pairs them; timing all rounds of one side first would lose
    // the shared machine state.
    for (int i = 0; i < rounds; ++i) {
      ours.push_back(cell.ours(iterations));
      plain.push_back(cell.plain(iterations));
      rPlain.push_back(ours.back() / plain.back());
      if (cell.arena) {
        arena.push_back(cell.arena(iterations));
        rArena.push_back(ours.back() / arena.back());
      }
      if (cell.kept) {
        kept.push_back(cell.kept(iterations));
        // Divides by the arena time just pushed in this round, so it relies on the arena step
        // having run before it.
        rKept.push_back(kept.back() / arena.back());
      }
    }
    // Gives text such as 0.85 (0.80-0.97), which fits the 20-character columns. A ratio below 1
    // means ours took less time. The median is taken over the ratios, so it need not equal the
    // quotient of the two median times.
    auto spread = [](const std::vector<double>& r) {
      const auto [lo, hi] = std::minmax_element(r.begin(), r.end());
      return Fixed(Median(r), 2) + " (" + Fixed(*lo, 2) + "-" + Fixed(*hi, 2) + ")";
    };
    out << Pad(cell.name, 28) << Pad(Fixed(Median(ours), 0), 10) << Pad(Fixed(Median(plain), 0), 10)
        << Pad(spread(rPlain), 20);
    // Encode rows end before these columns, and packet decode rows end before the kept ones, so
    // the last columns stay blank there.
    if (cell.arena) out << Pad(Fixed(Median(arena), 0), 10) << Pad(spread(rArena), 20);
    if (cell.kept) out << Pad(Fixed(Median(kept), 0), 10) << spread(rKept);
    out << "\n";
    // Each cell takes a while to measure, so its row is pushed out as soon as it is done.
    out.flush();
  }
}

}  // namespace

// Only functions registered here are run, and they are reported in this order, with the
// libprotobuf benchmark after ours for the same data. A new function needs its own line.
BENCHMARK(BM_LoginLike_Ours_Encode);
BENCHMARK(BM_LoginLike_Protobuf_Encode);
BENCHMARK(BM_LoginLike_Ours_Decode);
BENCHMARK(BM_LoginLike_Ours_DecodeKept);
BENCHMARK(BM_LoginLike_Protobuf_Decode);
BENCHMARK(BM_Page100_Ours_Encode);
BENCHMARK(BM_Page100_Protobuf_Encode);
BENCHMARK(BM_Page100_Ours_Decode);
BENCHMARK(BM_Page100_Ours_DecodeKept);
BENCHMARK(BM_Page100_Protobuf_Decode);
BENCHMARK(BM_Bundle20_Ours_Encode);
BENCHMARK(BM_Bundle20_Protobuf_Encode);
BENCHMARK(BM_Bundle20_Ours_Decode);
BENCHMARK(BM_Bundle20_Protobuf_Decode);
BENCHMARK(BM_LoginAns_Ours_Encode);
BENCHMARK(BM_LoginAns_Protobuf_Encode);
BENCHMARK(BM_LoginAns_Ours_Decode);
BENCHMARK(BM_LoginAns_Protobuf_Decode);
BENCHMARK(BM_MountList100_Ours_Encode);
BENCHMARK(BM_MountList100_Protobuf_Encode);
BENCHMARK(BM_MountList100_Ours_Decode);
BENCHMARK(BM_MountList100_Protobuf_Decode);
BENCHMARK(BM_PlayerAsset200_Ours_Encode);
BENCHMARK(BM_PlayerAsset200_Protobuf_Encode);
BENCHMARK(BM_PlayerAsset200_Ours_Decode);
BENCHMARK(BM_PlayerAsset200_Protobuf_Decode);
BENCHMARK(BM_GameBundle20_Ours_Encode);
BENCHMARK(BM_GameBundle20_Protobuf_Encode);
BENCHMARK(BM_GameBundle20_Ours_Decode);
BENCHMARK(BM_GameBundle20_Protobuf_Decode);

// --rounds=N (default 21; 0 leaves the table out) and --round_ms=M (default 3)
// shape the interleaved table; the rest goes to the benchmark library.
int main(int argc, char** argv) {
  int rounds = 21;
  double roundMs = 3.0;
  bool plainText = true;
  // Write position for the arguments that go on to the benchmark library. It starts at 1 so that
  // the program name stays in argv[0].
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Only looks at the format; the argument also falls through to the last branch and still
    // reaches the library. An explicit console format counts as plain text, like no format at all.
    if (arg.rfind("--benchmark_format=", 0) == 0 && arg != "--benchmark_format=console") plainText = false;
    if (arg.rfind("--rounds=", 0) == 0) {
      // 9 is the length of the prefix. atoi gives 0 for text that is not a number, so such a value
      // leaves the table out, as a negative one does.
      rounds = std::max(0, std::atoi(arg.c_str() + 9));
    } else if (arg.rfind("--round_ms=", 0) == 0) {
      // The lower bound of 0.1 ms also replaces zero, negative and unreadable values, so the
      // fitting loop always has a positive target.
      roundMs = std::max(0.1, std::atof(arg.c_str() + 11));
    } else {
      // Compacts argv in place. kept never passes i, so no unread argument is overwritten: with
      // --rounds=5 followed by a filter, the filter moves to argv[1] and argc becomes 2.
      argv[kept++] = argv[i];
    }
  }
  // Must come before Initialize. Our own two flags are unknown to the library, and the check after
  // it would reject them and end the run with 1.
  argc = kept;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Plain text would break a machine-readable format on stdout.
  if (rounds > 0) RatioTable(plainText ? std::cout : std::cerr, rounds, roundMs / 1000.0);
  return 0;
}
