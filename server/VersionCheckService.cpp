#include "server/VersionCheckService.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"

namespace VantrelPuzzle::StandIn {
namespace {

using Clock = std::chrono::steady_clock;

// The version check sends a few bytes; a larger body is refused (413), a
// larger head too (431).
constexpr size_t kMaxBodyBytes = 64 * 1024;
constexpr size_t kMaxHeadBytes = 16 * 1024;
// Threads always waiting for connections, and the most there may be: each
// connection holds one while it is read, so idle ones must not use up a
// small pool. The cap is the game ports' connection cap.
constexpr size_t kPoolThreads = 8;
constexpr size_t kMaxPoolThreads = 1024;
constexpr auto kExtraThreadIdle = std::chrono::seconds(10);

// A pool that grows while every thread is busy and shrinks back when the
// extra threads have waited a while without work.
class ConnectionPool : public httplib::TaskQueue {
 public:
  ConnectionPool(size_t base, size_t max) : _max(max) {
    std::lock_guard l(_lock);
    for (size_t i = 0; i < base; ++i) _Spawn();
  }
  ~ConnectionPool() override { shutdown(); }

  void enqueue(std::function<void()> fn) override {
    bool spawn = false;
    {
      std::lock_guard l(_lock);
      _jobs.push_back(std::move(fn));
      spawn = _jobs.size() > _idle && _live < _max;
      if (spawn) ++_live;
    }
    // Made outside the lock: the workers go on taking jobs meanwhile.
    if (spawn) std::thread([this] { _Work(true); }).detach();
    _wake.notify_one();
  }

  void shutdown() override {
    std::unique_lock l(_lock);
    _stopping = true;
    _wake.notify_all();
    _gone.wait(l, [this] { return _live == 0; });
  }

 private:
  void _Spawn() {
    ++_live;
    std::thread([this] { _Work(false); }).detach();
  }
  void _Work(bool extra) {
    std::unique_lock l(_lock);
    for (;;) {
      ++_idle;
      auto ready = [this] { return !_jobs.empty() || _stopping; };
      bool woken = true;
      if (extra) woken = _wake.wait_for(l, kExtraThreadIdle, ready);
      else _wake.wait(l, ready);
      --_idle;
      if (_jobs.empty() && (_stopping || !woken)) break;
      if (_jobs.empty()) continue;
      auto fn = std::move(_jobs.front());
      _jobs.pop_front();
      l.unlock();
      try {
        fn();
      } catch (...) {
        Engine::Log::Error("standin: a version check connection threw; closed");
      }
      l.lock();
    }
    --_live;
    // The pool may be destroyed once shutdown sees the count; the wake-up
    // goes out only after this thread holds nothing of it.
    std::notify_all_at_thread_exit(_gone, std::move(l));
  }

  const size_t _max;
  std::mutex _lock;
  std::condition_variable _wake, _gone;
  std::deque<std::function<void()>> _jobs;
  size_t _live = 0, _idle = 0;
  bool _stopping = false;
};

// The rest of a request after its head, from the socket, within the
// request's deadline; answers go out within the write time-out.
class DeadlineStream : public httplib::Stream {
 public:
  DeadlineStream(int sock, std::string head, Clock::time_point deadline, std::chrono::milliseconds writeTimeout)
      : _sock(sock), _head(std::move(head)), _deadline(deadline), _writeTimeout(writeTimeout) {}
  bool is_readable() const override { return _at < _head.size() || _Wait(POLLIN, _Left()); }
  bool is_writable() const override { return _Wait(POLLOUT, _writeTimeout); }
  ssize_t read(char* ptr, size_t size) override {
    if (_at < _head.size()) {
      const size_t n = std::min(size, _head.size() - _at);
      std::memcpy(ptr, _head.data() + _at, n);
      _at += n;
      return static_cast<ssize_t>(n);
    }
    if (!_Wait(POLLIN, _Left())) return -1;
    return ::recv(_sock, ptr, size, 0);
  }
  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable()) return -1;
    return ::send(_sock, ptr, size, MSG_NOSIGNAL);
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override { _Address(true, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { _Address(false, ip, port); }
  socket_t socket() const override { return _sock; }

 private:
  std::chrono::milliseconds _Left() const {
    return std::max(std::chrono::milliseconds(0),
                    std::chrono::duration_cast<std::chrono::milliseconds>(_deadline - Clock::now()));
  }
  bool _Wait(short events, std::chrono::milliseconds within) const {
    pollfd p{_sock, events, 0};
    return ::poll(&p, 1, static_cast<int>(within.count())) > 0;
  }
  void _Address(bool remote, std::string& ip, int& port) const {
    sockaddr_in addr{};
    socklen_t len = sizeof addr;
    const int r = remote ? ::getpeername(_sock, reinterpret_cast<sockaddr*>(&addr), &len)
                         : ::getsockname(_sock, reinterpret_cast<sockaddr*>(&addr), &len);
    char text[INET_ADDRSTRLEN] = {0};
    if (r == 0 && addr.sin_family == AF_INET && ::inet_ntop(AF_INET, &addr.sin_addr, text, sizeof text)) {
      ip = text;
      port = ntohs(addr.sin_port);
    }
  }
  int _sock;
  std::string _head;
  size_t _at = 0;
  Clock::time_point _deadline;
  std::chrono::milliseconds _writeTimeout;
};

// The declared body length of a head, or nullopt without one; a value that
// is not a number or does not fit reads as the largest.
std::optional<uint64_t> DeclaredLength(std::string_view head) {
  size_t at = head.find("\r\n");
  while (at != std::string_view::npos && at + 2 < head.size()) {
    const size_t end = head.find("\r\n", at + 2);
    const std::string_view line = head.substr(at + 2, end == std::string_view::npos ? end : end - at - 2);
    at = end;
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    std::string name(line.substr(0, colon));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
    if (name != "content-length") continue;
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    uint64_t n = 0;
    const auto r = std::from_chars(value.data(), value.data() + value.size(), n);
    if (r.ec != std::errc() || r.ptr != value.data() + value.size()) return UINT64_MAX;
    return n;
  }
  return std::nullopt;
}

void Refuse(int sock, int status, const char* reason) {
  Engine::Log::Warningf("standin: version check answered {} ({}) before reading the request", status, reason);
  const std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + reason +
                             "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
  pollfd p{sock, POLLOUT, 0};
  if (::poll(&p, 1, 1000) > 0) (void)::send(sock, answer.data(), answer.size(), MSG_NOSIGNAL);
  // Bytes left unread at the close would reset the connection and lose the
  // answer: what the peer still sends is read and dropped for a moment.
  ::shutdown(sock, SHUT_WR);
  const auto until = Clock::now() + std::chrono::milliseconds(500);
  char sink[4096];
  for (size_t drained = 0; drained < 4 * kMaxBodyBytes;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    pollfd in{sock, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&in, 1, static_cast<int>(left.count())) <= 0) break;
    const ssize_t n = ::recv(sock, sink, sizeof sink, 0);
    if (n <= 0) break;
    drained += static_cast<size_t>(n);
  }
}

// Plain HTTP: each connection's head is read here first, whole within the
// read time-out and at most kMaxHeadBytes (431 past it), and a declared body
// above kMaxBodyBytes is answered 413 unread; cpp-httplib then parses and
// answers the one request the connection carries.
class GuardedServer : public httplib::Server {
 public:
  explicit GuardedServer(int timeoutMs) : _timeout(timeoutMs) {}

 private:
  bool process_and_close_socket(socket_t sock) override {
    const bool served = _Serve(sock);
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return served;
  }
  bool _Serve(int sock) {
    const auto deadline = Clock::now() + _timeout;
    std::string head;
    size_t end = std::string::npos;
    char chunk[4096];
    while (end == std::string::npos) {
      if (head.size() > kMaxHeadBytes) {
        Refuse(sock, 431, "Request Header Fields Too Large");
        return false;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      pollfd p{sock, POLLIN, 0};
      if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
        if (!head.empty()) Engine::Log::Warning("standin: version check request head unfinished at its time-out; closed");
        return false;
      }
      const ssize_t n = ::recv(sock, chunk, sizeof chunk, 0);
      if (n <= 0) return false;
      const size_t from = head.size() < 3 ? 0 : head.size() - 3;
      head.append(chunk, static_cast<size_t>(n));
      end = head.find("\r\n\r\n", from);
    }
    if (end + 4 > kMaxHeadBytes) {
      Refuse(sock, 431, "Request Header Fields Too Large");
      return false;
    }
    if (const auto length = DeclaredLength(std::string_view(head).substr(0, end + 2)); length && *length > kMaxBodyBytes) {
      Refuse(sock, 413, "Payload Too Large");
      return false;
    }
    DeadlineStream stream(sock, std::move(head), deadline, _timeout);
    bool closed = false;
    return process_request(stream, true, closed, nullptr);
  }
  std::chrono::milliseconds _timeout;
};

// The query's parameters in key order, as "k=v&k=v" (already decoded).
std::string CanonicalQuery(const httplib::Params& params) {
  std::string out;
  for (auto& [k, v] : params) {
    if (!out.empty()) out += "&";
    out += k + "=" + v;
  }
  return out;
}

}  // namespace

struct VersionCheckService::Impl {
  std::string cert, key;
  std::unique_ptr<httplib::Server> server;
  std::thread thread;
  mutable std::mutex lock;
  Reply reply;
  std::string lastQuery;
  int requests = 0;
  int port = -1;
  int timeoutMs = 5000;

  void Answer(const httplib::Request& req, httplib::Response& res) {
    std::lock_guard l(lock);
    ++requests;
    lastQuery = CanonicalQuery(req.params);
    res.status = reply.status;
    const std::string body =
        !reply.rawBody.empty()
            ? reply.rawBody
            : nlohmann::json{{"errorMsg", reply.errorMsg}, {"lobbyIP", reply.lobbyIP}, {"lobbyPort", reply.lobbyPort}}
                  .dump();
    res.set_content(body, "application/json");
  }
};

VersionCheckService::VersionCheckService(std::string certFile, std::string keyFile) : _impl(std::make_unique<Impl>()) {
  _impl->cert = std::move(certFile);
  _impl->key = std::move(keyFile);
}

VersionCheckService::~VersionCheckService() { Stop(); }

int VersionCheckService::Start(int port) {
  if (_impl->server) return _impl->port;
  std::unique_ptr<httplib::Server> server;
  if (!_impl->cert.empty())
    server = std::make_unique<httplib::SSLServer>(_impl->cert.c_str(), _impl->key.c_str());
  else
    server = std::make_unique<GuardedServer>(_impl->timeoutMs);
  if (!server->is_valid()) {
    Engine::Log::Error("standin: version check cannot load its certificate");
    return -1;
  }
  server->new_task_queue = [] { return new ConnectionPool(kPoolThreads, kMaxPoolThreads); };
  // An idle or trickling connection holds one pool thread at most this long per read or write.
  const time_t sec = _impl->timeoutMs / 1000, usec = (_impl->timeoutMs % 1000) * 1000;
  server->set_read_timeout(sec, usec);
  server->set_write_timeout(sec, usec);
  // Over TLS a kept-alive connection holds its thread this long between requests.
  server->set_keep_alive_timeout(std::max<time_t>(1, sec));
  server->set_keep_alive_max_count(4);
  server->set_payload_max_length(kMaxBodyBytes);
  server->Post("/api/VersionChecker",
               [this](const httplib::Request& req, httplib::Response& res) { _impl->Answer(req, res); });
  server->set_logger([](const httplib::Request& req, const httplib::Response& res) {
    if (res.status >= 400)
      Engine::Log::Warningf("standin: version check answered {} to {} {}", res.status, req.method, req.path);
  });
  const std::string loopback = "127.0.0.1";
  int bound = port;
  if (port == 0)
    bound = server->bind_to_any_port(loopback);
  else if (!server->bind_to_port(loopback, port))
    bound = -1;
  if (bound <= 0) {
    Engine::Log::Errorf("standin: version check cannot listen on port {}", port);
    return -1;
  }
  _impl->port = bound;
  _impl->server = std::move(server);
  _impl->thread = std::thread([this] {
    if (!_impl->server->listen_after_bind()) Engine::Log::Error("standin: version check stopped listening");
  });
  return _impl->port;
}

void VersionCheckService::Stop() {
  if (!_impl->server) return;
  _impl->server->stop();
  if (_impl->thread.joinable()) _impl->thread.join();
  _impl->server.reset();
}

void VersionCheckService::SetTimeoutMs(int milliseconds) { _impl->timeoutMs = std::max(1, milliseconds); }

void VersionCheckService::SetReply(Reply reply) {
  std::lock_guard l(_impl->lock);
  _impl->reply = std::move(reply);
}

std::string VersionCheckService::LastQuery() const {
  std::lock_guard l(_impl->lock);
  return _impl->lastQuery;
}

int VersionCheckService::RequestCount() const {
  std::lock_guard l(_impl->lock);
  return _impl->requests;
}

std::string VersionCheckService::BaseUrl() const {
  return (_impl->cert.empty() ? "http://127.0.0.1:" : "https://localhost:") + std::to_string(_impl->port);
}

}  // namespace VantrelPuzzle::StandIn
