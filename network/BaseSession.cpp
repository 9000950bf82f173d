/*
 * Runs a framed packet connection across two threads. The session's own thread runs an asio
 * context that reads bytes, joins frames, decodes packets and writes frames out. The main thread
 * calls Update, which takes the queued packets and events under _recvLock, dispatches them and
 * encodes at most one outgoing packet, whose frames are posted back to the context. A connection
 * lost while reading crosses over as a queued event, so its teardown and report run in Update. The
 * session thread has to be joined before the receive buffer is freed, because the read handler
 * works directly in it.
 */
#include "network/BaseSession.h"

#include <chrono>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "PellowCore.h"
#include "PellowGameRequestsA.h"
#include "engine/Time.h"
#include "engine/core/Log.h"
#include "network/PacketDump.h"
#include "network/StrictBase64.h"
#include "network/frame/ByteStream.h"
#include "network/frame/FrameCodec.h"
#include "network/frame/GSocketBufferManager.h"
#include "network/frame/SessionAsyncEventArgs.h"

namespace VantrelPuzzle::Network {

// Both clocks are taken, so a wait can still be measured if deadlinesOnWallClock changes while a
// request is pending.
BaseSession::Since BaseSession::Since::Now() {
  return {Engine::Time::unscaledTimeAsDouble(), std::chrono::steady_clock::now()};
}

double BaseSession::Since::Waited() const {
  if (deadlinesOnWallClock) return std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
  return Engine::Time::unscaledTimeAsDouble() - unscaled;
}

using PellowServerCore::Memory::GSocketBufferManager;
using PellowServerCore::Memory::SimpleObjectPool;
using PellowServerCore::Memory::SocketBuffer;
using PellowServerCore::Network::SessionAsyncEventArgs;

namespace {
constexpr int kBundleId = static_cast<int>(PellowShare::Packet::CGPacket::GCRequestAnsPacket::kId);
constexpr int kCompactBelow = 8192;
}  // namespace

struct BaseSession::Impl {
  // Declared before TCPClient, so the socket is destroyed first; an asio socket must not outlive
  // its context.
  asio::io_context io;
  std::unique_ptr<IByteStream> TCPClient;  // the connected socket, behind the test seam
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> guard;
  std::thread _thread;  // runs `io`: every read and write of the session
  SocketBuffer* RecvBuffer = nullptr;
  FrameJoiner joiner;
  // io thread only: what one read decoded, queued together after it (with
  // each packet's body size), so the main thread sees all of a read or none
  // of it: an answer never goes ahead of the notifies written with it.
  std::vector<std::pair<std::unique_ptr<PellowBase::PacketBase>, size_t>> arrived;
  // Set by _StopThread and read by the io handlers, which lets them tell a deliberate close from a
  // lost connection.
  std::atomic<bool> closing{false};
  // io thread only
  std::deque<SessionAsyncEventArgs*> writes;
  bool writing = false;
  std::shared_ptr<std::function<void()>> pendingWriteChain;
  std::unique_ptr<SimpleObjectPool<SessionAsyncEventArgs>> _sendArgPool;
};

BaseSession::BaseSession() : _impl(std::make_unique<Impl>()) {
  GSocketBufferManager::Init(0x4000);
  // The factory captures this, so the records it makes complete into this session's _OnSend.
  _impl->_sendArgPool = std::make_unique<SimpleObjectPool<SessionAsyncEventArgs>>(
      [this] { return new SessionAsyncEventArgs([this](SessionAsyncEventArgs& args) { _OnSend(args); }); }, 3, 1,
      2147483647);
}

BaseSession::~BaseSession() { _Shutdown(); }

void BaseSession::_Shutdown() {
  // Disconnect comes first because it ends the read chain; freeing the buffer earlier would leave
  // the read handler with a dead pointer. A second call finds RecvBuffer null and frees nothing.
  Disconnect();
  if (_impl->RecvBuffer) {
    GSocketBufferManager::FreeBuffer(_impl->RecvBuffer);
    _impl->RecvBuffer = nullptr;
  }
}

bool BaseSession::IsConnected() const {
  return _disconnected.load() == 0 && _impl->TCPClient && !_impl->closing.load();
}

bool BaseSession::ConnectToServer(const std::string& host, int port) {
  // TCPClient is set once a connect succeeds and is not cleared on closing, so a used session is
  // refused here, while a failed attempt leaves it null.
  if (_impl->TCPClient) {
    Engine::Log::Errorf("network: {} session is used already; a new session is made per connection", _SessionName());
    return false;
  }
  if (!EndpointCheck::IsValidHost(host) || !EndpointCheck::IsValidPort(port)) {
    Engine::Log::Errorf("network: {} endpoint refused before connecting (host of {} bytes, port {})", _SessionName(),
                        host.size(), port);
    return false;
  }
  auto& io = _impl->io;
  std::error_code ec;
  asio::ip::tcp::resolver resolver(io);
  auto results = resolver.resolve(host, std::to_string(port), ec);
  if (ec || results.empty()) {
    Engine::Log::Errorf("network: {} session could not resolve {}: {}", _SessionName(), host, ec.message());
    return false;
  }
  const asio::ip::tcp::endpoint endpoint = *results.begin();
  asio::ip::tcp::socket socket(io);
  bool done = false;
  std::error_code connectError;
  socket.async_connect(endpoint, [&](const std::error_code& e) {
    done = true;
    connectError = e;
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(_TimeOut);
  // No session thread exists yet, so the caller drives the context itself, one handler at a time,
  // until the connect completes or the time is up.
  while (!done && std::chrono::steady_clock::now() < deadline) {
    io.run_one_for(deadline - std::chrono::steady_clock::now());
  }
  if (!done) {
    socket.close(ec);
    io.restart();
    // The connect handler writes to done and connectError by reference, so it has to run before
    // this function returns and those locals are gone.
    io.run();  // lets the aborted connect finish
    connectError = asio::error::timed_out;
  }
  // A context that ran out of work is stopped; without this restart the session thread's run would
  // return at once.
  io.restart();
  if (connectError || !socket.is_open()) {
    Engine::Log::Errorf("network: {} session could not connect to {}:{}: {}", _SessionName(), host, port,
                        connectError.message());
    return false;
  }
  // Turns off Nagle's algorithm so small frames are not held back to be merged. A failure here is
  // ignored, as the connection works without it.
  socket.set_option(asio::ip::tcp::no_delay(true), ec);
  _impl->TCPClient = std::make_unique<TcpByteStream>(std::move(socket));
  _impl->RecvBuffer = GSocketBufferManager::GetBuffer();
  _impl->joiner = FrameJoiner(MaxJoinedBytes);
  _disconnected.store(0);
  // Keeps run from returning while no handler is pending; _StopThread releases it.
  _impl->guard.emplace(asio::make_work_guard(io));

  // Reads are one async chain on the session's thread, with no time-out: an
  // idle link may stay silent for the whole heartbeat interval.
  auto readNext = std::make_shared<std::function<void()>>();
  *readNext = [this, weak = std::weak_ptr<std::function<void()>>(readNext)] {
    SocketBuffer* b = _impl->RecvBuffer;
    // Reads append behind the bytes of an incomplete frame, so the room is what is left after
    // TailIndex, less one byte.
    const int room = b->Size - b->TailIndex - 1;
    _impl->TCPClient->AsyncReadSome(
        asio::buffer(b->Data() + b->TailIndex, static_cast<size_t>(room)), [this, weak](std::error_code e, size_t n) {
          auto self = weak.lock();
          if (e || n == 0) {
            // Closing the socket on purpose also ends the pending read with an error, and that
            // must not be reported as a lost connection.
            if (!_impl->closing.load()) _PostEvent(EventSession::DISCONNECTED);
            _disconnected.store(1);
            return;
          }
          SocketBuffer* buf = _impl->RecvBuffer;
          buf->TailIndex += static_cast<int32_t>(n);
          // Frames that arrive together must all be handled now; the next read may be minutes away.
          auto result = _impl->joiner.Consume(
              std::span<const std::byte>(buf->Data() + buf->HeadIndex, static_cast<size_t>(buf->Count())),
              [this](int id, std::span<const std::byte> body) { ProcessReceivePacket(id, body); });
          // Queued before the error checks below, so packets decoded ahead of a bad frame are
          // still delivered, and ahead of the disconnect event.
          _QueueArrived();
          // Bytes the joiner did not consume stay between HeadIndex and TailIndex and are offered
          // again with the next read.
          buf->HeadIndex += static_cast<int32_t>(result.consumed);
          bool overflow = false;
          {
            std::lock_guard lock(_recvLock);
            overflow = _receivedOverflow;
          }
          if (overflow) {
            _disconnected.store(1);
            _impl->TCPClient->Close();
            _PostEvent(EventSession::DISCONNECTED);
            return;
          }
          if (result.error) {
            Engine::Log::Errorf("network: {}; closing {} session", result.reason, _SessionName());
            _disconnected.store(1);
            _impl->TCPClient->Close();
            _PostEvent(EventSession::DISCONNECTED);
            return;
          }
          if (buf->HeadIndex == buf->TailIndex) {
            buf->HeadIndex = buf->TailIndex = 0;
          } else if (buf->Size - buf->TailIndex - 1 < kCompactBelow) {
            // Moves the unconsumed rest to the front when little room is left. With a Size of
            // 16384 and TailIndex at 9000, 7383 bytes remain, which is below 8192, so it moves.
            // The ranges may overlap, hence memmove.
            std::memmove(buf->Data(), buf->Data() + buf->HeadIndex, static_cast<size_t>(buf->Count()));
            buf->TailIndex = buf->Count();
            buf->HeadIndex = 0;
          }
          if (self && !_impl->closing.load()) (*self)();
        });
  };
  asio::post(io, [readNext] { (*readNext)(); });
  // The thread's copy of readNext is the lasting strong reference to the read chain. The chain
  // holds itself weakly, which avoids a cycle, and it is released once run returns.
  _impl->_thread = std::thread([this, readNext]() mutable {
    _impl->io.run();
    readNext.reset();
  });
  LastPacketSendTime = Engine::Time::unscaledTime();
  return true;
}

// The send record's completion (io thread): its buffer and the record go back to their pools.
void BaseSession::_OnSend(SessionAsyncEventArgs& args) {
  // The buffer reference is dropped before the record is cleared, and Push comes last: after it
  // the main thread may pop the record for another frame.
  if (args.BufferBase) args.BufferBase->DecreaseRefCount();
  args.Clear();
  _impl->_sendArgPool->Push(&args);
}

void BaseSession::ProcessReceivePacket(int headerId, std::span<const std::byte> body) {
  std::unique_ptr<PellowBase::PacketBase> packet;
  try {
    packet = _Deserialize(body);
  } catch (const std::exception& e) {
    Engine::Log::Errorf("network: {} session could not decode packet {} of {} bytes: {}", _SessionName(), headerId,
                        body.size(), e.what());
    return;
  } catch (...) {
  }
  // Reached with null when the decoder returned nothing or threw something not derived from
  // std::exception. The packet is skipped and the connection stays up.
  if (!packet) {
    Engine::Log::Errorf("network: {} session could not decode packet {} of {} bytes", _SessionName(), headerId,
                        body.size());
    return;
  }
  // A mismatch is only logged; from here on the decoded packet's own PacketId decides how it is
  // treated.
  if (packet->PacketId != headerId)
    Engine::Log::Warningf("network: {} session frame id {} carried {}", _SessionName(), headerId, PacketName(*packet));
  _impl->arrived.emplace_back(std::move(packet), body.size());
}

void BaseSession::_QueueArrived() {
  if (_impl->arrived.empty()) return;
  // Declared before the lock so that it is destroyed after the unlock: packets discarded on
  // overflow are then freed without holding up the main thread.
  std::deque<std::unique_ptr<PellowBase::PacketBase>> dropped;
  std::lock_guard lock(_recvLock);
  auto arrived = std::move(_impl->arrived);
  _impl->arrived.clear();
  // After an overflow the whole batch is discarded, since the session is already ending.
  if (_receivedOverflow) return;
  auto queue = [this](std::unique_ptr<PellowBase::PacketBase> p) {
    _receivedBytes += ReceivedPacketCharge;
    _recvPacketQueue.push_back(std::move(p));
  };
  for (auto& [packet, bytes] : arrived) {
    // The body size is charged once, and the fixed charge is added per queued packet. A bundle of
    // 1000 bytes holding three packets counts 1000 + 3 * 256 = 1768 bytes.
    _receivedBytes += bytes;
    if (packet->PacketId == kBundleId) {
      // The id alone is not enough: a packet carrying the bundle id but of another type fails the
      // cast and is queued as it is.
      if (auto* bundle = dynamic_cast<PellowShare::Packet::CGPacket::GCRequestAnsPacket*>(packet.get())) {
        for (auto& inner : bundle->ResultList) {
          if (!inner) continue;
          // A bundle is never dispatched, and its packets are not unpacked twice.
          if (auto* nested = dynamic_cast<PellowShare::Packet::CGPacket::GCRequestAnsPacket*>(inner.get())) {
            Engine::Log::Warningf("network: {} session drops a bundle nested in a bundle, with its {} packets",
                                  _SessionName(), nested->ResultList.size());
            continue;
          }
          queue(std::move(inner));
        }
        continue;
      }
    }
    queue(std::move(packet));
  }
  if (_receivedBytes <= MaxReceivedBytes && _recvPacketQueue.size() <= MaxReceivedPackets) return;
  // A peer that outruns the main thread is cut off here; the read handler closes.
  _receivedOverflow = true;
  Engine::Log::Errorf(
      "network: {} session holds {} received packets ({} bytes) not yet handled, above its bound of {} "
      "packets or {} bytes; closing {} session",
      _SessionName(), _recvPacketQueue.size(), _receivedBytes, MaxReceivedPackets, MaxReceivedBytes, _SessionName());
  dropped.swap(_recvPacketQueue);
  _receivedBytes = 0;
}

void BaseSession::_PostEvent(EventSession e) {
  std::lock_guard lock(_recvLock);
  _eventQueue.push_back(e);
}

// Tests the packet's model type, not its PacketId, and does nothing but log, so it can be asked
// before a packet is queued.
bool BaseSession::RefusesToSend(const PellowBase::PacketBase& packet) const {
  if (!RefuseDevOnlyPackets || !Packets::Pellow::IsDevOnly(packet.ModelTypeId())) return false;
  Engine::Log::Errorf("network: {} is a developer-only packet, not sent by this build ({} session)", PacketName(packet),
                      _SessionName());
  return true;
}

void BaseSession::SendPacket(std::unique_ptr<PellowBase::PacketBase> packet) {
  if (!packet || RefusesToSend(*packet)) return;
  // Called at queueing time, after the refusal check, so refused packets are not seen here.
  // OnPacket, by contrast, sees a packet when it is about to be encoded.
  if (onSend) onSend(*packet);
  _sendPacketQueue.push_back(std::move(packet));
}

void BaseSession::Update() {
  std::deque<std::unique_ptr<PellowBase::PacketBase>> received;
  std::deque<EventSession> events;
  {
    std::lock_guard lock(_recvLock);
    // Swapping keeps the lock short. The byte count restarts with the empty queue, so the receive
    // bounds apply to what piles up between two Updates.
    received.swap(_recvPacketQueue);
    _receivedBytes = 0;
    events.swap(_eventQueue);
  }
  // Handlers run outside the lock: they may send, and the receive thread goes on.
  for (auto& p : received) {
    if (OnPacket) {
      try {
        OnPacket(_SessionName(), false, *p);
      } catch (...) {
        Engine::Log::Error("network: the packet observer threw; ignored");
      }
    }
    // An exception is contained per packet, so one failing handler does not cost the packets
    // behind it.
    try {
      _ProcessPacket(*p);
    } catch (const std::exception& e) {
      Engine::Log::Errorf("network: {} session handler of {} threw: {}", _SessionName(), PacketName(*p), e.what());
    } catch (...) {
      Engine::Log::Errorf("network: {} session handler of {} threw", _SessionName(), PacketName(*p));
    }
  }
  // At most one packet leaves per Update, so three queued packets need three calls. Because
  // handlers ran first, a reply they queue into an empty queue goes out in this same call.
  if (!_sendPacketQueue.empty()) {
    auto next = std::move(_sendPacketQueue.front());
    _sendPacketQueue.pop_front();
    _SendPacket(std::move(next));
  }
  // Events come last, so packets received before the connection was lost are still handled before
  // teardown.
  for (auto e : events) _ProcessEvent(e);
}

void BaseSession::_LoseConnection() {
  // Does nothing if the owner has closed the session or the loss was already reported. Otherwise
  // teardown happens within this call, without passing through the event queue.
  if (_closedByOwner || _disconnectShown.load()) return;
  _disconnected.store(1);
  _ProcessEvent(EventSession::DISCONNECTED);
}

void BaseSession::_ProcessEvent(EventSession e) {
  if (e != EventSession::DISCONNECTED) return;
  _disconnected.store(1);
  // Joining the thread has to precede freeing the buffer, which a pending read may still fill.
  _StopThread();
  if (_impl->RecvBuffer) {
    GSocketBufferManager::FreeBuffer(_impl->RecvBuffer);
    _impl->RecvBuffer = nullptr;
  }
  _OnConnectionLost();
  _OnDisconnected();
}

void BaseSession::_OnDisconnected() {
  // The exchange sets the latch and reads its old value in one step, so later calls return before
  // the log line and the callback.
  if (_disconnectShown.exchange(true)) return;
  Engine::Log::Infof("network: {} session disconnected", _SessionName());
  if (OnShowDisconnectInfo) OnShowDisconnectInfo();
}

void BaseSession::_SendPacket(std::unique_ptr<PellowBase::PacketBase> packet) {
  // A packet written to a dead connection is dropped, and the loss is reported from here unless
  // the owner closed the session. This may come before the queued event; the latch keeps the box
  // from showing twice.
  if (!IsConnected()) {
    Engine::Log::Warningf("network: {} session not connected; {} dropped", _SessionName(), PacketName(*packet));
    if (_closedByOwner) return;
    _OnConnectionLost();
    _OnDisconnected();
    return;
  }
  // Numbered before encoding so that the number is part of the bytes sent. The first traceable
  // packet gets 1, and one that then fails to encode has still used its number.
  if (auto* traceable = dynamic_cast<PellowBase::TraceablePacketBase*>(packet.get()))
    traceable->FootPrint = ++_lastFootPrintFrameCount;
  if (OnPacket) {
    try {
      OnPacket(_SessionName(), true, *packet);
    } catch (...) {
      Engine::Log::Error("network: the packet observer threw; ignored");
    }
  }
  // Clearing the member buffer keeps its capacity, so encoding does not have to allocate for each
  // packet.
  _encodeBuffer.clear();
  try {
    _Serialize(_encodeBuffer, *packet);
  } catch (const std::exception& e) {
    Engine::Log::Errorf("network: {} session could not encode {}: {}", _SessionName(), DumpPacket(*packet), e.what());
    return;
  }
  if (_encodeBuffer.size() > MaxPacketBytes) {
    Engine::Log::Errorf("network: {} encodes to {} bytes, above {}; dropped", PacketName(*packet), _encodeBuffer.size(),
                        MaxPacketBytes);
    return;
  }
  const int id = packet->PacketId;
  FrameCutter::Cut(id, _encodeBuffer, [&](int flag, std::span<const std::byte> body) {
    SocketBuffer* buf = GSocketBufferManager::GetBuffer();
    // The length written in the header covers the header itself as well as the body.
    const int length = static_cast<int>(body.size()) + FrameHeader::Size;
    FrameHeader::Write(buf->Data(), id, flag, length);
    // The body is copied because the write happens later on the io thread, while _encodeBuffer is
    // reused by the next packet.
    if (!body.empty()) std::memcpy(buf->Data() + FrameHeader::Size, body.data(), body.size());
    buf->HeadIndex = 0;
    buf->TailIndex = length;
    SessionAsyncEventArgs* args = _impl->_sendArgPool->Pop();
    // The record takes its offset and count here, before HeadIndex is moved up to TailIndex and
    // the buffer counts as consumed.
    args->SetBuffer(buf->Data(), buf->HeadIndex, buf->Count());
    args->UserToken = this;
    args->BufferBase = buf;
    buf->HeadIndex = buf->TailIndex;
    asio::post(_impl->io, [this, args] {
      _impl->writes.push_back(args);
      // A running chain will reach the new record by itself. Starting a second one would put two
      // writes on the socket at once and could mix their bytes.
      if (_impl->writing) return;
      _impl->writing = true;
      auto writeNext = std::make_shared<std::function<void()>>();
      *writeNext = [this, weak = std::weak_ptr<std::function<void()>>(writeNext)] {
        // The record stays at the front of the queue until its write has finished, so frames leave
        // in the order they were posted.
        SessionAsyncEventArgs* a = _impl->writes.front();
        _impl->TCPClient->AsyncWrite(asio::const_buffer(a->Buffer + a->Offset, static_cast<size_t>(a->Count)),
                                     [this, weak, a](std::error_code, size_t) {
                                       auto self = weak.lock();
                                       _impl->writes.pop_front();
                                       // Runs whether or not the write failed, so the buffer and
                                       // record are returned either way.
                                       a->Completed(*a);
                                       if (_impl->writes.empty() || !self) {
                                         _impl->writing = false;
                                         return;
                                       }
                                       (*self)();
                                     });
      };
      // The chain keeps itself alive through the pending handler.
      auto keep = writeNext;
      (*keep)();
      // Holds the chain after this handler returns; the chain's own reference is weak, so without
      // this it would stop after one write.
      _impl->pendingWriteChain = keep;
    });
  });
  LastPacketSendTime = Engine::Time::unscaledTime();
}

void BaseSession::_StopThread() {
  _impl->closing.store(true);
  if (_impl->TCPClient) {
    // Closing is posted to the context so that it does not run alongside a read or write handler
    // on the session thread.
    asio::post(_impl->io, [this] { _impl->TCPClient->Close(); });
  }
  _impl->guard.reset();
  if (_impl->_thread.joinable()) {
    // A thread cannot join itself, so a call made on the session thread detaches it instead.
    if (_impl->_thread.get_id() == std::this_thread::get_id()) {
      _impl->_thread.detach();
    } else {
      _impl->_thread.join();
    }
  }
  // Handlers left by a context that stopped early still hold buffers.
  _impl->io.restart();
  // Runs what is ready on the calling thread without blocking, including the posted Close if the
  // session thread had already ended.
  _impl->io.poll();
}

void BaseSession::Disconnect() {
  _closedByOwner = true;
  int64_t expected = 0;
  // The exchange decides only whether to log. _StopThread runs regardless, because a read error
  // may have set _disconnected already while the thread still has to be joined.
  if (_disconnected.compare_exchange_strong(expected, 1)) {
    Engine::Log::Infof("network: {} session closing", _SessionName());
  }
  _StopThread();
}

}  // namespace VantrelPuzzle::Network
