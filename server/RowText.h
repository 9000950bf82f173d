#pragma once
// The "name=value;name=value" bodies of the stage, shop and quest family rows,
// and the one-shot scripted error those families share.
#include <cstdint>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "engine/core/Log.h"
#include "server/StandInServer.h"

namespace VantrelPuzzle::StandIn::RowText {

using Fields = std::map<std::string, std::string>;

inline Fields Parse(const std::string& body) {
  Fields out;
  size_t start = 0;
  while (start <= body.size()) {
    size_t end = body.find(';', start);
    if (end == std::string::npos) end = body.size();
    std::string part = body.substr(start, end - start);
    if (size_t eq = part.find('='); eq != std::string::npos) out[part.substr(0, eq)] = part.substr(eq + 1);
    start = end + 1;
  }
  return out;
}

inline int64_t Num(const Fields& f, const std::string& name, int64_t fallback = 0) {
  auto it = f.find(name);
  if (it == f.end() || it->second.empty()) return fallback;
  try {
    return std::stoll(it->second);
  } catch (const std::exception&) {
    return fallback;
  }
}

inline std::vector<int64_t> NumList(const std::string& text) {
  std::vector<int64_t> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    try {
      out.push_back(std::stoll(text.substr(start, end - start)));
    } catch (const std::exception&) {
    }
    start = end + 1;
  }
  return out;
}

inline std::string Format(const Fields& f) {
  std::string out;
  for (auto& [k, v] : f) out += (out.empty() ? "" : ";") + k + "=" + v;
  return out;
}

// The one-shot error of a request ("error" row keyed by the request id, code=N), or SUCCESS.
inline PellowBase::ContentsErrorCode TakeError(GameContext& c, PellowShare::Packet::CGPacketId requestId) {
  const int64_t key = static_cast<int64_t>(requestId);
  auto row = c.store.GetRow(c.userId, "error", key);
  if (!row) return PellowBase::ContentsErrorCode::SUCCESS;
  c.store.DeleteRow(c.userId, "error", key);
  // The scripted error is used up even though its refusal undoes the answer's writes.
  c.keepOnRefusal.push_back([&store = c.store, user = c.userId, key] { store.DeleteRow(user, "error", key); });
  return static_cast<PellowBase::ContentsErrorCode>(Num(Parse(*row), "code"));
}

// A request's prologue: the request as its class, the player logged in, no
// one-shot error set; otherwise null with the answer's code set (UNKNOWN
// before login, logged).
template <class Req, class Ans>
const Req* BeginRequest(GameContext& c, const PellowBase::PacketBase& request, Ans& ans,
                        PellowShare::Packet::CGPacketId id) {
  const auto* req = dynamic_cast<const Req*>(&request);
  if (!req || c.userId == 0) {
    Engine::Log::Warningf("standin: request {} before login; refused", static_cast<int>(id));
    ans.ErrorCode = PellowBase::ContentsErrorCode::UNKNOWN;
    return nullptr;
  }
  ans.ErrorCode = TakeError(c, id);
  return ans.ErrorCode == PellowBase::ContentsErrorCode::SUCCESS ? req : nullptr;
}

}  // namespace VantrelPuzzle::StandIn::RowText
