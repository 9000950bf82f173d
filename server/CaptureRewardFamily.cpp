// The capture-mission reward boxes on the stand-in game server: a map's box
// is ready once its next reward time has passed; taking it (4824 -> 4825) or
// every ready one (4827 -> 4828) pays the reward of the map's reward level
// and moves the time to the next period (by default the next UTC midnight),
// one time for every map.
// Nothing ready answers an empty list and leaves the times as they are.
//
// Rows: StoredRows.h's capture rewards (written by captures; times kept in
// milliseconds, counted here in seconds).
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "engine/core/Log.h"
#include "server/Families.h"
#include "server/RewardRows.h"
#include "server/StandInServer.h"
#include "server/StoredRows.h"
#include "server/TableRows.h"

namespace VantrelPuzzle::StandIn {

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using PellowBase::ContentsErrorCode;
using PellowBase::ItemType;
using PellowShare::Packet::CGPacketId;
using PacketPtr = StandInServer::PacketPtr;


// A missing column or a value that is not an integer reads as 0, and larger numbers are clamped:
// 3000000000 becomes 2147483647 instead of wrapping to a negative id or amount.
int32_t IntOf(const nlohmann::json& row, const char* name) {
  auto it = row.find(name);
  if (it == row.end() || !it->is_number_integer()) return 0;
  const int64_t v = it->get<int64_t>();
  return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : static_cast<int32_t>(v);
}

// The search level rewards and item kinds, read once per server.
class CaptureRewardTables {
 public:
  // Both handlers call this before any lookup. The once flag lets a single caller fill the maps
  // while others wait; after that they are just read, so the lookups take no lock.
  void Load(const ServerOptions& options) {
    std::call_once(_once, [&] { _Load(options); });
  }
  std::optional<PellowBase::SimpleRewardItem> Reward(int32_t mapId, int32_t level) const {
    auto it = _rewards.find({mapId, level});
    if (it == _rewards.end()) return std::nullopt;
    return it->second;
  }
  std::optional<ItemType> TypeOf(int32_t itemId) const {
    auto it = _itemTypes.find(itemId);
    if (it == _itemTypes.end()) return std::nullopt;
    return it->second;
  }

 private:
  void _Load(const ServerOptions& options) {
    std::string root = options.AssetsRoot();
    for (auto& row : TableRows(root + "/tables/SearchLevelTable.json")) {
      PellowBase::SimpleRewardItem item;
      item.ItemTableId = IntOf(row, "CaptureMissionRewardId");
      item.ItemAmount = IntOf(row, "CaptureMissionRewardAmount");
      // A second row for the same map and level is ignored, because emplace keeps the first. The
      // item kinds below work the other way: the last row of an Id wins.
      _rewards.emplace(std::pair{IntOf(row, "MapId"), IntOf(row, "SearchLevel")}, item);
    }
    for (auto& row : TableRows(root + "/tables/ItemTable.json"))
      _itemTypes[IntOf(row, "Id")] = static_cast<ItemType>(IntOf(row, "Type"));
  }

  std::once_flag _once;
  std::map<std::pair<int32_t, int32_t>, PellowBase::SimpleRewardItem> _rewards;
  std::map<int32_t, ItemType> _itemTypes;
};

// Periods are counted from the Unix epoch, not from the claim, and the result lies after now. With
// a period of 86400, now = 90000 gives (1 + 1) * 86400 = 172800, and a claim exactly at 172800
// gives 259200.
int64_t NextPeriod(const ServerOptions& options, int64_t now) {
  int64_t period = options.captureRewardPeriodSeconds;
  if (period < 60) {
    Engine::Log::Warningf("standin: capture-mission reward period {} s is too short; a day is used", period);
    period = 86400;
  }
  return (now / period + 1) * period;
}

// Pays the ready boxes among the maps (all maps when mapId is 0) and moves
// every map's time on; returns the rewards and the new time.
std::vector<PellowBase::SimpleRewardItem> TakeReady(GameContext& c, const CaptureRewardTables& tables, int32_t mapId,
                                                    int64_t& next) {
  // The clock is read once, so the readiness check and the new time rest on the same moment.
  const int64_t now = Engine::DateTime::UtcNow().ToUnixSeconds();
  next = NextPeriod(c.options, now);
  std::vector<PellowBase::SimpleRewardItem> rewards;
  auto rows = c.store.All(Stored::kCaptureRewards, c.userId);
  for (const auto& [key, row] : rows) {
    if (mapId != 0 && key != mapId) continue;
    const int64_t level = row.level;
    // Stored times are milliseconds, so now is scaled up. Because now is whole seconds, a time of
    // 5500 ms is not ready at 5.9 s (5000) but is at 6 s. The level bounds make the cast below
    // lossless.
    if (level < 1 || level > INT32_MAX || row.next > now * 1000) continue;
    auto reward = tables.Reward(static_cast<int32_t>(key), static_cast<int32_t>(level));
    // A reward needs a table row, a positive amount and an item of known kind. A box that fails
    // this adds nothing, so if no other box pays, its time stays and it can be tried again.
    if (reward && reward->ItemAmount > 0 && tables.TypeOf(reward->ItemTableId))
      rewards.push_back(*reward);
    else
      Engine::Log::Warningf("standin: capture-mission reward of map {} level {} cannot be given; nothing granted", key,
                            level);
  }
  // Leaving before the loop below is what keeps the times unchanged when nothing was paid. The
  // callers use next just when the list is not empty.
  if (rewards.empty()) return rewards;
  // This loop has no map filter: a claim for one map also gives the other maps the new time, even
  // if their boxes were ready. The row is a copy, and writing it back whole keeps its level.
  for (auto [key, row] : rows) {
    row.next = next * 1000;
    c.store.Put(Stored::kCaptureRewards, c.userId, key, row);
  }
  return rewards;
}

std::vector<PacketPtr> ReceiveOne(GameContext& c, CaptureRewardTables& tables, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCReceiveSearchCaptureMissionRewardAnsPacket>();
  const auto* req = dynamic_cast<const CG::CGReceiveSearchCaptureMissionRewardReqPacket*>(&request);
  std::vector<PacketPtr> out;
  // Refusing ids below 1 matters beyond validation: TakeReady takes 0 as all maps, so a request
  // for map 0 would otherwise claim every ready box.
  if (!req || c.userId == 0 || req->SearchMapId < 1) {
    Engine::Log::Warning("standin: capture-mission reward before login or for no map; refused");
    ans->ErrorCode = ContentsErrorCode::UNKNOWN;
    out.push_back(std::move(ans));
    return out;
  }
  ans->SearchMapId = req->SearchMapId;
  tables.Load(c.options);
  int64_t next = 0;
  std::vector<PellowBase::SimpleRewardItem> rewards = TakeReady(c, tables, req->SearchMapId, next);
  if (!rewards.empty()) {
    // The times are already stored when the grant runs, so a repeated request finds nothing ready.
    // The packets from the grant go out ahead of the answer, which is appended last.
    out = RewardRows::Grant(c, tables, rewards);
    ans->NextRewardTime = Engine::DateTime::FromUnixSeconds(next);
  }
  // The list is moved out here, so this has to stay after the grant and the emptiness check.
  ans->RewardItemList = std::move(rewards);
  ans->ErrorCode = ContentsErrorCode::SUCCESS;
  out.push_back(std::move(ans));
  return out;
}

std::vector<PacketPtr> ReceiveAll(GameContext& c, CaptureRewardTables& tables, const PellowBase::PacketBase&) {
  auto ans = std::make_unique<CG::GCReceiveSearchCaptureMissionRewardAllAnsPacket>();
  std::vector<PacketPtr> out;
  if (c.userId == 0) {
    Engine::Log::Warning("standin: capture-mission rewards before login; refused");
    ans->ErrorCode = ContentsErrorCode::UNKNOWN;
    out.push_back(std::move(ans));
    return out;
  }
  tables.Load(c.options);
  int64_t next = 0;
  // Map 0 selects all maps, and the boxes that are ready come back as one list paid by a single
  // grant.
  std::vector<PellowBase::SimpleRewardItem> rewards = TakeReady(c, tables, 0, next);
  if (!rewards.empty()) {
    out = RewardRows::Grant(c, tables, rewards);
    ans->NextRewardTime = Engine::DateTime::FromUnixSeconds(next);
  }
  ans->RewardItemList = std::move(rewards);
  ans->ErrorCode = ContentsErrorCode::SUCCESS;
  out.push_back(std::move(ans));
  return out;
}

}  // namespace

// Both handlers hold the same tables through the shared pointer, which keeps them alive as long as
// either handler exists and lets whichever request comes first load them for both.
void InstallCaptureRewardFamily(StandInServer& server) {
  auto tables = std::make_shared<CaptureRewardTables>();
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_ReceiveSearchCaptureMissionRewardReqPacketId),
                    [tables](GameContext& c, const PellowBase::PacketBase& r) { return ReceiveOne(c, *tables, r); });
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_ReceiveSearchCaptureMissionRewardAllReqPacketId),
                    [tables](GameContext& c, const PellowBase::PacketBase& r) { return ReceiveAll(c, *tables, r); });
}

}  // namespace VantrelPuzzle::StandIn
