/*
 * Runs one HTTP request through libcurl, either blocking in Perform or on a worker thread from
 * Start. Perform first lets Allowed judge the address, then sets up a fresh handle whose body
 * bytes arrive through OnBody. Failures come back as text in the response's error field. With
 * Start, the worker fills the HttpCall and raises its done flag last, so callers must see Done
 * before reading Response.
 */
#include "platform/HttpClient.h"

#include <curl/curl.h>

#include <mutex>

namespace VantrelPuzzle::Platform {

namespace {
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsLoopback(const std::string& host) {
  if (host == "localhost" || host == "::1" || host == "[::1]") return true;
  if (host.rfind("127.", 0) != 0) return false;
  int dots = 0;
  for (char c : host) {
    if (c == '.') ++dots;
    else if (c < '0' || c > '9') return false;
  }
  return dots == 3;
}

struct BodySink {
  std::string* out;
  size_t max;
  bool overflow = false;
};

// Returning fewer bytes than were offered makes libcurl stop with an error; overflow lets Perform
// tell that stop from a network failure. A body of exactly max bytes still fits.
size_t OnBody(char* data, size_t size, size_t n, void* user) {
  auto* sink = static_cast<BodySink*>(user);
  const size_t len = size * n;
  if (sink->out->size() + len > sink->max) {
    sink->overflow = true;
    return 0;  // aborts the transfer
  }
  sink->out->append(data, len);
  return len;
}
}  // namespace

// The worker writes through a raw pointer to this object, so it must finish before the members go.
// Dropping the last reference can therefore block until the request ends.
HttpCall::~HttpCall() {
  if (_worker.joinable()) _worker.join();
}

bool HttpClient::Allowed(const std::string& url, std::string& why) {
  GlobalInit();
  CURLU* u = curl_url();
  bool ok = false;
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
    why = "malformed address";
  } else {
    char* scheme = nullptr;
    char* host = nullptr;
    curl_url_get(u, CURLUPART_SCHEME, &scheme, 0);
    curl_url_get(u, CURLUPART_HOST, &host, 0);
    const std::string s = scheme ? scheme : "";
    const std::string h = host ? host : "";
    if (s == "https") ok = true;
    else if (s == "http" && IsLoopback(h)) ok = true;
    else why = s == "http" ? "plain http only to a loopback host" : "only http and https";
    curl_free(scheme);
    curl_free(host);
  }
  curl_url_cleanup(u);
  return ok;
}

HttpResponse HttpClient::Perform(const HttpRequest& request) {
  HttpResponse r;
  std::string why;
  if (!Allowed(request.url, why)) {
    r.error = why;
    return r;
  }
  CURL* c = curl_easy_init();
  if (!c) {
    r.error = "no curl handle";
    return r;
  }
  BodySink sink{&r.body, request.maxBody};
  char errbuf[CURL_ERROR_SIZE] = {0};
  curl_slist* headers = nullptr;
  for (auto& [k, v] : request.headers) headers = curl_slist_append(headers, (k + ": " + v).c_str());
  curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  // Allowed has seen only the first address, so redirects are not followed; a 302 comes back as
  // its status with an error.
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutMs));
  if (!request.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, request.caFile.c_str());
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  if (headers) curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
  if (request.method == "POST") {
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying, so request.body must stay unchanged until the
    // transfer returns.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.c_str());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
  }
  const CURLcode code = curl_easy_perform(c);
  if (code == CURLE_OK) {
    r.transportOk = true;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
    if (r.status < 200 || r.status >= 300) r.error = "HTTP status " + std::to_string(r.status);
  } else if (sink.overflow) {
    r.transportOk = true;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
    r.body.clear();
    r.error = "body above " + std::to_string(request.maxBody) + " bytes";
  } else {
    r.error = errbuf[0] ? std::string(errbuf) : std::string(curl_easy_strerror(code));
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(c);
  return r;
}

std::shared_ptr<HttpCall> HttpClient::Start(HttpRequest request) {
  auto call = std::make_shared<HttpCall>();
  // A captured shared_ptr could make the worker the last owner, and ~HttpCall would then join its
  // own thread.
  HttpCall* raw = call.get();
  raw->_worker = std::thread([raw, req = std::move(request)] {
    raw->_response = Perform(req);
    // Stored after the response, so whoever sees true also sees the complete response.
    raw->_done.store(true);
  });
  return call;
}

}  // namespace VantrelPuzzle::Platform
