// The star track of a stage area on the stand-in game server: a reward
// (3879 -> 3880) is paid once, when the stars earned in the area's stages
// reach its StarCountValue; the login's first data step reports the rewards
// already taken (3881).
//
// Rows: StoredRows.h's taken area rewards.
// Stars are read from the stage rows (StoredRows.h's clear values).
// Rewards land in the wallet for the wallet kinds (told by 3202) and in the
// bag for everything else (told by 2136), amounts as totals.
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowRecords.h"
#include "engine/core/Log.h"
#include "server/Families.h"
#include "server/RewardRows.h"
#include "server/RequestPrologue.h"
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


// Answers a claim for an area's star reward and lists the rewards already taken when a login asks
// for its first data step. A claim passes its checks in a fixed order: login, scripted error,
// known reward id, not yet taken, enough stars. It is then recorded as taken, granted through
// RewardRows and answered. AreaTables holds the asset tables that all claims share and must be
// loaded before its lookups are used; what a player has earned or taken stays in the store under
// the user id.
struct AreaReward {
  int32_t areaId = 0;
  int32_t stars = 0;
  int32_t itemId = 0;
  int32_t amount = 0;
};

// A missing or non-integer field reads as 0, and a value outside the int32 range is pinned to the
// nearest limit, so 3000000000 becomes 2147483647.
int32_t IntOf(const nlohmann::json& row, const char* name) {
  auto it = row.find(name);
  if (it == row.end() || !it->is_number_integer()) return 0;
  const int64_t v = it->get<int64_t>();
  return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : static_cast<int32_t>(v);
}

// The area reward, stage and item tables, read once per server.
class AreaTables {
 public:
  void Load(const ServerOptions& options) {
    // If _Load throws, the flag stays unset and the next claim tries again.
    std::call_once(_once, [&] { _Load(options); });
  }
  // The pointer goes into the map and stays valid because nothing changes _rewards after loading.
  const AreaReward* Reward(int32_t id) const {
    auto it = _rewards.find(id);
    return it == _rewards.end() ? nullptr : &it->second;
  }
  // Scans the whole stage map, since it is keyed by stage; an area without stages gives an empty
  // list.
  std::vector<int32_t> StagesOf(int32_t areaId) const {
    std::vector<int32_t> out;
    for (auto [stage, area] : _stageAreas)
      if (area == areaId) out.push_back(stage);
    return out;
  }
  // An empty result means the item id is not in the table, which differs from an item whose Type
  // reads as 0.
  std::optional<ItemType> TypeOf(int32_t itemId) const {
    auto it = _itemTypes.find(itemId);
    if (it == _itemTypes.end()) return std::nullopt;
    return it->second;
  }

 private:
  void _Load(const ServerOptions& options) {
    std::string root = options.AssetsRoot();
    // Rows are keyed by Id, so a later row with the same Id replaces the earlier one.
    for (auto& row : TableRows(root + "/tables/AreaRewardTable.json"))
      _rewards[IntOf(row, "Id")] = AreaReward{IntOf(row, "AreaId"), IntOf(row, "StarCountValue"),
                                              IntOf(row, "StarCountRewardId"), IntOf(row, "StarCountRewardValue")};
    for (auto& row : TableRows(root + "/tables/StageTable.json")) _stageAreas[IntOf(row, "Id")] = IntOf(row, "AreaId");
    for (auto& row : TableRows(root + "/tables/ItemTable.json"))
      _itemTypes[IntOf(row, "Id")] = static_cast<ItemType>(IntOf(row, "Type"));
  }

  std::once_flag _once;
  std::map<int32_t, AreaReward> _rewards;
  std::map<int32_t, int32_t> _stageAreas;
  std::map<int32_t, ItemType> _itemTypes;
};

// The stars standing in the stage's row (each clear condition met once).
int64_t StarsOf(GameContext& c, int32_t stageId) {
  auto stored = c.store.Get(Stored::kStages, c.userId, stageId);
  if (!stored) return 0;
  int64_t stars = 0;
  // Any non-zero value counts as one star: values 1, 0, 1 give 2.
  for (int64_t v : stored->values) stars += v != 0 ? 1 : 0;
  return stars;
}

std::vector<PacketPtr> ReceiveAreaReward(GameContext& c, AreaTables& tables, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCReceiveStageAreaRewardAnsPacket>();
  const auto* req = dynamic_cast<const CG::CGReceiveStageAreaRewardReqPacket*>(&request);
  std::vector<PacketPtr> out;
  // Moves both ans and out away, so a caller must return its result at once and touch neither
  // afterwards.
  auto answer = [&](ContentsErrorCode code) {
    ans->ErrorCode = code;
    out.push_back(std::move(ans));
    return std::move(out);
  };
  // A packet of another type leaves req null and gets the same refusal as user id 0; req is read
  // only below this check.
  if (!req || c.userId == 0) {
    Engine::Log::Warning("standin: stage area reward before login; refused");
    return answer(ContentsErrorCode::UNKNOWN);
  }
  // Set before the remaining checks so that their refusals also name the reward.
  ans->StageAreaRewardId = req->StageAreaRewardId;
  const ContentsErrorCode scripted = TakeScriptedError(c, CGPacketId::CG_ReceiveStageAreaRewardReqPacketId);
  if (scripted != ContentsErrorCode::SUCCESS) return answer(scripted);
  tables.Load(c.options);
  const AreaReward* reward = tables.Reward(req->StageAreaRewardId);
  if (!reward) {
    Engine::Log::Warningf("standin: stage area reward {} is not in the area reward table; refused",
                          req->StageAreaRewardId);
    return answer(ContentsErrorCode::COMMON_INVALID_TABLE_ID);
  }
  if (c.store.Has(Stored::kStageAreaRewardsTaken, c.userId, req->StageAreaRewardId))
    return answer(ContentsErrorCode::ALREADY_RECV_STAGE_AREA_REWARD);
  int64_t stars = 0;
  for (int32_t stage : tables.StagesOf(reward->areaId)) stars += StarsOf(c, stage);
  // Reaching the threshold exactly is enough: stages with 3 and 2 stars make 5, which passes a
  // StarCountValue of 5 but not 6.
  if (stars < reward->stars) return answer(ContentsErrorCode::NOT_ENOUGH_STAR_AMOUNT);
  // The row's presence alone marks the reward as taken, so its values stay empty and a repeated
  // claim stops at the Has check.
  c.store.Put(Stored::kStageAreaRewardsTaken, c.userId, req->StageAreaRewardId, {});
  std::vector<PellowBase::SimpleRewardItem> rewards;
  // An amount below 1 or an unknown item leaves the list empty; the claim still ends in SUCCESS
  // and stays taken.
  if (reward->amount > 0 && tables.TypeOf(reward->itemId)) {
    PellowBase::SimpleRewardItem item;
    item.ItemTableId = reward->itemId;
    item.ItemAmount = reward->amount;
    rewards.push_back(item);
  } else {
    Engine::Log::Warningf("standin: stage area reward {} pays item {} x{} that cannot be given; nothing granted",
                          req->StageAreaRewardId, reward->itemId, reward->amount);
  }
  out = RewardRows::Grant(c, tables, rewards);
  ans->RewardList = rewards;
  ans->ErrorCode = ContentsErrorCode::SUCCESS;
  // The answer goes last, behind the packets Grant returned.
  out.push_back(std::move(ans));
  return out;
}

std::vector<PacketPtr> TakenAtLogin(GameContext& c) {
  auto notify = std::make_unique<CG::GCSendStageAreaRewardNotifyPacket>();
  for (const auto& [id, taken] : c.store.All(Stored::kStageAreaRewardsTaken, c.userId)) {
    (void)taken;
    // The row key is the reward id that the claim stored.
    notify->StageAreaRewardList.push_back(static_cast<int32_t>(id));
  }
  std::vector<PacketPtr> out;
  // Sent even when nothing has been taken, with an empty list.
  out.push_back(std::move(notify));
  return out;
}

}  // namespace

void InstallStageAreaRewardFamily(StandInServer& server) {
  // The handler's copy of the pointer keeps the tables alive after this function returns; they are
  // not read until a claim needs them.
  auto tables = std::make_shared<AreaTables>();
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_ReceiveStageAreaRewardReqPacketId),
                    [tables](GameContext& c, const PellowBase::PacketBase& request) {
                      return ReceiveAreaReward(c, *tables, request);
                    });
  server.AddStepNotifies(static_cast<int>(PellowBase::DataRequestStep::Step1), TakenAtLogin);
}

}  // namespace VantrelPuzzle::StandIn
