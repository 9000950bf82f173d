// A total-war attempt on the server: its start (4903) against the season boss
// and its end (4905) with the points, the ranking and the rewards. The boss's
// HP carries over between attempts; a beaten boss comes back whole.
//
// Row forms (PlayerStore family, key, body):
//   "totalwar"          season id  "hp=N;points=P;open=0|1;starthp=H;battle=ID"
//                                  the remaining boss HP, the season's points and the open attempt
//   "totalwarpoints_S"  points     "1"   the account's points in season S, one row (ranked across accounts)
// Rewards land in the item family's rows: "assets" for the wallet kinds (told
// by 3202), "items" for everything else (told by 2136), amounts as totals.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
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
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "server/Families.h"
#include "server/RewardRows.h"
#include "server/RowText.h"
#include "server/StandInServer.h"
#include "server/TableRows.h"

namespace VantrelPuzzle::StandIn {

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using PellowBase::ContentsErrorCode;
using PellowBase::ItemType;
using PellowShare::Packet::CGPacketId;
using PacketPtr = StandInServer::PacketPtr;
using RowText::Fields;
using RowText::Num;
using RowText::Parse;

constexpr const char* kTotalWar = "totalwar";

struct Season {
  int32_t id = 0;
  int32_t battleGroup = 0;
  Engine::DateTime start, end;
};

struct BattleRow {
  int32_t id = 0;
  int32_t group = 0;
  int32_t difficult = 0;
  int32_t bossId = 0;
  int64_t hpUpper = 0, killUpper = 0, timeUpper = 0, pointPerSecond = 0;
  int64_t limitTime = 0;
  std::vector<PellowBase::SimpleRewardItem> rewards;
};

int64_t IntOf(const nlohmann::json& row, const char* name) {
  auto it = row.find(name);
  return it != row.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

int32_t Int32Of(const nlohmann::json& row, const char* name) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(IntOf(row, name), std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

std::vector<int64_t> IntsOf(const nlohmann::json& row, const char* name) {
  std::vector<int64_t> out;
  auto it = row.find(name);
  if (it == row.end() || !it->is_array()) return out;
  for (auto& v : *it) out.push_back(v.is_number_integer() ? v.get<int64_t>() : 0);
  return out;
}

// The season, battle, boss and item rows, read once per server on the first request.
class TotalWarTables {
 public:
  void Load(const ServerOptions& options) {
    std::call_once(_once, [&] { _Load(options); });
  }
  const Season* Current(Engine::DateTime now) const {
    for (const Season& s : _seasons)
      if (s.start <= now && now < s.end) return &s;
    return nullptr;
  }
  const BattleRow* Battle(int32_t group, int32_t difficult) const {
    for (const BattleRow& b : _battles)
      if (b.group == group && b.difficult == difficult) return &b;
    return nullptr;
  }
  const BattleRow* BattleById(int32_t id) const {
    for (const BattleRow& b : _battles)
      if (b.id == id) return &b;
    return nullptr;
  }
  int64_t BossHp(int32_t monsterId) const {
    auto it = _bossHp.find(monsterId);
    return it == _bossHp.end() ? 0 : it->second;
  }
  std::optional<ItemType> TypeOf(int32_t itemId) const {
    auto it = _itemTypes.find(itemId);
    if (it == _itemTypes.end()) return std::nullopt;
    return it->second;
  }

 private:
  void _Load(const ServerOptions& options) {
    std::string root = options.assetsPath;
    if (root.empty())
      if (const char* env = std::getenv("VANTREL_ASSETS"); env && *env) root = env;
    if (root.empty()) root = "assets";
    for (auto& row : TableRows(root + "/tables/TotalWarSeasonTable.json")) {
      Season s;
      s.id = Int32Of(row, "SeasonId");
      s.battleGroup = Int32Of(row, "BattleGroupId");
      auto start = row.contains("StartTime") && row["StartTime"].is_string()
                       ? Engine::DateTime::TryParse(row["StartTime"].get<std::string>())
                       : std::nullopt;
      auto end = row.contains("EndTime") && row["EndTime"].is_string()
                     ? Engine::DateTime::TryParse(row["EndTime"].get<std::string>())
                     : std::nullopt;
      if (!start || !end) {
        Engine::Log::Errorf("standin: total war season {} has no readable start or end; skipped", s.id);
        continue;
      }
      s.start = *start;
      s.end = *end;
      _seasons.push_back(s);
    }
    for (auto& row : TableRows(root + "/tables/TotalWarBattleTable.json")) {
      BattleRow b;
      b.id = Int32Of(row, "Id");
      b.group = Int32Of(row, "BattleGroupId");
      b.difficult = Int32Of(row, "Difficult");
      b.bossId = Int32Of(row, "BossId");
      b.hpUpper = IntOf(row, "BossHpUpperValue");
      b.killUpper = IntOf(row, "BossKillUpperValue");
      b.timeUpper = IntOf(row, "TimeUpperValue");
      b.pointPerSecond = IntOf(row, "PointPerSecond");
      b.limitTime = std::max<int64_t>(IntOf(row, "LimitTime"), 0);
      const auto ids = IntsOf(row, "RewardItemId_array");
      const auto amounts = IntsOf(row, "RewardItemAmount_array");
      // Rewards pair up to the shorter array, as the client reads them.
      for (size_t i = 0; i < std::min(ids.size(), amounts.size()); ++i) {
        PellowBase::SimpleRewardItem item;
        item.ItemTableId = static_cast<int32_t>(std::clamp<int64_t>(ids[i], 0, std::numeric_limits<int32_t>::max()));
        item.ItemAmount = std::max<int64_t>(amounts[i], 0);
        if (item.ItemTableId > 0 && item.ItemAmount > 0) b.rewards.push_back(item);
      }
      _battles.push_back(std::move(b));
    }
    for (auto& row : TableRows(root + "/tables/MonsterTable.json")) _bossHp[Int32Of(row, "Id")] = IntOf(row, "Hp");
    for (auto& row : TableRows(root + "/tables/ItemTable.json"))
      _itemTypes[Int32Of(row, "Id")] = static_cast<ItemType>(Int32Of(row, "Type"));
  }

  std::once_flag _once;
  std::vector<Season> _seasons;
  std::vector<BattleRow> _battles;
  std::map<int32_t, int64_t> _bossHp;
  std::map<int32_t, ItemType> _itemTypes;
};

// The account's row of one season.
struct SeasonRow {
  int64_t hp = -1;  // -1: the boss has not been fought yet
  int64_t points = 0;
  bool open = false;
  int64_t startHp = 0;
  int32_t battle = 0;

  static SeasonRow Read(PlayerStore& store, int64_t userId, int32_t season) {
    SeasonRow r;
    auto body = store.GetRow(userId, kTotalWar, season);
    if (!body) return r;
    const Fields f = Parse(*body);
    r.hp = Num(f, "hp", -1);
    r.points = std::max<int64_t>(Num(f, "points"), 0);
    r.open = Num(f, "open") != 0;
    r.startHp = std::max<int64_t>(Num(f, "starthp"), 0);
    r.battle = static_cast<int32_t>(Num(f, "battle"));
    return r;
  }
  void Write(PlayerStore& store, int64_t userId, int32_t season) const {
    store.PutRow(userId, kTotalWar, season,
                 RowText::Format({{"hp", std::to_string(hp)},
                                  {"points", std::to_string(points)},
                                  {"open", open ? "1" : "0"},
                                  {"starthp", std::to_string(startHp)},
                                  {"battle", std::to_string(battle)}}));
  }
};

std::string PointsFamily(int32_t season) { return "totalwarpoints_" + std::to_string(season); }

template <class Answer>
std::vector<PacketPtr> One(std::unique_ptr<Answer> answer) {
  std::vector<PacketPtr> out;
  out.push_back(std::move(answer));
  return out;
}

int32_t ToInt32(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The total-war result screen's point rule: the share of the boss's maximum HP
// taken this attempt, and for a kill its bonus and the time bonus.
int64_t GainPoint(const BattleRow& row, int64_t maxHp, int64_t startHp, int64_t remain, double seconds) {
  int64_t health = 0;
  if (maxHp > 0 && remain < startHp)
    health = static_cast<int64_t>((static_cast<double>(startHp) / static_cast<double>(maxHp) -
                                   static_cast<double>(remain) / static_cast<double>(maxHp)) *
                                  static_cast<double>(row.hpUpper));
  int64_t kill = 0, time = 0;
  if (remain < 1) {
    kill = row.killUpper;
    time =
        std::max<int64_t>(0, row.timeUpper - static_cast<int64_t>(static_cast<double>(row.pointPerSecond) * seconds));
  }
  return std::max<int64_t>(health + kill + time, 0);
}

std::vector<PacketPtr> StartTotalWar(GameContext& c, TotalWarTables& tables, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCStartTotalWarAnsPacket>();
  const auto* req = dynamic_cast<const CG::CGStartTotalWarReqPacket*>(&request);
  if (!req || c.userId == 0) {
    Engine::Log::Warning("standin: total war start before login; refused");
    ans->ErrorCode = ContentsErrorCode::UNKNOWN;
    return One(std::move(ans));
  }
  ans->HeroId = req->HeroId;
  ans->ErrorCode = RowText::TakeError(c, CGPacketId::CG_StartTotalWarReqPacketId);
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) return One(std::move(ans));
  tables.Load(c.options);
  const Engine::DateTime now = Engine::DateTime::UtcNow();
  const Season* season = tables.Current(now);
  if (!season) {
    ans->ErrorCode = ContentsErrorCode::NOT_IN_PROGRESS_TOTALWAR_SEASON;
    return One(std::move(ans));
  }
  const BattleRow* row = tables.Battle(season->battleGroup, static_cast<int32_t>(req->Difficult));
  if (!row) {
    ans->ErrorCode = ContentsErrorCode::CANNOT_TRY_TOTALWAR_DIFFICULT;
    return One(std::move(ans));
  }
  SeasonRow stored = SeasonRow::Read(c.store, c.userId, season->id);
  const int64_t maxHp = tables.BossHp(row->bossId);
  // The first attempt, and the one after a kill, meet the boss whole.
  const int64_t hp = stored.hp < 1 ? maxHp : std::min(stored.hp, maxHp);
  stored.hp = hp;
  stored.open = true;
  stored.startHp = hp;
  stored.battle = row->id;
  stored.Write(c.store, c.userId, season->id);
  ans->BossHp = ToInt32(hp);
  ans->StartTime = now;
  return One(std::move(ans));
}

std::vector<PacketPtr> EndTotalWar(GameContext& c, TotalWarTables& tables, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCEndTotalWarAnsPacket>();
  const auto* req = dynamic_cast<const CG::CGEndTotalWarReqPacket*>(&request);
  if (!req || c.userId == 0) {
    Engine::Log::Warning("standin: total war end before login; refused");
    ans->ErrorCode = ContentsErrorCode::UNKNOWN;
    return One(std::move(ans));
  }
  ans->ErrorCode = RowText::TakeError(c, CGPacketId::CG_EndTotalWarReqPacketId);
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) return One(std::move(ans));
  tables.Load(c.options);
  const Season* season = tables.Current(Engine::DateTime::UtcNow());
  if (!season) {
    ans->ErrorCode = ContentsErrorCode::NOT_IN_PROGRESS_TOTALWAR_SEASON;
    return One(std::move(ans));
  }
  SeasonRow stored = SeasonRow::Read(c.store, c.userId, season->id);
  const BattleRow* row = stored.open ? tables.BattleById(stored.battle) : nullptr;
  if (!row) {
    Engine::Log::Warningf("standin: total war end of user {} without an open attempt; refused", c.userId);
    ans->ErrorCode = ContentsErrorCode::CANNOT_TRY_TOTALWAR_DIFFICULT;
    return One(std::move(ans));
  }
  // The end report is the client's claim: the HP can only have gone down from
  // the attempt's start, and the battle cannot outlast its limit (a second's
  // slack for the frame the timer ends on). A real server must check these too.
  if (req->RemainBossHP < 0 || req->RemainBossHP > stored.startHp) {
    Engine::Log::Warningf("standin: total war end claims boss HP {} outside 0 to {}; refused", req->RemainBossHP,
                          stored.startHp);
    ans->ErrorCode = ContentsErrorCode::UNUSUAL_PLAY;
    return One(std::move(ans));
  }
  if (req->BattleElapsedTime < 0 || req->BattleElapsedTime > row->limitTime * 1000 + 1000) {
    Engine::Log::Warningf("standin: total war end claims {} ms against a {} s limit; refused", req->BattleElapsedTime,
                          row->limitTime);
    ans->ErrorCode = ContentsErrorCode::ABUSE_ELAPSED_TIME;
    return One(std::move(ans));
  }
  const int64_t maxHp = tables.BossHp(row->bossId);
  const int64_t gain = GainPoint(*row, maxHp, stored.startHp, req->RemainBossHP, req->BattleElapsedTime / 1000.0);
  const std::string family = PointsFamily(season->id);
  c.store.DeleteRow(c.userId, family, stored.points);
  stored.points = stored.points > std::numeric_limits<int64_t>::max() - gain ? std::numeric_limits<int64_t>::max()
                                                                             : stored.points + gain;
  stored.hp = req->RemainBossHP;
  stored.open = false;
  stored.Write(c.store, c.userId, season->id);
  c.store.PutRow(c.userId, family, stored.points, "1");

  int32_t rank = 0;
  const auto ranked = c.store.RankByHighestKey(family, 0, std::numeric_limits<int32_t>::max());
  for (size_t i = 0; i < ranked.size(); ++i)
    if (ranked[i].userId == c.userId) rank = ToInt32(static_cast<int64_t>(i) + 1);
  PellowBase::RankingData ranking;
  ranking.Rank = rank;
  ranking.Point = stored.points;
  ranking.UserId = c.userId;
  ranking.UserData = PellowBase::TotalWarRankData{};
  ans->RankingData = std::move(ranking);
  ans->GainPoint = ToInt32(gain);
  ans->BattleTimeMilliSecond = req->BattleElapsedTime;
  ans->RewardList = row->rewards;
  std::vector<PacketPtr> out = RewardRows::Grant(c, tables, row->rewards);
  out.push_back(std::move(ans));
  return out;
}

}  // namespace

void InstallTotalWarFamily(StandInServer& server) {
  auto tables = std::make_shared<TotalWarTables>();
  server.AddBuiltIn(
      static_cast<int>(CGPacketId::CG_StartTotalWarReqPacketId),
      [tables](GameContext& c, const PellowBase::PacketBase& request) { return StartTotalWar(c, *tables, request); });
  server.AddBuiltIn(
      static_cast<int>(CGPacketId::CG_EndTotalWarReqPacketId),
      [tables](GameContext& c, const PellowBase::PacketBase& request) { return EndTotalWar(c, *tables, request); });
}

}  // namespace VantrelPuzzle::StandIn
