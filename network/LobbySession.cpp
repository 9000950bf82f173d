/*
 * Pairs each lobby answer with the oldest request queued under its id, runs that request's handler
 * and then the subscriptions for the id. Requests are queued as they are sent and removed when
 * answered. Update lets the base session dispatch first, then closes the session if the head of a
 * queue is overdue.
 */
#include "network/LobbySession.h"

#include <algorithm>

#include "PellowCore.h"
#include "engine/Time.h"
#include "engine/core/Log.h"
#include "network/PacketDump.h"

namespace VantrelPuzzle::Network {

LobbySession::LobbySession() = default;
// Requests still pending are dropped without a call to their handlers.
LobbySession::~LobbySession() { _Shutdown(); }

void LobbySession::_Serialize(std::vector<std::byte>& out, const PellowBase::PacketBase& packet) {
  _lobbySerializer.Serialize(out, packet);
}

std::unique_ptr<PellowBase::PacketBase> LobbySession::_Deserialize(std::span<const std::byte> body) {
  return _lobbySerializer.Deserialize(body);
}

// As in the game session, autoRelease queues a one-time entry that falls under the deadline, and
// returns 0, which is no subscription's token.
int LobbySession::RegistPacketHandler(CLPacketId packetId, Handler handler, bool autoRelease) {
  if (autoRelease) {
    _Enqueue(packetId, std::move(handler), nullptr);
    return 0;
  }
  const int token = _nextToken++;
  _packetHandler[static_cast<int>(packetId)].emplace_back(token, std::move(handler));
  return token;
}

void LobbySession::UnRegistPacketHandler(int token) {
  for (auto& [id, subs] : _packetHandler) std::erase_if(subs, [token](auto& s) { return s.first == token; });
}

void LobbySession::SendPacket(std::unique_ptr<PellowBase::PacketBase> sendPacket, CLPacketId recvPacketId,
                              Handler handler) {
  // Queued first, while the packet is still owned here and its name can be read.
  _Enqueue(recvPacketId, std::move(handler), sendPacket.get());
  BaseSession::SendPacket(std::move(sendPacket));
}

void LobbySession::_Enqueue(CLPacketId answerId, Handler handler, const PellowBase::PacketBase* request) {
  _pending[static_cast<int>(answerId)].push_back(
      {std::move(handler), Since::Now(), request ? PacketName(*request) : "a registered handler"});
}

void LobbySession::Update() {
  BaseSession::Update();
  // Answers of this frame were dispatched first: one that came in time wins.
  for (auto& [id, q] : _pending) {
    if (q.empty()) continue;
    const double waited = q.front().since.Waited();
    if (waited < RequestDeadlineSeconds) continue;
    // Logged before the clear, because q and id refer into the map. The queues visited go by
    // answer id, so the request named is the first overdue one found, not necessarily the oldest.
    Engine::Log::Errorf("network: {} waited {:.1f} s for answer {}, above {:.0f} s; closing lobby session",
                        q.front().request, waited, id, RequestDeadlineSeconds);
    // The waiting handlers are discarded uncalled. The loop must end here, since its iterators
    // died with the entries.
    _pending.clear();
    _LoseConnection();
    return;
  }
}

// Entries carry no order number, so the oldest is found by comparing the wall time of each queue's
// head.
std::optional<BaseSession::Awaited> LobbySession::AwaitedAnswers() const {
  std::optional<Awaited> out;
  for (auto& [id, q] : _pending) {
    if (q.empty()) continue;
    if (!out) out = Awaited{{}, q.front().since, RequestDeadlineSeconds};
    else if (q.front().since.wall < out->oldest.wall) out->oldest = q.front().since;
    out->answerIds.push_back(id);
  }
  return out;
}

size_t LobbySession::PendingCount() const {
  size_t n = 0;
  for (auto& [id, q] : _pending) n += q.size();
  return n;
}

// The head is removed before its handler runs, so a handler that sends the same request again
// keeps the new entry. Error codes are not examined here; the handlers get the packet as it came.
void LobbySession::_ProcessPacket(PellowBase::PacketBase& packet) {
  const int id = packet.PacketId;
  Handler head;
  if (auto it = _pending.find(id); it != _pending.end() && !it->second.empty()) {
    head = std::move(it->second.front().handler);
    it->second.pop_front();
    if (it->second.empty()) _pending.erase(it);
  }
  auto run = [&](Handler& h, const char* what) {
    try {
      if (h) h(packet);
    } catch (const std::exception& e) {
      Engine::Log::Errorf("network: lobby {} of {} threw: {}", what, PacketName(packet), e.what());
    }
  };
  run(head, "answer handler");
  if (auto it = _packetHandler.find(id); it != _packetHandler.end()) {
    // Copied so that a subscriber can change the list while it runs. One removed during this loop
    // still hears the current packet.
    auto subs = it->second;
    for (auto& s : subs) run(s.second, "subscription");
  }
}

}  // namespace VantrelPuzzle::Network
