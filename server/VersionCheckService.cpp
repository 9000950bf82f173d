#include "server/VersionCheckService.h"

#include <asio.hpp>
#include <asio/ssl.hpp>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <string_view>
#include <sys/socket.h>

#include "engine/core/Log.h"

namespace VantrelPuzzle::StandIn {
namespace {

// Requests larger than this are refused; the version check sends a few bytes.
constexpr size_t kMaxRequestBytes = 64 * 1024;

std::string StatusText(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string UrlDecode(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out.push_back(' ');
    } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// The query's parameters in key order, as "k=v&k=v".
std::string CanonicalQuery(std::string_view query) {
  std::multimap<std::string, std::string> params;
  while (!query.empty()) {
    size_t amp = query.find('&');
    std::string_view part = query.substr(0, amp);
    size_t eq = part.find('=');
    if (!part.empty())
      params.emplace(UrlDecode(part.substr(0, eq)), eq == std::string_view::npos ? "" : UrlDecode(part.substr(eq + 1)));
    query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
  }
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
  asio::io_context io;
  std::unique_ptr<asio::ip::tcp::acceptor> acceptor;
  std::unique_ptr<asio::ssl::context> tls;
  std::thread thread;
  mutable std::mutex lock;
  Reply reply;
  std::string lastQuery;
  int requests = 0;
  int port = -1;

  // Reads one request from the stream and answers it; any failure just drops the connection.
  template <typename Stream>
  void Serve(Stream& stream) {
    asio::streambuf buffer(kMaxRequestBytes);
    asio::error_code ec;
    asio::read_until(stream, buffer, "\r\n\r\n", ec);
    if (ec) return;
    std::string head(asio::buffers_begin(buffer.data()), asio::buffers_end(buffer.data()));
    size_t headEnd = head.find("\r\n\r\n");
    std::string requestLine = head.substr(0, head.find("\r\n"));
    size_t contentLength = 0;
    std::string lower = head.substr(0, headEnd);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (size_t at = lower.find("\r\ncontent-length:"); at != std::string::npos)
      contentLength = std::strtoul(lower.c_str() + at + 17, nullptr, 10);
    if (contentLength > kMaxRequestBytes) return;
    size_t have = head.size() - (headEnd + 4);
    if (have < contentLength) asio::read(stream, buffer, asio::transfer_exactly(contentLength - have), ec);

    int status = 404;
    std::string body;
    std::string method = requestLine.substr(0, requestLine.find(' '));
    size_t pathStart = requestLine.find(' ');
    size_t pathEnd = requestLine.find(' ', pathStart + 1);
    std::string target = pathStart == std::string::npos ? "" : requestLine.substr(pathStart + 1, pathEnd - pathStart - 1);
    std::string path = target.substr(0, target.find('?'));
    if (method == "POST" && path == "/api/VersionChecker") {
      std::lock_guard l(lock);
      ++requests;
      size_t q = target.find('?');
      lastQuery = CanonicalQuery(q == std::string::npos ? std::string_view{} : std::string_view(target).substr(q + 1));
      status = reply.status;
      body = !reply.rawBody.empty()
                 ? reply.rawBody
                 : nlohmann::json{{"errorMsg", reply.errorMsg}, {"lobbyIP", reply.lobbyIP}, {"lobbyPort", reply.lobbyPort}}
                       .dump();
    }
    std::string response = "HTTP/1.1 " + std::to_string(status) + " " + StatusText(status) +
                           "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                           "\r\nConnection: close\r\n\r\n" + body;
    asio::write(stream, asio::buffer(response), ec);
  }

  void AcceptLoop() {
    while (acceptor && acceptor->is_open()) {
      asio::ip::tcp::socket socket(io);
      asio::error_code ec;
      acceptor->accept(socket, ec);
      if (ec) {
        if (!acceptor->is_open()) return;
        continue;
      }
      if (tls) {
        asio::ssl::stream<asio::ip::tcp::socket&> stream(socket, *tls);
        stream.handshake(asio::ssl::stream_base::server, ec);
        if (!ec) {
          Serve(stream);
          stream.shutdown(ec);
        }
      } else {
        Serve(socket);
      }
      socket.shutdown(asio::ip::tcp::socket::shutdown_both, ec);
      socket.close(ec);
    }
  }
};

VersionCheckService::VersionCheckService(std::string certFile, std::string keyFile) : _impl(std::make_unique<Impl>()) {
  _impl->cert = std::move(certFile);
  _impl->key = std::move(keyFile);
}

VersionCheckService::~VersionCheckService() { Stop(); }

int VersionCheckService::Start(int port) {
  asio::error_code ec;
  if (!_impl->cert.empty()) {
    _impl->tls = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_server);
    _impl->tls->use_certificate_chain_file(_impl->cert, ec);
    if (!ec) _impl->tls->use_private_key_file(_impl->key, asio::ssl::context::pem, ec);
    if (ec) {
      Engine::Log::Error("standin: version check cannot load its certificate: " + ec.message());
      return -1;
    }
  }
  auto endpoint = asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port));
  _impl->acceptor = std::make_unique<asio::ip::tcp::acceptor>(_impl->io);
  _impl->acceptor->open(endpoint.protocol(), ec);
  if (!ec) _impl->acceptor->set_option(asio::ip::tcp::acceptor::reuse_address(true), ec);
  if (!ec) _impl->acceptor->bind(endpoint, ec);
  if (!ec) _impl->acceptor->listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    Engine::Log::Error("standin: version check cannot listen: " + ec.message());
    _impl->acceptor.reset();
    return -1;
  }
  _impl->port = _impl->acceptor->local_endpoint().port();
  _impl->thread = std::thread([this] { _impl->AcceptLoop(); });
  return _impl->port;
}

void VersionCheckService::Stop() {
  if (!_impl->acceptor) return;
  asio::error_code ec;
  // Closing the acceptor from here wakes the blocking accept; shutdown first so it returns on every platform.
  ::shutdown(_impl->acceptor->native_handle(), SHUT_RDWR);
  _impl->acceptor->close(ec);
  if (_impl->thread.joinable()) _impl->thread.join();
  _impl->acceptor.reset();
}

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
