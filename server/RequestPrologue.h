#pragma once
// What every built-in game answer does first and last: the request as its
// class from a logged-in player, the one-shot scripted error, and the answer
// after the notifies that precede it.
#include <cstdint>
#include <memory>
#include <vector>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "engine/core/Log.h"
#include "server/StandInServer.h"

namespace VantrelPuzzle::StandIn {

// The one-shot error of a request (Stored::kScriptedErrors, keyed by the request id), or SUCCESS.
PellowBase::ContentsErrorCode TakeScriptedError(GameContext& c, PellowShare::Packet::CGPacketId requestId);

// The request as its class from a logged-in player; otherwise null, the
// answer's code UNKNOWN and a log line naming the request.
template <class Req, class Ans>
const Req* LoggedInRequest(GameContext& c, const PellowBase::PacketBase& request, Ans& ans) {
  const auto* req = dynamic_cast<const Req*>(&request);
  if (req && c.userId != 0) return req;
  Engine::Log::Warningf("standin: request {} before login; refused", static_cast<int>(Req::kId));
  ans.ErrorCode = PellowBase::ContentsErrorCode::UNKNOWN;
  return nullptr;
}

// The scripted error, if any, into the answer; true when it refuses the request.
template <class Req, class Ans>
bool ScriptedRefusal(GameContext& c, Ans& ans) {
  ans.ErrorCode = TakeScriptedError(c, Req::kId);
  return ans.ErrorCode != PellowBase::ContentsErrorCode::SUCCESS;
}

// Both: the request from a logged-in player with no scripted error; otherwise
// null with the answer's code set.
template <class Req, class Ans>
const Req* BeginRequest(GameContext& c, const PellowBase::PacketBase& request, Ans& ans) {
  const Req* req = LoggedInRequest<Req>(c, request, ans);
  return req && !ScriptedRefusal<Req>(c, ans) ? req : nullptr;
}

// The answer, after the notifies that go before it.
template <class Ans>
std::vector<StandInServer::PacketPtr> Answer(std::unique_ptr<Ans> ans,
                                             std::vector<StandInServer::PacketPtr> before = {}) {
  before.push_back(std::move(ans));
  return before;
}

}  // namespace VantrelPuzzle::StandIn
