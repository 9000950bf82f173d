// The stand-in against peers that stall, trickle, flood or exhaust it: each
// has a limit, and the port goes on serving honest clients.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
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
  // Connects before the constructor returns, so a RawLink that exists has a finished TCP
  // handshake. The kernel completes that handshake on its own, perhaps before the server has
  // accepted, which is why some tests then wait on GameConnections().
  explicit RawLink(int port) : socket(io) {
    socket.connect({asio::ip::make_address("127.0.0.1"), static_cast<asio::ip::port_type>(port)});
  }
  void Write(std::string_view bytes) { asio::write(socket, asio::buffer(bytes.data(), bytes.size())); }
  void Write(const std::vector<std::byte>& bytes) { asio::write(socket, asio::buffer(bytes)); }
  // Everything up to the peer's close (or 5 s of silence).
  std::string ReadToClose() {
    // The 5 s bound holds for each wait, not for the whole read, and starts again with every
    // chunk. A close, an error and a timeout all end the same way: the caller gets whatever had
    // arrived, possibly an empty string.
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
    // Reads at most one byte once poll() reports something. If that byte is data, the link counts
    // as still open and the byte is gone, so this suits links on which no answer is expected.
    pollfd p{socket.native_handle(), POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(within.count())) <= 0) return false;
    char b;
    const ssize_t n = ::recv(socket.native_handle(), &b, 1, 0);
    // A socket closed while it still holds unread bytes makes the kernel send a reset instead of
    // an orderly end, so ECONNRESET counts as a close too.
    return n == 0 || (n < 0 && errno == ECONNRESET);
  }
  // Must stay declared before `socket`: members are built in declaration order and the socket is
  // constructed from this context. Destruction runs in reverse, so the socket goes first.
  asio::io_context io;
  asio::ip::tcp::socket socket;
};

// Uses the server's own encoder, so the frames that tests cut short or repeat have the layout the
// server itself writes.
std::vector<std::byte> Frame(const PellowBase::PacketBase& packet) { return StandInServer::Encode(packet, false); }

// A frame of a 4-byte header and `body` zero bytes. The size written in the header counts the
// header itself, so Fragment(1, 8188) is 8192 bytes long and says so.
std::vector<std::byte> Fragment(int flag, size_t body) {
  std::vector<std::byte> bytes(body + 4);
  Network::FrameHeader::Write(bytes.data(), 2306, flag, static_cast<int>(bytes.size()));
  return bytes;
}

// A complete request whose query string the test later compares with LastQuery(). "Connection:
// close" matters for the timing: without the server's close, ReadToClose() would sit out its 5 s
// of silence and overrun the 2 s the test allows.
const char* kCheck =
    "POST /api/VersionChecker?platform=1&version=1.0.0 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
    "Content-Length: 0\r\n\r\n";

}  // namespace

// Two sockets occupy the service, one sending nothing and one sending a byte every 100 ms, while a
// third makes a real check. The trickled head is 44 bytes, about 4.4 s in all, so it is still
// incomplete throughout the 2 s in which the check has to be answered.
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
      // The error_code overload keeps a write to a closed socket from throwing; an exception
      // leaving this thread's function would end the whole test program.
      std::error_code ec;
      asio::write(trickle.socket, asio::buffer(&head[i], 1), ec);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  // Lets the slow thread send its first byte, so that a half-received request is already pending
  // when the check arrives.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const auto start = Clock::now();
  RawLink check(port);
  check.Write(kCheck);
  const std::string answer = check.ReadToClose();
  const auto took = Clock::now() - start;
  // The thread uses `trickle` and `stop` by reference, so it is stopped and joined before either
  // goes out of scope. Setting the flag first cuts the remaining trickle to at most one more
  // pause.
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
  // The short body announces 10 bytes and sends 3 without closing, so its answer can come only
  // after the service gives up waiting. The low timeout brings that well under the 2 s limit
  // below.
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
  // Each request is wrong in one respect only. The oversized one really sends its 70000 bytes, so
  // the refusal is tried with a client that is still pushing data.
  const std::vector<Case> cases = {
      {"short body", target + "Content-Length: 10\r\n\r\nabc", "HTTP/1.1 400"},
      {"above the cap", target + "Content-Length: 70000\r\n\r\n" + std::string(70000, 'a'), "HTTP/1.1 413"},
      {"other path", "POST /api/Other HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Length: 0\r\n\r\n",
       "HTTP/1.1 404"},
  };
  for (const auto& c : cases) {
    RawLink link(port);
    // The service may refuse and close before it has taken the entire body, which makes the write
    // fail. The error is ignored because only the answer counts.
    std::error_code ec;
    asio::write(link.socket, asio::buffer(c.request), ec);
    const auto start = Clock::now();
    const std::string answer = link.ReadToClose();
    // rfind with position 0 can match only at the start, which makes this a "begins with" test.
    EXPECT_EQ(answer.rfind(c.status, 0), 0u) << c.name << ": " << answer.substr(0, 40);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2)) << c.name;
  }
  // Refused requests are not counted: three were sent and the count is still 0.
  EXPECT_EQ(service.RequestCount(), 0);
}

// The built standin-server as a child process under a descriptor limit of
// its own, its stdout and stderr read by the test.
class ChildServer {
 public:
  // Everything that allocates happens before fork(): the argv vector is built first, with pointers
  // into `args`, which outlives the exec. If the pipe can't be made, pid and fd keep their -1, and
  // then Until() returns "" and Stop() returns -1.
  ChildServer(const std::vector<std::string>& args, rlim_t descriptors) {
    int out[2];
    // dup2() copies do not inherit close-on-exec, so the child keeps the pipe as its stdout and
    // stderr, while both original ends disappear at exec and take up none of its few descriptors.
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    std::vector<char*> argv{const_cast<char*>(STANDIN_SERVER_PATH)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid = ::fork();
    if (pid == 0) {
      // Only async-signal-safe calls between fork and exec.
      ::dup2(out[1], STDOUT_FILENO);
      ::dup2(out[1], STDERR_FILENO);
      rlimit low{};
      ::getrlimit(RLIMIT_NOFILE, &low);
      // Only the soft limit is lowered; the hard limit stays as getrlimit() reported it.
      low.rlim_cur = descriptors;
      ::setrlimit(RLIMIT_NOFILE, &low);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    // With the parent's write end closed, only the child holds the pipe open for writing. Reads
    // therefore reach end of file once it has exited, which the last loop in Stop() depends on.
    fd = out[0];
  }
  // Stop() still reads from fd, so the descriptor is closed after it. When a test has already
  // called Stop(), the second call returns at once.
  ~ChildServer() {
    Stop();
    if (fd >= 0) ::close(fd);
  }
  // The first output line holding `part`, reading for at most 60 s (a sanitized
  // server on a busy machine starts slowly); "" when none came.
  std::string Until(std::string_view part) {
    // The end is fixed once and the time left is worked out again before each poll, so steady
    // output that never matches can't stretch the wait beyond 60 s.
    const auto end = Clock::now() + std::chrono::seconds(60);
    for (;;) {
      // Only complete lines are tested; an unfinished one stays in `output` until its newline
      // arrives.
      for (size_t from = 0, nl; (nl = output.find('\n', from)) != std::string::npos; from = nl + 1) {
        if (from < seen) continue;
        const std::string line = output.substr(from, nl - from);
        if (line.find(part) != std::string::npos) {
          // The next call starts after this match, so earlier lines are out of its reach. A call
          // that finds nothing leaves `seen` alone, and a later call may still match those lines.
          seen = nl + 1;
          return line;
        }
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
      if (fd < 0 || left <= 0) return "";
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left)) <= 0) return "";
      char chunk[4096];
      const ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n <= 0) return "";
      output.append(chunk, static_cast<size_t>(n));
    }
  }
  // Asks the server to stop and returns its exit status (-1: killed or not started).
  int Stop() {
    if (pid <= 0) return -1;
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Marks the child as reaped, so that a second call does not signal a process id the system may
    // have given to another process.
    pid = -1;
    // What it wrote last (a sanitizer's report) belongs to the output.
    for (char chunk[4096];;) {
      const ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n <= 0) break;
      output.append(chunk, static_cast<size_t>(n));
    }
    // A child that ends by a signal gives -1 and a failed exec gives 127, so a 0 means that the
    // server handled SIGTERM and exited normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string output;

 private:
  pid_t pid = -1;
  int fd = -1;
  // Offset in `output` just past the last line Until() returned.
  size_t seen = 0;
};

class HostilePeers : public ServerFixture {
 protected:
  void Start(ServerOptions options) {
    // Port 0 has the system pick a free port, so tests ask GamePort() for the real one. `options`
    // is a copy, which leaves the caller's table of cases unchanged.
    options.lobbyPort = 0;
    options.gamePort = 0;
    server = std::make_unique<StandInServer>(options);
    server->Start();
  }
  // Looks once, without waiting, through all lines gathered since SetUp(); tests call it after
  // they have seen the effect that goes with the message.
  bool Logged(const std::string& part) {
    std::lock_guard l(logLock);
    for (auto& line : logs)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  void SetUp() override {
    ServerFixture::SetUp();
    // The message comes as a view, so its text is copied into `logs`. The lock is shared with
    // Logged(), because messages can come from the server while the test is searching.
    listener = Engine::Log::AddListener([this](Engine::LogType, std::string_view m, std::string_view) {
      std::lock_guard l(logLock);
      logs.emplace_back(m);
    });
  }
  void TearDown() override {
    // The base class goes first, so lines logged during shutdown still find a listener. The
    // listener captures `this` and must be removed before the fixture is destroyed.
    ServerFixture::TearDown();
    Engine::Log::RemoveListener(listener);
  }
  int listener = 0;
  std::mutex logLock;
  std::vector<std::string> logs;
};

// Each case runs against a server of its own with just one timeout shortened to 150 ms, and the
// expected log text tells a frame left unfinished from a silent link.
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
         // Six frames 50 ms apart take about 300 ms, twice the idle limit, while each gap stays
         // under it. The link survives only if every frame restarts the idle time.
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
  // Two fragments of 8192 bytes make 16384 and fit under 20000; a third from another connection
  // makes 24576 and does not.
  options.maxFragmentBytes = 20000;
  Start(options);
  RawLink first(server->GamePort());
  first.Write(Fragment(1, 8188));
  first.Write(Fragment(1, 8188));
  ASSERT_TRUE(server->WaitFor([&] { return server->GameConnections() == 1; }));
  // The wait above shows only that the connection was accepted. This pause lets the server read
  // both fragments, so that the second connection is the one that passes the cap.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  RawLink second(server->GamePort());
  second.Write(Fragment(1, 8188));
  EXPECT_TRUE(second.ClosedByPeer());
  EXPECT_TRUE(Logged("fragments held across connections"));
  // The first keeps its place, and what the second held is given back.
  EXPECT_TRUE(server->WaitFor([&] { return server->GameConnections() == 1; }));
  // With the second's share given back, 16384 + 104 bytes fit. Had its 8192 stayed on the count,
  // even this small fragment would be over the cap and the link closed.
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
  // All three must be accepted before the extra one connects, or the extra could take the last
  // slot. Its own connect still succeeds, since the kernel completes the handshake; the refusal
  // shows only as a close.
  ASSERT_TRUE(server->WaitFor([&] { return server->GameConnections() == 3; }));
  RawLink extra(server->GamePort());
  EXPECT_TRUE(extra.ClosedByPeer());
  EXPECT_TRUE(Logged("game port holds 3 connections"));
  // Destroying the link closes its socket. The server notices that a little later, so the wait for
  // a count of 2 has to come before the login, which would otherwise meet the full port.
  links.pop_back();
  ASSERT_TRUE(server->WaitFor([&] { return server->GameConnections() == 2; }));
  CreateAccount("cap");
  Connect("cap");  // a login still gets through once a slot is free
}

// The stand-in runs as a process of its own with the low descriptor limit:
// the sanitizers open a pipe of their own to check a virtual call, so the
// test's side must keep its descriptors.
TEST_F(HostilePeers, PortAcceptsAgainAfterDescriptorsRanOut) {
  // The process id keeps parallel runs apart, and the file is removed first in case an earlier run
  // with the same id left one behind.
  const std::string db = (std::filesystem::temp_directory_path() / ("fds-" + std::to_string(::getpid()))).string();
  std::filesystem::remove(db);
  {
    // The ticket is issued straight into the database, so the login below needs no lobby. The key
    // "fd" and "uuid-fd" must match that login, and the inner scope closes the store before the
    // child opens the file.
    PlayerStore store(db);
    const int64_t now = Engine::DateTime::UtcNow().ToUnixSeconds();
    const auto guest = static_cast<int32_t>(PellowBase::LoginPlatformType::Guest);
    store.IssueTicket("uuid-fd", store.FindOrCreate(guest, "fd", now).UserId, now);
  }
  ChildServer child({"--lobby-port", "0", "--game-port", "0", "--db", db}, 48);
  const std::string ports = child.Until("game ");
  ASSERT_NE(ports, "") << child.output;
  // Takes the number after the last "game " (5 characters): a line ending in "game 40123" gives
  // 40123.
  const int port = std::stoi(ports.substr(ports.rfind("game ") + 5));
  std::vector<int> clients;
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // 80 connections against a limit of 48 descriptors, some of which the server needs for itself,
  // so accepting has to fail before the last one. The connect result is ignored, since only the
  // pressure matters.
  for (int i = 0; i < 80; ++i) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    clients.push_back(fd);
    (void)::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to);
  }
  const bool ranOut = child.Until("game accept failed") != "";
  // The result is kept and the clients are closed before the assertion, so they are released even
  // when it fails, and the server gets its descriptors back before the login.
  for (int fd : clients) ::close(fd);
  ASSERT_TRUE(ranOut) << "descriptors never ran out:\n" << child.output;
  {
    GameLink link(port);
    CG::CGLoginReqPacket login;
    login.DevelopmentVersion = 209;
    login.Key = "fd";
    login.Uuid = "uuid-fd";
    login.LoginPlatformType = PellowBase::LoginPlatformType::Guest;
    link.Send(login);
    auto got = link.Until(CGPacketId::GC_LoginAnsPacketId);
    ASSERT_FALSE(got.empty()) << child.output;
    EXPECT_EQ(dynamic_cast<CG::GCLoginAnsPacket&>(*got.back()).ErrorCode, ContentsErrorCode::SUCCESS);
  }
  EXPECT_EQ(child.Stop(), 0) << child.output;
  std::filesystem::remove(db);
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
  // 20000 frames in one buffer are 400 times what the ring holds.
  for (int i = 0; i < 20000; ++i) many.insert(many.end(), one.begin(), one.end());
  link->Send(CG::CGUpdateServerTimeReqPacket{});  // warms the link
  ASSERT_FALSE(link->Until(CGPacketId::GC_UpdateServerTimeAnsPacketId).empty());
  RawLink raw(server->GamePort());
  raw.Write(many);
  // Waits until the newest entry comes from a connection other than the first and all 50 entries
  // are of the flooded kind. That also shows the earlier login and time request were pushed out,
  // and that ReceivedCount() covers only what the ring still holds.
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
    // Issued 700 s ago, beyond the 600 s used below, while the other ticket is new. Both are
    // written before the server starts, so its start-up cleanup has one to drop and one to keep.
    store.IssueTicket("stale", a, now - 700);
    store.IssueTicket("fresh", a, now);
  }
  ServerOptions options;
  options.dbPath = db;
  Start(options);
  EXPECT_EQ(server->Store().TicketCount(), 1u);  // the stale one went at start
  const auto guest = static_cast<int32_t>(PellowBase::LoginPlatformType::Guest);
  const int64_t b = server->Store().FindOrCreate(guest, "late", now).UserId;
  // One second past the 600 s passed to TakeTicket(), and added while the server runs, so the
  // cleanup at start can't have been what removed it.
  server->Store().IssueTicket("late-stale", b, now - 601);
  // Taking the valid ticket uses it up and also clears the expired one, so the count falls from 2
  // to 0.
  EXPECT_EQ(server->Store().TakeTicket("fresh", server->Store().FindByKey(guest, "old")->UserId, now, 600),
            PlayerStore::TicketResult::Ok);
  EXPECT_EQ(server->Store().TicketCount(), 0u);  // looked up: the other stale one went too
  // The server is stopped and destroyed before its database file is removed.
  server->Stop();
  server.reset();
  std::filesystem::remove(db);
}

}  // namespace VantrelPuzzle::StandIn::Testing
