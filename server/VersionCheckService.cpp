#include "server/VersionCheckService.h"

#include <httplib.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace VantrelPuzzle::StandIn {
namespace {

// The version check sends a few bytes; a larger body is refused (413).
constexpr size_t kMaxBodyBytes = 64 * 1024;
constexpr size_t kPoolThreads = 8;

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
    server = std::make_unique<httplib::Server>();
  if (!server->is_valid()) {
    Engine::Log::Error("standin: version check cannot load its certificate");
    return -1;
  }
  server->new_task_queue = [] { return new httplib::ThreadPool(kPoolThreads); };
  // An idle or trickling connection holds one pool thread at most this long per read or write.
  const time_t sec = _impl->timeoutMs / 1000, usec = (_impl->timeoutMs % 1000) * 1000;
  server->set_read_timeout(sec, usec);
  server->set_write_timeout(sec, usec);
  server->set_keep_alive_timeout(std::max<time_t>(1, sec));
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
