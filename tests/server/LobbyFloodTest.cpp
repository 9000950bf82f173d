// The lobby against a peer that floods it with entries of new keys: the
// entries are bounded per connection and new accounts by the port's allowance,
// and the one io thread goes on answering the other players at once; players
// booting together all get their accounts.
#include <sys/socket.h>
#include <sys/time.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "CLPacketSerializer.h"
#include "PellowLobby.h"
#include "ServerFixture.h"

namespace VantrelPuzzle::StandIn::Testing {
namespace {

using Clock = std::chrono::steady_clock;
namespace CL = PellowShare::Packet::CLPacket;

class LobbyFlood : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    MakeDir("vantrel-flood");
  }
};

// One lobby connection driven by hand: an entry out, its answer back.
struct LobbyLink {
  explicit LobbyLink(int port) : socket(io) {
    socket.connect({asio::ip::make_address("127.0.0.1"), static_cast<asio::ip::port_type>(port)});
    timeval bound{10, 0};
    setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
  }
  void Enter(const std::string& key) {
    CL::CLEnterLobbyReqPacket entry;
    entry.LoginPlatformType = PellowBase::LoginPlatformType::Guest;
    entry.Key = key;
    asio::write(socket, asio::buffer(StandInServer::Encode(entry, true)));
  }
  // The entry's answer; empty when the connection ended or stayed silent.
  std::optional<CL::LCEnterLobbyAnsPacket> Answer() {
    std::vector<std::byte> pending;
    Network::FrameJoiner joiner;
    PellowShare::Packet::CLPacketSerializer model;
    std::optional<CL::LCEnterLobbyAnsPacket> out;
    while (!out) {
      std::byte chunk[4096];
      std::error_code ec;
      const size_t n = socket.read_some(asio::buffer(chunk), ec);
      if (ec || n == 0) return out;
      pending.insert(pending.end(), chunk, chunk + n);
      auto r = joiner.Consume(std::span<const std::byte>(pending), [&](int, std::span<const std::byte> body) {
        const PacketPtr p = model.Deserialize(body);
        if (auto* a = dynamic_cast<CL::LCEnterLobbyAnsPacket*>(p.get())) out = *a;
      });
      if (r.error) return out;
      pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(r.consumed));
    }
    return out;
  }
  asio::io_context io;
  asio::ip::tcp::socket socket;
};

}  // namespace

TEST_F(LobbyFlood, FortyNewPlayersEnteringAtOnceAllGetAnAccount) {
  StartServer("", {}, (dir / "standin.sqlite").string());
  constexpr int kPlayers = 40;
  std::vector<std::unique_ptr<LobbyLink>> links;
  for (int i = 0; i < kPlayers; ++i) links.push_back(std::make_unique<LobbyLink>(server->LobbyPort()));
  // Every entry is sent before any answer is read.
  for (int i = 0; i < kPlayers; ++i) links[static_cast<size_t>(i)]->Enter("booting-" + std::to_string(i));
  const auto guest = static_cast<int32_t>(PellowBase::LoginPlatformType::Guest);
  for (int i = 0; i < kPlayers; ++i) {
    const auto answer = links[static_cast<size_t>(i)]->Answer();
    ASSERT_TRUE(answer) << "player " << i;
    EXPECT_EQ(answer->ErrorCode, ContentsErrorCode::SUCCESS) << "player " << i;
    EXPECT_TRUE(server->Store().FindByKey(guest, "booting-" + std::to_string(i))) << "player " << i;
  }
}

TEST_F(LobbyFlood, ASpentBurstRefusesNewAccountsAndNeverAKnownPlayer) {
  ServerOptions options{0, 0, (dir / "standin.sqlite").string()};
  options.accountsBurst = 3;
  options.accountsPerSecond = 0;  // no refill: the burst is all there is
  server = std::make_unique<StandInServer>(options);
  server->Start();
  CreateAccount("known");
  struct Case {
    const char* key;
    ContentsErrorCode code;
  };
  const Case cases[] = {{"new-1", ContentsErrorCode::SUCCESS},    {"new-2", ContentsErrorCode::SUCCESS},
                        {"new-3", ContentsErrorCode::SUCCESS},    {"new-4", ContentsErrorCode::SERVER_FULL},
                        {"known", ContentsErrorCode::SUCCESS},    {"new-1", ContentsErrorCode::SUCCESS},
                        {"new-5", ContentsErrorCode::SERVER_FULL}};
  for (const Case& c : cases) {
    LobbyLink link(server->LobbyPort());
    link.Enter(c.key);
    const auto answer = link.Answer();
    ASSERT_TRUE(answer) << c.key;
    EXPECT_EQ(answer->ErrorCode, c.code) << c.key;
  }
}

TEST_F(LobbyFlood, OneConnectionCreatingAccountsDoesNotHoldAnotherPlayersHeartbeat) {
  // A database on disk: every commit costs what it costs a player's server.
  StartServer("", {}, (dir / "standin.sqlite").string());
  auto player = Login("player");
  std::atomic<bool> stop{false};
  std::atomic<int> floodConnections{0};
  std::atomic<int> keysSent{0};
  // Entries of new keys as fast as the socket takes them, again on a new
  // connection whenever the lobby closes one.
  std::thread flood([&] {
    while (!stop) {
      asio::io_context io;
      asio::ip::tcp::socket socket(io);
      std::error_code ec;
      socket.connect({asio::ip::make_address("127.0.0.1"), static_cast<asio::ip::port_type>(server->LobbyPort())}, ec);
      if (ec) continue;
      ++floodConnections;
      while (!stop) {
        std::vector<std::byte> batch;
        for (int i = 0; i < 200; ++i) {
          CL::CLEnterLobbyReqPacket entry;
          entry.LoginPlatformType = PellowBase::LoginPlatformType::Guest;
          entry.Key = "flood-" + std::to_string(keysSent++);
          const auto bytes = StandInServer::Encode(entry, true);
          batch.insert(batch.end(), bytes.begin(), bytes.end());
        }
        asio::write(socket, asio::buffer(batch), ec);
        if (ec) break;
      }
    }
  });
  std::chrono::milliseconds slowest{0};
  int heartbeats = 0;
  const auto started = Clock::now();
  while (Clock::now() - started < std::chrono::seconds(3)) {
    const auto asked = Clock::now();
    player->Send(CG::CGHeartBeatReqPacket());
    const bool answered = !player->Until(CGPacketId::GC_HeartBeatAnsPacketId).empty();
    slowest = std::max(slowest, std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - asked));
    ++heartbeats;
    if (!answered) {
      ADD_FAILURE() << "no heartbeat answer within the link's 5 s";
      break;
    }
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  // A known player's lobby entry during the flood.
  LobbyLink known(server->LobbyPort());
  known.Enter("player");
  const auto entry = known.Answer();
  stop = true;
  flood.join();
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_LT(slowest, std::chrono::milliseconds(50)) << heartbeats << " heartbeats";
  // The lobby closed the flooding connections, and made few accounts.
  EXPECT_GT(floodConnections.load(), 1);
  server->Stop();
  // Accounts take rising ids: the next one tells how many the flood made.
  const auto guest = static_cast<int32_t>(PellowBase::LoginPlatformType::Guest);
  const int64_t next = server->Store().FindOrCreate(guest, "after the flood", 0).UserId;
  const int made = static_cast<int>(next - user - 1);
  EXPECT_GT(made, 0);
  const ServerOptions defaults;
  EXPECT_LE(made, static_cast<int>(defaults.accountsBurst + defaults.accountsPerSecond * (seconds + 1.0)))
      << made << " accounts in " << seconds << " s";
}

}  // namespace VantrelPuzzle::StandIn::Testing
