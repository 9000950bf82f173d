#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#include "NetFixture.h"
#include "PellowGameRequestsA.h"
#include "PellowLobby.h"
#include "network/GameSession.h"
#include "network/LobbySession.h"

using namespace VantrelPuzzle::Network;
using VantrelPuzzle::StandIn::StandInServer;
namespace CG = PellowShare::Packet::CGPacket;
namespace CL = PellowShare::Packet::CLPacket;

namespace {

// AddressSanitizer's redzones and freed-memory quarantine hold several times
// what the client itself holds per packet, so memory is measured only in
// builds without it (the Release suite); the bound by count is checked in both.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMeasuresMemory = false;
#else
constexpr bool kMeasuresMemory = true;
#endif

size_t ResidentBytes() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmRSS:", 0) == 0) {
      std::istringstream s(line.substr(6));
      size_t kb = 0;
      s >> kb;
      return kb * 1024;
    }
  return 0;
}

// A hostile server on a loopback port: accepts one connection and streams the
// same small frame at it until the connection is gone.
class FloodingPeer {
 public:
  explicit FloodingPeer(std::vector<std::byte> frame) {
    _listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(_listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(_listener, 1);
    socklen_t len = sizeof addr;
    ::getsockname(_listener, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    std::vector<std::byte> batch;
    while (batch.size() < 64 * 1024) batch.insert(batch.end(), frame.begin(), frame.end());
    _thread = std::thread([this, batch = std::move(batch)] {
      const int c = ::accept(_listener, nullptr, nullptr);
      if (c < 0) return;
      while (!_stop.load()) {
        const ssize_t n = ::send(c, batch.data(), batch.size(), MSG_NOSIGNAL);
        if (n <= 0) break;
        sent.fetch_add(static_cast<size_t>(n));
      }
      ::close(c);
    });
  }
  ~FloodingPeer() {
    _stop.store(true);
    ::shutdown(_listener, SHUT_RDWR);
    ::close(_listener);
    if (_thread.joinable()) _thread.join();
  }
  int port = 0;
  std::atomic<size_t> sent{0};

 private:
  int _listener = -1;
  std::atomic<bool> _stop{false};
  std::thread _thread;
};

}  // namespace

// An idle client whose main thread is busy (a scene loading) while a server
// streams unsolicited frames: the session stops at its bound, ends, and the
// next frame shows one box; memory grows by no more than the bound and 32 MB.
TEST_F(NetFixture, AnEndlessStreamOfUnsolicitedFramesEndsTheSessionAtItsBound) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<BaseSession>()> make;
    std::vector<std::byte> frame;
  };
  const Case cases[] = {
      {"game", [] { return std::unique_ptr<BaseSession>(std::make_unique<GameSession>()); },
       StandInServer::Encode(CG::GCHeartBeatAnsPacket(), false)},
      {"lobby", [] { return std::unique_ptr<BaseSession>(std::make_unique<LobbySession>()); },
       StandInServer::Encode(CL::LCEnterLobbyAnsPacket(), true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FloodingPeer peer(c.frame);
    auto session = c.make();
    int shown = 0;
    session->OnShowDisconnectInfo = [&] { ++shown; };
    const size_t limit = session->MaxReceivedBytes;
    EXPECT_EQ(limit, size_t{64} << 20);
    const size_t before = ResidentBytes();
    const size_t ceiling = kMeasuresMemory ? before + limit + (size_t{32} << 20) : SIZE_MAX;
    ASSERT_TRUE(session->ConnectToServer("127.0.0.1", peer.port));
    size_t peak = before;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (session->IsConnected() && peak <= ceiling && std::chrono::steady_clock::now() < deadline) {
      peak = std::max(peak, ResidentBytes());
      std::this_thread::yield();
    }
    peak = std::max(peak, ResidentBytes());
    if (kMeasuresMemory) {
      EXPECT_LE(peak, ceiling) << "grew by " << (peak - before) / (1 << 20) << " MiB";
    }
    ASSERT_FALSE(session->IsConnected()) << "still connected after " << peer.sent.load() << " bytes";
    EXPECT_TRUE(LogsContain(std::string("closing ") + c.name + " session")) << c.name;
    // The receive thread tells the main thread on its next frames.
    ASSERT_TRUE(StepUntil([&] { return shown > 0; }, [&] { session->Update(); }, 10000));
    for (int i = 0; i < 3; ++i) session->Update();
    EXPECT_EQ(shown, 1);
    session.reset();
  }
}
