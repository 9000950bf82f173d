// A search battle's road on the server: its start (4801), the capture's start
// (4809), attempts with a cage or the release (4815), retries (4811) and the
// end (4803). The stand-in decides every step itself: the spot must be the
// account's, a capture needs a started search, a cage must be held, retries are
// capped, a captured mount needs a free taming slot.
//
// Rows: StoredRows.h's searches, the battle in progress, the mounts waiting
// in the taming slots, the capture missions (the 4823 notify) and their reward
// levels; they keep milliseconds, the answers here count in seconds.
// Revivals are the revival family's; cages are held in the bag (RewardRows.h).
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
#include "server/RequestPrologue.h"
#include "server/RewardRows.h"
#include "server/StandInServer.h"
#include "server/StoredRows.h"
#include "server/TableRows.h"

namespace VantrelPuzzle::StandIn {

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using PellowBase::ContentsErrorCode;
using PellowBase::SearchBattleState;
using PellowShare::Packet::CGPacketId;
using PacketPtr = StandInServer::PacketPtr;

// The Type an ItemTable row must have before TryCapture accepts it as a cage.
constexpr int32_t kCageType = 17;
constexpr int64_t kDaySeconds = 24 * 60 * 60;

// The design rows the rules read, once per server.
class CaptureTables {
 public:
  // value is a cage's factor on the capture chance, in ten-thousandths: 15000 is one and a half
  // times.
  struct Item {
    int32_t type = 0;
    int64_t value = 0;
  };
  struct Group {
    int32_t enemyId = 0;
    int32_t rewardMountId = 0;
  };

  // TryCapture and RetryCapture call this before their lookups; the other handlers need no table.
  // After the one load the maps stay as they are, so they are read without a lock.
  void Load(const ServerOptions& options) {
    std::call_once(_once, [&] { _Load(options); });
  }
  // 0 when the config has no value, which refuses the first retry already.
  int64_t RetryCaptureCount() const { return _retryCaptureCount; }
  int64_t TameWaitSlots() const { return _tameWaitSlots; }
  std::optional<Item> ItemOf(int64_t id) const {
    auto it = _items.find(id);
    if (it == _items.end()) return std::nullopt;
    return it->second;
  }
  std::optional<Group> GroupOf(int64_t id) const {
    auto it = _groups.find(id);
    if (it == _groups.end()) return std::nullopt;
    return it->second;
  }
  // The capture mission of a map's search level: its mounts and the count of each.
  struct Mission {
    // Both lists have the same length: entry i of counts is the number wanted of mount i.
    std::vector<int32_t> mounts;
    std::vector<int32_t> counts;
  };
  // Goes from map and level to the mission id, then to the mission. Empty when either step finds
  // nothing.
  std::optional<Mission> MissionOf(int32_t mapId, int64_t level) const {
    auto it = _levelMissions.find({mapId, level});
    if (it == _levelMissions.end()) return std::nullopt;
    auto m = _missions.find(it->second);
    if (m == _missions.end()) return std::nullopt;
    return m->second;
  }
  bool HasLevel(int32_t mapId, int64_t level) const { return _levelMissions.count({mapId, level}) > 0; }
  // An unknown monster gives 0 and so cannot be caught by a roll.
  int64_t CapturePoint(int64_t monsterId) const {
    auto it = _capturePoints.find(monsterId);
    return it == _capturePoints.end() ? 0 : it->second;
  }

 private:
  // A table that cannot be read is logged and yields nothing; the server goes on with the defaults
  // of the fields or empty maps.
  static std::optional<nlohmann::json> Read(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
      Engine::Log::Errorf("standin: table {} cannot be opened; its values are missing", path);
      return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto root = nlohmann::json::parse(text.str(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
      Engine::Log::Errorf("standin: table {} is not a JSON object; its values are missing", path);
      return std::nullopt;
    }
    return root;
  }
  static int64_t Int(const nlohmann::json& row, const char* name) {
    return row.contains(name) && row[name].is_number_integer() ? row[name].get<int64_t>() : 0;
  }
  // Calls f with the Id and the row for those entries of "datas" that are objects with an integer
  // Id. Other entries are passed over, and an unread table means no call at all.
  template <class F>
  static void Rows(const std::optional<nlohmann::json>& table, F&& f) {
    if (!table || !table->contains("datas") || !(*table)["datas"].is_array()) return;
    for (const auto& row : (*table)["datas"])
      if (row.is_object() && row.contains("Id") && row["Id"].is_number_integer()) f(row["Id"].get<int64_t>(), row);
  }

  void _Load(const ServerOptions& options) {
    std::string root = options.AssetsRoot();
    // A negative count is taken as no retries.
    if (auto config = Read(root + "/tables/SearchConfigTable.json"); config && config->contains("keyValues"))
      _retryCaptureCount = std::max<int64_t>(Int((*config)["keyValues"], "RetryCaptureCount"), 0);
    if (auto config = Read(root + "/tables/BuildingConfigTable.json"); config && config->contains("keyValues")) {
      const auto& values = (*config)["keyValues"];
      // A missing value counts as no slot at all, as the client reads it.
      _tameWaitSlots = values.contains("GymBaseTameWaitSlotCount") ? Int(values, "GymBaseTameWaitSlotCount") : -1;
    }
    Rows(Read(root + "/tables/ItemTable.json"), [this](int64_t id, const nlohmann::json& row) {
      _items[id] = {static_cast<int32_t>(Int(row, "Type")), Int(row, "Value")};
    });
    Rows(Read(root + "/tables/SearchGroupTable.json"), [this](int64_t id, const nlohmann::json& row) {
      _groups[id] = {static_cast<int32_t>(Int(row, "EnemyId")), static_cast<int32_t>(Int(row, "RewardMountId"))};
    });
    Rows(Read(root + "/tables/MonsterTable.json"),
         [this](int64_t id, const nlohmann::json& row) { _capturePoints[id] = Int(row, "CapturePoint"); });
    // Search levels have no id column: a (map, level) pair names the row.
    for (const auto& row : TableRows(root + "/tables/SearchLevelTable.json"))
      _levelMissions[{static_cast<int32_t>(Int(row, "MapId")), Int(row, "SearchLevel")}] = Int(row, "CaptureMission");
    Rows(Read(root + "/tables/SearchCaptureMissionTable.json"), [this](int64_t id, const nlohmann::json& row) {
      Mission m;
      const auto& mounts = row.value("MountId_array", nlohmann::json::array());
      const auto& counts = row.value("Count_array", nlohmann::json::array());
      // The mission is not stored at all then, so MissionOf finds none and captures on its level
      // are not counted.
      if (!mounts.is_array() || !counts.is_array()) return;
      if (mounts.size() != counts.size())
        Engine::Log::Warningf("standin: capture mission {} lists {} mounts and {} counts; the shorter list holds", id,
                              mounts.size(), counts.size());
      for (size_t i = 0; i < std::min(mounts.size(), counts.size()); ++i) {
        // A bad entry drops its partner in the other list too; otherwise the later counts would
        // slide onto the wrong mounts.
        if (!mounts[i].is_number_integer() || !counts[i].is_number_integer()) continue;
        m.mounts.push_back(static_cast<int32_t>(std::clamp<int64_t>(mounts[i].get<int64_t>(), 0, INT32_MAX)));
        m.counts.push_back(static_cast<int32_t>(std::clamp<int64_t>(counts[i].get<int64_t>(), 0, INT32_MAX)));
      }
      _missions[id] = std::move(m);
    });
  }

  std::once_flag _once;
  int64_t _retryCaptureCount = 0;
  int64_t _tameWaitSlots = -1;
  std::map<int64_t, Item> _items;
  std::map<int64_t, Group> _groups;
  std::map<int64_t, int64_t> _capturePoints;
  std::map<std::pair<int32_t, int64_t>, int64_t> _levelMissions;
  std::map<int64_t, Mission> _missions;
};

// The lock covers random alone, which changes with each roll and is shared by the requests.
struct Shared {
  CaptureTables tables;
  std::mutex lock;
  std::mt19937_64 random;
};

// One search map's row: its points in order, each with its group and clear flag.
struct SearchRow {
  // Parallel lists, where position i is one point in all three. In clear, 0 is open, 1 captured or
  // taken and 2 ended without a capture.
  std::vector<int64_t> spots, groups, clear;
  int64_t level = 1;
  // In seconds here and in milliseconds in the store; Read and Write convert.
  int64_t expire = 0;

  static std::optional<SearchRow> Read(PlayerStore& store, int64_t userId, int32_t mapId) {
    auto stored = store.Get(Stored::kSearches, userId, mapId);
    if (!stored) return std::nullopt;
    SearchRow row;
    row.spots = stored->spots;
    row.groups = stored->groups;
    row.clear = stored->clear;
    // Fills shorter lists with 0, so that a position from Find can be used on groups and clear
    // without another check.
    row.groups.resize(row.spots.size(), 0);
    row.clear.resize(row.spots.size(), 0);
    row.level = stored->level;
    row.expire = stored->expire / 1000;
    return row;
  }
  // Writes all columns, so a caller changes a row it got from Read. Milliseconds below a full
  // second are lost on the way.
  void Write(PlayerStore& store, int64_t userId, int32_t mapId) const {
    store.Put(Stored::kSearches, userId, mapId, {spots, groups, clear, level, expire * 1000});
  }
  // Gives the position in the lists for a point's number, which are not the same: a special mount
  // at point 10 may stand first. -1 when the area has no such point.
  int Find(uint8_t index) const {
    for (size_t i = 0; i < spots.size(); ++i)
      if (spots[i] == index) return static_cast<int>(i);
    return -1;
  }
};

// The battle in progress, one per account since it is stored under key 0. The state goes from
// Start or Revival to StartCapture, then TryCapture, and after a miss through RetryCapture back to
// TryCapture. A capture, the end request or giving up deletes the row.
struct Progress {
  int32_t map = 0;
  uint8_t index = 0;
  int32_t hero = 0;
  SearchBattleState state = SearchBattleState::None;
  int64_t retry = 0;
  // The capture retries used so far, raised by RetryCapture and checked there against the cap.
  int64_t capture = 0;
  // The start in seconds, sent to the client at login. enteredMs is the finer time that
  // StartCapture measures the battle's length from.
  int64_t enter = 0;
  int64_t enteredMs = 0;  // the battle's start by the server's clock
  // Set when StartSearch resumes a battle and taken back by the next accepted TryCapture, so one
  // resumption allows one repeated attempt.
  bool continued = false;

  static std::optional<Progress> Read(PlayerStore& store, int64_t userId) {
    auto f = store.Get(Stored::kSearchProgress, userId, 0);
    if (!f) return std::nullopt;
    Progress p;
    p.map = static_cast<int32_t>(std::clamp<int64_t>(f->map, INT32_MIN, INT32_MAX));
    p.index = static_cast<uint8_t>(std::clamp<int64_t>(f->index, 0, 255));
    p.hero = static_cast<int32_t>(std::clamp<int64_t>(f->hero, INT32_MIN, INT32_MAX));
    // Held to the range 0 to 6 before the cast, so that a stray stored number cannot become a
    // state outside it.
    p.state = static_cast<SearchBattleState>(std::clamp<int64_t>(f->state, 0, 6));
    p.retry = std::clamp<int64_t>(f->retry, 0, 255);
    p.capture = std::clamp<int64_t>(f->capture, 0, 255);
    p.enter = f->enter / 1000;
    p.enteredMs = f->enteredMs;
    p.continued = f->continued != 0;
    return p;
  }
  void Write(PlayerStore& store, int64_t userId) const {
    store.Put(Stored::kSearchProgress, userId, 0,
              {map, index, hero, static_cast<int64_t>(state), retry, capture, enter * 1000, enteredMs,
               continued ? 1 : 0});
  }
  // Requests name a map and a point; the handlers compare them with the stored battle, so a
  // request for another point cannot move this one on.
  bool Is(int32_t mapId, uint8_t spot) const { return map == mapId && index == spot; }
};

int64_t Now() { return Engine::DateTime::UtcNow().ToUnixSeconds(); }

// The slot's id is its key in the store, and TryCapture builds the next id from the ids listed
// here.
std::vector<PellowBase::BuildingMountReadySlotData> ReadySlots(PlayerStore& store, int64_t userId) {
  std::vector<PellowBase::BuildingMountReadySlotData> out;
  for (auto& [id, ready] : store.All(Stored::kReadyMounts, userId)) {
    PellowBase::BuildingMountReadySlotData slot;
    slot.MountId = id;
    slot.MountTableId = static_cast<int32_t>(std::clamp<int64_t>(ready.mount, INT32_MIN, INT32_MAX));
    slot.CreatedTime = Engine::DateTime::FromUnixMilliseconds(ready.created);
    out.push_back(slot);
  }
  return out;
}

// Map 3, level 2 is 302, which CaptureMissionsNotify splits again with / 100 and % 100. That works
// for levels below 100, and the search area family builds the same key.
int64_t MissionKey(int32_t mapId, int64_t level) { return static_cast<int64_t>(mapId) * 100 + level; }

// The counts of one mission row; broken entries are dropped rather than trusted.
std::map<int32_t, int32_t> MissionCounts(PlayerStore& store, int64_t userId, int32_t mapId, int64_t level) {
  std::map<int32_t, int32_t> counts;
  if (auto row = store.Get(Stored::kCaptureMissions, userId, MissionKey(mapId, level))) {
    for (size_t i = 0; i < row->mounts.size() && i < row->counts.size(); ++i) {
      const int64_t mount = row->mounts[i], count = row->counts[i];
      // A count of 0 is dropped as well, which changes nothing: a mount that is absent counts as
      // not captured.
      if (mount > 0 && mount <= INT32_MAX && count > 0 && count <= INT32_MAX)
        counts[static_cast<int32_t>(mount)] = static_cast<int32_t>(count);
    }
  }
  return counts;
}

// Empty when the map has no reward level yet or the stored one is out of range, so a caller can
// tell "none" from level 1.
std::optional<PellowBase::SearchCaptureMissionRewardTimeData> RewardRecord(PlayerStore& store, int64_t userId,
                                                                           int32_t mapId) {
  auto row = store.Get(Stored::kCaptureRewards, userId, mapId);
  if (!row || row->level < 1 || row->level > INT32_MAX) return std::nullopt;
  PellowBase::SearchCaptureMissionRewardTimeData data;
  data.SearchMapId = mapId;
  data.RewardSearchLevel = static_cast<int32_t>(row->level);
  data.NextRewardTime = Engine::DateTime::FromUnixMilliseconds(row->next);
  return data;
}

// Counts a captured mount on the mission of the map's search level (mounts
// the mission does not list are not counted) and tells the client. The
// capture that completes the mission makes that level the map's reward level
// and the notify says it levelled up.
PacketPtr CaptureMissionNotify(PlayerStore& store, const CaptureTables& tables, int64_t userId, int32_t mapId,
                               int64_t level, int32_t mountId) {
  PellowBase::SearchCaptureMissionData data;
  data.SearchMapId = mapId;
  data.SearchLevel = static_cast<int32_t>(std::clamp<int64_t>(level, 1, INT32_MAX));
  data.CaptureMountMap = MissionCounts(store, userId, mapId, level);
  // A level without a mission leaves this empty: nothing is counted and nothing can be completed
  // below.
  const auto mission = tables.MissionOf(mapId, level);
  const bool listed =
      mission && std::find(mission->mounts.begin(), mission->mounts.end(), mountId) != mission->mounts.end();
  if (mountId > 0 && listed) {
    // A mount's first capture creates its entry at 0 and raises it to 1. At INT32_MAX the count
    // stays put instead of overflowing.
    int32_t& count = data.CaptureMountMap[mountId];
    if (count < INT32_MAX) ++count;
  }
  // The map goes back into the two parallel lists of the stored row. It is written even when
  // nothing was counted, and entries that MissionCounts dropped are gone for good.
  Stored::CaptureMission counted;
  for (const auto& [mount, count] : data.CaptureMountMap) {
    counted.mounts.push_back(mount);
    counted.counts.push_back(count);
  }
  store.Put(Stored::kCaptureMissions, userId, MissionKey(mapId, level), counted);

  auto notify = std::make_unique<CG::GCUpdateCaptureMissionNotiPacket>();
  const auto reward = RewardRecord(store, userId, mapId);
  // A reward level at or above this one means the mission was completed before. It keeps a further
  // capture from telling of a level-up again, and from lowering the reward level when a lower
  // level is played.
  const bool done = reward && reward->RewardSearchLevel >= level;
  bool complete = mission && !mission->mounts.empty() && !done;
  // Uses the counts with the new capture included. If the mission wants two of mount 5 and one of
  // mount 7, two captures of 5 alone are not enough, since 7 has no entry.
  for (size_t i = 0; complete && i < mission->mounts.size(); ++i) {
    auto it = data.CaptureMountMap.find(mission->mounts[i]);
    complete = it != data.CaptureMountMap.end() && it->second >= mission->counts[i];
  }
  if (complete) {
    store.Put(Stored::kCaptureRewards, userId, mapId, {level, Now() * 1000});
    // Read back after the Put, so the notify carries the level just stored. Without a completion
    // this field stays unset.
    notify->SearchCaptureMissionRewardTimeData = RewardRecord(store, userId, mapId);
    // The first completion is a level-up even at the last level: the client
    // then tells of the reward level instead of a next search level.
    notify->IsLevelUp = true;
  }
  notify->SearchCaptureMissionData = std::move(data);
  return notify;
}

// Every stored mission and reward level, as the login's mission notify.
PacketPtr CaptureMissionsNotify(PlayerStore& store, int64_t userId) {
  auto notify = std::make_unique<CG::GCSendSearchCaptureMissionDataNotifyPacket>();
  for (auto& [key, row] : store.All(Stored::kCaptureMissions, userId)) {
    if (key < 100 || key / 100 > INT32_MAX) continue;  // rows from before levels were counted
    const auto mapId = static_cast<int32_t>(key / 100);
    // The id and level come out of the key, as the row itself holds just mounts and counts: 302 is
    // map 3, level 2.
    PellowBase::SearchCaptureMissionData data;
    data.SearchMapId = mapId;
    data.SearchLevel = static_cast<int32_t>(key % 100);
    data.CaptureMountMap = MissionCounts(store, userId, mapId, key % 100);
    notify->SearchCaptureMissionDataList.push_back(std::move(data));
  }
  for (auto& [mapId, row] : store.All(Stored::kCaptureRewards, userId)) {
    (void)row;
    // The key is an int64_t, so its range is checked before the cast to a map id.
    if (mapId < 1 || mapId > INT32_MAX) continue;
    if (auto record = RewardRecord(store, userId, static_cast<int32_t>(mapId)))
      notify->SearchCaptureMissionRewardTimeDataList.push_back(*record);
  }
  return notify;
}

// Carries the whole list of waiting mounts and not the change, so it has to be made after the
// store was written.
PacketPtr ReadySlotNotify(PlayerStore& store, int64_t userId) {
  auto notify = std::make_unique<CG::GCBuildingMountReadySlotNotifyPacket>();
  notify->MountReadySlot = ReadySlots(store, userId);
  return notify;
}

// A negative stored amount reads as 0, so that sums and checks do not start below nothing.
int64_t Held(PlayerStore& store, int64_t userId, int64_t itemId) {
  return std::max<int64_t>(RewardRows::Held(store, userId, RewardRows::Holding::Bag, itemId), 0);
}

// Gives the request in its own type, or null when it is of another type or nobody is logged in.
// The callers answer null with UNKNOWN and touch no row, as there is no account to read from.
template <class Req>
const Req* Login(GameContext& c, const PellowBase::PacketBase& request) {
  const auto* req = dynamic_cast<const Req*>(&request);
  if (!req || c.userId == 0) Engine::Log::Warning("standin: a search request before login; refused");
  return c.userId == 0 ? nullptr : req;
}

std::vector<PacketPtr> StartSearch(GameContext& c, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCStartSearchAnsPacket>();
  const auto* req = Login<CG::CGStartSearchReqPacket>(c, request);
  if (!req) {
    ans->ErrorCode = ContentsErrorCode::UNKNOWN;
    return Answer(std::move(ans));
  }
  // Copied before the checks, so that a refusal also says which point and hero it is about.
  ans->SearchMapId = req->SearchMapId;
  ans->Index = req->Index;
  ans->HeroId = req->HeroId;
  ans->Continue = req->Continue;
  if (ScriptedRefusal<CG::CGStartSearchReqPacket>(c, *ans)) return Answer(std::move(ans));
  auto row = SearchRow::Read(c.store, c.userId, req->SearchMapId);
  // The point must be in the account's stored row for that map; a point number from the client is
  // not taken as given.
  if (!row || row->Find(req->Index) < 0) {
    ans->ErrorCode = ContentsErrorCode::NOT_EXIST_SEARCH_DATA;
    return Answer(std::move(ans));
  }
  if (!OwnsHero(c.store, c.userId, req->HeroId)) {
    Engine::Log::Warningf("standin: search battle of user {} with hero {} it does not have; refused", c.userId,
                          req->HeroId);
    ans->ErrorCode = ContentsErrorCode::NOT_EXIST_HERO_DATA;
    return Answer(std::move(ans));
  }
  auto progress = Progress::Read(c.store, c.userId);
  // Resuming keeps the state, the start times and the retries used, so a reconnect does not win
  // new retries. If the stored battle is another point's, or there is none, the request starts a
  // new battle below.
  if (req->Continue && progress && progress->Is(req->SearchMapId, req->Index)) {
    progress->continued = true;
    progress->Write(c.store, c.userId);
    return Answer(std::move(ans));
  }
  // A new battle at the point: its revivals and any older progress are gone.
  ClearSearchRevivals(c.store, c.userId, req->SearchMapId, req->Index);
  // Starts with no capture retries used. As an account has one progress row, this also replaces a
  // battle left open at another point.
  Progress fresh;
  fresh.map = req->SearchMapId;
  fresh.index = req->Index;
  fresh.hero = req->HeroId;
  fresh.state = SearchBattleState::Start;
  // The same start in two units: seconds for the client's EnterTime, milliseconds for the check in
  // StartCapture.
  fresh.enter = Now();
  fresh.enteredMs = NowMilliseconds();
  fresh.Write(c.store, c.userId);
  return Answer(std::move(ans));
}

std::vector<PacketPtr> StartCapture(GameContext& c, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCStartCaptureAnsPacket>();
  const auto* req = Login<CG::CGStartCaptureReqPacket>(c, request);
  if (!req) {
    ans->ErrorCode = ContentsErrorCode::UNKNOWN;
    return Answer(std::move(ans));
  }
  ans->SearchMapId = req->SearchMapId;
  ans->Index = req->Index;
  if (ScriptedRefusal<CG::CGStartCaptureReqPacket>(c, *ans)) return Answer(std::move(ans));
  auto progress = Progress::Read(c.store, c.userId);
  // The capture can begin from a running battle, revived or not. A second request finds
  // StartCapture stored and is refused.
  if (!progress || !progress->Is(req->SearchMapId, req->Index) ||
      (progress->state != SearchBattleState::Start && progress->state != SearchBattleState::Revival)) {
    ans->ErrorCode = ContentsErrorCode::INVALID_SEARCH_STATE;
    return Answer(std::move(ans));
  }
  // The capture follows the battle's end, which cannot come sooner than a battle lasts.
  if (EndsTooSoon(c, progress->enteredMs, "search")) {
    ans->ErrorCode = ContentsErrorCode::ABUSE_ELAPSED_TIME;
    return Answer(std::move(ans));
  }
  progress->state = SearchBattleState::StartCapture;
  progress->Write(c.store, c.userId);
  return Answer(std::move(ans));
}

std::vector<PacketPtr> TryCapture(GameContext& c, Shared& shared, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCTryCaptureAnsPacket>();
  const auto* req = Login<CG::CGTryCaptureReqPacket>(c, request);
  if (!req) {
    ans->ErrorCode = ContentsErrorCode::UNKNOWN;
    return Answer(std::move(ans));
  }
  ans->SearchMapId = req->SearchMapId;
  ans->Index = req->Index;
  if (ScriptedRefusal<CG::CGTryCaptureReqPacket>(c, *ans)) return Answer(std::move(ans));
  shared.tables.Load(c.options);
  auto progress = Progress::Read(c.store, c.userId);
  auto row = SearchRow::Read(c.store, c.userId, req->SearchMapId);
  // Stays -1 without a row or a point. The check below refuses that, so the later uses of row and
  // at need no test of their own.
  const int at = row ? row->Find(req->Index) : -1;
  // A resumed battle goes straight back to the cage choice: the attempt it
  // was cut off after may be made once more.
  const bool resumedAttempt = progress && progress->continued && progress->state == SearchBattleState::TryCapture;
  if (!progress || !progress->Is(req->SearchMapId, req->Index) || at < 0 ||
      (progress->state != SearchBattleState::StartCapture && progress->state != SearchBattleState::RetryCapture &&
       !resumedAttempt)) {
    ans->ErrorCode = ContentsErrorCode::INVALID_SEARCH_STATE;
    return Answer(std::move(ans));
  }
  ans->RetryCount = static_cast<int32_t>(progress->capture);
  // Changed in memory for now. The refusals below return without a Write, so after a missing cage
  // or full slots the stored state still allows another attempt.
  progress->state = SearchBattleState::TryCapture;
  progress->continued = false;
  // A cage id of 0 is the player's choice to let the mount go. The progress is kept; the end
  // request removes it.
  if (req->CageItemTableId == 0) {
    // The release hands out nothing, so it needs no taming slot.
    progress->Write(c.store, c.userId);
    return Answer(std::move(ans));
  }
  const auto cage = shared.tables.ItemOf(req->CageItemTableId);
  const int64_t held = Held(c.store, c.userId, req->CageItemTableId);
  // The id comes from the client, so the item has to be a cage by its type and not merely
  // something held in the bag.
  if (!cage || cage->type != kCageType || held < 1) {
    ans->ErrorCode = ContentsErrorCode::NOT_ENOUGH_ITEM;
    return Answer(std::move(ans));
  }
  const int64_t limit = shared.tables.TameWaitSlots();
  const auto slots = ReadySlots(c.store, c.userId);
  // With 3 slots, 2 waiting mounts pass (3 is not below 3) and 3 waiting mounts are refused. This
  // stands before the cage is spent, so full slots cost nothing. An unset limit of -1 refuses
  // every cage.
  if (limit < static_cast<int64_t>(slots.size()) + 1) {
    ans->ErrorCode = ContentsErrorCode::MAX_STACK_MOUNT_READY_SLOT;
    return Answer(std::move(ans));
  }
  std::vector<PacketPtr> out;
  // The cage is used up whether the attempt succeeds or not.
  RewardRows::Hold(c.store, c.userId, RewardRows::Holding::Bag, req->CageItemTableId, held - 1);
  auto itemNotify = std::make_unique<CG::GCUpdateItemNotifyPacket>();
  PellowBase::Item item;
  item.Id = req->CageItemTableId;
  item.TableId = req->CageItemTableId;
  // The amount left, not the amount taken.
  item.Amount = held - 1;
  itemNotify->Item = item;
  out.push_back(std::move(itemNotify));

  const auto group = shared.tables.GroupOf(row->groups[at]);
  bool success = false;
  // Three sources decide in this order: stored misses, a forced outcome from the options, then the
  // roll.
  auto misses = c.store.Get(Stored::kCaptureMisses, c.userId, 0);
  if (misses && misses->amount > 0) {
    // A seeded miss is used up before any roll or forced outcome.
    if (--misses->amount > 0)
      c.store.Put(Stored::kCaptureMisses, c.userId, 0, *misses);
    else
      c.store.Delete(Stored::kCaptureMisses, c.userId, 0);
  } else if (c.options.forceCapture) {
    success = *c.options.forceCapture;
  } else {
    // Both factors are ten-thousandths: a CapturePoint of 4000 and a cage value of 15000 give 0.4
    // * 1.5 = 0.6. 8000 with the same cage would be 1.2 and is cut to 1. A point whose group is
    // unknown has no chance.
    const double chance =
        std::min(1.0, group ? shared.tables.CapturePoint(group->enemyId) / 10000.0 * (cage->value / 10000.0) : 0.0);
    // The shared generator changes with each roll, so two requests must not use it at once.
    std::lock_guard l(shared.lock);
    success = std::uniform_real_distribution<double>(0.0, 1.0)(shared.random) < chance;
  }
  ans->Success = success;
  if (!success) {
    // Stores the state TryCapture, which RetryCapture requires before it grants another attempt.
    progress->Write(c.store, c.userId);
    out.push_back(std::move(ans));
    return out;
  }
  const int32_t mountId = group ? group->rewardMountId : 0;
  ans->RewardMountId = mountId;
  // One above the highest id in use, or 1 with no mount waiting. Ids 1 and 4 lead to 5, so a
  // waiting mount is never overwritten.
  int64_t slotId = 1;
  for (const auto& slot : slots) slotId = std::max(slotId, slot.MountId + 1);
  c.store.Put(Stored::kReadyMounts, c.userId, slotId, {mountId, Now() * 1000});
  // Reads the slots from the store again, so it has to follow the Put to include the new mount.
  out.push_back(ReadySlotNotify(c.store, c.userId));
  // Counts on the level of the stored search row, as the request does not name one.
  out.push_back(CaptureMissionNotify(c.store, shared.tables, c.userId, req->SearchMapId, row->level, mountId));
  // The capture ends the search here: no end request follows it.
  row->clear[at] = 1;
  row->Write(c.store, c.userId, req->SearchMapId);
  // Without the progress row, the login has no battle to resume and a further attempt is refused.
  c.store.Delete(Stored::kSearchProgress, c.userId, 0);
  out.push_back(std::move(ans));
  return out;
}

std::vector<PacketPtr> RetryCapture(GameContext& c, Shared& shared, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCRetryCaptureAnsPacket>();
  const auto* req = Login<CG::CGRetryCaptureReqPacket>(c, request);
  if (!req) {
    ans->ErrorCode = ContentsErrorCode::UNKNOWN;
    return Answer(std::move(ans));
  }
  ans->SearchMapId = req->SearchMapId;
  ans->Index = req->Index;
  if (ScriptedRefusal<CG::CGRetryCaptureReqPacket>(c, *ans)) return Answer(std::move(ans));
  shared.tables.Load(c.options);
  auto progress = Progress::Read(c.store, c.userId);
  // A retry follows an attempt. Two retries in a row are refused, since the first one leaves the
  // state at RetryCapture.
  if (!progress || !progress->Is(req->SearchMapId, req->Index) || progress->state != SearchBattleState::TryCapture) {
    ans->ErrorCode = ContentsErrorCode::INVALID_SEARCH_STATE;
    return Answer(std::move(ans));
  }
  ans->CurrentRetryCount = static_cast<int32_t>(progress->capture);
  // With a cap of 2, the count goes 0, 1, 2 and the third retry is refused, which makes three
  // attempts in all. The refusal returns the count unchanged.
  if (progress->capture >= shared.tables.RetryCaptureCount()) {
    ans->ErrorCode = ContentsErrorCode::OVER_SEARCH_CAPTURE_RETRY_COUNT;
    return Answer(std::move(ans));
  }
  ++progress->capture;
  progress->state = SearchBattleState::RetryCapture;
  progress->Write(c.store, c.userId);
  // Set again because the value above was taken before the count went up.
  ans->CurrentRetryCount = static_cast<int32_t>(progress->capture);
  return Answer(std::move(ans));
}

std::vector<PacketPtr> EndSearch(GameContext& c, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCEndSearchAnsPacket>();
  const auto* req = Login<CG::CGEndSearchReqPacket>(c, request);
  if (!req) {
    ans->ErrorCode = ContentsErrorCode::UNKNOWN;
    return Answer(std::move(ans));
  }
  ans->SearchMapId = req->SearchMapId;
  ans->Index = req->Index;
  if (ScriptedRefusal<CG::CGEndSearchReqPacket>(c, *ans)) return Answer(std::move(ans));
  auto row = SearchRow::Read(c.store, c.userId, req->SearchMapId);
  const int at = row ? row->Find(req->Index) : -1;
  if (at < 0) {
    ans->ErrorCode = ContentsErrorCode::NOT_EXIST_SEARCH_DATA;
    return Answer(std::move(ans));
  }
  // A captured or taken point keeps its 1; anything else becomes 2, so a late end request cannot
  // undo a capture.
  if (row->clear[at] != 1) row->clear[at] = 2;
  row->Write(c.store, c.userId, req->SearchMapId);
  ans->Clear = static_cast<uint8_t>(row->clear[at]);
  // The battle of another point is left alone, so ending this one does not lose it.
  if (auto progress = Progress::Read(c.store, c.userId); progress && progress->Is(req->SearchMapId, req->Index))
    c.store.Delete(Stored::kSearchProgress, c.userId, 0);
  return Answer(std::move(ans));
}

// The player gave up the battle in progress: its point ends as an escape,
// unless it was captured, and the progress is gone.
std::vector<PacketPtr> DeleteSearchProgress(GameContext& c, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCDeleteSearchProgressAnsPacket>();
  if (!Login<CG::CGDeleteSearchProgressReqPacket>(c, request)) {
    ans->ErrorCode = ContentsErrorCode::UNKNOWN;
    return Answer(std::move(ans));
  }
  if (ScriptedRefusal<CG::CGDeleteSearchProgressReqPacket>(c, *ans)) return Answer(std::move(ans));
  // The request names no point; the stored battle decides which one is meant, and the answer tells
  // the client.
  auto progress = Progress::Read(c.store, c.userId);
  if (!progress) {
    ans->ErrorCode = ContentsErrorCode::INVALID_SEARCH_STATE;
    return Answer(std::move(ans));
  }
  ans->SearchMapId = progress->map;
  ans->Index = progress->index;
  auto row = SearchRow::Read(c.store, c.userId, progress->map);
  // The point can be gone when a new search replaced the points. Then no row is written, but the
  // progress is still deleted below.
  if (const int at = row ? row->Find(progress->index) : -1; at >= 0) {
    if (row->clear[at] != 1) row->clear[at] = 2;
    row->Write(c.store, c.userId, progress->map);
    ans->Clear = static_cast<uint8_t>(row->clear[at]);
  }
  c.store.Delete(Stored::kSearchProgress, c.userId, 0);
  return Answer(std::move(ans));
}

// Local play: a new account has map 1's level-1 capture mission behind it, its
// reward box ready to open, so the world map and the area show one.
void SeedRewardBox(GameContext& c) {
  // Key 1 of kSearchSeeded marks this step and key 0 the one in AddSearchLogin, so each happens
  // once per account on its own.
  if (!c.options.seedLocalPlay || c.store.Has(Stored::kSearchSeeded, c.userId, 1)) return;
  // Ready a minute ago: a client clock a little behind the server's still sees it ready.
  if (!c.store.Get(Stored::kCaptureRewards, c.userId, 1))
    c.store.Put(Stored::kCaptureRewards, c.userId, 1, {1, (Now() - 60) * 1000});
  // Set even when the map already had a reward level, so the check is not made again at later
  // logins.
  c.store.Put(Stored::kSearchSeeded, c.userId, 1, {});
}

}  // namespace

// Gives a new account its first search and cages, then fills the login's data: a SearchData entry
// per stored area, and the battle in progress if there is one to resume.
void AddSearchLogin(PlayerStore& store, int64_t userId, PellowBase::BasicInfo& basic,
                    std::optional<PellowBase::SearchProgress>& progress) {
  if (!store.Has(Stored::kSearchSeeded, userId, 0)) {
    // A new account: the sample mount's point on map 1, and cages to catch it with.
    SearchRow row;
    // One open point, number 1, holding group row 1. The level stays at its default of 1.
    row.spots = {1};
    row.groups = {1};
    row.clear = {0};
    row.expire = Now() + kDaySeconds;
    row.Write(store, userId, 1);
    // Added to what the bag holds already, so an earlier amount of the same cage is not
    // overwritten.
    for (auto [cage, amount] : {std::pair<int64_t, int64_t>{17002, 3}, {17003, 1}})
      RewardRows::Hold(store, userId, RewardRows::Holding::Bag, cage, Held(store, userId, cage) + amount);
    // Marks the account as seeded. Without it each login would reset the points of map 1 and hand
    // out the cages again.
    store.Put(Stored::kSearchSeeded, userId, 0, {});
  }
  for (auto& [mapId, stored] : store.All(Stored::kSearches, userId)) {
    (void)stored;
    // Reads the row again through SearchRow, which evens out the lists and turns milliseconds into
    // seconds; the loop below relies on equal lengths.
    auto row = SearchRow::Read(store, userId, static_cast<int32_t>(mapId));
    if (!row) continue;
    PellowBase::SearchData data;
    data.SearchMapId = static_cast<int32_t>(mapId);
    data.SearchLevel = static_cast<int32_t>(row->level);
    data.ExpireTime = Engine::DateTime::FromUnixSeconds(row->expire);
    // The count comes from the search area family, so the login shows the same number that the
    // price of the next search is based on.
    data.SearchRefreshCount = SearchRefreshCountToday(store, userId, static_cast<int32_t>(mapId));
    for (size_t i = 0; i < row->spots.size(); ++i) {
      PellowBase::SearchSpotData spot;
      spot.SpotIndex = static_cast<uint8_t>(std::clamp<int64_t>(row->spots[i], 0, 255));
      spot.SearchGroupId = static_cast<int32_t>(row->groups[i]);
      spot.Clear = static_cast<uint8_t>(std::clamp<int64_t>(row->clear[i], 0, 255));
      data.ClearList.push_back(spot);
    }
    basic.SearchData.push_back(std::move(data));
  }
  auto stored = Progress::Read(store, userId);
  // These states have nothing to resume. progress then keeps what the caller passed in.
  if (!stored || stored->state == SearchBattleState::None || stored->state == SearchBattleState::Finish) return;
  PellowBase::SearchProgress p;
  p.SearchMapId = stored->map;
  p.Index = stored->index;
  p.HeroId = stored->hero;
  p.State = stored->state;
  p.RetryCount = static_cast<uint8_t>(stored->retry);
  p.CaptureRetryCount = static_cast<uint8_t>(stored->capture);
  p.EnterTime = Engine::DateTime::FromUnixSeconds(stored->enter);
  progress = p;
}

void InstallSearchCaptureFamily(StandInServer& server, uint64_t seed) {
  // Held by the two handlers that need tables or the generator; the plain functions work from the
  // store alone. Equal seeds give equal rolls for the same order of attempts.
  auto shared = std::make_shared<Shared>();
  shared->random.seed(seed);
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_StartSearchReqPacketId), StartSearch);
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_StartCaptureReqPacketId), StartCapture);
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_TryCaptureReqPacketId),
                    [shared](GameContext& c, const PellowBase::PacketBase& r) { return TryCapture(c, *shared, r); });
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_RetryCaptureReqPacketId),
                    [shared](GameContext& c, const PellowBase::PacketBase& r) { return RetryCapture(c, *shared, r); });
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_EndSearchReqPacketId), EndSearch);
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_DeleteSearchProgressReqPacketId), DeleteSearchProgress);
  // The taming slots and the capture missions go out with the first after-login step.
  server.AddStepNotifies(static_cast<int>(PellowBase::DataRequestStep::Step1), [](GameContext& c) {
    std::vector<PacketPtr> out;
    if (c.userId != 0) {
      // Comes before the mission notify, which reads the reward rows from the store; the other way
      // round, a new account's box would not show until a later login.
      SeedRewardBox(c);
      out.push_back(ReadySlotNotify(c.store, c.userId));
      out.push_back(CaptureMissionsNotify(c.store, c.userId));
    }
    return out;
  });
}

}  // namespace VantrelPuzzle::StandIn
