// The ranch's mini-games: the fountain's daily roulette (5023 info, 5025
// spin) and the pub's cup-and-ball game (5038, with the next game's time in
// 5040). The stand-in alone decides every outcome: a package of the row's
// reward box drawn by RelativeGetRate from a seeded generator.
//
// Rows: StoredRows.h's fountains and the pub's next game.
#include "server/RanchMiniGameFamily.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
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
#include "engine/core/Random.h"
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

// Building table ids: FountainSpin refuses a request naming any other building, and PubGame reads
// its level from the pub's id without taking one from the request.
constexpr int32_t kFountainBuilding = 15;
constexpr int32_t kPubBuilding = 14;
// In milliseconds, the unit of the times compared and stored here.
constexpr int64_t kDay = 86400 * 1000;

// A field that is missing or holds anything but an integer (a string, a fraction) reads as 0, so a
// faulty row still loads with zeros in place of those fields.
int64_t IntOf(const nlohmann::json& row, const char* name) {
  auto it = row.find(name);
  return it != row.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

// One drawable reward. `rate` is a weight relative to the other packages of the same draw, not a
// percentage.
struct Package {
  int32_t id = 0;
  int32_t itemId = 0;
  int64_t count = 0;
  int64_t rate = 0;
};
struct Roulette {
  int32_t boxId = 0;
  int32_t boardType = 0;
};

// Filled once by Load and only looked up afterwards through const methods, which is why the
// lookups take no lock. A method that changes the maps later would need one, and would also put
// the pointers from RouletteOf at risk.
class MiniGameTables {
 public:
  void Load(const ServerOptions& options) {
    // Concurrent first callers wait here until the tables are read, so none sees them half filled.
    std::call_once(_once, [&] { _Load(options); });
  }
  // RewardRows::Grant asks this to choose between wallet and bag; an item without a row counts
  // there as ItemType::None and goes to the bag.
  std::optional<ItemType> TypeOf(int32_t itemId) const {
    auto it = _items.find(itemId);
    if (it == _items.end()) return std::nullopt;
    return it->second.first;
  }
  // The packages of a box item, in table order; empty for any other item.
  std::vector<Package> BoxPackages(int32_t boxId) const {
    // Follows three tables: the box item's Value names a reward group, the group lists package
    // ids, and each id may own several rows. With Value 7 and group 7 listing 70 and 71, the
    // result is all rows of 70, then all rows of 71. An id without rows is passed over.
    std::vector<Package> out;
    auto item = _items.find(boxId);
    if (item == _items.end() || (item->second.first != ItemType::Box && item->second.first != ItemType::UnpackBox))
      return out;
    auto group = _groups.find(item->second.second);
    if (group == _groups.end()) return out;
    for (int32_t packageId : group->second) {
      auto it = _packages.find(packageId);
      if (it != _packages.end()) out.insert(out.end(), it->second.begin(), it->second.end());
    }
    return out;
  }
  // Null when the level has no row. The pointer leads into the map and stays good because the map
  // is not changed after loading.
  const Roulette* RouletteOf(int32_t level) const {
    auto it = _roulettes.find(level);
    return it == _roulettes.end() ? nullptr : &it->second;
  }
  int32_t TrickeryBox(int32_t level) const {
    auto it = _trickery.find(level);
    return it == _trickery.end() ? 0 : it->second;
  }
  // The fallback also serves a key whose value is not an integer, since _Load leaves such values
  // out.
  int32_t Config(const std::string& key, int32_t fallback) const {
    auto it = _config.find(key);
    return it == _config.end() ? fallback : it->second;
  }

 private:
  void _Load(const ServerOptions& options) {
    std::string root = options.AssetsRoot();
    // Assignment lets a later row with the same Id replace the earlier one; groups and packages
    // below collect all their rows, and the roulette and trickery tables keep the first.
    for (auto& row : TableRows(root + "/tables/ItemTable.json", "datas"))
      _items[static_cast<int32_t>(IntOf(row, "Id"))] = {static_cast<ItemType>(IntOf(row, "Type")), IntOf(row, "Value")};
    for (auto& row : TableRows(root + "/tables/RewardInfoTable.json", "data"))
      _groups[IntOf(row, "RewardGroupID")].push_back(static_cast<int32_t>(IntOf(row, "RewardPackageID")));
    for (auto& row : TableRows(root + "/tables/RewardPackageInfoTable.json", "datas"))
      _packages[static_cast<int32_t>(IntOf(row, "RewardPackageID"))].push_back(
          {static_cast<int32_t>(IntOf(row, "Id")), static_cast<int32_t>(IntOf(row, "RewardItemID")),
           IntOf(row, "RewardItemCount"), IntOf(row, "RelativeGetRate")});
    // The first row of a group index serves it, as the client reads the table.
    for (auto& row : TableRows(root + "/tables/BuildingDailyRouletteTable.json", "datas"))
      _roulettes.emplace(static_cast<int32_t>(IntOf(row, "DailyRouletteRewardGroupIndex")),
                         Roulette{static_cast<int32_t>(IntOf(row, "RewardItemID")),
                                  static_cast<int32_t>(IntOf(row, "RouletteBoardType"))});
    // emplace keeps the first row of an index here too.
    for (auto& row : TableRows(root + "/tables/BuildingTrickeryTable.json", "datas"))
      _trickery.emplace(static_cast<int32_t>(IntOf(row, "TrickeryRewardGroupIndex")),
                        static_cast<int32_t>(IntOf(row, "RewardItemID")));
    std::ifstream in(root + "/tables/BuildingConfigTable.json");
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, a missing or malformed file gives a discarded document: _config stays
    // empty and Config answers with its fallbacks.
    auto doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (!doc.is_discarded() && doc.is_object() && doc.contains("keyValues") && doc["keyValues"].is_object())
      for (auto& [key, value] : doc["keyValues"].items())
        if (value.is_number_integer()) _config[key] = value.get<int32_t>();
  }

  std::once_flag _once;
  // Item id to its kind and Value; for a box, Value is the key into _groups.
  std::map<int32_t, std::pair<ItemType, int64_t>> _items;
  std::map<int64_t, std::vector<int32_t>> _groups;
  std::map<int32_t, std::vector<Package>> _packages;
  // Keyed by reward group index, which the callers look up with the building's level.
  std::map<int32_t, Roulette> _roulettes;
  std::map<int32_t, int32_t> _trickery;
  std::map<std::string, int32_t> _config;
};

// One set per assets folder: two servers in one process may read different tables.
MiniGameTables& Tables(const ServerOptions& options) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<MiniGameTables>> byAssets;
  MiniGameTables* tables = nullptr;
  {
    // The lock covers only the map of slots. Reading the files happens after it is released, so
    // one folder's load does not hold up requests for another. Slots are not removed, so the
    // returned reference outlives the lock.
    std::lock_guard<std::mutex> lock(mutex);
    auto& slot = byAssets[options.assetsPath];
    if (!slot) slot = std::make_unique<MiniGameTables>();
    tables = slot.get();
  }
  tables->Load(options);
  return *tables;
}

// The draws of every account, from the server's seed.
struct Draws {
  // Guards the generator, which requests of different players share.
  std::mutex mutex;
  Engine::Xoshiro128 generator;
  // A package by RelativeGetRate; none when no package has a rate.
  std::optional<Package> Pick(const std::vector<Package>& packages) {
    // Walks the weights: rates 50, 30 and 20 give a total of 100, and a roll of 65 becomes 15
    // after the first package and -15 after the second, which wins. Negative rates count as 0 in
    // both the sum and the walk; the two must treat them alike, or the roll would no longer match
    // the total. A package of rate 0 cannot win.
    int64_t total = 0;
    for (const Package& p : packages) total += std::max<int64_t>(p.rate, 0);
    if (total <= 0) return std::nullopt;
    std::lock_guard lock(mutex);
    int64_t roll = static_cast<int64_t>(generator.NextUInt32() % static_cast<uint64_t>(total));
    for (const Package& p : packages) {
      roll -= std::max<int64_t>(p.rate, 0);
      if (roll < 0) return p;
    }
    return packages.back();
  }
};

// One generator for the whole process, so each install seeds it anew for every server in it.
Draws& Generator() {
  static Draws draws;
  return draws;
}

int64_t Now() { return Engine::DateTime::UtcNow().ToUnixMilliseconds(); }
Engine::DateTime At(int64_t unixMs) { return Engine::DateTime::FromUnixMilliseconds(unixMs); }
// Unix days start at UTC midnight, so whole-number division drops the time of day: 200,000,000 /
// 86,400,000 is 2, giving 172,800,000.
int64_t LastMidnight(int64_t now) { return now / kDay * kDay; }

// BeginRequest plus the table load, done only for a request that is accepted. On null the answer
// already carries its error code and can be sent as it is.
template <class Req, class Ans>
const Req* Begin(GameContext& c, const PellowBase::PacketBase& request, Ans& ans) {
  const Req* req = BeginRequest<Req>(c, request, ans);
  if (req) Tables(c.options);
  return req;
}

// ---- fountain ----

using FountainRow = Stored::Fountain;

std::optional<FountainRow> LoadFountain(GameContext& c, int32_t id) {
  auto f = c.store.Get(Stored::kFountains, c.userId, id);
  // `max` has to fit the packet's 16-bit field. `count` has no upper check here because Fountain
  // caps it when it fills the record.
  if (f && (f->count < 0 || f->max < 0 || f->max > INT16_MAX)) {
    Engine::Log::Warningf("standin: fountain row {} of user {} is out of range; it is made again", id, c.userId);
    return std::nullopt;
  }
  return f;
}

void StoreFountain(GameContext& c, int32_t id, const FountainRow& f) {
  c.store.Put(Stored::kFountains, c.userId, id, f);
}

// The record of a created fountain, made on its first ask and renewed once its period has ended.
std::optional<PellowBase::BuildingFountainData> Fountain(GameContext& c, int32_t id, int64_t now) {
  const int32_t level = StoredBuildingLevel(c, id);
  if (level < 1) return std::nullopt;
  auto f = LoadFountain(c, id);
  // A missing row, an out-of-range row and an ended period all lead to a fresh row. It replaces
  // the old one, so unused spins do not carry over; at exactly `end` the new period has begun.
  if (!f || f->end <= now) {
    FountainRow fresh;
    fresh.max = std::clamp<int64_t>(Tables(c.options).Config("DailyRouletteBaseUseCount", 1), 0, INT16_MAX);
    fresh.count = fresh.max;
    // The period starts at the day's UTC midnight, not at the time of asking: a first ask at 15:00
    // leaves nine hours until the spins renew.
    fresh.created = LastMidnight(now);
    fresh.end = fresh.created + kDay;
    f = fresh;
    StoreFountain(c, id, *f);
  }
  PellowBase::BuildingFountainData d;
  d.BuildingTableId = id;
  // A level without a roulette row still gets a record, with board type 0; FountainSpin then
  // refuses it for having no packages.
  const Roulette* roulette = Tables(c.options).RouletteOf(level);
  d.BoardType = static_cast<PellowBase::DailyRouletteBoardType>(roulette ? roulette->boardType : 0);
  d.OpportunityCount = static_cast<int16_t>(std::min<int64_t>(f->count, INT16_MAX));
  d.MaxOpportunityCount = static_cast<int16_t>(f->max);
  d.CreatedTime = At(f->created);
  d.EndTime = At(f->end);
  return d;
}

std::vector<PellowBase::BuildingFountainData> Fountains(GameContext& c, int64_t now) {
  std::vector<PellowBase::BuildingFountainData> out;
  if (auto d = Fountain(c, kFountainBuilding, now)) out.push_back(*d);
  return out;
}

std::vector<PacketPtr> FountainInfo(GameContext& c, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCBuildingFountainInfoAnsPacket>();
  if (Begin<CG::CGBuildingFountainInfoReqPacket>(c, request, *ans))
    ans->datas = Fountains(c, Now());
  return Answer(std::move(ans));
}

std::vector<PacketPtr> FountainSpin(GameContext& c, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCBuildingFountainRouletteAnsPacket>();
  const auto* req = Begin<CG::CGBuildingFountainRouletteReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  // One time for the whole spin, so the closing Fountains call cannot cross midnight and renew the
  // row that was just charged.
  const int64_t now = Now();
  const int32_t level = StoredBuildingLevel(c, req->BuildingTableId);
  // Besides checking the building, this call renews and stores the row when due, which the charge
  // further down relies on.
  auto record = req->BuildingTableId == kFountainBuilding ? Fountain(c, req->BuildingTableId, now) : std::nullopt;
  const Roulette* roulette = Tables(c.options).RouletteOf(level);
  const std::vector<Package> packages =
      roulette ? Tables(c.options).BoxPackages(roulette->boxId) : std::vector<Package>{};
  // Every refusal comes before the row is charged, so a refused spin costs no opportunity.
  if (!record) {
    ans->ErrorCode = ContentsErrorCode::NOT_EXIST_FOUNTAIN_DATA;
  } else if (record->OpportunityCount < 1) {
    ans->ErrorCode = ContentsErrorCode::NOT_ENOUGH_FOUNTAIN_OPPORTUNITY;
  } else if (packages.empty()) {
    Engine::Log::Errorf("standin: the roulette of fountain level {} has no packages; the spin is refused", level);
    ans->ErrorCode = ContentsErrorCode::COMMON_INVALID_TABLE_ID;
  }
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) return Answer(std::move(ans));
  // The loop runs once for the spin itself and once per bonus package: a setting of 2 gives three
  // draws, all for a single opportunity. A negative setting counts as 0.
  const int extra = std::max(0, RanchMiniGameSettings::fountainBonusPackages);
  for (int i = 0; i <= extra; ++i) {
    auto won = Generator().Pick(packages);
    if (!won) break;
    ans->RewardItemPackageIds.push_back(won->id);
    PellowBase::SimpleRewardItem item;
    item.ItemTableId = won->itemId;
    item.ItemAmount = won->count;
    ans->RewardItems.push_back(item);
  }
  // Reached when packages exist but none has a positive rate.
  if (ans->RewardItems.empty()) {
    ans->ErrorCode = ContentsErrorCode::COMMON_INVALID_TABLE_ID;
    return Answer(std::move(ans));
  }
  // The row is there and in range, because Fountain accepted or stored it above and its count was
  // at least 1.
  auto f = LoadFountain(c, req->BuildingTableId);
  f->count -= 1;
  StoreFountain(c, req->BuildingTableId, *f);
  // Grant sums the amounts per item, so two draws of one item give one notify with the new total,
  // while the answer still lists both.
  std::vector<PacketPtr> notifies = RewardRows::Grant(c, Tables(c.options), ans->RewardItems);
  // Read after the charge, so the answer shows the lowered count.
  ans->datas = Fountains(c, now);
  return Answer(std::move(ans), std::move(notifies));
}

// ---- pub ----

int64_t NextPubTime(GameContext& c) {
  return c.store.Get(Stored::kPub, c.userId, 0).value_or(Stored::Pub{}).nextRewardTime;
}

PacketPtr PubTimeNotify(int64_t next) {
  auto notify = std::make_unique<CG::GCBuildingPubTrickeryNextRewardTimeNotifyPacket>();
  notify->NextRewardTime = At(next);
  return notify;
}

std::vector<PacketPtr> PubGame(GameContext& c, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCBuildingPubTrickeryAnsPacket>();
  if (!Begin<CG::CGBuildingPubTrickeryReqPacket>(c, request, *ans))
    return Answer(std::move(ans));
  const int64_t now = Now();
  const int32_t level = StoredBuildingLevel(c, kPubBuilding);
  const std::vector<Package> packages = Tables(c.options).BoxPackages(Tables(c.options).TrickeryBox(level));
  std::optional<Package> won;
  // A game is allowed from the stored time itself onwards. The draw sits in the second condition,
  // so an unbuilt pub or an early request does not advance the seeded generator.
  if (level < 1 || now < NextPubTime(c)) {
    ans->ErrorCode = ContentsErrorCode::INVALID_BUILDING_STATE;
  } else if (!(won = Generator().Pick(packages))) {
    Engine::Log::Errorf("standin: the trickery box of pub level {} has no packages; the game is refused", level);
    ans->ErrorCode = ContentsErrorCode::COMMON_INVALID_TABLE_ID;
  }
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) return Answer(std::move(ans));
  PellowBase::SimpleRewardItem item;
  item.ItemTableId = won->itemId;
  item.ItemAmount = won->count;
  ans->RewardList.push_back(item);
  const int64_t period = std::max<int64_t>(RanchMiniGameSettings::pubPeriodSeconds, 0) * 1000;
  // A period of 30 seconds gives now + 30,000; 0 or less gives the next UTC midnight.
  const int64_t next = period > 0 ? now + period : LastMidnight(now) + kDay;
  c.store.Put(Stored::kPub, c.userId, 0, {next});
  // The item notifies go first, then the answer, then the next game's time. Grant reads the
  // answer's reward list, so it must run before the answer is moved away.
  std::vector<PacketPtr> out = RewardRows::Grant(c, Tables(c.options), ans->RewardList);
  out.push_back(std::move(ans));
  out.push_back(PubTimeNotify(next));
  return out;
}

}  // namespace

void InstallRanchMiniGameFamily(StandInServer& server, uint64_t seed) {
  Generator().generator.Seed(seed);
  auto id = [](CGPacketId p) { return static_cast<int>(p); };
  server.AddBuiltIn(id(CGPacketId::CG_BuildingFountainInfoReqPacketId), FountainInfo);
  server.AddBuiltIn(id(CGPacketId::CG_BuildingFountainRouletteReqPacketId), FountainSpin);
  server.AddBuiltIn(id(CGPacketId::CG_BuildingPubTrickeryReqPacketId), PubGame);
  // Sends the pub's time at login step 1; a time already past means a game is open, as PubGame
  // judges it.
  server.AddStepNotifies(static_cast<int>(PellowBase::DataRequestStep::Step1), [](GameContext& c) {
    std::vector<PacketPtr> out;
    if (c.userId == 0) return out;
    out.push_back(PubTimeNotify(NextPubTime(c)));
    return out;
  });
}

}  // namespace VantrelPuzzle::StandIn
