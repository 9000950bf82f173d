// The stand-in's server CPU per heartbeat, with 100 logged-in clients on their
// own game connections, over a player file on disk.
// Counter: server_us/heartbeat, the CPU of every thread but the clients' own
// (the io thread is the only other) per answered heartbeat.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "PellowEnums.h"
#include "PellowGameRequestsA.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "network/frame/AsioInclude.h"
#include "network/frame/FrameCodec.h"
#include "server/StandInServer.h"

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using VantrelPuzzle::StandIn::ServerOptions;
using VantrelPuzzle::StandIn::StandInServer;

constexpr int kClients = 100;

// Joins the two fields of the clock into seconds: 2 s and 500,000,000 ns give 2.5. The caller
// picks the process or the thread clock.
double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One logged-in game connection read by hand: the client's side costs only
// the bench thread.
struct Client {
  Client(asio::io_context& io, int port) : socket(io) {
    // The connect blocks until the server accepts the connection. With no_delay set, a small
    // heartbeat packet is sent at once rather than held back to be joined with later data.
    socket.connect({asio::ip::make_address("127.0.0.1"), static_cast<asio::ip::port_type>(port)});
    socket.set_option(asio::ip::tcp::no_delay(true));
  }
  // Reads until `count` whole packets of `id` came; false when the connection ended.
  bool Await(int id, int count) {
    // Ids already received are searched before the socket is read, since one read may bring
    // several packets. A match is removed together with everything ahead of it: waiting for one
    // packet 9 with 5, 9, 7 queued leaves only 7.
    for (;;) {
      for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == id && --count == 0) {
          ids.erase(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(i + 1));
          return true;
        }
      std::byte chunk[4096];
      std::error_code ec;
      const size_t n = socket.read_some(asio::buffer(chunk), ec);
      if (ec || n == 0) return false;
      pending.insert(pending.end(), chunk, chunk + n);
      // TCP keeps no packet borders, so a chunk may end inside a packet. Only the bytes the joiner
      // consumed are dropped; if it takes 20 of 25, the other 5 wait in pending for the next read.
      auto r = joiner.Consume(std::span<const std::byte>(pending),
                              [&](int packetId, std::span<const std::byte>) { ids.push_back(packetId); });
      if (r.error) return false;
      pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(r.consumed));
    }
  }
  asio::ip::tcp::socket socket;
  VantrelPuzzle::Network::FrameJoiner joiner;
  std::vector<std::byte> pending;
  std::vector<int> ids;
};

void BM_HeartbeatsOf100Clients(benchmark::State& state) {
  Engine::Log::SetQuiet(true);
  char pattern[] = "/tmp/vantrel-bench-standin-XXXXXX";
  if (!::mkdtemp(pattern)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::filesystem::path dir = pattern;
  {
    // The inner scope closes the clients and destroys the server before the folder holding its
    // player file is removed.
    ServerOptions options{0, 0, (dir / "standin.sqlite").string()};
    StandInServer server(options);
    server.Start();
    asio::io_context io;
    std::vector<std::unique_ptr<Client>> clients;
    const auto guest = static_cast<int32_t>(PellowBase::LoginPlatformType::Guest);
    const int64_t now = Engine::DateTime::UtcNow().ToUnixSeconds();
    for (int i = 0; i < kClients; ++i) {
      const std::string key = "bench-" + std::to_string(i);
      // The user and the ticket are written straight to the store, so no separate request is
      // needed to obtain them. The key and uuid must equal those in the login packet below.
      const int64_t user = server.Store().FindOrCreate(guest, key, now).UserId;
      server.Store().IssueTicket("uuid-" + key, user, now);
      auto client = std::make_unique<Client>(io, server.GamePort());
      CG::CGLoginReqPacket login;
      login.DevelopmentVersion = 209;
      login.Key = key;
      login.Uuid = "uuid-" + key;
      login.LoginPlatformType = PellowBase::LoginPlatformType::Guest;
      const auto bytes = StandInServer::Encode(login, false);
      asio::write(client->socket, asio::buffer(bytes));
      // Each login is answered before the next client connects, so no login work is left over when
      // the heartbeats start.
      if (!client->Await(static_cast<int>(CG::GCLoginAnsPacket::kId), 1)) {
        state.SkipWithError("a login was not answered");
        return;
      }
      clients.push_back(std::move(client));
    }
    // Encoded once, as all the clients send the same bytes.
    const auto heartbeat = StandInServer::Encode(CG::CGHeartBeatReqPacket{}, false);
    const int answerId = static_cast<int>(CG::GCHeartBeatAnsPacket::kId);
    double serverCpu = 0.0;
    int64_t heartbeats = 0;
    for (auto _ : state) {
      // Both clocks are read before the writes, so the sending and the server's work on it fall
      // inside the measured span.
      const double process = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
      const double own = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
      // Every client asks before any answer is read, as 100 players do at once.
      for (auto& c : clients) asio::write(c->socket, asio::buffer(heartbeat));
      for (auto& c : clients)
        if (!c->Await(answerId, 1)) {
          state.SkipWithError("a heartbeat was not answered");
          return;
        }
      // The process clock covers all threads, so taking off this thread's share leaves the
      // server's. With 3 ms for the process and 1 ms for this thread, 2 ms remain, or 20 us for
      // each of 100 heartbeats.
      serverCpu += (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process) - (CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - own);
      heartbeats += kClients;
    }
    state.SetItemsProcessed(heartbeats);
    state.counters["server_us/heartbeat"] = heartbeats ? serverCpu * 1e6 / static_cast<double>(heartbeats) : 0.0;
    server.Stop();
  }
  // With an error code passed in, a failed clean-up does not throw.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
// This thread sleeps in its reads while the server works, so its CPU time would understate a pass.
// Wall time is used for the timing instead.
BENCHMARK(BM_HeartbeatsOf100Clients)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
