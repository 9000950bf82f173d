#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CLPacketSerializer.h"
#include "PellowCore.h"
#include "engine/core/TypeName.h"
#include "network/BaseSession.h"

namespace VantrelPuzzle::Network {

// The lobby server's session: the same FIFO pairing as the game session,
// without error handlers, locks or heartbeat; an answer overdue past the
// request deadline closes it as a lost connection does.
class LobbySession : public BaseSession {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Network, LobbySession)
  using CLPacketId = PellowShare::Packet::CLPacketId;
  using Handler = std::function<void(PellowBase::PacketBase& packet)>;

  LobbySession();
  ~LobbySession() override;

  int RegistPacketHandler(CLPacketId packetId, Handler handler, bool autoRelease);
  void UnRegistPacketHandler(int token);
  void SendPacket(std::unique_ptr<PellowBase::PacketBase> sendPacket, CLPacketId recvPacketId, Handler handler);
  using BaseSession::SendPacket;
  size_t PendingCount() const;
  void Update() override;
  std::optional<Awaited> AwaitedAnswers() const override;

 protected:
  void _Serialize(std::vector<std::byte>& out, const PellowBase::PacketBase& packet) override;
  std::unique_ptr<PellowBase::PacketBase> _Deserialize(std::span<const std::byte> body) override;
  void _ProcessPacket(PellowBase::PacketBase& packet) override;
  const char* _SessionName() const override { return "lobby"; }

 private:
  PellowShare::Packet::CLPacketSerializer _lobbySerializer;
  struct Pending {
    Handler handler;
    Since since;
    std::string request;
  };
  void _Enqueue(CLPacketId answerId, Handler handler, const PellowBase::PacketBase* request);
  std::map<int, std::deque<Pending>> _pending;
  std::map<int, std::vector<std::pair<int, Handler>>> _packetHandler;
  int _nextToken = 1;
};

}  // namespace VantrelPuzzle::Network
