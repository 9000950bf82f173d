// The stand-in against peers that stall, trickle, flood or exhaust it: each
// has a limit, and the port goes on serving honest clients.
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ServerFixture.h"
#include "server/VersionCheckService.h"

namespace VantrelPuzzle::StandIn::Testing {
namespace {

using Clock = std::chrono::steady_clock;

// A raw loopback connection that reads with a bound.
struct RawLink {
  explicit RawLink(int port) : socket(io) {
    socket.connect({asio::ip::make_address("127.0.0.1"), static_cast<asio::ip::port_type>(port)});
  }
  void Write(std::string_view bytes) { asio::write(socket, asio::buffer(bytes.data(), bytes.size())); }
  void Write(const std::vector<std::byte>& bytes) { asio::write(socket, asio::buffer(bytes)); }
  // Everything up to the peer's close (or 5 s of silence).
  std::string ReadToClose() {
    std::string out;
    char chunk[4096];
    for (;;) {
      pollfd p{socket.native_handle(), POLLIN, 0};
      if (::poll(&p, 1, 5000) <= 0) return out;
      const ssize_t n = ::recv(socket.native_handle(), chunk, sizeof chunk, 0);
      if (n <= 0) return out;
      out.append(chunk, static_cast<size_t>(n));
    }
  }
  // True when the peer closed within the bound (asio's blocking reads ignore SO_RCVTIMEO).
  bool ClosedByPeer(std::chrono::milliseconds within = std::chrono::milliseconds(2000)) {
    pollfd p{socket.native_handle(), POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(within.count())) <= 0) return false;
    char b;
    const ssize_t n = ::recv(socket.native_handle(), &b, 1, 0);
    return n == 0 || (n < 0 && errno == ECONNRESET);
  }
  asio::io_context io;
  asio::ip::tcp::socket socket;
};

std::vector<std::byte> Frame(const PellowBase::PacketBase& packet) { return StandInServer::Encode(packet, false); }

std::vector<std::byte> Fragment(int flag, size_t body) {
  std::vector<std::byte> bytes(body + 4);
  Network::FrameHeader::Write(bytes.data(), 2306, flag, static_cast<int>(bytes.size()));
  return bytes;
}

const char* kCheck =
    "POST /api/VersionChecker?platform=1&version=1.0.0 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
    "Content-Length: 0\r\n\r\n";

}  // namespace

TEST(VersionCheckService, IdleAndTricklingSocketsDoNotDelayACheck) {
  Engine::Log::SetQuiet(true);
  VersionCheckService service;
  const int port = service.Start(0);
  ASSERT_GT(port, 0);
  RawLink idle(port);
  RawLink trickle(port);
  std::atomic<bool> stop{false};
  std::thread slow([&] {
    const std::string head = "POST /api/VersionChecker HTTP/1.1\r\nHost: x\r\n";
    for (size_t i = 0; i < head.size() && !stop; ++i) {
      std::error_code ec;
      asio::write(trickle.socket, asio::buffer(&head[i], 1), ec);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const auto start = Clock::now();
  RawLink check(port);
  check.Write(kCheck);
  const std::string answer = check.ReadToClose();
  const auto took = Clock::now() - start;
  stop = true;
  slow.join();
  EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
  EXPECT_NE(answer.find("\"errorMsg\":\"SUCCESS\""), std::string::npos) << answer;
  EXPECT_LT(took, std::chrono::seconds(2));
  EXPECT_EQ(service.LastQuery(), "platform=1&version=1.0.0");
}

TEST(VersionCheckService, RefusesShortAndOversizedBodies) {
  Engine::Log::SetQuiet(true);
  VersionCheckService service;
  service.SetTimeoutMs(300);
  const int port = service.Start(0);
  ASSERT_GT(port, 0);
  struct Case {
    const char* name;
    std::string request;
    const char* status;
  };
  const std::string target =
      "POST /api/VersionChecker?platform=1&version=1.0.0 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n";
  const std::vector<Case> cases = {
      {"short body", target + "Content-Length: 10\r\n\r\nabc", "HTTP/1.1 400"},
      {"above the cap", target + "Content-Length: 70000\r\n\r\n" + std::string(70000, 'a'), "HTTP/1.1 413"},
      {"other path", "POST /api/Other HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Length: 0\r\n\r\n",
       "HTTP/1.1 404"},
  };
  for (const auto& c : cases) {
    RawLink link(port);
    std::error_code ec;
    asio::write(link.socket, asio::buffer(c.request), ec);
    const auto start = Clock::now();
    const std::string answer = link.ReadToClose();
    EXPECT_EQ(answer.rfind(c.status, 0), 0u) << c.name << ": " << answer.substr(0, 40);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2)) << c.name;
  }
  EXPECT_EQ(service.RequestCount(), 0);
}

class HostilePeers : public ServerFixture {
 protected:
  void Start(ServerOptions options) {
    options.lobbyPort = 0;
    options.gamePort = 0;
    server = std::make_unique<StandInServer>(options);
    server->Start();
  }
  bool Logged(const std::string& part) {
    std::lock_guard l(logLock);
    for (auto& line : logs)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  void SetUp() override {
    ServerFixture::SetUp();
    listener = Engine::Log::AddListener([this](Engine::LogType, std::string_view m, std::string_view) {
      std::lock_guard l(logLock);
      logs.emplace_back(m);
    });
  }
  void TearDown() override {
    ServerFixture::TearDown();
    Engine::Log::RemoveListener(listener);
  }
  int listener = 0;
  std::mutex logLock;
  std::vector<std::string> logs;
};

TEST_F(HostilePeers, StalledIdleAndFloodingConnectionsAreClosed) {
  struct Case {
    const char* name;
    ServerOptions options;
    std::function<void(RawLink&)> act;
    bool closed;
    const char* log;
  };
  ServerOptions frame;
  frame.frameTimeoutMs = 150;
  ServerOptions idle;
  idle.idleTimeoutMs = 150;
  CG::CGUpdateServerTimeNontraceableReqPacket quiet;
  const std::vector<Case> cases = {
      {"one byte short of a frame", frame,
       [&](RawLink& l) {
         auto bytes = Frame(quiet);
         bytes.pop_back();
         l.Write(bytes);
       },
       true, "left a frame unfinished"},
      {"a header then silence", frame, [](RawLink& l) { l.Write(std::string("\x02\x09\x10\x00", 4)); }, true,
       "left a frame unfinished"},
      {"a fragment never ended", frame, [](RawLink& l) { l.Write(Fragment(1, 100)); }, true, "left a frame unfinished"},
      {"silent", idle, [](RawLink&) {}, true, "silent for"},
      {"whole frames keep it open", idle,
       [&](RawLink& l) {
         for (int i = 0; i < 6; ++i) {
           l.Write(Frame(quiet));
           std::this_thread::sleep_for(std::chrono::milliseconds(50));
         }
       },
       false, ""},
  };
  for (const auto& c : cases) {
    Start(c.options);
    RawLink link(server->GamePort());
    c.act(link);
    if (c.closed) {
      EXPECT_TRUE(link.ClosedByPeer()) << c.name;
      EXPECT_TRUE(Logged(c.log)) << c.name;
    } else {
      EXPECT_EQ(server->GameConnections(), 1) << c.name;
    }
    server->Stop();
    server.reset();
  }
}

TEST_F(HostilePeers, FragmentBytesAreCappedAcrossConnections) {
  ServerOptions options;
  options.maxFragmentBytes = 20000;
  Start(options);
  RawLink first(server->GamePort());
  first.Write(Fragment(1, 8188));
  first.Write(Fragment(1, 8188));
  ASSERT_TRUE(server->WaitFor([&] { return server->GameConnections() == 1; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  RawLink second(server->GamePort());
  second.Write(Fragment(1, 8188));
  EXPECT_TRUE(second.ClosedByPeer());
  EXPECT_TRUE(Logged("fragments held across connections"));
  // The first keeps its place, and what the second held is given back.
  EXPECT_TRUE(server->WaitFor([&] { return server->GameConnections() == 1; }));
  RawLink third(server->GamePort());
  third.Write(Fragment(1, 100));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(server->GameConnections(), 2);
  EXPECT_FALSE(third.ClosedByPeer(std::chrono::milliseconds(100)));
}

TEST_F(HostilePeers, ConnectionsPastTheCapAreClosedAndTheSlotComesBack) {
  ServerOptions options;
  options.maxConnectionsPerPort = 3;
  Start(options);
  std::vector<std::unique_ptr<RawLink>> links;
  for (int i = 0; i < 3; ++i) links.push_back(std::make_unique<RawLink>(server->GamePort()));
  ASSERT_TRUE(server->WaitFor([&] { return server->GameConnections() == 3; }));
  RawLink extra(server->GamePort());
  EXPECT_TRUE(extra.ClosedByPeer());
  EXPECT_TRUE(Logged("game port holds 3 connections"));
  links.pop_back();
  ASSERT_TRUE(server->WaitFor([&] { return server->GameConnections() == 2; }));
  CreateAccount("cap");
  Connect("cap");  // a login still gets through once a slot is free
}

TEST_F(HostilePeers, PortAcceptsAgainAfterDescriptorsRanOut) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizers' type checks open a pipe of their own to read memory; with
  // the process out of descriptors they report every virtual call as bad.
  GTEST_SKIP() << "needs a build without sanitizers";
#endif
  Start({});
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  size_t open = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++open;
  rlimit low = saved;
  low.rlim_cur = open + 6;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  std::vector<int> clients;
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(server->GamePort()));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  for (int i = 0; i < 12; ++i) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) break;
    clients.push_back(fd);
    (void)::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to);
  }
  const bool ranOut = server->WaitFor([&] { return Logged("game accept failed"); }, 3000);
  for (int fd : clients) ::close(fd);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
  ASSERT_TRUE(ranOut) << "descriptors never ran out (" << clients.size() << " clients)";
  CreateAccount("fd");
  Connect("fd");
}

TEST_F(HostilePeers, ReceivedLogKeepsOnlyItsRing) {
  ServerOptions options;
  options.receivedLogSize = 50;
  Start(options);
  CreateAccount("ring");
  auto link = Connect("ring");
  CG::CGUpdateServerTimeNontraceableReqPacket quiet;
  auto one = Frame(quiet);
  std::vector<std::byte> many;
  for (int i = 0; i < 20000; ++i) many.insert(many.end(), one.begin(), one.end());
  link->Send(CG::CGUpdateServerTimeReqPacket{});  // warms the link
  ASSERT_FALSE(link->Until(CGPacketId::GC_UpdateServerTimeAnsPacketId).empty());
  RawLink raw(server->GamePort());
  raw.Write(many);
  ASSERT_TRUE(server->WaitFor([&] {
    auto r = server->Received();
    return !r.empty() && r.back().connection != 1 && r.size() == 50 &&
           server->ReceivedCount(static_cast<int>(CG::CGUpdateServerTimeNontraceableReqPacket::kId)) == 50;
  }));
  EXPECT_EQ(server->Received().size(), 50u);
}

TEST_F(HostilePeers, UnusedLobbyTicketsExpire) {
  const std::string db = (std::filesystem::temp_directory_path() / ("tickets-" + std::to_string(::getpid()))).string();
  std::filesystem::remove(db);
  const int64_t now = Engine::DateTime::UtcNow().ToUnixSeconds();
  {
    PlayerStore store(db);
    const auto guest = static_cast<int32_t>(PellowBase::LoginPlatformType::Guest);
    const int64_t a = store.FindOrCreate(guest, "old", now).UserId;
    store.IssueTicket("stale", a, now - 700);
    store.IssueTicket("fresh", a, now);
  }
  ServerOptions options;
  options.dbPath = db;
  Start(options);
  EXPECT_EQ(server->Store().TicketCount(), 1u);  // the stale one went at start
  const auto guest = static_cast<int32_t>(PellowBase::LoginPlatformType::Guest);
  const int64_t b = server->Store().FindOrCreate(guest, "late", now).UserId;
  server->Store().IssueTicket("late-stale", b, now - 601);
  EXPECT_EQ(server->Store().TakeTicket("fresh", server->Store().FindByKey(guest, "old")->UserId, now, 600),
            PlayerStore::TicketResult::Ok);
  EXPECT_EQ(server->Store().TicketCount(), 0u);  // looked up: the other stale one went too
  server->Stop();
  server.reset();
  std::filesystem::remove(db);
}

}  // namespace VantrelPuzzle::StandIn::Testing
