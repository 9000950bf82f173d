#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace VantrelPuzzle::StandIn {

// The version-check stand-in: answers POST /api/VersionChecker with JSON
// {"errorMsg", "lobbyIP", "lobbyPort" as text}, on 127.0.0.1 only. HTTPS when
// given a certificate and key. Connections are served by a pool of threads,
// each read and write bounded by the time-out; bodies above 64 KiB get 413,
// bodies shorter than their declared length 400.
class VersionCheckService {
 public:
  struct Reply {
    int status = 200;
    std::string errorMsg = "SUCCESS";
    std::string lobbyIP = "127.0.0.1";
    std::string lobbyPort = "20010";
    // When set, sent as the body instead of the JSON.
    std::string rawBody;
  };

  VersionCheckService(std::string certFile = {}, std::string keyFile = {});
  ~VersionCheckService();
  // Read and write time-out of every connection (before Start; 5 s by default).
  void SetTimeoutMs(int milliseconds);
  // 0 picks an ephemeral port; returns the port, or -1.
  int Start(int port = 0);
  void Stop();
  void SetReply(Reply reply);
  std::string LastQuery() const;
  int RequestCount() const;
  // "http://127.0.0.1:port" or "https://localhost:port".
  std::string BaseUrl() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace VantrelPuzzle::StandIn
