// Stage start (3873) and end (3875) of the stand-in game server, checked
// against the stage and item tables of the assets folder and the player's rows:
// StoredRows.h's stage rows (the rows the stage list 3877 serves) and the
// stage battle in progress.
// A start spends StageTicketConsume stage tickets from the stage ticket row
// (RewardRows.h: charge base time and count above the cap, against the
// common config's cap and charge period) and tells the new state (3203)
// before its answer; a stage with three stars is not started again (unless
// the server replays stages: then no tickets are taken either).
// Clear rewards land in the wallet for the wallet kinds (told by 3202) and in
// the bag for everything else (told by 2136), amounts as totals.
#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowRecords.h"
#include "engine/core/DateTime.h"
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
using PellowBase::StageUnlockConditionType;
using PellowShare::Packet::CGPacketId;
using PacketPtr = StandInServer::PacketPtr;

constexpr size_t kClearValueCount = 3;

struct Reward {
  int32_t id = 0;
  int32_t amount = 0;
};

struct StageRules {
  std::vector<std::pair<StageUnlockConditionType, int32_t>> unlocks;
  std::array<Reward, 2> init;
  std::array<Reward, 2> perfect;
};

int32_t IntOf(const nlohmann::json& row, const char* name) {
  auto it = row.find(name);
  if (it == row.end() || !it->is_number_integer()) return 0;
  const int64_t v = it->get<int64_t>();
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return 0;
  return static_cast<int32_t>(v);
}

std::vector<int32_t> IntsOf(const nlohmann::json& row, const char* name) {
  std::vector<int32_t> out;
  auto it = row.find(name);
  if (it == row.end() || !it->is_array()) return out;
  for (auto& v : *it) out.push_back(v.is_number_integer() ? static_cast<int32_t>(v.get<int64_t>()) : 0);
  return out;
}

// The stage and item tables, read once per server on the first stage request.
class StageTables {
 public:
  void Load(const ServerOptions& options) {
    std::call_once(_once, [&] { _Load(options); });
  }
  const StageRules* Stage(int32_t id) const {
    auto it = _stages.find(id);
    return it == _stages.end() ? nullptr : &it->second;
  }
  // Without a readable common config no tickets are taken.
  int32_t ticketConsume = 0;
  int32_t ticketMax = 0;
  int32_t ticketChargeMinute = 0;
  std::optional<ItemType> TypeOf(int32_t itemId) const {
    auto it = _itemTypes.find(itemId);
    if (it == _itemTypes.end()) return std::nullopt;
    return it->second;
  }

 private:
  void _Load(const ServerOptions& options) {
    std::string root = options.AssetsRoot();
    for (auto& row : TableRows(root + "/tables/StageTable.json")) {
      StageRules rules;
      const auto types = IntsOf(row, "StageUnlockConditionType_Array");
      const auto values = IntsOf(row, "StageUnlockConditionValue_Array");
      // Conditions pair up to the shorter array, as the client reads them.
      for (size_t i = 0; i < std::min(types.size(), values.size()); ++i)
        rules.unlocks.emplace_back(static_cast<StageUnlockConditionType>(types[i]), values[i]);
      rules.init = {Reward{IntOf(row, "StageInitClearRewardId1"), IntOf(row, "StageInitClearRewardValue1")},
                    Reward{IntOf(row, "StageInitClearRewardId2"), IntOf(row, "StageInitClearRewardValue2")}};
      rules.perfect = {Reward{IntOf(row, "StagePerfectClearRewardId1"), IntOf(row, "StagePerfectClearRewardValue1")},
                       Reward{IntOf(row, "StagePerfectClearRewardId2"), IntOf(row, "StagePerfectClearRewardValue2")}};
      _stages[IntOf(row, "Id")] = std::move(rules);
    }
    try {
      std::ifstream in(root + "/tables/CommonConfigTable.json");
      const nlohmann::json config = nlohmann::json::parse(in);
      const nlohmann::json& values = config.at("keyValues");
      ticketConsume = std::max(0, IntOf(values, "StageTicketConsume"));
      ticketMax = std::max(0, IntOf(values, "MaxStageTicketDefault"));
      ticketChargeMinute = std::max(0, IntOf(values, "StageTicketChargeMinute"));
    } catch (const std::exception& e) {
      ticketConsume = 0;
      Engine::Log::Warningf("standin: common config unreadable ({}); stage starts take no tickets", e.what());
    }
    for (auto& row : TableRows(root + "/tables/ItemTable.json"))
      _itemTypes[IntOf(row, "Id")] = static_cast<ItemType>(IntOf(row, "Type"));
  }

  std::once_flag _once;
  std::map<int32_t, StageRules> _stages;
  std::map<int32_t, ItemType> _itemTypes;
};

int64_t StarCount(GameContext& c, int32_t stageId) {
  auto row = c.store.Get(Stored::kStages, c.userId, stageId);
  if (!row) return 0;
  return std::count_if(row->values.begin(), row->values.end(), [](int64_t v) { return v != 0; });
}

// The stage ticket row: charge base time and count above the cap.
struct TicketRow {
  int64_t base = 0;
  int64_t extra = 0;
};

TicketRow ReadTickets(GameContext& c) {
  TicketRow t;
  // No row: a full cap, as the item family seeds it.
  t.base = Engine::DateTime::UtcNow().AddHours(-24).ToUnixSeconds();
  auto row = RewardRows::FindTickets(c.store, c.userId, PellowBase::TicketType::Stage);
  if (!row) return t;
  t.base = row->baseSeconds;
  t.extra = std::max<int64_t>(row->extra, 0);
  return t;
}

int64_t TicketCount(const TicketRow& t, const StageTables& tables, int64_t now) {
  if (t.extra > 0) return tables.ticketMax + t.extra;
  if (tables.ticketChargeMinute < 1) return tables.ticketMax;
  const int64_t charged = (now - t.base) / (60 * int64_t{tables.ticketChargeMinute});
  return std::clamp<int64_t>(charged, 0, tables.ticketMax);
}

// Spends `n` of `count` tickets; below the cap the charge already under way is kept.
TicketRow Spend(const TicketRow& t, const StageTables& tables, int64_t now, int64_t count, int64_t n) {
  TicketRow out = t;
  const int64_t left = count - n;
  const int64_t period = 60 * int64_t{std::max(tables.ticketChargeMinute, 1)};
  if (left >= tables.ticketMax) {
    out.extra = left - tables.ticketMax;
    if (out.extra == 0) out.base = now - tables.ticketMax * period;
    return out;
  }
  out.extra = 0;
  const bool wasCharging = t.extra == 0 && count < tables.ticketMax;
  out.base = wasCharging ? t.base + n * period : now - left * period;
  return out;
}

int64_t ClearCount(GameContext& c, int32_t stageId) {
  auto row = c.store.Get(Stored::kStages, c.userId, stageId);
  return row ? row->count : 0;
}

bool Holds(GameContext& c, StageUnlockConditionType type, int32_t value) {
  switch (type) {
    case StageUnlockConditionType::TownHallLv:
      return StoredBuildingLevel(c, static_cast<int32_t>(PellowBase::BuildingType::TownHall)) >= value;
    case StageUnlockConditionType::StageClear:
      return value < 1 || ClearCount(c, value) >= 1;
    case StageUnlockConditionType::QuestClear: {
      // Main quest ids grow along the line: an earlier quest is done, the
      // current one only at its last step.
      auto row = c.store.Get(Stored::kMainQuest, c.userId, 0);
      if (value <= 0 || !row) return false;
      const int64_t current = row->quest;
      return value < current || (value == current && row->last != 0);
    }
    default:
      return true;
  }
}

bool IsOpen(GameContext& c, const StageRules& stage) {
  return std::all_of(stage.unlocks.begin(), stage.unlocks.end(),
                     [&](const auto& u) { return Holds(c, u.first, u.second); });
}

// The rewards of one kind that can be granted; an empty slot (id 0) is skipped quietly.
std::vector<PellowBase::SimpleRewardItem> Grantable(const StageTables& tables, int32_t stageId,
                                                    const std::array<Reward, 2>& rewards) {
  std::vector<PellowBase::SimpleRewardItem> out;
  for (const Reward& r : rewards) {
    if (r.id < 1) continue;
    if (r.amount < 1 || !tables.TypeOf(r.id)) {
      Engine::Log::Warningf("standin: stage {} reward {} x{} names no item or no amount; not granted", stageId, r.id,
                            r.amount);
      continue;
    }
    PellowBase::SimpleRewardItem item;
    item.ItemTableId = r.id;
    item.ItemAmount = r.amount;
    out.push_back(item);
  }
  return out;
}


std::vector<PacketPtr> StartStage(GameContext& c, StageTables& tables, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCStartStageAnsPacket>();
  const auto* req = LoggedInRequest<CG::CGStartStageReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  ans->StageId = req->StageId;
  if (ScriptedRefusal<CG::CGStartStageReqPacket>(c, *ans)) return Answer(std::move(ans));
  tables.Load(c.options);
  const StageRules* stage = tables.Stage(req->StageId);
  if (!stage) {
    Engine::Log::Warningf("standin: stage start names stage {} that the stage table lacks", req->StageId);
    ans->ErrorCode = ContentsErrorCode::INVALID_STAGE_ID;
  } else if (!IsOpen(c, *stage)) {
    ans->ErrorCode = ContentsErrorCode::FAIL_CHECK_STAGE_UNLOCK_CONDITION;
  } else if (!c.options.replayStages && StarCount(c, req->StageId) >= static_cast<int64_t>(kClearValueCount)) {
    ans->ErrorCode = ContentsErrorCode::ALREADY_CLEARED_STAGE_MAX_STAR;
  } else {
    // A new start replaces an unfinished one; its time bounds how soon the end may come.
    auto started = [&] {
      c.store.Put(Stored::kStageStart, c.userId, 0, {req->StageId, req->HeroId, NowMilliseconds()});
    };
    if (tables.ticketConsume < 1 || c.options.replayStages) {
      started();
      return Answer(std::move(ans));
    }
    const int64_t now = Engine::DateTime::UtcNow().ToUnixSeconds();
    const TicketRow tickets = ReadTickets(c);
    const int64_t count = TicketCount(tickets, tables, now);
    if (count < tables.ticketConsume) {
      ans->ErrorCode = ContentsErrorCode::NOT_ENOUGH_STAGE_TICKET;
      return Answer(std::move(ans));
    }
    const TicketRow spent = Spend(tickets, tables, now, count, tables.ticketConsume);
    RewardRows::PutTickets(c.store, c.userId, PellowBase::TicketType::Stage, {spent.base, spent.extra});
    started();
    std::vector<PacketPtr> out;
    out.push_back(RewardRows::TicketNotify(c.store, c.userId));
    out.push_back(std::move(ans));
    return out;
  }
  return Answer(std::move(ans));
}

std::vector<PacketPtr> EndStage(GameContext& c, StageTables& tables, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCEndStageAnsPacket>();
  const auto* req = LoggedInRequest<CG::CGEndStageReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  if (ScriptedRefusal<CG::CGEndStageReqPacket>(c, *ans)) return Answer(std::move(ans));
  auto started = c.store.Get(Stored::kStageStart, c.userId, 0);
  if (!started || started->stage != req->StageId) {
    ans->ErrorCode = ContentsErrorCode::NOT_IN_STAGE;
    return Answer(std::move(ans));
  }
  // A start stored before starts were stamped counts as long ago.
  if (EndsTooSoon(c, started->at, "stage")) {
    ans->ErrorCode = ContentsErrorCode::ABUSE_ELAPSED_TIME;
    return Answer(std::move(ans));
  }
  const auto& sent = req->ClearValueList;
  if (sent.size() != kClearValueCount || std::any_of(sent.begin(), sent.end(), [](uint8_t v) { return v > 1; })) {
    Engine::Log::Warningf("standin: stage {} end carries {} clear values, not three of 0 or 1; refused", req->StageId,
                          sent.size());
    ans->ErrorCode = ContentsErrorCode::FAIL_CHECK_STAGE_DATA;
    return Answer(std::move(ans));
  }
  tables.Load(c.options);
  const StageRules* stage = tables.Stage(req->StageId);
  if (!stage) {
    Engine::Log::Warningf("standin: stage end names stage {} that the stage table lacks", req->StageId);
    ans->ErrorCode = ContentsErrorCode::INVALID_STAGE_ID;
    return Answer(std::move(ans));
  }
  // The stars are the client's claim; a real server must judge them from the battle itself.
  Stored::StageClear row = c.store.Get(Stored::kStages, c.userId, req->StageId).value_or(Stored::StageClear{});
  const int64_t count = std::max<int64_t>(row.count, 0);
  std::vector<int64_t> had = row.values;
  had.resize(kClearValueCount, 0);
  const bool wasPerfect = std::all_of(had.begin(), had.end(), [](int64_t v) { return v != 0; });

  PellowBase::StageData data;
  data.StageId = req->StageId;
  data.StageClearCount = static_cast<int32_t>(std::min<int64_t>(count + 1, std::numeric_limits<int32_t>::max()));
  row.values.clear();
  for (size_t i = 0; i < kClearValueCount; ++i) {
    // Stars are kept once earned.
    const uint8_t star = had[i] != 0 || sent[i] != 0 ? 1 : 0;
    data.StageClearValueList.push_back(star);
    row.values.push_back(star);
  }
  const bool isPerfect =
      std::all_of(data.StageClearValueList.begin(), data.StageClearValueList.end(), [](uint8_t v) { return v != 0; });
  row.count = data.StageClearCount;
  c.store.Put(Stored::kStages, c.userId, req->StageId, row);
  c.store.Delete(Stored::kStageStart, c.userId, 0);

  // Each kind is given once: the first clear, and the first time all three stars stand.
  if (count == 0) ans->InitClearRewardList = Grantable(tables, req->StageId, stage->init);
  if (isPerfect && !wasPerfect) ans->PerfectClearRewardList = Grantable(tables, req->StageId, stage->perfect);
  std::vector<PellowBase::SimpleRewardItem> all = ans->InitClearRewardList;
  all.insert(all.end(), ans->PerfectClearRewardList.begin(), ans->PerfectClearRewardList.end());
  std::vector<PacketPtr> out = RewardRows::Grant(c, tables, all, PellowBase::AssetUpdateReason::Stage_Clear);
  ans->StageData = std::move(data);
  out.push_back(std::move(ans));
  return out;
}

}  // namespace

int64_t NowMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

bool EndsTooSoon(const GameContext& context, int64_t startedMs, const char* battle) {
  const int64_t least = context.options.minBattleSeconds;
  if (least <= 0) return false;
  const int64_t elapsed = NowMilliseconds() - startedMs;
  if (elapsed >= least * 1000) return false;
  Engine::Log::Warningf("standin: {} battle of user {} ended {} ms after its start, under the least {} s; refused",
                        battle, context.userId, elapsed, least);
  return true;
}

void InstallStageBattleFamily(StandInServer& server) {
  auto tables = std::make_shared<StageTables>();
  server.AddBuiltIn(
      static_cast<int>(CGPacketId::CG_StartStageReqPacketId),
      [tables](GameContext& c, const PellowBase::PacketBase& request) { return StartStage(c, *tables, request); });
  server.AddBuiltIn(
      static_cast<int>(CGPacketId::CG_EndStageReqPacketId),
      [tables](GameContext& c, const PellowBase::PacketBase& request) { return EndStage(c, *tables, request); });
}

}  // namespace VantrelPuzzle::StandIn
