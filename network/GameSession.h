#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "CGPacketSerializer.h"
#include "PellowCore.h"
#include "engine/core/TypeName.h"
#include "network/BaseSession.h"

namespace VantrelPuzzle::Network {

using PacketHandler = std::function<void(PellowBase::PacketBase& packet)>;
using PacketErrorHandler = std::function<void(PellowBase::ContentsErrorCode code)>;

// The game server's session. Each answer id has a FIFO of pending requests;
// an answer pops only the head. Subscriptions hear every successful answer.
class GameSession : public BaseSession {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Network, GameSession)
  using CGPacketId = PellowShare::Packet::CGPacketId;
  static constexpr float _HeartBeatSeconds = 540.0f;
  // Wall seconds a lock-step frame waits for a background answer: a server
  // that answers at all does so well within it, so the answer still lands at
  // the same frame every run.
  float BackgroundWaitSeconds = 2.0f;

  GameSession();
  ~GameSession() override;

  // autoRelease false: a subscription until UnRegistPacketHandler(token).
  // autoRelease true: one pending entry without a lock (token 0).
  int RegistPacketHandler(CGPacketId packetId, PacketHandler handler, bool autoRelease);
  void UnRegistPacketHandler(int token);

  void SendPacket(std::unique_ptr<PellowBase::PacketBase> sendPacket, CGPacketId recvPacketId, PacketHandler handler,
                  PacketErrorHandler errorHandler = {});
  template <class T>
  void SendPacket(std::unique_ptr<PellowBase::PacketBase> sendPacket, CGPacketId recvPacketId,
                  std::function<void(T&)> handler, PacketErrorHandler errorHandler = {}) {
    if (!sendPacket || RefusesToSend(*sendPacket)) return;
    _Enqueue(recvPacketId, _Typed<T>(std::move(handler)), std::move(errorHandler), std::nullopt, false,
             sendPacket.get());
    BaseSession::SendPacket(std::move(sendPacket));
  }
  // As SendPacket<T>, for an answer nothing in the game waits for (the
  // lobby's mail batch, the server clock; the heartbeat is sent so too): a lock-step frame waits for it no longer than
  // BackgroundWaitSeconds, frames stepped by hand not at all, so a silent
  // server holds nothing up to the deadline. Its deadline and failure are any
  // request's.
  template <class T>
  void SendPacketInBackground(std::unique_ptr<PellowBase::PacketBase> sendPacket, CGPacketId recvPacketId,
                              std::function<void(T&)> handler, PacketErrorHandler errorHandler = {}) {
    if (!sendPacket || RefusesToSend(*sendPacket)) return;
    _Enqueue(recvPacketId, _Typed<T>(std::move(handler)), std::move(errorHandler), std::nullopt, false,
             sendPacket.get(), false);
    BaseSession::SendPacket(std::move(sendPacket));
  }
  // Locks input under the answer class's full name until the answer or error.
  template <class T>
  void SendPacketAutoLockT(std::unique_ptr<PellowBase::PacketBase> sendPacket, CGPacketId recvPacketId,
                           std::function<void(T&)> handler, PacketErrorHandler errorHandler = {},
                           bool showDimmed = true) {
    if (!sendPacket || RefusesToSend(*sendPacket)) return;
    _Enqueue(recvPacketId, _Typed<T>(std::move(handler)), std::move(errorHandler), Engine::TypeName<T>::Full(),
             showDimmed, sendPacket.get());
    BaseSession::SendPacket(std::move(sendPacket));
  }
  using BaseSession::SendPacket;

  void Update() override;
  // Fails every pending request (lock cancelled, NETWORK_STATE_UNSTABLE) in FIFO order.
  void FailPendingRequests();
  // The session is being replaced: pending requests fail, then it closes.
  void Disconnect();
  // Developer builds send the command text (130, answer 131, no lock; a
  // refusal is logged with its code); other builds send nothing.
  // `onAnswer` (optional) hears the answer's code, SUCCESS included.
  void AdminCommand(const std::string& command, std::function<void(PellowBase::ContentsErrorCode)> onAnswer = {});
  void TestDisconnect();

  // The station mission time reduction (GameSessionRequests.cpp): locks input,
  // dimmed, until its answer, which goes to the handler. The ranch's other
  // requests are Ranch::RanchRequests; the battle starts that ask the server,
  // Battle::BattleStartRequests.
  void ReqTimeReduceStationMission(
      uint8_t slotIndex, int itemTableId,
      std::function<void(PellowShare::Packet::CGPacket::GCMissionReduceEndTimeAnsPacket&)> handler);
  // Binds the common rows whose receiver is the session's own UI (the return-to-main toast).
  static void BindOwnCommonRows();

  size_t PendingCount(CGPacketId answerId) const;
  size_t PendingCount() const;
  // The answer ids still awaited, in id order (one entry per pending request).
  std::vector<int> PendingAnswerIds() const;
  // What the frames wait for: the pending requests, those sent in the
  // background only in lock-step and within BackgroundWaitSeconds.
  std::optional<Awaited> AwaitedAnswers() const override;
  int LockCount(const std::string& key) const;

 protected:
  void _Serialize(std::vector<std::byte>& out, const PellowBase::PacketBase& packet) override;
  std::unique_ptr<PellowBase::PacketBase> _Deserialize(std::span<const std::byte> body) override;
  void _ProcessPacket(PellowBase::PacketBase& packet) override;
  const char* _SessionName() const override { return "game"; }
  void _OnConnectionLost() override { FailPendingRequests(); }

 private:
  struct Pending {
    uint64_t order;
    PacketHandler handler;
    PacketErrorHandler errorHandler;
    std::optional<std::string> lockKey;
    Since since;
    std::string request;
    bool framesWait = true;
  };
  struct Subscription {
    int token;
    PacketHandler handler;
  };
  template <class T>
  static PacketHandler _Typed(std::function<void(T&)> handler) {
    return [h = std::move(handler)](PellowBase::PacketBase& p) {
      if (auto* typed = dynamic_cast<T*>(&p); typed && h) h(*typed);
    };
  }
  void _Enqueue(CGPacketId answerId, PacketHandler handler, PacketErrorHandler errorHandler,
                std::optional<std::string> lockKey, bool showDimmed, const PellowBase::PacketBase* request = nullptr,
                bool framesWait = true);
  void _CheckDeadlines();
  void _ReleaseLock(const std::string& key);
  static void _ProcessCommonErrorCode(PellowBase::ContentsErrorCode code);
  static void _ProcessCommonPacket(PellowBase::PacketBase& packet);
  void _Heartbeat();

  PellowShare::Packet::CGPacketSerializer _gameSerializer;
  std::map<int, std::deque<Pending>> _pending;
  std::map<int, std::vector<Subscription>> _packetHandler;
  std::map<std::string, int> _lockCounts;
  uint64_t _order = 0;
  int _nextToken = 1;
};

}  // namespace VantrelPuzzle::Network
