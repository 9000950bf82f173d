#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace VantrelPuzzle::Platform {

struct HttpRequest {
  std::string method = "POST";
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  int timeoutMs = 60000;
  // Extra trusted roots (PEM); empty uses the system's.
  std::string caFile;
  size_t maxBody = 64 * 1024;
};

struct HttpResponse {
  // False: the request never got an HTTP answer (refused, TLS, time-out, refused by policy).
  bool transportOk = false;
  long status = 0;
  std::string body;
  std::string error;
  bool Success() const { return transportOk && status >= 200 && status < 300; }
};

// One request in flight; Done turns true on the worker thread's finish.
class HttpCall {
 public:
  ~HttpCall();
  bool Done() const { return _done.load(); }
  // Valid once Done.
  const HttpResponse& Response() const { return _response; }

 private:
  friend class HttpClient;
  std::atomic<bool> _done{false};
  HttpResponse _response;
  std::thread _worker;
};

class IHttpClient {
 public:
  virtual ~IHttpClient() = default;
  virtual std::shared_ptr<HttpCall> Start(HttpRequest request) = 0;
};

class HttpClient : public IHttpClient {
 public:
  std::shared_ptr<HttpCall> Start(HttpRequest request) override;
  // Blocking form for tools and tests.
  static HttpResponse Perform(const HttpRequest& request);
  // The policy check alone: scheme http(s), plain http only to loopback.
  static bool Allowed(const std::string& url, std::string& why);
};

}  // namespace VantrelPuzzle::Platform
