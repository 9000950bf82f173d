// The version check beside idle, trickling and oversized requests: each holds
// at most its own thread for its time-out, and the others are answered at once.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "network/frame/AsioInclude.h"
#include "server/VersionCheckService.h"

namespace VantrelPuzzle::StandIn {
namespace {

using Clock = std::chrono::steady_clock;

// Runs a real VersionCheckService on a loopback port and measures, over plain TCP sockets, what it
// answers and how soon. A Link connects as it is built, Write sends raw bytes and ReadToClose
// gathers the reply, so a test can stop anywhere inside a request. Because ReadToClose returns
// early only when the peer closes or the read fails, the one-second bounds cover the server's
// close as well as its answer.
struct Link {
  explicit Link(int port) : socket(io) {
    socket.connect({asio::ip::make_address("127.0.0.1"), static_cast<asio::ip::port_type>(port)});
  }
  void Write(const std::string& bytes) {
    // A write error is dropped: a server that refuses and closes midway must not end the test with
    // an exception, and the reply read afterwards decides.
    std::error_code ec;
    asio::write(socket, asio::buffer(bytes), ec);
  }
  // What came until the peer closed, or until `within` passed.
  std::string ReadToClose(std::chrono::milliseconds within) {
    const auto until = Clock::now() + within;
    std::string out;
    char chunk[4096];
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
      pollfd p{socket.native_handle(), POLLIN, 0};
      if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) return out;
      const ssize_t n = ::recv(socket.native_handle(), chunk, sizeof chunk, 0);
      if (n <= 0) return out;
      out.append(chunk, static_cast<size_t>(n));
    }
  }
  // Members are built in declaration order, and `socket` is constructed from `io`, so `io` has to
  // stay first.
  asio::io_context io;
  asio::ip::tcp::socket socket;
};

// Ends after a header line, without the blank line that closes the head, so sent alone it is an
// unfinished request.
const std::string kTarget = "POST /api/VersionChecker?platform=1&version=1.0.0 HTTP/1.1\r\nHost: 127.0.0.1\r\n";
const std::string kCheck = kTarget + "Connection: close\r\nContent-Length: 0\r\n\r\n";

}  // namespace

TEST(VersionCheckLimits, ThreeHundredIdleSocketsDoNotDelayACheckPastOneSecond) {
  Engine::Log::SetQuiet(true);
  VersionCheckService service;
  const int port = service.Start(0);
  ASSERT_GT(port, 0);
  std::vector<std::unique_ptr<Link>> idle;
  for (int i = 0; i < 300; ++i) idle.push_back(std::make_unique<Link>(port));
  // Some of them start a request and stop.
  for (int i = 0; i < 300; i += 3) idle[static_cast<size_t>(i)]->Write(kTarget);
  // Started before the connect, so the second also covers waiting to be accepted behind the 300
  // sockets; 100 of those hold a partial head.
  const auto start = Clock::now();
  Link check(port);
  check.Write(kCheck);
  const std::string answer = check.ReadToClose(std::chrono::seconds(3));
  const auto took = Clock::now() - start;
  EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
  EXPECT_NE(answer.find("\"errorMsg\":\"SUCCESS\""), std::string::npos) << answer;
  EXPECT_LT(took, std::chrono::seconds(1));
}

TEST(VersionCheckLimits, OversizedHeadsAndDeclaredBodiesAreAnsweredAtOnce) {
  Engine::Log::SetQuiet(true);
  VersionCheckService service;
  const int port = service.Start(0);
  ASSERT_GT(port, 0);
  // Each line is 11 + 100 + 2 = 113 bytes, so the loop stops after 620 lines at 70,060 bytes.
  std::string padding;
  while (padding.size() < 70000) padding += "X-Padding: " + std::string(100, 'a') + "\r\n";
  struct Case {
    const char* name;
    std::string request;
    const char* status;
  };
  const std::vector<Case> cases = {
      {"70,000 header bytes without an end", kTarget + padding, "HTTP/1.1 431"},
      {"a huge declared body never sent", kTarget + "Content-Length: 99999999\r\n\r\n", "HTTP/1.1 413"},
      {"a declared length that is no number", kTarget + "Content-Length: 9x\r\n\r\n", "HTTP/1.1 413"},
      {"an honest check", kCheck, "HTTP/1.1 200"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Link link(port);
    const auto start = Clock::now();
    link.Write(c.request);
    const std::string answer = link.ReadToClose(std::chrono::seconds(3));
    EXPECT_EQ(answer.rfind(c.status, 0), 0u) << answer.substr(0, 60);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
  }
  // Of the four requests only the honest one counts; the refused three leave the counter alone.
  EXPECT_EQ(service.RequestCount(), 1);
}

}  // namespace VantrelPuzzle::StandIn
