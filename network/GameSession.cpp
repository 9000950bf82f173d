/*
 * Pairs each incoming game packet with the oldest request waiting for its id, then runs the common
 * table step, that request's handler and the subscriptions, in that order. A request enters
 * through _Enqueue, which numbers it and may lock input, and leaves through _ProcessPacket or
 * FailPendingRequests, both of which release its lock. Update first lets the base session work,
 * then checks deadlines, then sends a heartbeat if the line has been quiet.
 */
#include "network/GameSession.h"

#include <algorithm>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsA.h"
#include "data/localization/Localization.h"
#include "engine/Time.h"
#include "engine/core/Log.h"
#include "framework/ui/UIInputLockManager.h"
#include "network/CommonPacketTable.h"
#include "network/HeartBeatWait.h"
#include "network/NetworkUi.h"
#include "network/PacketDump.h"

namespace VantrelPuzzle::Network {

using PellowBase::ContentsErrorCode;
namespace CG = PellowShare::Packet::CGPacket;

GameSession::GameSession() = default;

// Pending requests are failed here because their queues and lock counts are members of this class
// and would be gone by the time the base destructor runs. Error handlers can therefore still be
// called during destruction.
GameSession::~GameSession() {
  _Shutdown();
  FailPendingRequests();
}

void GameSession::_Serialize(std::vector<std::byte>& out, const PellowBase::PacketBase& packet) {
  _gameSerializer.Serialize(out, packet);
}

std::unique_ptr<PellowBase::PacketBase> GameSession::_Deserialize(std::span<const std::byte> body) {
  return _gameSerializer.Deserialize(body);
}

// With autoRelease the handler joins the same queue as real requests: it takes the next answer in
// its turn, and it is subject to the request deadline too. Token 0 cannot clash with a
// subscription, as tokens start at 1.
int GameSession::RegistPacketHandler(CGPacketId packetId, PacketHandler handler, bool autoRelease) {
  if (autoRelease) {
    _Enqueue(packetId, std::move(handler), {}, std::nullopt, false);
    return 0;
  }
  const int token = _nextToken++;
  _packetHandler[static_cast<int>(packetId)].push_back({token, std::move(handler)});
  return token;
}

// The token alone identifies the subscription, so every id's list is searched. An unknown token,
// or 0, removes nothing.
void GameSession::UnRegistPacketHandler(int token) {
  for (auto& [id, subs] : _packetHandler)
    std::erase_if(subs, [token](const Subscription& s) { return s.token == token; });
}

void GameSession::SendPacket(std::unique_ptr<PellowBase::PacketBase> sendPacket, CGPacketId recvPacketId,
                             PacketHandler handler, PacketErrorHandler errorHandler) {
  // A null or refused packet is dropped here without calling either handler.
  if (!sendPacket || RefusesToSend(*sendPacket)) return;
  // Enqueued before the send because the request's name is read from the packet, which is then
  // given away.
  _Enqueue(recvPacketId, std::move(handler), std::move(errorHandler), std::nullopt, false, sendPacket.get());
  BaseSession::SendPacket(std::move(sendPacket));
}

void GameSession::_Enqueue(CGPacketId answerId, PacketHandler handler, PacketErrorHandler errorHandler,
                           std::optional<std::string> lockKey, bool showDimmed, const PellowBase::PacketBase* request,
                           bool framesWait) {
  // Locks are counted per key, and only the step from 0 to 1 starts one. A second request under
  // the same key just raises the count, and its showDimmed has no effect.
  if (lockKey && _lockCounts[*lockKey]++ == 0) Drovane::UIInputLockManager::StartLock(*lockKey, -1.0f, showDimmed);
  // The order number runs across all answer ids, which lets requests from different queues be
  // compared by age.
  _pending[static_cast<int>(answerId)].push_back(
      {_order++, std::move(handler), std::move(errorHandler), std::move(lockKey), Since::Now(),
       request ? PacketName(*request) : std::string("a registered handler"), framesWait});
}

// Each queue is oldest first, so comparing the heads is enough: with orders 4 and 9 under one id
// and 6 under another, 4 is found. If that one is still within the deadline, no younger one needs
// checking.
void GameSession::_CheckDeadlines() {
  // Answers of this frame were dispatched first: one that came in time wins.
  const Pending* oldest = nullptr;
  int answerId = 0;
  for (auto& [id, q] : _pending)
    if (!q.empty() && (!oldest || q.front().order < oldest->order)) {
      oldest = &q.front();
      answerId = id;
    }
  if (!oldest) return;
  const double waited = oldest->since.Waited();
  if (waited < RequestDeadlineSeconds) return;
  // Logged before the connection is given up, since oldest points into _pending, which
  // FailPendingRequests clears.
  Engine::Log::Errorf("network: {} waited {:.1f} s for answer {}, above {:.0f} s; closing game session",
                      oldest->request, waited, answerId, RequestDeadlineSeconds);
  _LoseConnection();
}

// The counterpart of the count in _Enqueue: with two requests under one key, the first release
// goes from 2 to 1 and input stays locked, the second cancels the lock. The key must not be a
// reference to the map's own key, because the entry is erased before CancelLock uses it.
void GameSession::_ReleaseLock(const std::string& key) {
  auto it = _lockCounts.find(key);
  if (it == _lockCounts.end()) return;
  if (--it->second <= 0) {
    _lockCounts.erase(it);
    Drovane::UIInputLockManager::CancelLock(key);
  }
}

// Shows a message box only for the codes listed. For any other code nothing is shown, and it is
// left to the request's error handler.
void GameSession::_ProcessCommonErrorCode(ContentsErrorCode code) {
  const char* key = nullptr;
  switch (static_cast<int>(code)) {
    case 688: key = "SystemInfo/MaxStack_Inventory"; break;
    case 695: key = "Stage/Cannot_Enter_LimitCondition"; break;
    case 705: key = "SystemInfo/MaxStack_Asset"; break;
    case 706: key = "SystemInfo/MaxStack_Rider"; break;
    case 707: key = "SystemInfo/MaxStack_Mount"; break;
    case 708: key = "SystemInfo/MaxStack_MountReady"; break;
    case 709: key = "SystemInfo/MaxStack_Warehouse"; break;
    default: return;
  }
  NetworkUi::CallShowOK(Localization::GetLocalString(key), nullptr, {});
}

namespace {
// Runs one step and turns an exception into a log line and a false result, so one throwing handler
// does not keep the following ones from running.
template <class F>
bool Guarded(const PellowBase::PacketBase& packet, const char* what, F&& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    Engine::Log::Errorf("network: {} of {} threw: {}", what, PacketName(packet), e.what());
  } catch (...) {
    Engine::Log::Errorf("network: {} of {} threw", what, PacketName(packet));
  }
  return false;
}
}  // namespace

void GameSession::_ProcessPacket(PellowBase::PacketBase& packet) {
  const int id = packet.PacketId;
  std::optional<Pending> head;
  if (auto it = _pending.find(id); it != _pending.end() && !it->second.empty()) {
    // Popped first, so a handler that sends the same request again keeps its new entry.
    head = std::move(it->second.front());
    it->second.pop_front();
    if (it->second.empty()) _pending.erase(it);
    // Released before any handler runs, on success and on error alike, so a handler that throws
    // cannot leave the input locked.
    if (head->lockKey) _ReleaseLock(*head->lockKey);
  }
  // A packet not derived from this base carries no code and counts as a success. An error answer
  // ends here: the common table, the answer handler and the subscriptions do not see it.
  auto* answer = dynamic_cast<PellowBase::ErrorCodePackeBase*>(&packet);
  if (answer && answer->ErrorCode != ContentsErrorCode::SUCCESS) {
    const auto code = answer->ErrorCode;
    Guarded(packet, "common error box", [&] { _ProcessCommonErrorCode(code); });
    if (head && head->errorHandler) Guarded(packet, "error handler", [&] { head->errorHandler(code); });
    return;
  }
  // If the common step throws, the request is failed with UNKNOWN and the remaining handlers are
  // skipped, as they would otherwise run after a step that did not finish.
  if (!Guarded(packet, "common packet step", [&] { _ProcessCommonPacket(packet); })) {
    if (head && head->errorHandler)
      Guarded(packet, "error handler", [&] { head->errorHandler(ContentsErrorCode::UNKNOWN); });
    return;
  }
  if (head && head->handler) Guarded(packet, "answer handler", [&] { head->handler(packet); });
  if (auto it = _packetHandler.find(id); it != _packetHandler.end()) {
    // A copy: a subscriber may subscribe or unsubscribe while it runs.
    auto subs = it->second;
    for (auto& s : subs)
      if (s.handler) Guarded(packet, "subscription", [&] { s.handler(packet); });
  }
}

// The mirror's own step for the packet, before any screen's handler sees it.
void GameSession::_ProcessCommonPacket(PellowBase::PacketBase& packet) { CommonPacketTable::Instance().Apply(packet); }

// All entries are moved out and the map is cleared before any error handler runs. A handler that
// sends a new request thus adds it to an empty map, and this pass does not fail it.
void GameSession::FailPendingRequests() {
  std::vector<Pending> all;
  for (auto& [id, q] : _pending)
    for (auto& p : q) all.push_back(std::move(p));
  _pending.clear();
  // The map is ordered by answer id, not by sending: if id 20 holds order 3 and id 30 holds 1 and
  // 5, they are collected as 3, 1, 5 and failed as 1, 3, 5.
  std::sort(all.begin(), all.end(), [](const Pending& a, const Pending& b) { return a.order < b.order; });
  for (auto& p : all) {
    if (p.lockKey) _ReleaseLock(*p.lockKey);
    if (!p.errorHandler) continue;
    // Caught per entry so the rest still get their call and their lock release. The destructor
    // also comes through here, and an exception leaving it would end the program.
    try {
      p.errorHandler(ContentsErrorCode::NETWORK_STATE_UNSTABLE);
    } catch (const std::exception& e) {
      Engine::Log::Errorf("network: error handler of a failed request threw: {}", e.what());
    } catch (...) {
      Engine::Log::Error("network: error handler of a failed request threw");
    }
  }
}

void GameSession::Disconnect() {
  FailPendingRequests();
  BaseSession::Disconnect();
}

// Without VANTREL_DEV_TOOLS onAnswer is not called at all, so a caller must not wait for it.
void GameSession::AdminCommand(const std::string& command,
                               std::function<void(PellowBase::ContentsErrorCode)> onAnswer) {
#ifdef VANTREL_DEV_TOOLS
  namespace CG = PellowShare::Packet::CGPacket;
  auto packet = std::make_unique<CG::CGAdminCommandReqPacket>();
  packet->Command = command;
  // Shared because both the success and the error lambda need the one callback.
  auto done = std::make_shared<std::function<void(ContentsErrorCode)>>(std::move(onAnswer));
  SendPacket<CG::GCAdminCommandAnsPacket>(
      std::move(packet), CGPacketId::GC_AdminCommandAnsPacketId,
      [done](CG::GCAdminCommandAnsPacket&) {
        if (*done) (*done)(ContentsErrorCode::SUCCESS);
      },
      [done](ContentsErrorCode code) {
        Engine::Log::Warningf("network: administrator command refused: {} ({})", PellowBase::ToString(code),
                              static_cast<int>(code));
        if (*done) (*done)(code);
      });
#else
  (void)command;
  (void)onAnswer;
#endif
}

void GameSession::TestDisconnect() {
  Disconnect();
  _OnDisconnected();
}

// The heartbeat comes last so that its connection check follows any closing by the deadline step.
void GameSession::Update() {
  BaseSession::Update();
  _CheckDeadlines();
  _Heartbeat();
}

// Sends a beat only after a silence: with the default 540 s and a last send at 1000, the first one
// is due at 1540. Unscaled time keeps a changed game speed from shifting that.
void GameSession::_Heartbeat() {
  if (!IsConnected()) return;
  if (Engine::Time::unscaledTime() - LastPacketSendTime < HeartBeatWait::seconds) return;
  // Queued once: the write on the next frame resets the interval.
  if (QueuedSendCount() > 0) return;
  // Its answer has the same deadline as any other, but nothing waits for it:
  // a server that never answers must not hold the frames (a battle's) until then.
  auto beat = std::make_unique<CG::CGHeartBeatReqPacket>();
  _Enqueue(
      CGPacketId::GC_HeartBeatAnsPacketId, [](PellowBase::PacketBase&) {}, {}, std::nullopt, false, beat.get(),
      false);
  BaseSession::SendPacket(std::move(beat));
}

size_t GameSession::PendingCount(CGPacketId answerId) const {
  auto it = _pending.find(static_cast<int>(answerId));
  return it == _pending.end() ? 0 : it->second.size();
}

size_t GameSession::PendingCount() const {
  size_t n = 0;
  for (auto& [id, q] : _pending) n += q.size();
  return n;
}

std::vector<int> GameSession::PendingAnswerIds() const {
  std::vector<int> out;
  for (auto& [id, q] : _pending) out.insert(out.end(), q.size(), id);
  return out;
}

// Sorts pending requests into those that hold frames and those sent in the background, and reports
// the ids with the oldest start and the limit that applies. An id appears once however many of its
// requests count.
std::optional<BaseSession::Awaited> GameSession::AwaitedAnswers() const {
  struct Oldest {
    std::optional<uint64_t> order;
    Since since;
    void Take(const Pending& p) {
      if (order && *order <= p.order) return;
      order = p.order;
      since = p.since;
    }
  };
  Oldest waited, background;
  std::vector<int> ids;
  for (auto& [id, q] : _pending) {
    bool listed = false;
    for (const Pending& p : q) {
      // A background request counts only on wall-clock deadlines and while it is young: with the
      // default of 2 s, one that has waited 1.5 s is listed and one at 2.5 s is passed over.
      if (p.framesWait) {
        waited.Take(p);
      } else if (deadlinesOnWallClock && p.since.Waited() < BackgroundWaitSeconds) {
        background.Take(p);
      } else {
        continue;
      }
      listed = true;
    }
    if (listed) ids.push_back(id);
  }
  // One frame-holding request is enough to set the start and the longer limit, though the ids may
  // include background ones. The background limit applies only when nothing else is waited for.
  if (waited.order) return Awaited{std::move(ids), waited.since, RequestDeadlineSeconds};
  if (background.order) return Awaited{std::move(ids), background.since, BackgroundWaitSeconds};
  return std::nullopt;
}

int GameSession::LockCount(const std::string& key) const {
  auto it = _lockCounts.find(key);
  return it == _lockCounts.end() ? 0 : it->second;
}

}  // namespace VantrelPuzzle::Network
