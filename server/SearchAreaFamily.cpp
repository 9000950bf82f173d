// Searches of the stand-in game server: a new search of an area (4805), one
// point's reward (4819), every open item point's reward (4821) and the change
// of an area's search level (4829).
//
// A search costs SearchTicketConsume1 search tickets while the day's count is
// below SearchTicketCount, else SearchTicketConsume2; it lasts
// SearchMaintainMinute. Up to ten points are drawn by ProbabilityWeight from
// the rows of (the area's SearchGroupId, level), at least one mount and one item
// point when the level offers both, at most two special mounts. Special mounts
// take point 10, then 9; other mounts the lowest numbers from 1, items after.
// A level change ends the running search (its points are dropped).
//
// Rows: StoredRows.h's searches (shared with the search capture family) and
// the new searches of the day, per map.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsB.h"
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
using PellowShare::Packet::CGPacketId;
using PacketPtr = StandInServer::PacketPtr;

constexpr int64_t kDay = 24 * 60 * 60;
// DrawSpots also has the 10 written out where it numbers and filters the points, so the two change
// together.
constexpr size_t kMaxSpots = 10;
constexpr int kMaxSpecials = 2;

// Reads a table cell as int32: a missing or non-integer cell gives 0, and a number outside the
// range is held to its nearest end instead of wrapping.
int32_t IntOf(const nlohmann::json& row, const char* name) {
  auto it = row.find(name);
  if (it == row.end() || !it->is_number_integer()) return 0;
  const int64_t v = it->get<int64_t>();
  return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : static_cast<int32_t>(v);
}

// One row of SearchGroupTable, which is what a point can hold. _Load fills it by position, so the
// order of the fields must match the brace list there.
struct GroupRow {
  int32_t id = 0;
  int32_t weight = 0;
  int32_t enemyId = 0;
  int32_t mountId = 0;
  int32_t babyId = 0;
  int32_t itemId = 0;
  int32_t amount = 0;
  // A mount point needs both an enemy and a mount; a row with either at 0 is handled as an item
  // point.
  bool IsItem() const { return enemyId == 0 || mountId == 0; }
};

// What a search level asks for: the stage to clear before entering it and the id of its capture
// mission.
struct LevelRow {
  int32_t stage = 0;
  int32_t mission = 0;
};

// The search tables of the assets folder, read once per server.
class SearchTables {
 public:
  // The handlers call this before their first lookup. call_once lets one thread read the files
  // while others wait, and afterwards the maps no longer change, so lookups take no lock.
  void Load(const ServerOptions& options) {
    std::call_once(_once, [&] { _Load(options); });
  }
  int64_t Config(const std::string& key, int64_t fallback = 0) const {
    auto it = _config.find(key);
    return it == _config.end() ? fallback : it->second;
  }
  std::optional<int32_t> GroupOfMap(int32_t mapId) const {
    auto it = _maps.find(mapId);
    if (it == _maps.end()) return std::nullopt;
    return it->second;
  }
  // Null when the map has no such level. The pointer goes into _levels, which stays as it is after
  // Load.
  const LevelRow* Level(int32_t mapId, int32_t level) const {
    auto it = _levels.find({mapId, level});
    return it == _levels.end() ? nullptr : &it->second;
  }
  // Takes the SearchGroupId that GroupOfMap returns, not the map's own id. The result is a copy,
  // empty when the level has no rows.
  std::vector<GroupRow> Rows(int32_t group, int32_t level) const {
    auto it = _groups.find({group, level});
    return it == _groups.end() ? std::vector<GroupRow>{} : it->second;
  }
  std::optional<GroupRow> Row(int32_t id) const {
    auto it = _byId.find(id);
    if (it == _byId.end()) return std::nullopt;
    return it->second;
  }
  bool Special(int32_t mountId) const { return _special.count(mountId) > 0; }
  const std::vector<std::pair<int32_t, int32_t>>* Mission(int32_t id) const {
    auto it = _missions.find(id);
    return it == _missions.end() ? nullptr : &it->second;
  }
  std::optional<ItemType> TypeOf(int32_t itemId) const {
    auto it = _itemTypes.find(itemId);
    if (it == _itemTypes.end()) return std::nullopt;
    return it->second;
  }

 private:
  void _Load(const ServerOptions& options) {
    std::string root = options.AssetsRoot();
    const std::string t = root + "/tables/";
    for (auto& row : TableRows(t + "SearchMapTable.json")) _maps[IntOf(row, "Id")] = IntOf(row, "SearchGroupId");
    for (auto& row : TableRows(t + "SearchLevelTable.json"))
      _levels[{IntOf(row, "MapId"), IntOf(row, "SearchLevel")}] = {IntOf(row, "LevelUpCondition"),
                                                                   IntOf(row, "CaptureMission")};
    for (auto& row : TableRows(t + "SearchGroupTable.json")) {
      GroupRow g{IntOf(row, "Id"),
                 IntOf(row, "ProbabilityWeight"),
                 IntOf(row, "EnemyId"),
                 IntOf(row, "RewardMountId"),
                 IntOf(row, "RewardMountBabyId"),
                 IntOf(row, "RewardItemId"),
                 IntOf(row, "RewardItemAmount")};
      // This table's MapId is matched against a map's SearchGroupId, so maps of the same group
      // share these rows.
      _groups[{IntOf(row, "MapId"), IntOf(row, "SearchLevel")}].push_back(g);
      // emplace keeps the first row of a repeated Id, while the list above takes both.
      _byId.emplace(g.id, g);
    }
    for (auto& row : TableRows(t + "MountTable.json"))
      if (IntOf(row, "CharEffectType") == 1) _special.insert(IntOf(row, "Id"));
    for (auto& row : TableRows(t + "SearchCaptureMissionTable.json")) {
      auto& pairs = _missions[IntOf(row, "Id")];
      auto mounts = row.value("MountId_array", nlohmann::json::array());
      auto counts = row.value("Count_array", nlohmann::json::array());
      // Mounts and counts pair up by position: three mounts with two counts give two pairs. A pair
      // with a non-integer on either side is dropped whole.
      for (size_t i = 0; i < std::min(mounts.size(), counts.size()); ++i)
        if (mounts[i].is_number_integer() && counts[i].is_number_integer())
          pairs.emplace_back(mounts[i].get<int32_t>(), counts[i].get<int32_t>());
    }
    for (auto& row : TableRows(t + "ItemTable.json"))
      _itemTypes[IntOf(row, "Id")] = static_cast<ItemType>(IntOf(row, "Type"));
    std::ifstream in(t + "SearchConfigTable.json");
    std::stringstream text;
    text << in.rdbuf();
    // The false turns exceptions off: an absent or broken file gives a discarded value, which is
    // no object and ends in the error below. Config then answers with its fallback.
    auto config = nlohmann::json::parse(text.str(), nullptr, false);
    if (config.is_object() && config.contains("keyValues") && config["keyValues"].is_object()) {
      for (auto& [key, value] : config["keyValues"].items())
        if (value.is_number_integer()) _config[key] = value.get<int64_t>();
    } else {
      Engine::Log::Error("standin: SearchConfigTable cannot be read; searches cost and last nothing");
    }
  }

  std::once_flag _once;
  std::map<std::string, int64_t> _config;
  std::map<int32_t, int32_t> _maps;
  std::map<std::pair<int32_t, int32_t>, LevelRow> _levels;
  std::map<std::pair<int32_t, int32_t>, std::vector<GroupRow>> _groups;
  std::map<int32_t, GroupRow> _byId;
  std::set<int32_t> _special;
  std::map<int32_t, std::vector<std::pair<int32_t, int32_t>>> _missions;
  std::map<int32_t, ItemType> _itemTypes;
};

// One instance serves the four request handlers. The lock guards random, whose state changes with
// each draw; the tables need none once loaded.
struct Shared {
  SearchTables tables;
  std::mutex lock;
  std::mt19937_64 random;
};

int64_t Now() { return Engine::DateTime::UtcNow().ToUnixSeconds(); }

// The area's search row; it keeps milliseconds, the answers here count in seconds.
struct SearchRow {
  // The three lists run in parallel: entry i is a point's number, its SearchGroupTable row and its
  // clear flag, where 0 is still open.
  std::vector<int64_t> spots, groups, clear;
  int32_t level = 1;
  int64_t expire = 0;
  bool exists = false;

  // An area without a stored row reads as level 1 with no points and exists false, so callers can
  // compare the level without a special case.
  static SearchRow Read(GameContext& c, int32_t mapId) {
    SearchRow row;
    auto stored = c.store.Get(Stored::kSearches, c.userId, mapId);
    if (!stored) return row;
    row.exists = true;
    row.spots = stored->spots;
    row.groups = stored->groups;
    row.clear = stored->clear;
    // Shorter stored lists are filled up with 0, so that an index into spots also fits groups and
    // clear.
    row.groups.resize(row.spots.size(), 0);
    row.clear.resize(row.spots.size(), 0);
    row.level = static_cast<int32_t>(std::clamp<int64_t>(stored->level, 1, INT32_MAX));
    row.expire = stored->expire / 1000;
    return row;
  }
  // Replaces the whole stored row, so a caller starts from Read to keep the columns it does not
  // change.
  void Write(GameContext& c, int32_t mapId) {
    c.store.Put(Stored::kSearches, c.userId, mapId, {spots, groups, clear, level, expire * 1000});
  }
  std::vector<PellowBase::SearchSpotData> Spots() const {
    std::vector<PellowBase::SearchSpotData> out;
    for (size_t i = 0; i < spots.size(); ++i) {
      PellowBase::SearchSpotData s;
      s.SpotIndex = static_cast<uint8_t>(std::clamp<int64_t>(spots[i], 0, 255));
      s.SearchGroupId = static_cast<int32_t>(groups[i]);
      s.Clear = static_cast<uint8_t>(std::clamp<int64_t>(clear[i], 0, 255));
      out.push_back(s);
    }
    return out;
  }
};

// The stored count belongs to one UTC day, numbered as Unix seconds divided by 86400. A row of
// another day reads as 0, so nothing has to reset it at midnight.
int32_t RefreshCount(PlayerStore& store, int64_t userId, int32_t mapId, int64_t now) {
  auto refreshes = store.Get(Stored::kSearchRefreshes, userId, mapId);
  if (!refreshes || refreshes->day != now / kDay) return 0;
  return static_cast<int32_t>(std::clamp<int64_t>(refreshes->count, 0, INT32_MAX));
}

// ---- search tickets: charge base time and count above the cap ----

struct Tickets {
  // Where the charge counts from. Up to the cap the number of tickets is not stored; Count works
  // it out from the full charge periods since this time.
  int64_t base = 0;
  // While this is above 0, the count is the cap plus extra and base plays no part.
  int64_t extra = 0;
};

// An account without a ticket row is treated as charging since a day ago: at 60 minutes per ticket
// that is 24 tickets, cut down to the cap.
Tickets ReadTickets(GameContext& c) {
  Tickets t{Now() - kDay, 0};
  auto row = RewardRows::FindTickets(c.store, c.userId, PellowBase::TicketType::Search);
  if (!row) return t;
  return {row->baseSeconds, std::max<int64_t>(row->extra, 0)};
}

// With a cap of 10 and 30 minutes per ticket, a base 4000 seconds ago gives 4000 / 1800 = 2
// tickets. A charge time below one minute reads as a full stock, which also keeps the division
// away from zero. A base in the future gives 0.
int64_t Count(const Tickets& t, int64_t max, int64_t minutes, int64_t now) {
  if (t.extra > 0) return max + t.extra;
  if (minutes < 1) return max;
  return std::clamp<int64_t>((now - t.base) / (60 * minutes), 0, max);
}

// Takes n tickets from count. The count must be what Count returns for the same tickets and time,
// and at least n.
Tickets Spend(const Tickets& t, int64_t max, int64_t minutes, int64_t now, int64_t count, int64_t n) {
  Tickets out = t;
  const int64_t left = count - n;
  const int64_t period = 60 * std::max<int64_t>(minutes, 1);
  // The stock stays at or above the cap. With a cap of 10, 13 less 2 leaves 11 and extra becomes
  // 1. 13 less 3 leaves exactly 10: extra is 0 and base moves ten periods back, from where Count
  // reads 10 again.
  if (left >= max) {
    out.extra = left - max;
    if (out.extra == 0) out.base = now - max * period;
    return out;
  }
  out.extra = 0;
  const bool wasCharging = t.extra == 0 && count < max;
  // A stock still charging keeps its part-charged time. With periods of 1800 seconds, a base 11500
  // seconds ago is 6 tickets and 700 seconds; spending 2 moves it to 7900 seconds ago, 4 tickets
  // and the same 700 seconds. A full stock can have a base far older than the cap needs, and
  // moving that by n periods could leave it full, so it is set from now.
  out.base = wasCharging ? t.base + n * period : now - left * period;
  return out;
}

// ---- drawing the points ----

const GroupRow* Draw(const std::vector<const GroupRow*>& rows, std::mt19937_64& random) {
  // A negative weight counts as 0 here and in the loop below; both must agree or the roll would
  // not fit the rows.
  int64_t total = 0;
  for (const GroupRow* r : rows) total += std::max(r->weight, 0);
  if (rows.empty()) return nullptr;
  // Rows without any weight are drawn with an even chance.
  if (total <= 0) return rows[std::uniform_int_distribution<size_t>(0, rows.size() - 1)(random)];
  // Weights 5, 0 and 3 make a roll of 0 to 7: 0 to 4 picks the first row, 5 to 7 the third, and
  // the row of weight 0 is never picked.
  int64_t roll = std::uniform_int_distribution<int64_t>(0, total - 1)(random);
  for (const GroupRow* r : rows) {
    roll -= std::max(r->weight, 0);
    if (roll < 0) return r;
  }
  return rows.back();
}

struct DrawnSpot {
  int64_t index = 0;
  int32_t group = 0;
};

// The lists below point into rows, which must outlive the call; the result holds ids and not
// pointers. Without rows the result is empty.
std::vector<DrawnSpot> DrawSpots(const SearchTables& tables, const std::vector<GroupRow>& rows,
                                 std::mt19937_64& random) {
  std::vector<const GroupRow*> all, items, mounts, plainMounts;
  for (const GroupRow& r : rows) {
    all.push_back(&r);
    (r.IsItem() ? items : mounts).push_back(&r);
    if (!r.IsItem() && !tables.Special(r.mountId)) plainMounts.push_back(&r);
  }
  std::vector<const GroupRow*> drawn;
  int specials = 0;
  // A drawn row stays in the list, so the same row can fill several points.
  for (size_t i = 0; i < kMaxSpots && !all.empty(); ++i) {
    const GroupRow* r = Draw(all, random);
    // The counter goes up for special mounts alone, since the tests before it have to pass first.
    // From the third special draw on, the draw is replaced.
    if (!r->IsItem() && tables.Special(r->mountId) && ++specials > kMaxSpecials) {
      // No third special mount: an ordinary draw takes its place, when there is one.
      std::vector<const GroupRow*> others = items;
      others.insert(others.end(), plainMounts.begin(), plainMounts.end());
      r = Draw(others, random);
      // With neither items nor ordinary mounts to fall back on, the draw is dropped: a level of
      // special mounts alone gets two points, not ten.
      if (!r) continue;
    }
    drawn.push_back(r);
  }
  auto has = [&](bool item) {
    return std::any_of(drawn.begin(), drawn.end(), [item](const GroupRow* r) { return r->IsItem() == item; });
  };
  // Both kinds appear when the level offers both.
  if (!mounts.empty() && !has(false) && !drawn.empty())
    drawn.back() = plainMounts.empty() ? mounts[0] : Draw(plainMounts, random);
  // The mount above goes in at the back, the item here at the front. The two swaps never both
  // happen: if no mount was drawn, the points were all items, and nine of the ten remain after the
  // first swap.
  if (!items.empty() && !has(true) && !drawn.empty()) drawn.front() = Draw(items, random);
  std::vector<DrawnSpot> out;
  // One special mount, three other mounts and six items take 10, then 1 to 3, then 4 to 9. Two
  // specials take 10 and 9 and leave 1 to 8 for the rest, so the two runs do not meet.
  int64_t special = 10;
  int64_t next = 1;
  for (const GroupRow* r : drawn)
    if (!r->IsItem() && tables.Special(r->mountId)) out.push_back({special--, r->id});
  for (const GroupRow* r : drawn)
    if (!r->IsItem() && !tables.Special(r->mountId)) out.push_back({next++, r->id});
  for (const GroupRow* r : drawn)
    if (r->IsItem()) out.push_back({next++, r->id});
  // Never outside 1-10 nor repeated.
  std::vector<DrawnSpot> kept;
  // insert reports whether the number was new, so the first point of a number would stay and a
  // later one fall away.
  std::set<int64_t> used;
  for (const DrawnSpot& s : out)
    if (s.index >= 1 && s.index <= 10 && used.insert(s.index).second) kept.push_back(s);
  return kept;
}

bool StageCleared(GameContext& c, int32_t stageId) {
  // A level without a stage condition is open to everyone.
  if (stageId <= 0) return true;
  auto row = c.store.Get(Stored::kStages, c.userId, stageId);
  return row && row->count >= 1;
}

bool MissionComplete(GameContext& c, const SearchTables& tables, int32_t mapId, int32_t level) {
  // A reward level at or above the asked level settles it without looking at the counts.
  if (auto reward = c.store.Get(Stored::kCaptureRewards, c.userId, mapId))
    if (reward->level >= level) return true;
  const LevelRow* row = tables.Level(mapId, level);
  const auto* mission = row ? tables.Mission(row->mission) : nullptr;
  // A level that has no mission in the tables cannot be completed by captures, so the level above
  // it stays closed unless the reward level covers it.
  if (!mission) return false;
  // The key packs map and level into one number, the same way the capture family stores it: map 3,
  // level 2 is 302. Levels have to stay below 100 or they would run into the next map's keys.
  const auto captured = c.store.Get(Stored::kCaptureMissions, c.userId, static_cast<int64_t>(mapId) * 100 + level)
                            .value_or(Stored::CaptureMission{});
  auto countOf = [&](int64_t mount) -> int64_t {
    for (size_t i = 0; i < captured.mounts.size() && i < captured.counts.size(); ++i)
      if (captured.mounts[i] == mount) return captured.counts[i];
    return 0;
  };
  for (auto [mount, count] : *mission)
    if (countOf(mount) < count) return false;
  return true;
}

// ---- answers ----

std::vector<PacketPtr> Refresh(GameContext& c, Shared& shared, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCSearchRefreshAnsPacket>();
  const auto* req = LoggedInRequest<CG::CGSearchRefreshReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  // Set before the checks below, so that their refusals name the area too.
  ans->SearchMapId = req->SearchMapId;
  if (ScriptedRefusal<CG::CGSearchRefreshReqPacket>(c, *ans)) return Answer(std::move(ans));
  shared.tables.Load(c.options);
  const SearchTables& tables = shared.tables;
  const auto group = tables.GroupOfMap(req->SearchMapId);
  if (!group || !tables.Level(req->SearchMapId, 1)) {
    ans->ErrorCode = ContentsErrorCode::CANNOT_FOUND_SEARCH_TABLE_DATA;
    return Answer(std::move(ans));
  }
  SearchRow row = SearchRow::Read(c, req->SearchMapId);
  // The request cannot switch levels: it has to name the stored one, and ChangeLevel is where the
  // conditions of another level are checked.
  if (req->SearchLevel != row.level) {
    ans->ErrorCode = ContentsErrorCode::INVALID_SEARCH_INFO;
    return Answer(std::move(ans));
  }
  const int64_t now = Now();
  const int32_t refreshed = RefreshCount(c.store, c.userId, req->SearchMapId, now);
  // refreshed counts the searches before this one. With a SearchTicketCount of 3, the first three
  // of the day cost SearchTicketConsume1 and the fourth costs SearchTicketConsume2.
  const int64_t cost = refreshed < tables.Config("SearchTicketCount") ? tables.Config("SearchTicketConsume1")
                                                                      : tables.Config("SearchTicketConsume2");
  const int64_t max = tables.Config("MaxSearchTicketDefault");
  const int64_t minutes = tables.Config("SearchTicketChargeMinute");
  const Tickets tickets = ReadTickets(c);
  const int64_t have = Count(tickets, max, minutes, now);
  // Nothing has been stored up to here, so a refusal leaves tickets, points and the day's count as
  // they were.
  if (have < cost) {
    ans->ErrorCode = ContentsErrorCode::NOT_ENOUGH_SEARCH_TICKET;
    return Answer(std::move(ans));
  }
  std::vector<PacketPtr> out;
  if (cost > 0) {
    const Tickets spent = Spend(tickets, max, minutes, now, have, cost);
    RewardRows::PutTickets(c.store, c.userId, PellowBase::TicketType::Search, {spent.base, spent.extra});
    // Made after PutTickets, so that it tells the new stock, and sent ahead of the answer.
    out.push_back(RewardRows::TicketNotify(c.store, c.userId));
  }
  std::vector<DrawnSpot> spots;
  {
    // Handlers share one generator, and a draw changes its state. The copy of the rows made for
    // the call lasts until DrawSpots returns.
    std::lock_guard<std::mutex> guard(shared.lock);
    spots = DrawSpots(tables, tables.Rows(*group, row.level), shared.random);
  }
  // A new search replaces the old points even when some of them were still open. The level stays.
  row.spots.clear();
  row.groups.clear();
  row.clear.clear();
  for (const DrawnSpot& s : spots) {
    row.spots.push_back(s.index);
    row.groups.push_back(s.group);
    row.clear.push_back(0);
  }
  row.expire = now + 60 * tables.Config("SearchMaintainMinute");
  row.Write(c, req->SearchMapId);
  // Writing today's number together with the count also starts the count afresh on a new day.
  c.store.Put(Stored::kSearchRefreshes, c.userId, req->SearchMapId, {now / kDay, refreshed + 1});
  ans->SearchLevel = row.level;
  ans->SearchRefreshCount = refreshed + 1;
  ans->ExpireTime = Engine::DateTime::FromUnixSeconds(row.expire);
  ans->SearchSpotDataList = row.Spots();
  out.push_back(std::move(ans));
  return out;
}

// The rewards of one item point; a baby row names the baby instead.
std::vector<PellowBase::SimpleRewardItem> RewardOf(const GroupRow& g, std::vector<int32_t>& babies) {
  // Such a row yields no item, even if it names one; its id goes into babies for GiveBabies to
  // store.
  if (g.babyId >= 1) {
    babies.push_back(g.babyId);
    return {};
  }
  PellowBase::SimpleRewardItem item;
  item.ItemTableId = g.itemId;
  item.ItemAmount = g.amount;
  return {item};
}

void GiveBabies(GameContext& c, const std::vector<int32_t>& babies) {
  for (int32_t baby : babies) {
    int64_t id = 1;
    // Looked up again for each baby, so two in one call get different ids: with keys 1 and 4
    // stored, they become 5 and 6.
    for (const auto& [key, row] : c.store.All(Stored::kMountBabies, c.userId)) id = std::max(id, key + 1);
    c.store.Put(Stored::kMountBabies, c.userId, id, {baby});
  }
}

std::vector<PacketPtr> ReceiveOne(GameContext& c, Shared& shared, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCReceiveSearchRewardAnsPacket>();
  const auto* req = LoggedInRequest<CG::CGReceiveSearchRewardReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  ans->SearchMapId = req->SearchMapId;
  ans->Index = req->Index;
  shared.tables.Load(c.options);
  SearchRow row = SearchRow::Read(c, req->SearchMapId);
  int at = -1;
  for (size_t i = 0; i < row.spots.size(); ++i)
    if (row.spots[i] == req->Index) at = static_cast<int>(i);
  // g is empty for a point that was not found as well as for an unknown row. The later uses of at
  // come after the test of g, so they never see -1.
  const auto g = at >= 0 ? shared.tables.Row(static_cast<int32_t>(row.groups[static_cast<size_t>(at)])) : std::nullopt;
  if (!row.exists || row.expire <= Now())
    ans->ErrorCode = ContentsErrorCode::EXPIRED_SEARCH_TIME;
  else if (!g || !g->IsItem())
    ans->ErrorCode = ContentsErrorCode::INVALID_SEARCH_REWARD_INFO;
  else if (row.clear[static_cast<size_t>(at)] != 0)
    ans->ErrorCode = ContentsErrorCode::ALREADY_CLEARED_SEARCH;
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) return Answer(std::move(ans));
  std::vector<int32_t> babies;
  ans->RewardItemList = RewardOf(*g, babies);
  if (!babies.empty()) ans->MountBabyTableId = babies.front();
  // The point is stored as taken before anything is given, so a repeated request ends in
  // ALREADY_CLEARED_SEARCH.
  row.clear[static_cast<size_t>(at)] = 1;
  row.Write(c, req->SearchMapId);
  GiveBabies(c, babies);
  std::vector<PacketPtr> out = RewardRows::Grant(c, shared.tables, ans->RewardItemList);
  out.push_back(std::move(ans));
  return out;
}

std::vector<PacketPtr> ReceiveAll(GameContext& c, Shared& shared, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCReceiveSearchRewardAllAnsPacket>();
  const auto* req = LoggedInRequest<CG::CGReceiveSearchRewardAllReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  ans->SearchMapId = req->SearchMapId;
  shared.tables.Load(c.options);
  SearchRow row = SearchRow::Read(c, req->SearchMapId);
  if (!row.exists || row.expire <= Now()) {
    ans->ErrorCode = ContentsErrorCode::EXPIRED_SEARCH_TIME;
    return Answer(std::move(ans));
  }
  std::vector<int32_t> babies;
  for (size_t i = 0; i < row.spots.size(); ++i) {
    const auto g = shared.tables.Row(static_cast<int32_t>(row.groups[i]));
    // Mount points stay untouched here; the capture family clears those.
    if (!g || !g->IsItem() || row.clear[i] != 0) continue;
    for (auto& item : RewardOf(*g, babies)) ans->RewardItemList.push_back(item);
    row.clear[i] = 1;
  }
  // Babies count as well, since a point that gives one adds nothing to the item list. With nothing
  // open the row is not written.
  if (ans->RewardItemList.empty() && babies.empty()) {
    ans->ErrorCode = ContentsErrorCode::ALREADY_CLEARED_SEARCH;
    return Answer(std::move(ans));
  }
  ans->MountBabyTableIdList = babies;
  row.Write(c, req->SearchMapId);
  GiveBabies(c, babies);
  std::vector<PacketPtr> out = RewardRows::Grant(c, shared.tables, ans->RewardItemList);
  out.push_back(std::move(ans));
  return out;
}

std::vector<PacketPtr> ChangeLevel(GameContext& c, Shared& shared, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCChangeSearchLevelAnsPacket>();
  const auto* req = LoggedInRequest<CG::CGChangeSearchLevelReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  ans->SearchMapId = req->SearchMapId;
  shared.tables.Load(c.options);
  const SearchTables& tables = shared.tables;
  if (!tables.GroupOfMap(req->SearchMapId)) {
    ans->ErrorCode = ContentsErrorCode::CANNOT_FOUND_SEARCH_TABLE_DATA;
    return Answer(std::move(ans));
  }
  SearchRow row = SearchRow::Read(c, req->SearchMapId);
  // The target level needs its own stage cleared and the mission of the level below it done: going
  // to 3 checks the stage of 3 and the mission of 2. Going down is checked in the same way.
  const LevelRow* target = tables.Level(req->SearchMapId, req->SearchLevel);
  if (req->SearchLevel == row.level)
    ans->ErrorCode = ContentsErrorCode::SAME_SEARCH_LEVEL;
  else if (!target || !StageCleared(c, target->stage) ||
           (req->SearchLevel > 1 && !MissionComplete(c, tables, req->SearchMapId, req->SearchLevel - 1)))
    ans->ErrorCode = ContentsErrorCode::INVALID_SEARCH_INFO;
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) return Answer(std::move(ans));
  // Only the login carries points: the running search ends with the change.
  const int64_t now = Now();
  row.level = req->SearchLevel;
  // A time in the past makes both reward requests answer EXPIRED_SEARCH_TIME until the next
  // search.
  row.expire = now - 60;
  row.spots.clear();
  row.groups.clear();
  row.clear.clear();
  row.Write(c, req->SearchMapId);
  ans->SearchLevel = row.level;
  ans->ExpireTime = Engine::DateTime::FromUnixSeconds(row.expire);
  // The day's count survives the change, so switching levels does not bring back the first price.
  ans->SearchRefreshCount = RefreshCount(c.store, c.userId, req->SearchMapId, now);
  return Answer(std::move(ans));
}

}  // namespace

int32_t SearchRefreshCountToday(PlayerStore& store, int64_t userId, int32_t mapId) {
  return RefreshCount(store, userId, mapId, Now());
}

// The handlers hold the shared state through their copies of the pointer, so it lives as long as
// they do. The same seed and the same order of draws give the same points.
void InstallSearchAreaFamily(StandInServer& server, uint64_t seed) {
  auto shared = std::make_shared<Shared>();
  shared->random.seed(seed);
  auto add = [&](CGPacketId id, std::vector<PacketPtr> (*f)(GameContext&, Shared&, const PellowBase::PacketBase&)) {
    server.AddBuiltIn(static_cast<int>(id),
                      [shared, f](GameContext& c, const PellowBase::PacketBase& r) { return f(c, *shared, r); });
  };
  add(CGPacketId::CG_SearchRefreshReqPacketId, Refresh);
  add(CGPacketId::CG_ReceiveSearchRewardReqPacketId, ReceiveOne);
  add(CGPacketId::CG_ReceiveSearchRewardAllReqPacketId, ReceiveAll);
  add(CGPacketId::CG_ChangeSearchLevelReqPacketId, ChangeLevel);
}

}  // namespace VantrelPuzzle::StandIn
