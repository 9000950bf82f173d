#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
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

// A socket listening for one connection on an ephemeral loopback port.
int ListenOnLoopback(int& port) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::listen(listener, 1);
  socklen_t len = sizeof addr;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return listener;
}

// A hostile server on a loopback port: accepts one connection and streams the
// same small frame at it until the connection is gone.
class FloodingPeer {
 public:
  explicit FloodingPeer(std::vector<std::byte> frame) {
    _listener = ListenOnLoopback(port);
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

namespace {

// A game session whose decoding of a packet of `holdId` waits until the test
// lets it go, so the test can look at the queue between two frames of one read.
class HeldSession : public GameSession {
 public:
  explicit HeldSession(int holdId) : _holdId(holdId) {}
  ~HeldSession() override { Release(); }
  void Release() {
    std::lock_guard lock(_m);
    _released = true;
    _cv.notify_all();
  }
  bool WaitUntilHeld() {
    std::unique_lock lock(_m);
    return _cv.wait_for(lock, std::chrono::seconds(10), [this] { return _held; });
  }

 protected:
  std::unique_ptr<PellowBase::PacketBase> _Deserialize(std::span<const std::byte> body) override {
    auto packet = GameSession::_Deserialize(body);
    if (packet && packet->PacketId == _holdId) {
      std::unique_lock lock(_m);
      _held = true;
      _cv.notify_all();
      _cv.wait_for(lock, std::chrono::seconds(10), [this] { return _released; });
    }
    return packet;
  }

 private:
  const int _holdId;
  std::mutex _m;
  std::condition_variable _cv;
  bool _held = false, _released = false;
};

// Accepts one connection and writes `bytes` to it in one write.
class OneWritePeer {
 public:
  explicit OneWritePeer(std::vector<std::byte> bytes) {
    _listener = ListenOnLoopback(port);
    _thread = std::thread([this, bytes = std::move(bytes)] {
      _client = ::accept(_listener, nullptr, nullptr);
      if (_client >= 0) ::send(_client, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    });
  }
  ~OneWritePeer() {
    if (_thread.joinable()) _thread.join();
    if (_client >= 0) ::close(_client);
    ::close(_listener);
  }
  int port = 0;

 private:
  int _listener = -1;
  int _client = -1;
  std::thread _thread;
};

}  // namespace

// An answer and the notify written after it in one write reach the main
// thread together: a frame stepped once the answer is in (as lock-step does)
// never handles the answer without the notify.
TEST_F(NetFixture, TheFramesOfOneReadReachTheMainThreadTogether) {
  std::vector<std::byte> bytes = StandInServer::Encode(CG::GCHeartBeatAnsPacket(), false);
  const std::vector<std::byte> notify = StandInServer::Encode(CG::GCUpdateServerTimeAnsPacket(), false);
  bytes.insert(bytes.end(), notify.begin(), notify.end());
  OneWritePeer peer(std::move(bytes));
  const int answerId = static_cast<int>(CG::GCHeartBeatAnsPacket::kId);
  const int notifyId = static_cast<int>(CG::GCUpdateServerTimeAnsPacket::kId);
  auto session = std::make_unique<HeldSession>(notifyId);
  ASSERT_TRUE(session->ConnectToServer("127.0.0.1", peer.port));
  ASSERT_TRUE(session->WaitUntilHeld()) << "the second frame was never decoded";
  // The answer is decoded, the notify not yet: neither is handed on.
  EXPECT_FALSE(session->HasReceived({answerId}));
  session->Release();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!session->HasReceived({answerId}) && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  EXPECT_TRUE(session->HasReceived({answerId}));
  EXPECT_TRUE(session->HasReceived({notifyId}));
  session.reset();
}
