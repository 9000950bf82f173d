// The ranch's buildings and their production: creation (515), level-up
// (517), completion (523), time reduction (525), the production records
// (5030, and 5035 with the first data step), the warehouse list (5032) and
// the harvest (5014). Each request is checked against the design tables and
// the player's rows; a refusal answers its code and changes nothing.
//
// The rows are StoredRows.h's ranch families (buildings, production, advert
// harvests, deposits, crafts, babies, missions, the station's day).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "server/Families.h"
#include "server/FinishNowCost.h"
#include "server/RequestPrologue.h"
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

// These ids are both the buildings' table ids and the keys of their stored rows: Load(c,
// kForgeBuilding) answers whether the forge stands and at what level.
constexpr int32_t kStationBuilding = 3;
constexpr int32_t kForgeBuilding = 16;
constexpr int32_t kBankBuilding = 13;
// The two diamond kinds are separate holdings. DiamondCosts spends both, a bank deposit takes the
// paid kind alone, and a withdrawal pays out the free kind.
constexpr int32_t kPaidDiamond = 2001;
constexpr int32_t kFreeDiamond = 3001;
// Advert harvests a player may claim per UTC day.
constexpr int64_t kAdHarvestsPerDay = 5;

// A missing field or a value that is not a JSON integer reads as 0, so a table without a column
// behaves as if it held zeros. A value beyond 32 bits is held at the limit instead of wrapping:
// 3000000000 reads as 2147483647.
int32_t IntOf(const nlohmann::json& row, const char* name) {
  auto it = row.find(name);
  if (it == row.end() || !it->is_number_integer()) return 0;
  return static_cast<int32_t>(std::clamp<int64_t>(it->get<int64_t>(), INT32_MIN, INT32_MAX));
}

// Keeps the integers in their order and drops other elements, so an index into the result is a
// position among the integers. A missing column gives an empty list, and whatever is paired with
// it then comes out empty too.
std::vector<int64_t> IntsOf(const nlohmann::json& row, const char* name) {
  std::vector<int64_t> out;
  auto it = row.find(name);
  if (it == row.end() || !it->is_array()) return out;
  for (auto& v : *it)
    if (v.is_number_integer()) out.push_back(v.get<int64_t>());
  return out;
}

// The row stored under level N holds what leaving level N needs. A building at level 3 pays the
// costs and waits the time of row 3 to become level 4; row 0 carries the conditions for creating
// it.
struct LevelRow {
  std::vector<std::pair<int32_t, int32_t>> buildings;  // type, level at least
  std::vector<int32_t> quests;
  std::vector<std::pair<int32_t, int64_t>> costs;  // item id, count
  int64_t requireTime = 0;
};

struct BankRow {
  int64_t amount = 0;
  int32_t days = 0;
  int32_t rate = 0;
};

// A recipe that no craft row names keeps unlockLevel at INT32_MAX. Load accepts building levels up
// to INT16_MAX, so no forge reaches that and StartCraft refuses the recipe as unavailable.
struct RecipeRow {
  int32_t resultId = 0;
  int64_t resultCount = 0;
  std::vector<std::pair<int32_t, int64_t>> materials;
  int64_t gold = 0;
  int64_t seconds = 0;
  int32_t unlockLevel = INT32_MAX;  // the lowest forge level of a craft row naming it
};

// The gauge range failMin to failMax is inclusive at both ends. A successRate of 2500 wins on
// draws 0 to 2499 out of 10000, a quarter of the tries.
struct BabyRow {
  int32_t successMountId = 0;
  int32_t requireGauge = 0;
  int32_t costItemId = 0;
  int64_t costValue = 0;
  int32_t successRate = 0;  // in ten-thousandths
  int32_t failMin = 0, failMax = 0;
  int64_t tameSeconds = 0;
};

// How many characters of a kind, element, grade or level a mission asks.
struct CharacterCondition {
  int32_t kind = 0, value = 0, count = 0;
};

// One row serves the three mission kinds, and `type` decides which fields count: riders, mounts
// and dispatchConditions for a dispatch, items for an item merchant, merchantCharacters and
// merchantConditions for a character merchant. The reward and pickRate apply to the three alike.
struct MissionRow {
  int32_t id = 0;
  int32_t levelGroup = 0;
  int32_t type = 0;  // 1 dispatch, 2 item merchant, 3 character merchant
  int64_t seconds = 0;
  std::vector<std::pair<int32_t, int64_t>> items;
  // A dispatch sends exactly this many riders and mounts; its conditions count the mounts.
  int32_t riders = 0, mounts = 0;
  std::vector<CharacterCondition> dispatchConditions;
  // A character merchant takes exactly this many mounts, each meeting every condition (no counts).
  int32_t merchantCharacters = 0;
  std::vector<CharacterCondition> merchantConditions;
  int32_t rewardId = 0;
  int64_t rewardCount = 0;
  int32_t pickRate = 0;
};

// unitTime is in seconds, amount is what one finished unit of time adds, and storage caps the
// total that can wait for a harvest. Accrue turns these into a stock for a given moment.
struct ProduceRow {
  int32_t itemId = 0;
  int64_t unitTime = 0;
  int64_t amount = 0;
  int64_t storage = 0;
};

// The design tables of one asset folder, indexed for the handlers. After Load the maps do not
// change, so lookups take no lock and the pointers they return stay valid for the object's life.
// The random generator is the one part that changes afterwards, and it has its own mutex.
class BuildingTables {
 public:
  void Load(const ServerOptions& options) {
    // Requests on several threads may arrive at a fresh object together; call_once lets one of
    // them read the files while the others wait until the maps are complete. Later calls return at
    // once and ignore their options.
    std::call_once(_once, [&] { _Load(options); });
  }
  // Levels 0 (what creating needs) to the maximum; null for an unknown building.
  const std::map<int32_t, LevelRow>* Levels(int32_t buildingId) const {
    auto it = _levels.find(buildingId);
    return it == _levels.end() ? nullptr : &it->second;
  }
  const ProduceRow* Produce(int32_t buildingId) const {
    auto it = _produce.find(buildingId);
    return it == _produce.end() ? nullptr : &it->second;
  }
  // An empty result means the item table has no such id. Callers either refuse the request, as
  // FinishNow does, or go on with ItemType::None.
  std::optional<ItemType> TypeOf(int32_t itemId) const {
    auto it = _itemTypes.find(itemId);
    if (it == _itemTypes.end()) return std::nullopt;
    return it->second;
  }
  // For a time-reduce item this is the number of seconds it takes off a timer; FinishNow
  // multiplies it by kSecond.
  int32_t ItemValue(int32_t itemId) const {
    auto it = _itemValues.find(itemId);
    return it == _itemValues.end() ? 0 : it->second;
  }
  bool IsTimeReduceItem(int32_t itemId) const { return _timeReduce.contains(itemId); }
  const RecipeRow* Recipe(int32_t id) const {
    auto it = _recipes.find(id);
    return it == _recipes.end() ? nullptr : &it->second;
  }
  // Reads BuildingConfigTable, while Config below reads CommonConfigTable. A key looked up in the
  // wrong one silently yields the fallback.
  int32_t BuildingConfig(const std::string& key, int32_t fallback) const {
    auto it = _buildingConfig.find(key);
    return it == _buildingConfig.end() ? fallback : it->second;
  }
  // The map is walked in ascending id order, so with several items of the gold type the lowest id
  // is the one that pays. The constant serves when the table has none.
  int32_t GoldId() const {
    for (auto& [id, type] : _itemTypes)
      if (type == ItemType::Gold) return id;
    return 1001;
  }
  const BankRow* Bank(int32_t id) const {
    auto it = _bank.find(id);
    return it == _bank.end() ? nullptr : &it->second;
  }
  int32_t Config(const std::string& key, int32_t fallback) const {
    auto it = _config.find(key);
    return it == _config.end() ? fallback : it->second;
  }
  const BabyRow* Baby(int32_t id) const {
    auto it = _babies.find(id);
    return it == _babies.end() ? nullptr : &it->second;
  }
  // The missions are a list in table order, so this is a scan and the first row wins if an id
  // occurs twice. Null also covers a slot whose stored mission is no longer in the table.
  const MissionRow* Mission(int32_t id) const {
    for (const MissionRow& m : _missions)
      if (m.id == id) return &m;
    return nullptr;
  }
  const std::vector<MissionRow>& Missions() const { return _missions; }
  int32_t MountElement(int32_t mountId) const {
    auto it = _mountElements.find(mountId);
    return it == _mountElements.end() ? 0 : it->second;
  }
  // As in GoldId, the lowest id of the type is the answer. TryTame uses this to find the ticket
  // item, and treats an empty result as having no ticket.
  std::optional<int32_t> FirstOfType(ItemType type) const {
    for (auto& [id, t] : _itemTypes)
      if (t == type) return id;
    return std::nullopt;
  }
  // A draw in [0, bound) from the server's seeded generator.
  uint32_t Draw(uint64_t seed, uint32_t bound) {
    // Requests on different threads share the generator, so seeding and drawing happen under one
    // lock. Without it two draws could read and advance the same state.
    std::lock_guard lock(_drawMutex);
    // The first draw fixes the seed for the life of these tables; a seed passed later is ignored.
    // The same seed and the same order of draws therefore repeat the same results.
    if (!_seeded) {
      _generator.Seed(seed);
      _seeded = true;
    }
    // A bound of 0 has no valid draw, so it answers 0 without advancing the generator, and the
    // division by zero is avoided.
    return bound == 0 ? 0 : _generator.NextUInt32() % bound;
  }

 private:
  void _Load(const ServerOptions& options) {
    std::string root = options.AssetsRoot();
    for (auto& row : TableRows(root + "/tables/BuildingLevelTable.json")) {
      LevelRow level;
      // Type 0 marks an unused position and is dropped with its level. Types 3, 0 and levels 2, 5
      // leave one condition: building 3 at level 2 or higher.
      const auto types = IntsOf(row, "RequireBuildingType_array");
      const auto levels = IntsOf(row, "RequireBuildingLevel_array");
      // Parallel arrays pair to the shorter, as the client reads them.
      for (size_t i = 0; i < std::min(types.size(), levels.size()); ++i)
        if (types[i] != 0)
          level.buildings.emplace_back(static_cast<int32_t>(types[i]), static_cast<int32_t>(levels[i]));
      for (int64_t q : IntsOf(row, "RequireQuest_array"))
        if (q != 0) level.quests.push_back(static_cast<int32_t>(q));
      // A cost needs both an item id and a positive count. Ids 1001, 0 with counts 500, 9 leave
      // the single cost of 500 of item 1001. The recipe and mission lists below follow the same
      // rule.
      const auto ids = IntsOf(row, "RequireCostItemId_array");
      const auto counts = IntsOf(row, "RequireCostItemCount_array");
      for (size_t i = 0; i < std::min(ids.size(), counts.size()); ++i)
        if (ids[i] != 0 && counts[i] > 0) level.costs.emplace_back(static_cast<int32_t>(ids[i]), counts[i]);
      // A negative time counts as none. LevelUp then raises 0 to one second, so a row without a
      // time still starts a timer.
      level.requireTime = std::max(0, IntOf(row, "RequireTime"));
      // Levels are grouped by building, which lets LevelUp ask whether level + 1 exists to find
      // the maximum. If two rows name the same building and level, the later one replaces the
      // earlier.
      _levels[IntOf(row, "BuildingID")][IntOf(row, "Level")] = std::move(level);
    }
    for (auto& row : TableRows(root + "/tables/BuildingProduceTable.json"))
      _produce[IntOf(row, "BuildingID")] = {IntOf(row, "ProduceItemID"), IntOf(row, "BaseProduceUnitTime"),
                                            IntOf(row, "BaseProduceAmount"), IntOf(row, "BaseProduceStorage")};
    for (auto& row : TableRows(root + "/tables/ItemTable.json")) {
      _itemTypes[IntOf(row, "Id")] = static_cast<ItemType>(IntOf(row, "Type"));
      _itemValues[IntOf(row, "Id")] = IntOf(row, "Value");
    }
    for (auto& row : TableRows(root + "/tables/BuildingTimeReduceTable.json")) _timeReduce.insert(IntOf(row, "ItemId"));
    for (auto& row : TableRows(root + "/tables/BuildingBankTable.json")) {
      // Amounts of this kind are read as 64-bit values here, since IntOf would hold them at the
      // 32-bit limit. The recipe's count and gold and the mission's reward count are read the same
      // way.
      auto amount = row.find("DepositAmount");
      _bank[IntOf(row, "Id")] = {amount != row.end() && amount->is_number_integer() ? amount->get<int64_t>() : 0,
                                 IntOf(row, "DepositDays"), IntOf(row, "DepositRate")};
    }
    // The recipes must be in the map before the craft rows are read, because the next loop looks
    // each id up here and skips those it does not find.
    for (auto& row : TableRows(root + "/tables/BuildingCraftRecipeTable.json")) {
      RecipeRow recipe;
      recipe.resultId = IntOf(row, "CraftResultItemID");
      auto count = row.find("CraftResultItemCount");
      recipe.resultCount = count != row.end() && count->is_number_integer() ? count->get<int64_t>() : 0;
      const auto ids = IntsOf(row, "CraftMaterialItemID_array");
      const auto amounts = IntsOf(row, "CraftMaterialItemCount_array");
      for (size_t i = 0; i < std::min(ids.size(), amounts.size()); ++i)
        if (ids[i] != 0 && amounts[i] > 0) recipe.materials.emplace_back(static_cast<int32_t>(ids[i]), amounts[i]);
      auto gold = row.find("GoldCostValue");
      recipe.gold = gold != row.end() && gold->is_number_integer() ? gold->get<int64_t>() : 0;
      recipe.seconds = std::max(0, IntOf(row, "CraftRequireTime"));
      _recipes[IntOf(row, "Id")] = std::move(recipe);
    }
    // Several craft rows may list one recipe, and the lowest level group wins: a recipe named by
    // groups 3 and 1 unlocks at forge level 1.
    for (auto& row : TableRows(root + "/tables/BuildingCraftTable.json"))
      for (int64_t id : IntsOf(row, "CraftRecipeID_array"))
        if (auto it = _recipes.find(static_cast<int32_t>(id)); it != _recipes.end())
          it->second.unlockLevel = std::min(it->second.unlockLevel, IntOf(row, "CraftLevelGroupIndex"));
    for (auto& row : TableRows(root + "/tables/MountBabyTable.json")) {
      BabyRow baby;
      baby.successMountId = IntOf(row, "SuccessMountId");
      baby.requireGauge = IntOf(row, "TameRequireGauge");
      baby.costItemId = IntOf(row, "TameTryCostItemId");
      baby.costValue = std::max(0, IntOf(row, "TameTryCostValue"));
      baby.successRate = IntOf(row, "TameTrySuccessRate");
      baby.failMin = IntOf(row, "TameTryFailGaugeIncMin");
      // Raising the maximum to at least the minimum keeps the span that TryTame draws from at 1 or
      // more. A row with minimum 50 and maximum 20 adds exactly 50 on a failure.
      baby.failMax = std::max(baby.failMin, IntOf(row, "TameTryFailGaugeIncMax"));
      baby.tameSeconds = std::max(0, IntOf(row, "BaseTameTime"));
      _babies[IntOf(row, "Id")] = baby;
    }
    for (auto& row : TableRows(root + "/tables/BuildingMissionTable.json")) {
      MissionRow m;
      m.id = IntOf(row, "Id");
      m.levelGroup = IntOf(row, "MissionLevelGroupIndex");
      m.type = IntOf(row, "MissionType");
      m.seconds = std::max(0, IntOf(row, "DispatchRequireTime"));
      const auto ids = IntsOf(row, "MerchantRequestItem_array");
      const auto counts = IntsOf(row, "MerchantRequestItemCount_array");
      for (size_t i = 0; i < std::min(ids.size(), counts.size()); ++i)
        if (ids[i] != 0 && counts[i] > 0) m.items.emplace_back(static_cast<int32_t>(ids[i]), counts[i]);
      m.rewardId = IntOf(row, "RewardItemID");
      auto count = row.find("RewardItemCount");
      m.rewardCount = count != row.end() && count->is_number_integer() ? count->get<int64_t>() : 0;
      m.pickRate = std::max(0, IntOf(row, "MissionPickRate"));
      m.riders = std::max(0, IntOf(row, "DispatchRiderConditionCount"));
      m.mounts = std::max(0, IntOf(row, "DispatchMountConditionCount"));
      // The three arrays pair by index, up to the shortest. Kinds of length 3 with two values and
      // three counts give two conditions. Counts are clamped to zero or more, and a count of zero
      // is met by no mounts at all.
      const auto kinds = IntsOf(row, "DispatchSubCondition_array");
      const auto values = IntsOf(row, "DispatchSubValue_array");
      const auto needs = IntsOf(row, "DispatchSubCount_array");
      for (size_t i = 0; i < std::min({kinds.size(), values.size(), needs.size()}); ++i)
        m.dispatchConditions.push_back({static_cast<int32_t>(kinds[i]), static_cast<int32_t>(values[i]),
                                        static_cast<int32_t>(std::clamp<int64_t>(needs[i], 0, INT32_MAX))});
      m.merchantCharacters = std::max(0, IntOf(row, "MerchantRequestCharacterCount"));
      // The count is stored as 0 because a merchant does not count matches: JudgeCharacters holds
      // each character sent against each of these conditions.
      const auto merchantKinds = IntsOf(row, "MerchantRequestCharacterCondition_array");
      const auto merchantValues = IntsOf(row, "MerchantRequestCharacterValue_array");
      for (size_t i = 0; i < std::min(merchantKinds.size(), merchantValues.size()); ++i)
        m.merchantConditions.push_back(
            {static_cast<int32_t>(merchantKinds[i]), static_cast<int32_t>(merchantValues[i]), 0});
      // Table order is kept on purpose of the draw: DrawMission walks this list subtracting
      // weights, so with a fixed seed a changed row order changes which mission comes out.
      _missions.push_back(std::move(m));
    }
    for (auto& row : TableRows(root + "/tables/MountTable.json"))
      _mountElements[IntOf(row, "Id")] = IntOf(row, "ElementType");
    _ReadKeyValues(root + "/tables/CommonConfigTable.json", _config);
    _ReadKeyValues(root + "/tables/BuildingConfigTable.json", _buildingConfig);
  }

  // Parsing runs with exceptions off, so a missing, empty or malformed file leaves the map as it
  // was and the lookups use their fallbacks. Values that are not integers are skipped one by one;
  // the rest of the file still counts.
  static void _ReadKeyValues(const std::string& path, std::map<std::string, int32_t>& out) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    auto doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (!doc.is_discarded() && doc.is_object() && doc.contains("keyValues") && doc["keyValues"].is_object())
      for (auto& [key, value] : doc["keyValues"].items())
        if (value.is_number_integer()) out[key] = value.get<int32_t>();
  }

  std::once_flag _once;
  std::map<int32_t, std::map<int32_t, LevelRow>> _levels;
  std::map<int32_t, ProduceRow> _produce;
  std::map<int32_t, ItemType> _itemTypes;
  std::map<int32_t, int32_t> _itemValues;
  std::set<int32_t> _timeReduce;
  std::map<int32_t, BankRow> _bank;
  std::map<int32_t, RecipeRow> _recipes;
  std::map<std::string, int32_t> _buildingConfig;
  std::map<std::string, int32_t> _config;
  std::map<int32_t, BabyRow> _babies;
  std::map<int32_t, int32_t> _mountElements;
  std::vector<MissionRow> _missions;
  std::mutex _drawMutex;
  // Guarded, together with _seeded, by _drawMutex. Draw is the one method that touches them.
  Engine::Xoshiro128 _generator;
  bool _seeded = false;
};

// The tables of the server handling the request on this thread: servers of
// one process (tests) may read different asset folders.
thread_local BuildingTables* tCurrentTables = nullptr;

// Needs UseTables earlier on the same thread. Begin does that for most handlers; code that runs
// without Begin has to do it itself. Otherwise the lookups go to an empty object, where ids are
// unknown and config keys give their fallbacks.
BuildingTables& Tables() {
  static BuildingTables empty;
  return tCurrentTables ? *tCurrentTables : empty;
}

// Finds or creates the tables of the server's asset folder and makes them current for this thread.
// The objects live in unique_ptr slots that are not erased, so the thread's pointer stays valid
// while other folders are added.
void UseTables(const ServerOptions& options) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<BuildingTables>> byAssets;
  BuildingTables* tables = nullptr;
  {
    // The lock covers finding the slot, not reading the files. A long load for one folder then
    // does not hold up requests for another, and Load does its own waiting for those of the same
    // folder.
    std::lock_guard<std::mutex> lock(mutex);
    auto& slot = byAssets[options.assetsPath];
    if (!slot) slot = std::make_unique<BuildingTables>();
    tables = slot.get();
  }
  tables->Load(options);
  tCurrentTables = tables;
}

// Milliseconds: a level-up reduced within the second it began still ends after it began.
int64_t Now() { return Engine::DateTime::UtcNow().ToUnixMilliseconds(); }
Engine::DateTime At(int64_t unixMs) { return Engine::DateTime::FromUnixMilliseconds(unixMs); }
// Stored times are Unix milliseconds while the tables give seconds. Table times are multiplied by
// this before they meet a stored time, and its 64-bit type keeps the product from being computed
// in 32 bits.
constexpr int64_t kSecond = 1000;

// The cast of the level fits because the rows handed in are either new ones at level 1 or come
// from Load, which refuses levels above INT16_MAX.
PellowBase::BuildingData Record(int32_t id, const Stored::Building& s) {
  PellowBase::BuildingData b;
  b.TableId = id;
  b.Level = static_cast<int16_t>(s.level);
  b.CreatedTime = At(s.created);
  b.LastUpdatedTime = At(s.lastUpdated);
  b.EndTime = At(s.end);
  b.OriginEndTime = At(s.originEnd);
  return b;
}

// The one way the handlers read a building. A row with a level outside 0 to INT16_MAX counts as
// not built: level-ups and conditions fail on it, and Create may write a new row over it.
std::optional<Stored::Building> Load(GameContext& c, int32_t id) {
  auto s = c.store.Get(Stored::kBuildings, c.userId, id);
  if (s && (s->level < 0 || s->level > INT16_MAX)) {
    Engine::Log::Warningf("standin: building row {} of user {} has level {}; counted as not built", id, c.userId,
                          s->level);
    return std::nullopt;
  }
  return s;
}

// Which holding an item sits in depends on its type, so the type is looked up first. Take must
// resolve it in the same way, or it would write a total to a different place than the one read
// here.
int64_t Held(GameContext& c, int32_t itemId) {
  const auto type = Tables().TypeOf(itemId).value_or(ItemType::None);
  return RewardRows::Held(c.store, c.userId, RewardRows::HoldingOf(type), itemId);
}

// Takes the amounts (already checked) and returns the notifies of the new totals.
std::vector<PacketPtr> Take(GameContext& c, const std::vector<std::pair<int32_t, int64_t>>& costs) {
  // Nothing is checked here: a cost larger than the holding would be written as a negative total.
  // Call it after Affordable, DiamondCosts or FinishNow has accepted the same list, and before the
  // handler stores what the payment bought.
  std::vector<PellowBase::SimpleRewardItem> touched;
  for (auto [id, count] : costs) {
    const auto type = Tables().TypeOf(id).value_or(ItemType::None);
    RewardRows::Hold(c.store, c.userId, RewardRows::HoldingOf(type), id, Held(c, id) - count);
    PellowBase::SimpleRewardItem r;
    r.ItemTableId = id;
    touched.push_back(r);
  }
  // Granting nothing reports the totals just written.
  return RewardRows::Grant(c, Tables(), touched);
}

// Looks at the whole list before anything is taken, so a request short of its last material leaves
// the earlier ones untouched. An empty list is affordable.
bool Affordable(GameContext& c, const std::vector<std::pair<int32_t, int64_t>>& costs) {
  for (auto [id, count] : costs)
    if (Held(c, id) < count) return false;
  return true;
}

// Diamonds to pay, free ones first, then paid ones; none when the two together fall short.
std::optional<std::vector<std::pair<int32_t, int64_t>>> DiamondCosts(GameContext& c, int64_t cost) {
  // With 30 free and 100 paid diamonds a cost of 50 becomes 30 free and 20 paid. A cost of 0 gives
  // an empty list, which is a success and differs from the empty optional that means too few
  // diamonds.
  const int64_t free = Held(c, kFreeDiamond), paid = Held(c, kPaidDiamond);
  if (free + paid < cost) return std::nullopt;
  std::vector<std::pair<int32_t, int64_t>> costs;
  if (std::min(free, cost) > 0) costs.emplace_back(kFreeDiamond, std::min(free, cost));
  if (cost - std::min(free, cost) > 0) costs.emplace_back(kPaidDiamond, cost - std::min(free, cost));
  return costs;
}

// Finishing a running timer with what the request names: diamonds for what
// remains (to now), or one held time-reduce item that takes its `Value` in
// seconds off the end, never before now. The caller checks the timer runs.
struct Finish {
  ContentsErrorCode code = ContentsErrorCode::SUCCESS;
  std::vector<std::pair<int32_t, int64_t>> costs;
  int64_t end = 0;
};

// Works out the price and the new end but changes nothing. The caller must check the code, Take
// the costs and then store the end. Buildings, crafts and missions share it, so their timers
// follow one set of rules.
Finish FinishNow(GameContext& c, int32_t itemTableId, int64_t endMs, int64_t nowMs) {
  Finish f;
  f.end = endMs;
  const auto type = Tables().TypeOf(itemTableId);
  // Diamonds have to be listed in the time-reduce table like the other items. An id that is
  // missing from either table is refused before its kind matters.
  if (!type || !Tables().IsTimeReduceItem(itemTableId)) {
    f.code = ContentsErrorCode::COMMON_INVALID_TABLE_ID;
  } else if (type == ItemType::CashDiamond || type == ItemType::FreeDiamond) {
    auto costs = DiamondCosts(c, FinishNowCost(endMs - nowMs, Tables().Config("ImmediatelyCompleteConstant", 10)));
    if (!costs) {
      f.code = ContentsErrorCode::NOT_ENOUGH_ITEM;
    } else {
      f.costs = std::move(*costs);
      f.end = nowMs;
    }
  } else if (Held(c, itemTableId) < 1) {
    f.code = ContentsErrorCode::NOT_ENOUGH_ITEM;
  } else {
    f.costs.emplace_back(itemTableId, 1);
    // With 90 seconds left, an item worth 60 leaves 30. One worth 300 would end in the past, so
    // the end becomes now and the surplus is lost. One item is taken per request either way.
    f.end = std::max(nowMs, endMs - Tables().ItemValue(itemTableId) * kSecond);
  }
  return f;
}

// Every other building built and at its level; quests are the quest family's,
// met when the stored main quest has passed them.
bool ConditionsHold(GameContext& c, const LevelRow& row) {
  // The required building's type is used directly as its table id. One that is not built fails the
  // condition, even when the level asked is 0.
  for (auto [type, level] : row.buildings) {
    auto other = Load(c, type);
    if (!other || other->level < level) return false;
  }
  for (int32_t quest : row.quests) {
    auto main = c.store.Get(Stored::kMainQuest, c.userId, 0);
    // The stored main quest must be beyond the required one: quest 12 is met once the row says 13.
    // An account without a main quest row meets no quest condition.
    if (!main || main->main <= quest) return false;
  }
  return true;
}

template <class Req, class Ans>
const Req* Begin(GameContext& c, const PellowBase::PacketBase& request, Ans& ans) {
  // A null return means the prologue refused the request and the handler sends the answer as it
  // stands. On success the tables are current for this thread, which the handlers rely on from
  // their first Tables() call.
  const Req* req = BeginRequest<Req>(c, request, ans);
  if (req) UseTables(c.options);
  return req;
}

// ---- production ----

struct Accrued {
  // start is where the counting began, storage what has piled up by the moment asked about, and
  // end when the next batch lands or the storage is full.
  int64_t start = 0, storage = 0, end = 0;
};

// The stock is computed from the start time on demand; nothing ticks in the background. With 60
// seconds a unit, 10 a batch and storage 25, after 130 seconds two units give 20 and the end is at
// 180 seconds. After 300 seconds the stock is held at 25 and the end stays at 180.
Accrued Accrue(const ProduceRow& row, int64_t start, int64_t now) {
  Accrued a{start, 0, start};
  // A row without a unit time or an amount does not produce: the stock is 0 and the end equals the
  // start. The return also comes ahead of the two divisions below.
  if (row.unitTime <= 0 || row.amount <= 0) return a;
  const int64_t unitMs = row.unitTime * kSecond;
  // A start that lies after now, as when the clock is set back, counts as no finished units
  // instead of a negative stock.
  const int64_t units = std::max<int64_t>(0, (now - start) / unitMs);
  a.storage = std::min(units * row.amount, std::max<int64_t>(row.storage, 0));
  // The end is the next batch, or the moment the storage filled.
  const int64_t fullUnits = (std::max<int64_t>(row.storage, 0) + row.amount - 1) / row.amount;
  // fullUnits is the storage divided by the batch, rounded up: 25 at 10 a batch takes 3 units.
  // Taking the smaller count stops the end from moving on once the storage is full.
  a.end = start + std::min(units + 1, fullUnits) * unitMs;
  return a;
}

std::optional<int64_t> ProduceStart(GameContext& c, int32_t id) {
  auto row = c.store.Get(Stored::kProduce, c.userId, id);
  if (!row) return std::nullopt;
  return row->start;
}

// Needs both a row in the produce table and a stored start; without either the building has no
// production. Harvest relies on this to refuse such buildings.
std::optional<PellowBase::BuildingProduceData> ProduceRecord(GameContext& c, int32_t id, int64_t now) {
  const ProduceRow* row = Tables().Produce(id);
  auto start = ProduceStart(c, id);
  if (!row || !start) return std::nullopt;
  const Accrued a = Accrue(*row, *start, now);
  PellowBase::BuildingProduceData d;
  d.TableId = id;
  d.ItemType = Tables().TypeOf(row->itemId).value_or(ItemType::None);
  d.CreatedTime = At(*start);
  // The stored start doubles as the last update, because a harvest replaces the start instead of
  // keeping a second time.
  d.LastUpdatedTime = At(*start);
  d.EndTime = At(a.end);
  d.ProduceStorage = a.storage;
  d.MaxProduceStorage = row->storage;
  return d;
}

template <class Ans>
void FillProduce(GameContext& c, Ans& ans, std::optional<int32_t> only) {
  // One moment is read for the whole list, so the stocks and ends of the buildings agree with each
  // other.
  const int64_t now = Now();
  for (auto& [id, produce] : c.store.All(Stored::kProduce, c.userId)) {
    (void)produce;
    // ProduceInfo passes the building named by its request, and the login step passes none to list
    // them together. A row whose building has no produce entry is left out of both lists, so datas
    // and UnitDatas keep matching positions.
    if (only && *only != id) continue;
    auto record = ProduceRecord(c, static_cast<int32_t>(id), now);
    const ProduceRow* row = Tables().Produce(static_cast<int32_t>(id));
    if (!record || !row) continue;
    ans.datas.push_back(*record);
    PellowBase::BuildingProduceUnitData unit;
    unit.BuildingTableId = static_cast<int32_t>(id);
    unit.ProduceUnitAmount = row->amount;
    unit.ProduceUnitTimeSec = static_cast<int32_t>(row->unitTime);
    ans.UnitDatas.push_back(unit);
  }
}

// ---- requests ----

std::vector<PacketPtr> Create(GameContext& c, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCCreateBuildingAnsPacket>();
  const auto* req = Begin<CG::CGCreateBuildingReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  const auto* levels = Tables().Levels(req->BuildingTableId);
  // Row 0 gives the conditions and row 1 is the level the building will stand at; both must exist.
  // The tests below run in this order because the conditions are read from a row this one has
  // proved present.
  if (!levels || !levels->contains(0) || !levels->contains(1)) {
    ans->ErrorCode = ContentsErrorCode::COMMON_INVALID_TABLE_ID;
  } else if (Load(c, req->BuildingTableId)) {
    ans->ErrorCode = ContentsErrorCode::ALREADY_CREATED_BUILDING;
  } else if (!ConditionsHold(c, levels->at(0))) {
    ans->ErrorCode = ContentsErrorCode::FAIL_CHECK_CREATE_BUILDING_CONDITION;
  }
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) return Answer(std::move(ans));
  const int64_t now = Now();
  // End equal to lastUpdated is the resting state: no level-up is running. LevelUp, Complete and
  // Reduce tell the states apart by comparing these two fields, so a new row must have them equal.
  const Stored::Building s{1, now, now, now, now};
  c.store.Put(Stored::kBuildings, c.userId, req->BuildingTableId, s);
  // Production starts counting at creation, for buildings with a produce entry. Without this row
  // ProduceRecord finds no start and a harvest is refused.
  if (Tables().Produce(req->BuildingTableId)) c.store.Put(Stored::kProduce, c.userId, req->BuildingTableId, {now});
  ans->BuildingData = Record(req->BuildingTableId, s);
  return Answer(std::move(ans));
}

std::vector<PacketPtr> LevelUp(GameContext& c, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCLevelUpBuildingAnsPacket>();
  const auto* req = Begin<CG::CGLevelUpBuildingReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  ans->BuildingTableId = req->BuildingTableId;
  const int64_t now = Now();
  ans->ServerNowTime = At(now);
  const auto* levels = Tables().Levels(req->BuildingTableId);
  auto stored = Load(c, req->BuildingTableId);
  const LevelRow* row = nullptr;
  if (!levels) {
    ans->ErrorCode = ContentsErrorCode::COMMON_INVALID_TABLE_ID;
  } else if (!stored) {
    ans->ErrorCode = ContentsErrorCode::INVALID_BUILDING_STATE;
  } else if (!levels->contains(static_cast<int32_t>(stored->level) + 1)) {
    // The maximum level is the last one with a row following it. With rows 0 to 5, a building at
    // level 5 finds no row 6 and is refused.
    ans->ErrorCode = ContentsErrorCode::ALREADY_MAX_BUILDING_LEVEL;
  } else if (stored->end > stored->lastUpdated) {
    ans->ErrorCode = ContentsErrorCode::INVALID_BUILDING_STATE;  // a level-up is running or finished
  } else {
    // The row of the present level holds the price of the next. It points into the loaded tables,
    // so it is still valid when the costs are taken below.
    row = &levels->at(static_cast<int32_t>(stored->level));
    if (!ConditionsHold(c, *row))
      ans->ErrorCode = ContentsErrorCode::FAIL_CHECK_CONDITION_BUILDING_LEVEL;
    else if (!Affordable(c, row->costs))
      ans->ErrorCode = ContentsErrorCode::NOT_ENOUGH_ITEM;
  }
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) return Answer(std::move(ans));
  std::vector<PacketPtr> notifies = Take(c, row->costs);
  // A level without a time still runs for a second, so it passes through the completion.
  stored->lastUpdated = now;
  // The level itself does not change here. The later end marks the row as in progress, and
  // originEnd keeps the first planned end when Reduce moves the other one.
  stored->end = stored->originEnd = now + std::max<int64_t>(row->requireTime, 1) * kSecond;
  c.store.Put(Stored::kBuildings, c.userId, req->BuildingTableId, *stored);
  ans->EndTime = At(stored->end);
  ans->OriginEndTime = At(stored->originEnd);
  return Answer(std::move(ans), std::move(notifies));
}

std::vector<PacketPtr> Complete(GameContext& c, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCBuildingCompleteAnsPacket>();
  const auto* req = Begin<CG::CGBuildingCompleteReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  ans->BuildingTableId = req->BuildingTableId;
  const int64_t now = Now();
  ans->ServerNowTime = At(now);
  auto stored = Load(c, req->BuildingTableId);
  // End above lastUpdated means a level-up was begun. The level does not rise by itself when the
  // time passes; the row waits in this state until this request arrives, and LevelUp refuses until
  // then.
  if (!stored || stored->end <= stored->lastUpdated)
    ans->ErrorCode = ContentsErrorCode::INVALID_BUILDING_STATE;
  else if (stored->end > now)
    ans->ErrorCode = ContentsErrorCode::NOT_YET_END_BUILDING_TIME;
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) return Answer(std::move(ans));
  stored->level += 1;
  // Making the three times equal returns the row to rest. If the end stayed above lastUpdated, a
  // second completion would raise the level again for nothing.
  stored->lastUpdated = stored->end = stored->originEnd = now;
  c.store.Put(Stored::kBuildings, c.userId, req->BuildingTableId, *stored);
  ans->Level = static_cast<int16_t>(stored->level);
  ans->LastUpdatedTime = At(now);
  ans->OriginEndTime = At(now);
  return Answer(std::move(ans));
}

std::vector<PacketPtr> Reduce(GameContext& c, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCBuildingReduceEndTimeAnsPacket>();
  const auto* req = Begin<CG::CGBuildingReduceEndTimeReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  ans->BuildingTableId = req->BuildingTableId;
  const int64_t now = Now();
  ans->ServerNowTime = At(now);
  auto stored = Load(c, req->BuildingTableId);
  // A timer that has already run out is refused as well, so no diamonds or items are spent on a
  // level-up that can simply be completed.
  if (!stored || stored->end <= stored->lastUpdated || stored->end <= now) {
    ans->ErrorCode = ContentsErrorCode::INVALID_BUILDING_STATE;
    return Answer(std::move(ans));
  }
  const Finish finish = FinishNow(c, req->ItemTableId, stored->end, now);
  ans->ErrorCode = finish.code;
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) return Answer(std::move(ans));
  std::vector<PacketPtr> notifies = Take(c, finish.costs);
  // Never back to its start (the level-up would read as never begun): a
  // finish in the millisecond the level-up began moves the start back, so the
  // end stays at now and the completion that follows at once is taken.
  stored->end = finish.end;
  // A level-up begun at 5000 and finished in that same millisecond is stored with lastUpdated 4999
  // and end 5000. Complete then sees one that was begun and is over.
  if (stored->end <= stored->lastUpdated) stored->lastUpdated = stored->end - 1;
  c.store.Put(Stored::kBuildings, c.userId, req->BuildingTableId, *stored);
  ans->Level = static_cast<int16_t>(stored->level);
  ans->LastUpdatedTime = At(stored->lastUpdated);
  ans->Endtime = At(stored->end);
  ans->OriginEndTime = At(stored->originEnd);
  return Answer(std::move(ans), std::move(notifies));
}

std::vector<PacketPtr> ProduceInfo(GameContext& c, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCBuildingProduceInfoAnsPacket>();
  const auto* req = Begin<CG::CGBuildingProduceInfoReqPacket>(c, request, *ans);
  if (req) FillProduce(c, *ans, req->BuildingTableId);
  return Answer(std::move(ans));
}

std::vector<PacketPtr> WarehouseInfo(GameContext& c, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCBuildingWarehouseInfoAnsPacket>();
  Begin<CG::CGBuildingWarehouseInfoReqPacket>(c, request, *ans);
  return Answer(std::move(ans));
}

// The day's advert harvests, counted per UTC day; false once they are spent.
bool TakeAdHarvest(GameContext& c, int64_t now) {
  // The UTC day is a whole number counted from the epoch. A player without a row gets day -1,
  // which matches no present day, so the next line opens the day at 0. A granted claim is stored
  // at once, which is why Harvest asks for it after its other checks have passed.
  const int64_t day = now / (86400 * kSecond);
  Stored::DayCount row = c.store.Get(Stored::kAdHarvests, c.userId, 0).value_or(Stored::DayCount{-1, 0});
  if (row.day != day) row = {day, 0};
  // The count is tested before it is raised: the fifth claim finds 4 and is granted, the sixth
  // finds 5 and is refused.
  if (row.count >= kAdHarvestsPerDay) return false;
  row.count += 1;
  c.store.Put(Stored::kAdHarvests, c.userId, 0, row);
  return true;
}

std::vector<PacketPtr> Harvest(GameContext& c, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCBuildingProduceGainAnsPacket>();
  const auto* req = Begin<CG::CGBuildingProduceGainReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  ans->BuildingTableId = req->BuildingTableId;
  const int64_t now = Now();
  ans->ServerNowTime = At(now);
  const ProduceRow* row = Tables().Produce(req->BuildingTableId);
  auto record = ProduceRecord(c, req->BuildingTableId, now);
  // A stored production start is not enough; the building itself must be built too, since the two
  // are separate rows.
  if (!row || !record || !Load(c, req->BuildingTableId)) {
    ans->ErrorCode = ContentsErrorCode::INVALID_BUILDING_STATE;
  } else if (record->ProduceStorage < row->amount && now < record->EndTime.ToUnixMilliseconds()) {
    // Refused while less than one batch is stored and the end is still ahead. The end matters for
    // a storage smaller than a batch: with 10 a batch and storage 5 the stock stops at 5, and
    // reaching the end is what lets it be taken.
    ans->ErrorCode = ContentsErrorCode::NOT_ENOUGH_PRODUCE_TIME;
  } else if (req->IsAd && !TakeAdHarvest(c, now)) {
    // The advert is the client's word: the day's count bounds what it can claim.
    ans->ErrorCode = ContentsErrorCode::INVALID_BUILDING_STATE;
  }
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) return Answer(std::move(ans));
  int64_t amount = record->ProduceStorage;
  // The bonus is in ten-thousandths of the stock and rounds down: 200 with a rate of 5000 becomes
  // 300. Without the config key the rate is 0 and the advert adds nothing.
  if (req->IsAd) amount += amount * Tables().Config("IncreaseBuildingGainBonusRateThroughAd", 0) / 10000;
  std::vector<PacketPtr> notifies;
  if (amount > 0) {
    PellowBase::SimpleRewardItem item;
    item.ItemTableId = row->itemId;
    item.ItemAmount = amount;
    notifies = RewardRows::Grant(c, Tables(), {item});
    ans->ItemInfo = item;
  }
  // Counting starts over from now, which empties the stock and drops time spent on an unfinished
  // unit. A harvest after 130 seconds at 60 a unit pays two units, and the next one needs a full
  // 60 seconds again.
  c.store.Put(Stored::kProduce, c.userId, req->BuildingTableId, {now});
  const Accrued fresh = Accrue(*row, now, now);
  ans->CreatedTime = At(now);
  ans->LastUpdatedTime = At(now);
  ans->EndTime = At(fresh.end);
  ans->ProduceStorage = 0;
  return Answer(std::move(ans), std::move(notifies));
}

// ---- bank ----

// What a deposit pays back, as the bank screen previews it: single precision,
// halves to the even neighbour.
int64_t BankReturn(int64_t amount, int32_t rate) {
  // The rate is the gain in ten-thousandths, added to the amount itself. At 5000 a deposit of 3
  // gives 4.5, which rounds to 4, and one of 5 gives 7.5, which rounds to 8. Integer arithmetic
  // here could differ from the preview the player was shown.
  const float value = (static_cast<float>(rate) / 10000.0f + 1.0f) * static_cast<float>(amount);
  return static_cast<int32_t>(std::nearbyint(value));
}

std::optional<PellowBase::BuildingDepositData> StoredDeposit(GameContext& c) {
  // An account has one deposit at a time, so the first usable row is the answer. Rows whose id or
  // rate would not fit the record's narrower fields are logged and passed over.
  for (auto& [id, row] : c.store.All(Stored::kDeposits, c.userId)) {
    if (id <= 0 || id > INT16_MAX || row.rate < INT32_MIN || row.rate > INT32_MAX) {
      Engine::Log::Warningf("standin: bank row {} of user {} is out of range; skipped", id, c.userId);
      continue;
    }
    PellowBase::BuildingDepositData d;
    d.DepositAmount = row.amount;
    d.ReturnAmount = row.returnAmount;
    d.Rate = static_cast<int32_t>(row.rate);
    d.BuildingTableId = kBankBuilding;
    d.DepositTableId = static_cast<int16_t>(id);
    d.CreatedTime = At(row.created);
    d.EndTime = At(row.end);
    return d;
  }
  return std::nullopt;
}

std::vector<PacketPtr> BankInfo(GameContext& c, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCBuildingBankDepositInfoAnsPacket>();
  if (Begin<CG::CGBuildingBankDepositInfoReqPacket>(c, request, *ans))
    if (auto d = StoredDeposit(c)) ans->datas.push_back(*d);
  return Answer(std::move(ans));
}

std::vector<PacketPtr> Deposit(GameContext& c, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCBuildingBankDepositAnsPacket>();
  const auto* req = Begin<CG::CGBuildingBankDepositReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  const int64_t now = Now();
  ans->ServerNowTime = At(now);
  const BankRow* row = Tables().Bank(req->DepositTableId);
  // The existing deposit is looked for first, matured or not: it has to be withdrawn before
  // another can be made. The next test wants a table row with a positive amount and duration, and
  // a bank that is built.
  if (StoredDeposit(c))
    ans->ErrorCode = ContentsErrorCode::ALREADY_HAVE_DEPOSIT;
  else if (!row || row->amount <= 0 || row->days <= 0 || !Load(c, kBankBuilding))
    ans->ErrorCode = ContentsErrorCode::INVALID_DEPOSIT_DATA;
  else if (Held(c, kPaidDiamond) < row->amount)
    ans->ErrorCode = ContentsErrorCode::NOT_ENOUGH_DEPOSIT_AMOUNT;
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) return Answer(std::move(ans));
  // Free diamonds do not count towards a deposit, so DiamondCosts is not used here.
  std::vector<PacketPtr> notifies = Take(c, {{kPaidDiamond, row->amount}});
  // The days are widened to 64 bits before the multiplication, which would otherwise be done in 32
  // bits. Seven days add 604800000 milliseconds.
  const int64_t end = now + static_cast<int64_t>(row->days) * 86400 * kSecond;
  const int64_t back = BankReturn(row->amount, row->rate);
  // The return is worked out now and stored with the row. Withdraw pays that stored figure, so a
  // later change to the bank table does not alter a deposit already made.
  c.store.Put(Stored::kDeposits, c.userId, req->DepositTableId, {row->amount, back, row->rate, now, end});
  ans->data = StoredDeposit(c);
  return Answer(std::move(ans), std::move(notifies));
}

std::vector<PacketPtr> Withdraw(GameContext& c, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCBuildingBankWithdrawalAnsPacket>();
  const auto* req = Begin<CG::CGBuildingBankWithdrawalReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  const int64_t now = Now();
  ans->ServerNowTime = At(now);
  auto deposit = StoredDeposit(c);
  // The request names the bank and the deposit it takes back; anything else is not the account's.
  if (req->BuildingTableId != kBankBuilding || !Load(c, kBankBuilding))
    ans->ErrorCode = ContentsErrorCode::BUILDING_NOT_EXISTS;
  else if (!deposit || deposit->DepositTableId != req->DepositTableId)
    ans->ErrorCode = ContentsErrorCode::NOT_EXIST_DEPOSIT_DATA;
  else if (deposit->EndTime.ToUnixMilliseconds() > now)
    ans->ErrorCode = ContentsErrorCode::DO_NOT_OVER_WITHDRAWAL_ENDTIME;
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) return Answer(std::move(ans));
  // The row goes away in the same request that pays, so a repeated withdrawal finds no deposit.
  // The copy read earlier still supplies the amount and the answer.
  c.store.Delete(Stored::kDeposits, c.userId, deposit->DepositTableId);
  std::vector<PacketPtr> notifies;
  if (deposit->ReturnAmount > 0) {
    PellowBase::SimpleRewardItem item;
    item.ItemTableId = kFreeDiamond;
    item.ItemAmount = deposit->ReturnAmount;
    notifies = RewardRows::Grant(c, Tables(), {item});
  }
  ans->data = *deposit;
  return Answer(std::move(ans), std::move(notifies));
}

// ---- forge ----

struct StoredCraft : Stored::Craft {
  // The id is the row's key in the store and not part of the stored fields. Writing a craft back
  // therefore passes the id separately and casts down to Stored::Craft.
  int64_t id = 0;
  PellowBase::CraftData Record() const {
    PellowBase::CraftData c;
    c.CraftId = id;
    c.RecipeId = static_cast<int32_t>(recipe);
    c.StartTime = At(start);
    c.EndTime = At(end);
    c.OriginEndTime = At(originEnd);
    c.Complete = static_cast<uint8_t>(complete != 0);
    return c;
  }
};

std::vector<StoredCraft> StoredCrafts(GameContext& c) {
  std::vector<StoredCraft> out;
  for (auto& [id, row] : c.store.All(Stored::kCrafts, c.userId)) {
    StoredCraft s;
    // Copies the stored fields into the base part and leaves the id for the next line.
    // StoredBabies builds its entries the same way.
    static_cast<Stored::Craft&>(s) = row;
    s.id = id;
    out.push_back(s);
  }
  return out;
}

std::optional<StoredCraft> FindCraft(GameContext& c, int64_t craftId) {
  for (const StoredCraft& s : StoredCrafts(c))
    if (s.id == craftId) return s;
  return std::nullopt;
}

std::vector<PacketPtr> CraftInfo(GameContext& c, const PellowBase::PacketBase& request) {
  // The answer carries no code: a request before login lists nothing.
  auto ans = std::make_unique<CG::GCCraftDataAnsPacket>();
  // This handler does not go through Begin, so it checks the packet type and the login itself. It
  // reads no design table, which is why the tables need not be selected.
  if (dynamic_cast<const CG::CGCraftDataReqPacket*>(&request) && c.userId != 0)
    for (const StoredCraft& s : StoredCrafts(c)) ans->CraftDataList.push_back(s.Record());
  return Answer(std::move(ans));
}

std::vector<PacketPtr> StartCraft(GameContext& c, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCStartCraftAnsPacket>();
  const auto* req = Begin<CG::CGStartCraftReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  const RecipeRow* recipe = Tables().Recipe(req->RecipeId);
  auto forge = Load(c, kForgeBuilding);
  std::vector<std::pair<int32_t, int64_t>> costs;
  // Gold joins the materials as one more cost, so a single Affordable and a single Take cover the
  // whole price.
  if (recipe) {
    costs = recipe->materials;
    if (recipe->gold > 0) costs.emplace_back(Tables().GoldId(), recipe->gold);
  }
  if (!recipe) {
    ans->ErrorCode = ContentsErrorCode::COMMON_INVALID_TABLE_ID;
  } else if (!forge || forge->level < recipe->unlockLevel) {
    ans->ErrorCode = ContentsErrorCode::UNAVAILABLE_CRAFT_RECIPE;
  } else if (static_cast<int64_t>(StoredCrafts(c).size()) >=
             std::max(0, Tables().BuildingConfig("ForgeBaseCraftSlotCount", 0))) {
    // A finished craft holds its slot until EndCraft removes the row, because the count is of
    // stored rows. If the config key is missing there are no slots and no craft can start.
    ans->ErrorCode = ContentsErrorCode::OVER_MAX_CRAFT_RECIPE_SLOT;
  } else if (!Affordable(c, costs)) {
    ans->ErrorCode = ContentsErrorCode::NOT_ENOUGH_ITEM;
  }
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) return Answer(std::move(ans));
  std::vector<PacketPtr> notifies = Take(c, costs);
  const int64_t now = Now();
  StoredCraft s;
  // The new id is one above the highest in use: crafts 2 and 5 lead to 6, and an empty forge
  // starts at 1. Ids are unique among the present crafts, but the highest is used again once its
  // craft has been collected.
  for (const StoredCraft& other : StoredCrafts(c)) s.id = std::max(s.id, other.id);
  s.id += 1;
  s.recipe = req->RecipeId;
  s.start = now;
  // A craft without a time still runs for a second, so it passes through the collection.
  s.end = s.originEnd = now + std::max<int64_t>(recipe->seconds, 1) * kSecond;
  c.store.Put(Stored::kCrafts, c.userId, s.id, static_cast<const Stored::Craft&>(s));
  ans->CraftId = s.id;
  ans->RecipeId = req->RecipeId;
  ans->StartTime = At(s.start);
  ans->EndTime = At(s.end);
  ans->OriginEndTime = At(s.originEnd);
  return Answer(std::move(ans), std::move(notifies));
}

std::vector<PacketPtr> EndCraft(GameContext& c, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCEndCraftAnsPacket>();
  const auto* req = Begin<CG::CGEndCraftReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  ans->CraftId = req->CraftId;
  auto craft = FindCraft(c, req->CraftId);
  // The recipe decides what is handed out, so it must still be in the table. If it is gone the
  // request is refused and the craft row stays.
  const RecipeRow* recipe = craft ? Tables().Recipe(static_cast<int32_t>(craft->recipe)) : nullptr;
  if (!craft || !recipe)
    ans->ErrorCode = ContentsErrorCode::CANNOT_FOUND_CRAFT_DATA;
  else if (craft->end > Now())
    ans->ErrorCode = ContentsErrorCode::NOT_CRAFT_ENDED_YET;
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) return Answer(std::move(ans));
  // Removing the row frees the slot and stops a second collection of the same craft.
  c.store.Delete(Stored::kCrafts, c.userId, craft->id);
  PellowBase::SimpleRewardItem item;
  item.ItemTableId = recipe->resultId;
  item.ItemAmount = recipe->resultCount;
  std::vector<PacketPtr> notifies;
  if (item.ItemAmount > 0) notifies = RewardRows::Grant(c, Tables(), {item});
  ans->CraftResultItem = item;
  return Answer(std::move(ans), std::move(notifies));
}

std::vector<PacketPtr> ReduceCraft(GameContext& c, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCCraftReduceEndTimeAnsPacket>();
  const auto* req = Begin<CG::CGCraftReduceEndTimeReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  ans->CraftId = req->CraftId;
  const int64_t now = Now();
  auto craft = FindCraft(c, req->CraftId);
  if (!craft)
    ans->ErrorCode = ContentsErrorCode::CANNOT_FOUND_CRAFT_DATA;
  else if (craft->end <= now)
    ans->ErrorCode = ContentsErrorCode::ALREADY_CRAFT_COMPLETED;
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) return Answer(std::move(ans));
  const Finish finish = FinishNow(c, req->ItemTableId, craft->end, now);
  ans->ErrorCode = finish.code;
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) return Answer(std::move(ans));
  std::vector<PacketPtr> notifies = Take(c, finish.costs);
  // Unlike a building's, a craft's start needs no adjusting when the end falls on it: a craft is
  // known by its row's existence, not by comparing its times.
  craft->end = finish.end;
  c.store.Put(Stored::kCrafts, c.userId, craft->id, static_cast<const Stored::Craft&>(*craft));
  ans->StartTime = At(craft->start);
  ans->EndTime = At(craft->end);
  ans->OriginEndTime = At(craft->originEnd);
  return Answer(std::move(ans), std::move(notifies));
}

// ---- gym ----

struct StoredBaby : Stored::Baby {
  // The id is the row's key, as with crafts. tableId is a different number: it names the row of
  // the baby table that gives the price, the chance and the mount.
  int64_t id = 0;
  PellowBase::MountBabyData Record() const {
    PellowBase::MountBabyData b;
    b.MountBabyId = id;
    b.MountBabyTableId = static_cast<int32_t>(tableId);
    b.CurrentGauge = static_cast<int32_t>(gauge);
    b.RemainFreeCount = static_cast<int32_t>(freeTries);
    b.EndTime = At(end);
    return b;
  }
};

// The gauge stops here however many tries fail. A baby tames for certain once its gauge reaches
// the requireGauge of its own row.
constexpr int64_t kFullGauge = 1000;

std::vector<StoredBaby> StoredBabies(GameContext& c) {
  std::vector<StoredBaby> out;
  for (auto& [id, row] : c.store.All(Stored::kBabies, c.userId)) {
    StoredBaby b;
    static_cast<Stored::Baby&>(b) = row;
    b.id = id;
    out.push_back(b);
  }
  return out;
}

// A new account trains one baby of the first row, ready to tame, with one free try, for a day.
void SeedBaby(GameContext& c) {
  // The marker is separate from the baby row because a successful taming deletes that row. Testing
  // for the baby itself would hand out a new one at the next login.
  if (c.store.Has(Stored::kBabySeeded, c.userId, 0)) return;
  c.store.Put(Stored::kBabySeeded, c.userId, 0, {});
  const BabyRow* row = Tables().Baby(1);
  if (!row) return;
  // The gauge starts at the required value, so the first try succeeds without a draw, and the free
  // try pays for it.
  c.store.Put(Stored::kBabies, c.userId, 1, {1, row->requireGauge, 1, Now() + 24 * 3600 * kSecond});
}

// One more of the mount in the collection (a new one at grade 1).
PacketPtr GrantMount(GameContext& c, int32_t mountId) {
  Stored::CollectionEntry entry =
      c.store.Get(Stored::kMounts, c.userId, mountId).value_or(Stored::CollectionEntry{.grade = 1});
  // The amount rises on top of what is stored and the grade is kept. An amount of exactly 1
  // afterwards is what the notify reports as new.
  entry.amount += 1;
  c.store.Put(Stored::kMounts, c.userId, mountId, entry);
  auto notify = std::make_unique<CG::GCUpdateMountNotifyPacket>();
  PellowBase::MountData2 mount;
  mount.TableId = mountId;
  mount.Amount = static_cast<int32_t>(entry.amount);
  mount.Grade = static_cast<int32_t>(entry.grade);
  notify->MountData = mount;
  notify->isNew = entry.amount == 1;
  // The growth track of the mount's element keeps its level.
  const int32_t element = Tables().MountElement(mountId);
  notify->SlotType = static_cast<PellowBase::CharacterElementType>(element);
  // Level 1 stands when the account has no growth track for this element. With a track, its level
  // and experience replace it.
  notify->Level = 1;
  if (auto track = c.store.Get(Stored::kMountSlots, c.userId, element)) {
    notify->Level = static_cast<int32_t>(track->level);
    notify->Exp = track->exp;
  }
  return notify;
}

std::vector<PacketPtr> TryTame(GameContext& c, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCTryTameMountBabyAnsPacket>();
  const auto* req = Begin<CG::CGTryTameMountBabyReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  ans->MountBabyId = req->MountBabyId;
  std::optional<StoredBaby> baby;
  for (const StoredBaby& b : StoredBabies(c))
    if (b.id == req->MountBabyId) baby = b;
  const BabyRow* row = baby ? Tables().Baby(static_cast<int32_t>(baby->tableId)) : nullptr;
  // The ticket is found by item type rather than a fixed id. The price is settled in three steps
  // below: a free try, then a ticket if asked for, then the row's own cost.
  const auto ticket = Tables().FirstOfType(ItemType::MountBabyTicket);
  std::vector<std::pair<int32_t, int64_t>> costs;
  bool useFree = false;
  if (!baby || !row) {
    ans->ErrorCode = ContentsErrorCode::COMMON_INVALID_TABLE_ID;
  } else if (baby->end <= Now()) {
    ans->ErrorCode = ContentsErrorCode::INVALID_BUILDING_STATE;
  } else if (baby->freeTries > 0) {
    // A free try is used up first, even when the request asks to pay with a ticket.
    useFree = true;
  } else if (req->UseTicket) {
    if (!ticket || Held(c, *ticket) < 1)
      ans->ErrorCode = ContentsErrorCode::NOT_ENOUGH_ITEM;
    else
      costs.emplace_back(*ticket, 1);
  } else {
    const auto type = Tables().TypeOf(row->costItemId);
    // A diamond price may be paid from both kinds, so it goes through DiamondCosts whichever of
    // the two the row names. Other items are taken from their own holding, and a price of 0 leaves
    // the list empty.
    if (type == ItemType::CashDiamond || type == ItemType::FreeDiamond) {
      if (auto diamonds = DiamondCosts(c, row->costValue))
        costs = std::move(*diamonds);
      else
        ans->ErrorCode = ContentsErrorCode::NOT_ENOUGH_ITEM;
    } else if (row->costValue > 0) {
      costs.emplace_back(row->costItemId, row->costValue);
      if (!Affordable(c, costs)) ans->ErrorCode = ContentsErrorCode::NOT_ENOUGH_ITEM;
    }
  }
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) return Answer(std::move(ans));
  std::vector<PacketPtr> notifies;
  if (!costs.empty()) notifies = Take(c, costs);
  if (useFree) baby->freeTries -= 1;
  // A full gauge decides before the draw, so such a try does not advance the generator. Otherwise
  // a rate of 2500 succeeds on draws 0 to 2499. The price has been taken by now and is spent
  // whatever the result.
  const bool success = baby->gauge >= row->requireGauge ||
                       static_cast<int64_t>(Tables().Draw(c.options.captureSeed, 10000)) < row->successRate;
  ans->RemainFreeCount = static_cast<int32_t>(baby->freeTries);
  if (success) {
    c.store.Delete(Stored::kBabies, c.userId, baby->id);
    ans->Success = true;
    ans->UpdatedGauge = static_cast<int32_t>(baby->gauge);
    ans->RewardMountTableId = row->successMountId;
    notifies.push_back(GrantMount(c, row->successMountId));
    return Answer(std::move(ans), std::move(notifies));
  }
  // The span counts both ends: 50 to 100 is 51 values, so the draw of 0 to 50 adds between 50 and
  // 100. A gauge of 980 that gains 60 is stored as 1000.
  const uint32_t span = static_cast<uint32_t>(row->failMax - row->failMin + 1);
  baby->gauge = std::min<int64_t>(kFullGauge, baby->gauge + row->failMin + Tables().Draw(c.options.captureSeed, span));
  c.store.Put(Stored::kBabies, c.userId, baby->id, static_cast<const Stored::Baby&>(*baby));
  ans->UpdatedGauge = static_cast<int32_t>(baby->gauge);
  return Answer(std::move(ans), std::move(notifies));
}

// ---- station ----

struct StoredMission : Stored::Mission {
  // The slot is the row's key. The state lies in three fields: a mission above 0 with neither flag
  // set is idle, `complete` means it was started, whether or not its time is over, and `received`
  // means the slot is closed for the day.
  int64_t slot = 0;
  PellowBase::MissionData Record() const {
    PellowBase::MissionData m;
    m.SlotIndex = static_cast<uint8_t>(slot);
    m.MissionId = static_cast<int32_t>(mission);
    m.Complete = static_cast<uint8_t>(complete != 0);
    m.ReceivedReward = static_cast<uint8_t>(received != 0);
    m.StartTime = At(start);
    m.EndTime = At(end);
    // The stored row has no original end, so the record repeats the current one. ReduceMission
    // works out the original from the mission table for its own answer.
    m.OriginEndTime = m.EndTime;
    m.CharacterIdSet.insert(characters.begin(), characters.end());
    return m;
  }
};

constexpr int64_t kDay = 86400 * kSecond;
// The result lies strictly after the given time: exactly at midnight it names the following one,
// so a reset made at that instant does not come due again at once.
int64_t NextMidnight(int64_t unixMs) { return (unixMs / kDay + 1) * kDay; }

std::optional<StoredMission> LoadMission(GameContext& c, int64_t slot) {
  auto row = c.store.Get(Stored::kMissions, c.userId, slot);
  if (!row) return std::nullopt;
  StoredMission m;
  static_cast<Stored::Mission&>(m) = std::move(*row);
  m.slot = slot;
  return m;
}

void SaveMission(GameContext& c, const StoredMission& m) {
  c.store.Put(Stored::kMissions, c.userId, m.slot, static_cast<const Stored::Mission&>(m));
}

std::pair<int64_t, int64_t> StationDay(GameContext& c) {
  const auto day = c.store.Get(Stored::kStationDay, c.userId, 0).value_or(Stored::StationDay{});
  return {day.completeCount, day.resetTime};
}

void SaveStationDay(GameContext& c, int64_t count, int64_t reset) {
  c.store.Put(Stored::kStationDay, c.userId, 0, {count, reset});
}

// These are read from the config on each call, and a negative value counts as 0. Stored slots at
// or above the count stay in the store, but MissionRecords does not list them.
int32_t SlotCount() { return std::max(0, Tables().BuildingConfig("StationBaseMissionSlotCount", 3)); }
int32_t DailyMissions() { return std::max(0, Tables().BuildingConfig("StationMaxMissionDailyCount", 10)); }

// A mission of the station's level, by MissionPickRate; 0 without one.
int64_t DrawMission(GameContext& c) {
  // A station that is not built draws from the missions of level 1, so the slots can be filled
  // before it stands.
  auto station = Load(c, kStationBuilding);
  const int64_t level = station ? station->level : 1;
  std::vector<const MissionRow*> pool;
  int64_t total = 0;
  for (const MissionRow& m : Tables().Missions())
    if (m.levelGroup == level && m.pickRate > 0) {
      pool.push_back(&m);
      total += m.pickRate;
    }
  if (pool.empty()) return 0;
  // The pick rates are weights. With rates 30 and 70 the roll is 0 to 99: a roll of 45 drops to 15
  // after the first mission and below 0 at the second, which is chosen. The total is held to 32
  // bits because Draw takes such a bound.
  int64_t roll = Tables().Draw(c.options.captureSeed, static_cast<uint32_t>(std::min<int64_t>(total, UINT32_MAX)));
  for (const MissionRow* m : pool) {
    roll -= m->pickRate;
    if (roll < 0) return m->id;
  }
  return pool.back()->id;
}

// Apart from the slot and the mission the fields keep their defaults, so the result is idle with
// no characters away. A draw of 0 gives a slot without a mission, which Idle does not accept.
StoredMission Fresh(GameContext& c, int64_t slot) {
  StoredMission m;
  m.slot = slot;
  m.mission = DrawMission(c);
  return m;
}

// The first visit opens the day and fills the slots; a new account's first
// slot holds the merchant mission 2 when the table has it. Local play seeds a
// day that is already over, so the first visit meets the new day's list.
void EnsureStation(GameContext& c) {
  // The station's day row marks the first visit as done. It is tested before the slots because the
  // seeding must not run again after a mission has changed.
  if (c.store.Has(Stored::kStationDay, c.userId, 0)) return;
  SaveStationDay(c, 0, c.options.seedLocalPlay ? Now() - 60 * kSecond : NextMidnight(Now()));
  for (int64_t slot = 0; slot < SlotCount(); ++slot) {
    // A slot that already holds a row keeps it, so a mission stored before the first visit
    // survives.
    if (LoadMission(c, slot)) continue;
    StoredMission m = Fresh(c, slot);
    if (slot == 0 && Tables().Mission(2)) m.mission = 2;
    SaveMission(c, m);
  }
}

std::vector<PellowBase::MissionData> MissionRecords(GameContext& c) {
  std::vector<PellowBase::MissionData> out;
  for (int64_t slot = 0; slot < SlotCount(); ++slot)
    if (auto m = LoadMission(c, slot)) out.push_back(m->Record());
  return out;
}

std::vector<PacketPtr> MissionInfo(GameContext& c, const PellowBase::PacketBase& request) {
  // The answer carries no code: a request before login lists nothing.
  auto ans = std::make_unique<CG::GCMissionDataAnsPacket>();
  if (!dynamic_cast<const CG::CGMissionDataReqPacket*>(&request) || c.userId == 0) return Answer(std::move(ans));
  // This handler runs without Begin, so it has to select the tables itself before EnsureStation
  // draws missions from them.
  UseTables(c.options);
  EnsureStation(c);
  auto [count, reset] = StationDay(c);
  ans->MissionCompleteCount = static_cast<int32_t>(count);
  ans->MissionResetTime = At(reset);
  ans->MissionDataList = MissionRecords(c);
  return Answer(std::move(ans));
}

// Missing, empty, started and closed slots are turned away alike. Replacing and starting a mission
// both depend on this test.
bool Idle(const std::optional<StoredMission>& m) { return m && m->mission > 0 && !m->complete && !m->received; }

std::vector<PacketPtr> RefreshMission(GameContext& c, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCRefreshMissionAnsPacket>();
  const auto* req = Begin<CG::CGRefreshMissionReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  EnsureStation(c);
  ans->SlotIndex = req->SlotIndex;
  auto mission = LoadMission(c, req->SlotIndex);
  // The price is only worked out here. An empty optional means too few diamonds, while a cost of 0
  // gives an empty list and the refresh is free.
  const auto costs = DiamondCosts(c, std::max(0, Tables().BuildingConfig("StationMissionRefreshCost", 0)));
  if (!Idle(mission))
    ans->ErrorCode = ContentsErrorCode::INVALID_BUILDING_STATE;
  else if (!costs)
    ans->ErrorCode = ContentsErrorCode::NOT_ENOUGH_ITEM;
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) return Answer(std::move(ans));
  std::vector<PacketPtr> notifies;
  if (!costs->empty()) notifies = Take(c, *costs);
  // The new draw covers the whole level group, so the same mission may come up again. The day's
  // count of starts is not touched.
  StoredMission fresh = Fresh(c, req->SlotIndex);
  SaveMission(c, fresh);
  ans->MissionData = fresh.Record();
  return Answer(std::move(ans), std::move(notifies));
}

// A character named by a mission start, as the account holds it: one of its
// heroes (a rider), a mount of its collection, or both when the ids meet.
struct Candidate {
  // A character may be both kinds at once until JudgeCharacters assigns it a side. Element, grade
  // and level are filled for mounts and stay 0 for one that is a rider alone.
  bool rider = false, mount = false;
  int32_t element = 0;
  int64_t grade = 0, level = 0;
};

// The element must match exactly, while grade and level are minimums: grade 3 is met by 3 and
// above. A kind the switch does not know is not met, so a row using one fails as soon as it asks a
// count above 0.
bool MeetsDispatch(const CharacterCondition& condition, const Candidate& m) {
  using Kind = PellowBase::DispatchSubConditionType;
  switch (static_cast<Kind>(condition.kind)) {
    case Kind::None:
      return true;
    case Kind::CharacterElementType:
      return m.element == condition.value;
    case Kind::CharacterGrade:
      return m.grade >= condition.value;
    case Kind::CharacterLevel:
      return m.level >= condition.value;
  }
  return false;
}

bool MeetsMerchant(const CharacterCondition& condition, const Candidate& m) {
  using Kind = PellowBase::MerchantSubConditionType;
  switch (static_cast<Kind>(condition.kind)) {
    case Kind::None:
      return true;
    case Kind::CharacterType:
      // Merchants take mounts alone, which JudgeCharacters tests separately. What remains is
      // whether the condition asks for a mount, so the answer depends on the condition and not on
      // the character.
      return condition.value == static_cast<int32_t>(PellowBase::CharacterType::Mount);
    case Kind::CharacterElementType:
      return m.element == condition.value;
    case Kind::CharacterGrade:
      return m.grade >= condition.value;
  }
  return false;
}

// Whether the mounts meet every dispatch condition's count.
bool DispatchConditionsHold(const MissionRow& row, const std::vector<const Candidate*>& mounts) {
  // Conditions are counted independently, so one mount can serve several. A single mount of
  // element 2 and grade 4 meets both "one of element 2" and "one of grade 3".
  for (const CharacterCondition& condition : row.dispatchConditions) {
    const auto met =
        std::count_if(mounts.begin(), mounts.end(), [&](const Candidate* m) { return MeetsDispatch(condition, *m); });
    if (met < condition.count) return false;
  }
  return true;
}

// The characters of a mission start judged against the row and the account:
// exactly the characters the row asks, each held (a hero, or a collected
// mount), none away on another slot's mission, no mount that works as a
// building's resident, and the row's conditions met. SUCCESS or the code of
// the first failure.
ContentsErrorCode JudgeCharacters(GameContext& c, const MissionRow& row, int64_t slot, const std::set<int64_t>& ids) {
  const bool dispatch = row.type == static_cast<int32_t>(PellowBase::TrainMissionType::Dispatch);
  const bool merchant = row.type == static_cast<int32_t>(PellowBase::TrainMissionType::CharacterMerchant);
  // An item merchant needs no characters, so naming one is refused. For a dispatch the total must
  // be exact: 2 riders and 3 mounts take five distinct ids, and the set already rules out
  // duplicates.
  const int64_t needed = dispatch ? int64_t{row.riders} + row.mounts : merchant ? row.merchantCharacters : 0;
  if (static_cast<int64_t>(ids.size()) != needed) return ContentsErrorCode::FAIL_CHECK_MISSION_CONDITION;
  if (ids.empty()) return ContentsErrorCode::SUCCESS;

  // Characters are away from the start of a mission until it is collected, even after its time is
  // over. The slot being started is left out of the search.
  std::set<int64_t> away;
  for (const auto& [other, stored] : c.store.All(Stored::kMissions, c.userId))
    if (other != slot && stored.complete && !stored.received)
      away.insert(stored.characters.begin(), stored.characters.end());
  std::vector<Candidate> all;
  for (int64_t id : ids) {
    Candidate m;
    m.rider = id > 0 && c.store.Has(Stored::kHeroes, c.userId, id);
    const auto entry = id > 0 ? c.store.Get(Stored::kMounts, c.userId, id) : std::nullopt;
    // A collection row without a grade does not count as owning the mount. An id that is neither a
    // hero nor such a mount ends the check at once.
    m.mount = entry && entry->grade >= 1;
    if (!m.rider && !m.mount) return ContentsErrorCode::DISPATCH_NOT_FOUND_OWN_NPC;
    if (away.contains(id)) return ContentsErrorCode::ALREADY_DISPATCHED_NPC;
    // Working as a resident rules out the mount side alone. If the same id is also a hero it may
    // still go as a rider, so the request is refused here just when no rider side remains.
    if (m.mount && PlacedAsResident(c, id)) {
      m.mount = false;
      if (!m.rider) return ContentsErrorCode::ALREADY_BUILDING_ASSIGNED;
    }
    if (m.mount) {
      m.element = Tables().MountElement(static_cast<int32_t>(std::clamp<int64_t>(id, 0, INT32_MAX)));
      m.grade = entry->grade;
      // The level is not the mount's own: it comes from the growth track of its element, so mounts
      // of one element share it.
      m.level = c.store.Get(Stored::kMountSlots, c.userId, m.element).value_or(Stored::GrowthTrack{}).level;
    }
    all.push_back(m);
  }

  if (merchant) {
    for (const Candidate& m : all)
      for (const CharacterCondition& condition : row.merchantConditions)
        if (!m.mount || !MeetsMerchant(condition, m)) return ContentsErrorCode::FAIL_CHECK_MISSION_CONDITION;
    return ContentsErrorCode::SUCCESS;
  }

  // Riders and mounts share one id space: an id both a hero and a mount goes
  // either way, so every split of those is tried (the heroes are few).
  std::vector<const Candidate*> riders, mounts, either;
  for (const Candidate& m : all) (m.rider && m.mount ? either : m.rider ? riders : mounts).push_back(&m);
  // The limit keeps the search below at 65536 splits or fewer, and the shift within the 32 bits of
  // the mask.
  if (either.size() > 16) return ContentsErrorCode::FAIL_CHECK_MISSION_CONDITION;
  // A set bit sends that character as a rider, a clear one as a mount. Take a row asking 1 rider
  // and 1 mount, with one id a hero and the other both: split 0 sends the second as a mount and
  // gives the 1 and 1 needed.
  for (uint32_t split = 0; split < (1u << either.size()); ++split) {
    std::vector<const Candidate*> asMounts = mounts;
    size_t asRiders = riders.size();
    for (size_t i = 0; i < either.size(); ++i)
      if (split & (1u << i))
        ++asRiders;
      else
        asMounts.push_back(either[i]);
    // Both counts must match exactly, not just their sum. The mount conditions depend on the
    // split, so a split with the right counts may still fail where a later one passes.
    if (asRiders == static_cast<size_t>(row.riders) && asMounts.size() == static_cast<size_t>(row.mounts) &&
        DispatchConditionsHold(row, asMounts))
      return ContentsErrorCode::SUCCESS;
  }
  return ContentsErrorCode::FAIL_CHECK_MISSION_CONDITION;
}

std::vector<PacketPtr> StartMission(GameContext& c, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCStartMissionAnsPacket>();
  const auto* req = Begin<CG::CGStartMissionReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  EnsureStation(c);
  auto mission = LoadMission(c, req->SlotIndex);
  const MissionRow* row = mission ? Tables().Mission(static_cast<int32_t>(mission->mission)) : nullptr;
  auto [count, reset] = StationDay(c);
  // The empty row is turned away first because the later tests read through it. The character and
  // item checks follow, and nothing is written until they have passed.
  if (!Idle(mission) || !row)
    ans->ErrorCode = ContentsErrorCode::INVALID_BUILDING_STATE;
  else if (count >= DailyMissions())
    ans->ErrorCode = ContentsErrorCode::OVER_MAX_MISSION_COMPLETE_COUNT;
  else if (const ContentsErrorCode judged = JudgeCharacters(c, *row, req->SlotIndex, req->CharacterSet);
           judged != ContentsErrorCode::SUCCESS)
    ans->ErrorCode = judged;
  else if (row->type == 2 && !Affordable(c, row->items))
    ans->ErrorCode = ContentsErrorCode::NOT_ENOUGH_ITEM;
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) return Answer(std::move(ans));
  std::vector<PacketPtr> notifies;
  // An item merchant is paid at the start, and its reward waits for the collection.
  if (row->type == 2 && !row->items.empty()) notifies = Take(c, row->items);
  const int64_t now = Now();
  mission->complete = 1;
  mission->start = now;
  // A mission without a time still runs for a second, so it passes through the collection.
  mission->end = now + std::max<int64_t>(row->seconds, 1) * kSecond;
  // Stored so that JudgeCharacters can see these characters as away when another slot is started.
  mission->characters.assign(req->CharacterSet.begin(), req->CharacterSet.end());
  SaveMission(c, *mission);
  // The day's limit counts starts, not collections, so the count rises here. The reset time is
  // passed through unchanged.
  SaveStationDay(c, count + 1, reset);
  ans->MissionCompleteCount = static_cast<int32_t>(count + 1);
  ans->MissionData = mission->Record();
  ans->CharacterSet = req->CharacterSet;
  return Answer(std::move(ans), std::move(notifies));
}

std::vector<PacketPtr> EndMission(GameContext& c, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCEndMissionAnsPacket>();
  const auto* req = Begin<CG::CGEndMissionReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  ans->SlotIndex = req->SlotIndex;
  auto mission = LoadMission(c, req->SlotIndex);
  const MissionRow* row = mission ? Tables().Mission(static_cast<int32_t>(mission->mission)) : nullptr;
  // A missing, idle, closed or still running mission answers with the same code. The mission must
  // also still be in the table, because the reward is read from its row.
  if (!mission || !row || !mission->complete || mission->received || mission->end > Now())
    ans->ErrorCode = ContentsErrorCode::NOT_MISSION_COMPLETED;
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) return Answer(std::move(ans));
  std::vector<PacketPtr> notifies;
  if (row->rewardId != 0 && row->rewardCount > 0) {
    PellowBase::SimpleRewardItem item;
    item.ItemTableId = row->rewardId;
    item.ItemAmount = row->rewardCount;
    notifies = RewardRows::Grant(c, Tables(), {item});
    ans->RewardInfoList.push_back(item);
  }
  auto [count, reset] = StationDay(c);
  (void)reset;
  // With a limit of 10, once the tenth mission has started the count is 10, and slots collected
  // from then on close instead of drawing a new mission.
  if (count < DailyMissions()) {
    StoredMission fresh = Fresh(c, req->SlotIndex);
    SaveMission(c, fresh);
    ans->NewMissionData = fresh.Record();
  } else {
    // The day's starts are spent: the slot closes until the reset.
    mission->received = 1;
    // The characters are let go and the closed flag stays, which stops a second collection and
    // tells RefreshMissionList to fill the slot again.
    mission->characters.clear();
    SaveMission(c, *mission);
  }
  return Answer(std::move(ans), std::move(notifies));
}

std::vector<PacketPtr> RefreshMissionList(GameContext& c, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCRefreshMissionListAnsPacket>();
  const auto* req = Begin<CG::CGRefreshMissionListReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  EnsureStation(c);
  auto [count, reset] = StationDay(c);
  const int64_t now = Now();
  if (reset > now) {
    ans->ErrorCode = ContentsErrorCode::NOT_MISSION_RESET_TIME_YET;
    return Answer(std::move(ans));
  }
  (void)count;
  // The next reset is counted from now and not from the old one, so a player who was away for
  // several days gets one new list and not one for each missed day.
  const int64_t next = NextMidnight(now);
  // The count starts again at 0. Missions still running from the day before are kept and do not
  // count towards the new day, since they were counted when they started.
  SaveStationDay(c, 0, next);
  for (int64_t slot = 0; slot < SlotCount(); ++slot) {
    auto m = LoadMission(c, slot);
    // Running and idle missions stay; closed and empty slots get a new draw.
    if (m && m->mission > 0 && !m->received) continue;
    SaveMission(c, Fresh(c, slot));
  }
  ans->MissionCompleteCount = 0;
  ans->MissionResetTime = At(next);
  ans->MissionDataList = MissionRecords(c);
  return Answer(std::move(ans));
}

std::vector<PacketPtr> ReduceMission(GameContext& c, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCMissionReduceEndTimeAnsPacket>();
  const auto* req = Begin<CG::CGMissionReduceEndTimeReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  ans->SlotIndex = req->SlotIndex;
  auto mission = LoadMission(c, req->SlotIndex);
  const int64_t now = Now();
  // A mission whose time is over is refused as well, so nothing is paid for one that can already
  // be collected.
  if (!mission || !mission->complete || mission->received || mission->end <= now) {
    ans->ErrorCode = ContentsErrorCode::INVALID_BUILDING_STATE;
    return Answer(std::move(ans));
  }
  const Finish finish = FinishNow(c, req->ItemTableId, mission->end, now);
  ans->ErrorCode = finish.code;
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) return Answer(std::move(ans));
  std::vector<PacketPtr> notifies;
  if (!finish.costs.empty()) notifies = Take(c, finish.costs);
  // The row keeps no origin end: the first planned end is the start plus the mission's time.
  const MissionRow* row = Tables().Mission(static_cast<int32_t>(mission->mission));
  // Started at 0 with 600 seconds in the table, the original end is 600 seconds however often the
  // timer was shortened. The minimum of one second is the same as in StartMission, so both arrive
  // at the same end.
  const int64_t originEnd = mission->start + std::max<int64_t>(row ? row->seconds : 0, 1) * kSecond;
  mission->end = finish.end;
  SaveMission(c, *mission);
  ans->StartTime = At(mission->start);
  ans->EndTime = At(mission->end);
  // If the table now gives a shorter time than when the mission began, the computed end could fall
  // before the current one; the larger value keeps the answer consistent.
  ans->OriginEndTime = At(std::max(originEnd, mission->end));
  return Answer(std::move(ans), std::move(notifies));
}
}  // namespace

void SeedMaturedDeposit(GameContext& c, int64_t now) {
  // This is called from outside the request handlers, so the tables of this server have to be
  // selected before the bank row is read.
  UseTables(c.options);
  const BankRow* row = Tables().Bank(1);
  if (!row || row->amount <= 0 || row->days <= 0 || StoredDeposit(c)) return;
  // The end lies a minute in the past, so the time check in Withdraw passes at once. The start is
  // put back by the full term, and no diamonds are taken. An existing deposit is left alone.
  const int64_t end = now - 60 * kSecond;
  const int64_t created = end - static_cast<int64_t>(row->days) * 86400 * kSecond;
  c.store.Put(Stored::kDeposits, c.userId, 1,
              {row->amount, BankReturn(row->amount, row->rate), row->rate, created, end});
}

// Keeps a start that is already stored, so repeated calls do not reset a building's production. A
// start in the past gives a stock at once, because Accrue counts from it.
void SeedRanchProduction(GameContext& c, int32_t buildingId, int64_t start) {
  if (!c.store.Has(Stored::kProduce, c.userId, buildingId))
    c.store.Put(Stored::kProduce, c.userId, buildingId, {start});
}

StandInServer::PacketPtr StoredMissionData(GameContext& c) {
  auto ans = std::make_unique<CG::GCMissionDataAnsPacket>();
  // Unlike MissionInfo this reads what is stored and writes nothing: an unvisited station is not
  // opened and no mission is drawn. It needs no tables for that reason.
  if (c.store.Has(Stored::kStationDay, c.userId, 0)) {
    auto [count, reset] = StationDay(c);
    ans->MissionCompleteCount = static_cast<int32_t>(count);
    ans->MissionResetTime = At(reset);
  }
  for (auto& [slot, row] : c.store.All(Stored::kMissions, c.userId)) {
    (void)row;
    // The record holds the slot in 8 bits, so a key outside 0 to 255 would show up as a different
    // slot. Stored slots above the configured count are listed here.
    if (slot < 0 || slot > UINT8_MAX) continue;
    if (auto m = LoadMission(c, slot)) ans->MissionDataList.push_back(m->Record());
  }
  return ans;
}

StandInServer::PacketPtr StoredCraftData(GameContext& c) {
  auto ans = std::make_unique<CG::GCCraftDataAnsPacket>();
  for (const StoredCraft& s : StoredCrafts(c)) ans->CraftDataList.push_back(s.Record());
  return ans;
}

std::vector<PellowBase::BuildingData> StoredBuildings(GameContext& c) {
  std::vector<PellowBase::BuildingData> out;
  for (auto& [id, row] : c.store.All(Stored::kBuildings, c.userId)) {
    (void)row;
    // Keys that are not valid building ids are passed over before the narrowing cast. Load then
    // drops rows with a level out of range, so the list agrees with what the handlers accept.
    if (id <= 0 || id > INT32_MAX) continue;
    if (auto stored = Load(c, static_cast<int32_t>(id))) out.push_back(Record(static_cast<int32_t>(id), *stored));
  }
  return out;
}

// A result of -1 means not built, which keeps it apart from a stored level of 0.
int32_t StoredBuildingLevel(GameContext& c, int32_t buildingId) {
  auto stored = Load(c, buildingId);
  return stored ? static_cast<int32_t>(stored->level) : -1;
}

// Ties each request packet to its handler. A new request needs a line here as well as its
// function.
void InstallRanchBuildingFamily(StandInServer& server) {
  auto id = [](CGPacketId p) { return static_cast<int>(p); };
  server.AddBuiltIn(id(CGPacketId::CG_CreateBuildingReqPacketId), Create);
  server.AddBuiltIn(id(CGPacketId::CG_LevelUpBuildingReqPacketId), LevelUp);
  server.AddBuiltIn(id(CGPacketId::CG_BuildingCompleteReqPacketId), Complete);
  server.AddBuiltIn(id(CGPacketId::CG_BuildingReduceEndTimeReqPacketId), Reduce);
  server.AddBuiltIn(id(CGPacketId::CG_BuildingProduceInfoReqPacketId), ProduceInfo);
  server.AddBuiltIn(id(CGPacketId::CG_BuildingWarehouseInfoReqPacketId), WarehouseInfo);
  server.AddBuiltIn(id(CGPacketId::CG_BuildingProduceGainReqPacketId), Harvest);
  server.AddBuiltIn(id(CGPacketId::CG_BuildingBankDepositInfoReqPacketId), BankInfo);
  server.AddBuiltIn(id(CGPacketId::CG_BuildingBankDepositReqPacketId), Deposit);
  server.AddBuiltIn(id(CGPacketId::CG_BuildingBankWithdrawalReqPacketId), Withdraw);
  server.AddBuiltIn(id(CGPacketId::CG_CraftDataReqPacketId), CraftInfo);
  server.AddBuiltIn(id(CGPacketId::CG_StartCraftReqPacketId), StartCraft);
  server.AddBuiltIn(id(CGPacketId::CG_EndCraftReqPacketId), EndCraft);
  server.AddBuiltIn(id(CGPacketId::CG_CraftReduceEndTimeReqPacketId), ReduceCraft);
  server.AddBuiltIn(id(CGPacketId::CG_TryTameMountBabyReqPacketId), TryTame);
  server.AddBuiltIn(id(CGPacketId::CG_MissionDataReqPacketId), MissionInfo);
  server.AddBuiltIn(id(CGPacketId::CG_RefreshMissionReqPacketId), RefreshMission);
  server.AddBuiltIn(id(CGPacketId::CG_StartMissionReqPacketId), StartMission);
  server.AddBuiltIn(id(CGPacketId::CG_EndMissionReqPacketId), EndMission);
  server.AddBuiltIn(id(CGPacketId::CG_RefreshMissionListReqPacketId), RefreshMissionList);
  server.AddBuiltIn(id(CGPacketId::CG_MissionReduceEndTimeReqPacketId), ReduceMission);
  // At the first data step of a login the production of the buildings is sent, then the babies.
  // The tables must be selected first, because both the stocks and the seeded baby are read from
  // them.
  server.AddStepNotifies(static_cast<int>(PellowBase::DataRequestStep::Step1), [](GameContext& c) {
    std::vector<PacketPtr> out;
    if (c.userId == 0) return out;
    UseTables(c.options);
    auto all = std::make_unique<CG::GCBuildingProduceInfoDataAllAnsPacket>();
    FillProduce(c, *all, std::nullopt);
    out.push_back(std::move(all));
    // Runs before the list is built, so a new account's baby is already in the first notify.
    SeedBaby(c);
    auto babies = std::make_unique<CG::GCSendMountBabyDataNotifyPacket>();
    for (const StoredBaby& b : StoredBabies(c)) babies->MountBabyDataList.push_back(b.Record());
    out.push_back(std::move(babies));
    return out;
  });
}

}  // namespace VantrelPuzzle::StandIn
