// The lobby against a peer that floods it with entries of new keys: the
// entries are bounded per connection and new accounts per second, and the
// one io thread goes on answering the other players at once.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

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
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-flood-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    ServerFixture::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir;
};

}  // namespace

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
  stop = true;
  flood.join();
  EXPECT_LT(slowest, std::chrono::milliseconds(50)) << heartbeats << " heartbeats";
  // The lobby closed the flooding connections, and made few accounts.
  EXPECT_GT(floodConnections.load(), 1);
  server->Stop();
  // Accounts take rising ids: the next one tells how many the flood made.
  const auto guest = static_cast<int32_t>(PellowBase::LoginPlatformType::Guest);
  const int64_t next = server->Store().FindOrCreate(guest, "after the flood", 0).UserId;
  const int made = static_cast<int>(next - user - 1);
  EXPECT_GT(made, 0);
  EXPECT_LE(made, static_cast<int>(ServerOptions{}.accountsPerSecond * (seconds + 1.0)))
      << made << " accounts in " << seconds << " s";
}

}  // namespace VantrelPuzzle::StandIn::Testing
