#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "PellowCore.h"

namespace PellowServerCore::Network {
class SessionAsyncEventArgs;
}

namespace VantrelPuzzle::Network {

enum class EventSession : int32_t { NONE = 0, DISCONNECTED = 1 };

// One TCP connection to a server: frames, a receive thread that decodes and
// queues packets, and the main-thread step that dispatches them, writes one
// queued packet and reports a lost connection. A session is never reconnected.
class BaseSession {
 public:
  BaseSession();
  virtual ~BaseSession();
  BaseSession(const BaseSession&) = delete;
  BaseSession& operator=(const BaseSession&) = delete;

  // Settings.
  int _TimeOut = 60000;  // connect limit, milliseconds
  size_t MaxJoinedBytes = 1u << 20;
  size_t MaxPacketBytes = 1u << 20;
  // What the session holds received and not yet handled: past either bound
  // the session ends as for a bad length (one box). Each packet counts its
  // body and ReceivedPacketCharge bytes for its decoded form and queue slot.
  size_t MaxReceivedBytes = 64u << 20;
  size_t MaxReceivedPackets = 1u << 18;
  static constexpr size_t ReceivedPacketCharge = 256;
  // Seconds a request waits for its answer; past it the session closes as if
  // the connection were lost. Measured on unscaled time, or on the wall clock
  // while frames run in lock-step (LockStep): a frame there waits for its
  // answers, so game time stands still while a server is slow.
  float RequestDeadlineSeconds = 30.0f;
  static inline bool deadlinesOnWallClock = false;
  // The disconnection box; the owner sets it. Shown at most once per session.
  std::function<void()> OnShowDisconnectInfo;

  // Every packet written or dispatched by any session, on the main thread
  // (the console prints them; print only names or the redacting dump).
  using PacketObserver = std::function<void(const char* session, bool outgoing, const PellowBase::PacketBase& packet)>;
  static inline PacketObserver OnPacket;

  // Resolves (first address) and connects, blocking for at most _TimeOut.
  // True only when the socket really is connected.
  bool ConnectToServer(const std::string& host, int port);
  bool IsConnected() const;
  // Closes on the session's thread and joins it; again does nothing.
  void Disconnect();
  // Queued; written by a later Update, one packet per frame.
  void SendPacket(std::unique_ptr<PellowBase::PacketBase> packet);
  // Developer-only packet classes (administrator commands, the developer
  // login, test purchases) are refused, logged and never written, unless this
  // is a developer build; a developer-build test may turn the refusal on.
#ifdef VANTREL_DEV_TOOLS
  bool RefuseDevOnlyPackets = false;
#else
  bool RefuseDevOnlyPackets = true;
#endif
  // True (with the log line) when the packet is one the session refuses to send.
  bool RefusesToSend(const PellowBase::PacketBase& packet) const;
  virtual void Update();

  float LastPacketSendTime = 0.0f;
  int SessionInstanceId = 0;
  int64_t LastFootPrint() const { return _lastFootPrintFrameCount; }
  size_t QueuedSendCount() const { return _sendPacketQueue.size(); }
  // Sees every packet handed to any session to send (main thread; the battle log).
  static inline std::function<void(const PellowBase::PacketBase&)> onSend;
  // Whether one of these packets, or a connection event, waits for the next
  // Update (safe from any thread).
  bool HasReceived(const std::vector<int>& packetIds) {
    std::lock_guard lock(_recvLock);
    if (!_eventQueue.empty()) return true;
    for (const auto& packet : _recvPacketQueue)
      for (int id : packetIds)
        if (packet && packet->PacketId == id) return true;
    return false;
  }
  bool DisconnectInfoShown() const { return _disconnectShown.load(); }
  // Disconnect was called: the owner dropped the session, which reports nothing.
  bool ClosedByOwner() const { return _closedByOwner; }

  // When a request waits for its answer: both clocks at the time it was queued.
  struct Since {
    double unscaled = 0.0;
    std::chrono::steady_clock::time_point wall;
    static Since Now();
    // Seconds waited on the deadline clock.
    double Waited() const;
  };
  // The answers awaited now (every id), since when the oldest of them is, and
  // for how long from then a lock-step frame may wait for them.
  struct Awaited {
    std::vector<int> answerIds;
    Since oldest;
    double waitSeconds = 0.0;
  };
  virtual std::optional<Awaited> AwaitedAnswers() const { return std::nullopt; }

 protected:
  virtual void _Serialize(std::vector<std::byte>& out, const PellowBase::PacketBase& packet) = 0;
  virtual std::unique_ptr<PellowBase::PacketBase> _Deserialize(std::span<const std::byte> body) = 0;
  virtual void _ProcessPacket(PellowBase::PacketBase& packet) = 0;
  virtual const char* _SessionName() const = 0;
  // The connection is gone (lost, or written to while gone): before the box.
  virtual void _OnConnectionLost() {}
  // The box, latched: once per session.
  virtual void _OnDisconnected();
  // Subclass destructors call this first: the receive thread calls their decoder.
  void _Shutdown();
  // The main thread gives up on the connection (an answer overdue): closed,
  // then the same road as a lost connection.
  void _LoseConnection();

 private:
  struct Impl;
  void _SendPacket(std::unique_ptr<PellowBase::PacketBase> packet);
  // Decodes one frame into the read's batch; _QueueArrived hands the batch on at once.
  // One whole or joined packet (receive thread): decoded and kept for the read's queueing.
  void ProcessReceivePacket(int headerId, std::span<const std::byte> body);
  void _OnSend(PellowServerCore::Network::SessionAsyncEventArgs& args);
  void _QueueArrived();
  void _PostEvent(EventSession e);
  void _ProcessEvent(EventSession e);
  void _StopThread();

  std::unique_ptr<Impl> _impl;
  std::atomic<int64_t> _disconnected{1};
  std::atomic<bool> _disconnectShown{false};
  bool _closedByOwner = false;  // Disconnect called: the owner drops the session, no box
  std::mutex _recvLock;
  std::deque<std::unique_ptr<PellowBase::PacketBase>> _recvPacketQueue;
  std::deque<EventSession> _eventQueue;  // under _recvLock too
  size_t _receivedBytes = 0;              // under _recvLock: what _recvPacketQueue counts
  bool _receivedOverflow = false;         // under _recvLock: the bound was passed; nothing more is queued
  std::deque<std::unique_ptr<PellowBase::PacketBase>> _sendPacketQueue;
  int64_t _lastFootPrintFrameCount = 0;
  std::vector<std::byte> _encodeBuffer;
};

}  // namespace VantrelPuzzle::Network
