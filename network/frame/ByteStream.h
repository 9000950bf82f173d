#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <system_error>

#include "network/frame/AsioInclude.h"

namespace VantrelPuzzle::Network {

// The connection's bytes; an interface so a TLS stream can take the plain
// socket's place later. Every call runs on the session's io thread.
class IByteStream {
 public:
  using Handler = std::function<void(std::error_code, size_t)>;
  virtual ~IByteStream() = default;
  virtual void AsyncReadSome(asio::mutable_buffer buffer, Handler handler) = 0;
  // Writes the whole buffer.
  virtual void AsyncWrite(asio::const_buffer buffer, Handler handler) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
};

class TcpByteStream : public IByteStream {
 public:
  explicit TcpByteStream(asio::ip::tcp::socket socket) : _socket(std::move(socket)) {}
  void AsyncReadSome(asio::mutable_buffer buffer, Handler handler) override {
    _socket.async_read_some(buffer, std::move(handler));
  }
  void AsyncWrite(asio::const_buffer buffer, Handler handler) override {
    asio::async_write(_socket, buffer, std::move(handler));
  }
  void Close() override {
    std::error_code ec;
    _socket.shutdown(asio::ip::tcp::socket::shutdown_both, ec);
    _socket.close(ec);
  }
  bool IsOpen() const override { return _socket.is_open(); }
  asio::ip::tcp::socket& Socket() { return _socket; }

 private:
  asio::ip::tcp::socket _socket;
};

}  // namespace VantrelPuzzle::Network
