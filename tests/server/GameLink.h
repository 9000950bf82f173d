#pragma once
// A game connection to the stand-in server driven by hand, for the server tests.
#include <poll.h>

#include <cstddef>
#include <deque>
#include <span>
#include <system_error>
#include <vector>

#include "CGPacketSerializer.h"
#include "PellowFwd.h"
#include "network/frame/AsioInclude.h"
#include "network/frame/FrameCodec.h"
#include "server/StandInServer.h"

namespace VantrelPuzzle::StandIn::Testing {

using PacketPtr = StandInServer::PacketPtr;
using PellowShare::Packet::CGPacketId;

// One game connection driven by hand: a packet out, every packet back up to an answer.
class GameLink {
 public:
  explicit GameLink(int port) : _socket(_io) {
    _socket.connect({asio::ip::make_address("127.0.0.1"), static_cast<asio::ip::port_type>(port)});
  }
  void Send(const PellowBase::PacketBase& packet) {
    auto bytes = StandInServer::Encode(packet, false);
    asio::write(_socket, asio::buffer(bytes));
  }
  void SendBytes(const std::vector<std::byte>& bytes) { asio::write(_socket, asio::buffer(bytes)); }
  // The packets received up to and including the first of `answerId`; empty when it did not come.
  std::vector<PacketPtr> Until(CGPacketId answerId) {
    for (;;) {
      for (size_t i = 0; i < _received.size(); ++i) {
        if (_received[i]->PacketId != static_cast<int>(answerId)) continue;
        std::vector<PacketPtr> out;
        for (size_t j = 0; j <= i; ++j) out.push_back(std::move(_received[j]));
        _received.erase(_received.begin(), _received.begin() + static_cast<std::ptrdiff_t>(i + 1));
        return out;
      }
      std::byte chunk[4096];
      std::error_code ec;
      if (!_Readable()) return {};
      const size_t n = _socket.read_some(asio::buffer(chunk), ec);
      if (ec || n == 0 || !_Take(chunk, n)) return {};
    }
  }
  // The packets whole after one read of the socket (at most 64 KiB), with any
  // held back before it.
  std::vector<PacketPtr> ReadOnce() {
    std::vector<std::byte> chunk(65536);
    std::error_code ec;
    std::vector<PacketPtr> out;
    if (!_Readable()) return out;
    const size_t n = _socket.read_some(asio::buffer(chunk), ec);
    if (ec || n == 0 || !_Take(chunk.data(), n)) return out;
    for (auto& p : _received) out.push_back(std::move(p));
    _received.clear();
    return out;
  }

 private:
  // A missing answer fails the test instead of hanging it. A receive time-out
  // on the socket bounds nothing: asio's blocking read polls again without one.
  bool _Readable() {
    pollfd fd{_socket.native_handle(), POLLIN, 0};
    return ::poll(&fd, 1, 5000) > 0;
  }
  bool _Take(const std::byte* bytes, size_t n) {
    _pending.insert(_pending.end(), bytes, bytes + n);
    auto r = _joiner.Consume(std::span<const std::byte>(_pending), [&](int, std::span<const std::byte> body) {
      _received.push_back(_model.Deserialize(body));
    });
    if (r.error) return false;
    _pending.erase(_pending.begin(), _pending.begin() + static_cast<std::ptrdiff_t>(r.consumed));
    return true;
  }

  asio::io_context _io;
  asio::ip::tcp::socket _socket;
  VantrelPuzzle::Network::FrameJoiner _joiner;
  PellowShare::Packet::CGPacketSerializer _model;
  std::vector<std::byte> _pending;
  std::deque<PacketPtr> _received;
};

}  // namespace VantrelPuzzle::StandIn::Testing
