/*
 * Decides whether one counted turn meets a quest's condition, and gathers the facts needed to
 * decide it. Two tables drive the judgement: one says which facts a condition compares and how,
 * the other which conditions an objective type accepts. A fact of 0 means unknown throughout, and
 * an unknown fact makes a condition unjudged instead of unmet. Facts read from the request come
 * first, then AddStoredFacts fills gaps from the account's rows and the design tables, and only
 * then can Judge give a full answer. RememberStart has to see the answers that start missions and
 * crafts, because the later completion is resolved through the rows it stores.
 */
#include "server/QuestCounting.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "engine/core/Log.h"
#include "server/StoredRows.h"
#include "server/TableRows.h"

namespace VantrelPuzzle::StandIn::QuestCounting {

namespace {

using PellowBase::QuestObjectType;
using C = PellowBase::QuestObjectCondition;
using T = QuestObjectType;

// How a condition value meets a fact.
enum class Kind {
  // The fact must be exactly the wanted value.
  Equal,
  AtLeast,    // levels, grades, rarities and scores reached
  AtMost,     // a rank number: that place or better
  Element,    // an element bit; `ALL` (31) takes any
  BossOfRow,  // the value names a battle row; its boss is compared
};

// One comparison, held as a pointer to a member of Facts so that the table below can name a field
// without a turn at hand. Judge dereferences the pointer unchecked, so every slot in a shape must
// set it.
struct Slot {
  int64_t Facts::*fact = nullptr;
  Kind kind = Kind::Equal;
};

// The facts each condition compares with Value1, Value2 and Value3, in the
// order of the words of its name.
struct Shape {
  C condition;
  // The position is the meaning: slot 0 is compared with v1, slot 1 with v2 and slot 2 with v3.
  // Judge holds three values, so a shape must not have more than three slots.
  std::vector<Slot> slots;
};

constexpr Slot Eq(int64_t Facts::*f) { return {f, Kind::Equal}; }
constexpr Slot Least(int64_t Facts::*f) { return {f, Kind::AtLeast}; }
constexpr Slot kType{&Facts::characterType, Kind::Equal};
constexpr Slot kElement{&Facts::element, Kind::Element};
// A character's grade must match exactly, so a mount of grade 5 does not meet a condition asking
// for 4. The collection grade conditions use AtLeast instead, and there 5 does meet 4.
constexpr Slot kGrade{&Facts::grade, Kind::Equal};
constexpr Slot kRank{&Facts::tameRank, Kind::Equal};
constexpr Slot kMountType{&Facts::mountType, Kind::Equal};
constexpr Slot kMap{&Facts::map, Kind::Equal};
constexpr Slot kSeason{&Facts::season, Kind::Equal};
// The two sides are different kinds of id: the condition value is a battle row's id, the fact is a
// boss id. Judge translates the first into the second before comparing.
constexpr Slot kBoss{&Facts::boss, Kind::BossOfRow};
constexpr Slot kDifficulty{&Facts::difficulty, Kind::Equal};
constexpr Slot kRarity{&Facts::rarity, Kind::AtLeast};
constexpr Slot kParts{&Facts::parts, Kind::Equal};
// Lower is better, so place 3 meets a wanted 10 and place 11 does not. An unknown place is 0 and
// would pass this test, which is why Judge turns zero facts away before comparing.
constexpr Slot kPlace{&Facts::rankNumber, Kind::AtMost};

// Built on the first call and never changed after, so the pointers ShapeOf hands out stay valid. A
// new condition needs an entry here and a place in a set of TakenBy; with either one missing,
// Judge leaves it unjudged. As an example, BuildingID_Level with values 12 and 5 is met by
// building 12 at level 7, but not by building 13 at any level.
const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes = {
      {C::CharacterType, {kType}},
      {C::CharacterElementType, {kElement}},
      {C::CharacterGrade, {kGrade}},
      {C::CharacterID, {Eq(&Facts::mount)}},
      {C::CharacterType_ElementType, {kType, kElement}},
      {C::CharacterElementType_Grade, {kElement, kGrade}},
      {C::CharacterType_ElementType_Grade, {kType, kElement, kGrade}},
      {C::CharacterType_Grade, {kType, kGrade}},
      {C::CharacterElementType_Grade_TameRank, {kElement, kGrade, kRank}},
      {C::CharacterElementType_TameRank, {kElement, kRank}},
      {C::CharacterGrade_TameRank, {kGrade, kRank}},
      {C::TameRank, {kRank}},
      {C::MountID, {Eq(&Facts::mount)}},
      {C::MountType, {kMountType}},
      {C::MountType_ElementType, {kMountType, kElement}},
      {C::MountType_ElementType_Grade, {kMountType, kElement, kGrade}},
      {C::MountType_ElementType_TameRank, {kMountType, kElement, kRank}},
      {C::MountType_Grade, {kMountType, kGrade}},
      {C::MountType_Grade_TameRank, {kMountType, kGrade, kRank}},
      {C::MountType_TameRank, {kMountType, kRank}},
      {C::ItemID, {Eq(&Facts::item)}},
      {C::BankDepositID, {Eq(&Facts::deposit)}},
      {C::BattleType, {Eq(&Facts::battleType)}},
      {C::BuildingID, {Eq(&Facts::building)}},
      {C::BuildingID_CharacterAssignAmount, {Eq(&Facts::building), Least(&Facts::assigned)}},
      {C::BuildingID_ItemID, {Eq(&Facts::building), Eq(&Facts::item)}},
      {C::BuildingID_Level, {Eq(&Facts::building), Least(&Facts::buildingLevel)}},
      {C::CharacterAssignAmount, {Least(&Facts::assigned)}},
      {C::CraftRecipeID, {Eq(&Facts::recipe)}},
      {C::MapID, {kMap}},
      {C::MapID_ElementType, {kMap, kElement}},
      {C::MapID_ElementType_Grade, {kMap, kElement, kGrade}},
      {C::MapID_Grade, {kMap, kGrade}},
      {C::MapID_MountID, {kMap, Eq(&Facts::mount)}},
      {C::MapID_SearchLevel, {kMap, Eq(&Facts::searchLevel)}},
      {C::SearchLevel, {Eq(&Facts::searchLevel)}},
      {C::QuestID, {Eq(&Facts::quest)}},
      {C::QuestType, {Eq(&Facts::questType)}},
      {C::StageID, {Eq(&Facts::stage)}},
      {C::StationMissionGrade, {Eq(&Facts::missionGrade)}},
      {C::StationMissionType, {Eq(&Facts::missionType)}},
      {C::StationMissionType_Grade, {Eq(&Facts::missionType), Eq(&Facts::missionGrade)}},
      {C::TotalWarID, {Eq(&Facts::totalWar)}},
      {C::TotalWarSeasonID, {kSeason}},
      {C::TotalWarSeasonID_ScoreValue, {kSeason, Least(&Facts::score)}},
      {C::TotalWarSeasonID_BossID, {kSeason, kBoss}},
      {C::TotalWarSeasonID_Difficulty, {kSeason, kDifficulty}},
      {C::TotalWarSeasonID_BossID_Difficulty, {kSeason, kBoss, kDifficulty}},
      {C::TotalWarBossID, {kBoss}},
      {C::TotalWarBossID_Difficulty, {kBoss, kDifficulty}},
      {C::TotalWarDifficulty, {kDifficulty}},
      {C::TotalWarRankTier, {Eq(&Facts::rankTier)}},
      {C::TotalWarRankNumber, {kPlace}},
      {C::TotalWarSeasonID_RankTier, {kSeason, Eq(&Facts::rankTier)}},
      {C::TotalWarSeasonID_RankNumber, {kSeason, kPlace}},
      {C::TotalWarScoreValue, {Least(&Facts::score)}},
      {C::Rarity, {kRarity}},
      {C::Rarity_Parts, {kRarity, kParts}},
      {C::CollectionGrade, {Least(&Facts::collectionGrade)}},
      {C::Rarity_CollectionGrade, {kRarity, Least(&Facts::collectionGrade)}},
      {C::TotalCollectionLevel, {Least(&Facts::collectionLevel)}},
      {C::Parts_TotalCollectionLevel, {kParts, Least(&Facts::collectionLevel)}},
      {C::Rarity_ElementType, {kRarity, kElement}},
      {C::ElementType, {kElement}},
      {C::ElementType_TotalCollectionLevel, {kElement, Least(&Facts::collectionLevel)}},
      {C::Parts, {kParts}},
      {C::HeroLevel, {Least(&Facts::heroLevel)}},
      {C::TeamCharacterCount, {Least(&Facts::teamCharacters)}},
  };
  return shapes;
}

// Null means the condition has no known comparison, and Judge reports that as unjudged.
const Shape* ShapeOf(C condition) {
  for (const Shape& s : Shapes())
    if (s.condition == condition) return &s;
  return nullptr;
}

// The conditions each objective type's text takes (and so can be asked of it).
const std::set<C>* TakenBy(T type) {
  // These sets are a second gate beside the shapes: a condition can have a shape and still be
  // refused for an objective type whose set lacks it. They are static because the function returns
  // their addresses.
  static const std::set<C> character = {C::CharacterType,
                                        C::CharacterElementType,
                                        C::CharacterGrade,
                                        C::CharacterID,
                                        C::CharacterType_ElementType,
                                        C::CharacterElementType_Grade,
                                        C::CharacterType_ElementType_Grade,
                                        C::CharacterType_Grade,
                                        C::MountType,
                                        C::MountType_ElementType,
                                        C::MountType_ElementType_Grade,
                                        C::MountType_Grade};
  static const std::set<C> item = {C::ItemID};
  static const std::set<C> questClear = {C::QuestID, C::QuestType};
  static const std::set<C> revive = {C::BattleType};
  static const std::set<C> search = {C::MapID, C::MapID_SearchLevel, C::SearchLevel};
  static const std::set<C> mountCatch = {C::CharacterElementType,
                                         C::CharacterGrade,
                                         C::CharacterElementType_Grade,
                                         C::MapID,
                                         C::MapID_ElementType,
                                         C::MapID_ElementType_Grade,
                                         C::MapID_Grade,
                                         C::MapID_MountID,
                                         C::MountID};
  static const std::set<C> building = {C::ItemID,           C::BuildingID,        C::BuildingID_CharacterAssignAmount,
                                       C::BuildingID_Level, C::BuildingID_ItemID, C::CharacterAssignAmount};
  static const std::set<C> station = {C::StationMissionGrade, C::StationMissionType, C::StationMissionType_Grade};
  static const std::set<C> bank = {C::BankDepositID};
  static const std::set<C> tame = {C::CharacterElementType,
                                   C::CharacterGrade,
                                   C::CharacterID,
                                   C::CharacterElementType_Grade,
                                   C::CharacterElementType_Grade_TameRank,
                                   C::CharacterElementType_TameRank,
                                   C::CharacterGrade_TameRank,
                                   C::MountType,
                                   C::MountType_ElementType,
                                   C::MountType_ElementType_Grade,
                                   C::MountType_ElementType_TameRank,
                                   C::MountType_Grade,
                                   C::MountType_Grade_TameRank,
                                   C::MountType_TameRank,
                                   C::TameRank};
  static const std::set<C> forge = {C::CraftRecipeID};
  static const std::set<C> stage = {C::StageID};
  static const std::set<C> totalWar = {C::TotalWarID,
                                       C::TotalWarSeasonID,
                                       C::TotalWarRankTier,
                                       C::TotalWarRankNumber,
                                       C::TotalWarScoreValue,
                                       C::TotalWarSeasonID_ScoreValue,
                                       C::TotalWarSeasonID_RankTier,
                                       C::TotalWarSeasonID_RankNumber,
                                       C::TotalWarSeasonID_BossID,
                                       C::TotalWarSeasonID_Difficulty,
                                       C::TotalWarSeasonID_BossID_Difficulty,
                                       C::TotalWarBossID,
                                       C::TotalWarBossID_Difficulty,
                                       C::TotalWarDifficulty};
  static const std::set<C> collection = {C::Rarity,
                                         C::Rarity_Parts,
                                         C::CollectionGrade,
                                         C::TotalCollectionLevel,
                                         C::Rarity_CollectionGrade,
                                         C::Parts_TotalCollectionLevel,
                                         C::Rarity_ElementType,
                                         C::ElementType,
                                         C::ElementType_TotalCollectionLevel,
                                         C::Parts};
  // The two gym types that use this set accept a character id and nothing else, which is compared
  // with the mount fact as a plain number.
  static const std::set<C> gym = {C::CharacterID};
  static const std::set<C> hero = {C::HeroLevel};
  static const std::set<C> team = {C::TeamCharacterCount};
  // The ranges below rest on the numeric values of the enum, so renumbering or inserting a type
  // there moves types between sets without a compile error. The ranges do not overlap, and types
  // outside them go on to the switch.
  const auto n = static_cast<int>(type);
  if (n >= 1 && n <= 5) return &character;
  if (n >= 6 && n <= 8) return &item;
  if (n >= 12 && n <= 14) return &search;
  if (n >= 15 && n <= 17) return &mountCatch;
  if (n >= 18 && n <= 22) return &building;
  if (n >= 24 && n <= 27) return &bank;
  if (n >= 32 && n <= 35) return &totalWar;
  if (n >= 43 && n <= 53) return &collection;
  switch (type) {
    case T::QuestClear:
      return &questClear;
    case T::BattleRevive:
      return &revive;
    case T::StationMissionClear:
      return &station;
    case T::GymTameCompleteCount:
      return &tame;
    case T::ForgeCraftCount:
      return &forge;
    case T::VantrelStageClear:
    case T::VantrelStageClearHave:
    case T::VantrelStageGeneralClear:
    case T::VantrelStageGeneralClearHave:
      return &stage;
    case T::GymTameTryCount:
    case T::GymTameSuccessCount:
      return &gym;
    case T::HeroLevelUp:
    case T::HeroLevelHave:
      return &hero;
    case T::TeamOrganizeComplete:
      return &team;
    default:
      // With no set, only an absent condition can be met, because Judge answers that case before
      // it asks for one.
      return nullptr;
  }
}

// For these types Judge counts the turn whatever the condition says, even one without a shape or
// with facts that are unknown.
bool TakesAnyCondition(T type) {
  return type == T::QuestRewardGet || type == T::FountainDailyRouletteCount || type == T::ExploreTicketGet ||
         type == T::ExploreTicketUse || type == T::RiderGachaCountHave;
}

constexpr int64_t kAllElements = 31;

}  // namespace

// Met and Unmet are real answers; Unjudged says the turn or the tables do not hold enough to tell.
// All slots of a condition must hold together for Met.
Match Judge(const Condition& q, const Facts& facts, const BossOfBattle& bosses) {
  if (q.condition == C::None || TakesAnyCondition(q.type)) return Match::Met;
  const std::set<C>* taken = TakenBy(q.type);
  const Shape* shape = ShapeOf(q.condition);
  // Both tables must know the condition. This also guards the dereference of shape below.
  if (!taken || !taken->contains(q.condition) || !shape) return Match::Unjudged;
  const int64_t values[] = {q.v1, q.v2, q.v3};
  // A mismatch is remembered instead of returned at once, so that a later unknown fact still gives
  // Unjudged. With MapID_Grade, a wrong map and a grade of 0 are Unjudged, while a wrong map and a
  // known grade are Unmet.
  bool met = true;
  for (size_t i = 0; i < shape->slots.size(); ++i) {
    const Slot& slot = shape->slots[i];
    const int64_t fact = facts.*slot.fact;
    // Zero is the unset value of a fact, so it is never compared, not even with a wanted 0.
    if (fact == 0) return Match::Unjudged;
    const int64_t want = values[i];
    switch (slot.kind) {
      case Kind::Equal:
        met = met && fact == want;
        break;
      case Kind::AtLeast:
        met = met && fact >= want;
        break;
      case Kind::AtMost:
        met = met && fact <= want;
        break;
      case Kind::Element:
        // Apart from 31, the wanted value is compared whole and not as a mask: a wanted 4 is met
        // by element 4 alone. An unknown element has already left the loop, so 31 takes any known
        // one.
        met = met && (fact == want || want == kAllElements);
        break;
      case Kind::BossOfRow: {
        // If battle row 7 has boss 40, a wanted 7 is met by a turn with boss 40, including one
        // fought in another battle row that has the same boss.
        auto it = bosses.find(static_cast<int32_t>(want));
        // A value naming no battle row names no boss this turn fought.
        met = met && it != bosses.end() && it->second == fact;
        break;
      }
    }
  }
  return met ? Match::Met : Match::Unmet;
}

namespace {

// A column that is missing, null, text or a fraction reads as 0, which the rest of the code takes
// as unknown, so an incomplete design row leaves a condition unjudged and does not throw here.
int64_t Int(const nlohmann::json& row, const char* name) {
  return row.contains(name) && row[name].is_number_integer() ? row[name].get<int64_t>() : 0;
}

// The design rows the stored facts come from, once per assets folder.
struct FactTables {
  struct Mount {
    int64_t element = 0, mountType = 0, rarity = 0;
  };
  struct Piece {
    int64_t rarity = 0, slot = 0;
  };
  struct Mission {
    int64_t type = 0, grade = 0;
  };
  std::map<int32_t, Mount> mounts;
  std::map<int32_t, Piece> equipment;
  std::map<int32_t, Mission> missions;
  BossOfBattle bosses;

  // The lock is held while the tables load, so callers arriving together wait and the files are
  // read by one of them. The returned reference is used after the lock is released; that works
  // because entries are never erased and a loaded table is not written again.
  static const FactTables& For(const ServerOptions& options) {
    static std::mutex lock;
    static std::map<std::string, std::unique_ptr<FactTables>> loaded;
    const std::string root = options.AssetsRoot();
    std::lock_guard<std::mutex> hold(lock);
    // A folder not seen before gets a null entry here, which is what triggers the load.
    auto& t = loaded[root];
    if (!t) {
      t = std::make_unique<FactTables>();
      // Keyed by Id, so if an Id is repeated the later row replaces the earlier one.
      for (const auto& row : TableRows(root + "/tables/MountTable.json"))
        t->mounts[static_cast<int32_t>(Int(row, "Id"))] = {Int(row, "ElementType"), Int(row, "MountType"),
                                                           Int(row, "Rarity")};
      for (const auto& row : TableRows(root + "/tables/EquipmentTable.json"))
        t->equipment[static_cast<int32_t>(Int(row, "Id"))] = {Int(row, "Rarity"), Int(row, "SlotType")};
      for (const auto& row : TableRows(root + "/tables/BuildingMissionTable.json"))
        t->missions[static_cast<int32_t>(Int(row, "Id"))] = {Int(row, "MissionType"), Int(row, "MissionGrade")};
      for (const auto& row : TableRows(root + "/tables/TotalWarBattleTable.json"))
        t->bosses[static_cast<int32_t>(Int(row, "Id"))] = Int(row, "BossId");
    }
    return *t;
  }
};

// The grade of a collection entry; 0 without one.
int64_t EntryGrade(GameContext& c, const RowFamily<Stored::CollectionEntry>& family, int64_t id) {
  auto entry = c.store.Get(family, c.userId, id);
  return entry ? entry->grade : 0;
}

// Returns the id remembered when the work started: a mission id from kStartedMissions or a recipe
// id from kStartedCrafts. It is 0 when nothing was stored under the key.
int64_t StoredNumber(GameContext& c, const RowFamily<Stored::StartedWork>& family, int64_t key) {
  auto row = c.store.Get(family, c.userId, key);
  return row ? row->what : 0;
}

// For these two types AddStoredFacts must not look the mount number up in the mount table or the
// account's mounts. The number is left as it came, for the CharacterID comparison.
bool NamesABabyMount(T type) { return type == T::GymTameTryCount || type == T::GymTameSuccessCount; }

}  // namespace

// The first call for an assets folder loads all of its fact tables, not just the bosses. The
// reference stays valid afterwards.
const BossOfBattle& Bosses(const ServerOptions& options) { return FactTables::For(options).bosses; }

// Mostly fills facts that are still 0, so what the turn itself said wins over stored data. It is
// not a pure read: for a finished craft it also deletes the remembered start, so the filled facts
// must be kept and reused, not gathered afresh.
void AddStoredFacts(GameContext& c, T type, Facts& f) {
  if (c.userId == 0) return;
  const FactTables& t = FactTables::For(c.options);
  // The search level comes from the account's row for this map, and stays 0 if there is none.
  if (f.map != 0 && f.searchLevel == 0)
    if (auto search = c.store.Get(Stored::kSearches, c.userId, f.map)) f.searchLevel = search->level;
  if (f.mount != 0 && !NamesABabyMount(type)) {
    f.characterType = 1;  // every character the counted turns name is a mount
    if (auto it = t.mounts.find(static_cast<int32_t>(f.mount)); it != t.mounts.end()) {
      if (f.element == 0) f.element = it->second.element;
      if (f.mountType == 0) f.mountType = it->second.mountType;
      if (f.rarity == 0) f.rarity = it->second.rarity;
    }
    // Element, type and rarity belong to the design row, but the grade is the account's own and
    // comes from its mount entry. Without an entry it stays 0, and grade conditions are unjudged.
    if (f.grade == 0) f.grade = EntryGrade(c, Stored::kMounts, f.mount);
    // Must follow the grade lookup: a mount's collection grade is its grade, so an entry of grade
    // 4 sets both to 4.
    if (f.collectionGrade == 0) f.collectionGrade = f.grade;
  }
  // Runs after the mount block, so if a turn names both, the rarity already taken from the mount
  // is kept.
  if (f.equipment != 0) {
    if (auto it = t.equipment.find(static_cast<int32_t>(f.equipment)); it != t.equipment.end()) {
      if (f.rarity == 0) f.rarity = it->second.rarity;
      if (f.parts == 0) f.parts = it->second.slot;
    }
    if (f.collectionGrade == 0) f.collectionGrade = EntryGrade(c, Stored::kEquipment, f.equipment);
  }
  // missionSlot is one more than the stored slot index, which leaves 0 free to mean no slot. A
  // missionSlot of 1 reads the row that RememberStart stored under index 0.
  if (type == T::StationMissionClear && f.missionSlot > 0) {
    const int64_t mission = StoredNumber(c, Stored::kStartedMissions, f.missionSlot - 1);
    if (auto it = t.missions.find(static_cast<int32_t>(mission)); it != t.missions.end()) {
      // Unlike most facts here, these two replace whatever was set before, because the remembered
      // mission decides them.
      f.missionType = it->second.type;
      f.missionGrade = it->second.grade;
    }
  }
  if (type == T::ForgeCraftCount && f.craft > 0 && f.recipe == 0) {
    f.recipe = StoredNumber(c, Stored::kStartedCrafts, f.craft);
    // The row has served its purpose once the recipe is read. A second call with fresh facts for
    // the same craft would find nothing and leave the recipe at 0.
    c.store.Delete(Stored::kStartedCrafts, c.userId, f.craft);
  }
  const auto n = static_cast<int>(type);
  // Relies on the total war types lying next to each other in the enum, from TotalWarBattleTry to
  // TotalWarScore.
  if (n >= static_cast<int>(T::TotalWarBattleTry) && n <= static_cast<int>(T::TotalWarScore)) {
    // The newest season's record holds the battle just started or ended.
    if (auto season = c.store.HighestKey(Stored::kTotalWar, c.userId))
      if (auto row = c.store.Get(Stored::kTotalWar, c.userId, *season)) {
        // The season is the key of the record, while the battle and difficulty are its contents.
        // Each is taken only if the turn did not give it.
        if (f.season == 0) f.season = *season;
        if (f.totalWar == 0) f.totalWar = row->battle;
        if (f.difficulty == 0) f.difficulty = row->difficult;
      }
    // Stands outside the season lookup so that a battle named by the turn itself finds its boss
    // even when the account has no record. It must come after that lookup, which may have just
    // supplied the battle.
    if (auto it = t.bosses.find(static_cast<int32_t>(f.totalWar)); f.boss == 0 && it != t.bosses.end())
      f.boss = it->second;
  }
}

// A completion names only a slot or a craft id, so what was started is stored here for
// AddStoredFacts to find later. Answers of other types, and refused ones, store nothing.
void RememberStart(GameContext& c, const std::vector<StandInServer::PacketPtr>& out) {
  namespace CG = PellowShare::Packet::CGPacket;
  if (c.userId == 0) return;
  for (const auto& p : out) {
    // The key is the slot index as the packet gives it, without the shift by one that missionSlot
    // has. MissionData can be null, so it is tested before use.
    if (const auto* ans = dynamic_cast<const CG::GCStartMissionAnsPacket*>(p.get());
        ans && ans->ErrorCode == PellowBase::ContentsErrorCode::SUCCESS && ans->MissionData)
      c.store.Put(Stored::kStartedMissions, c.userId, ans->MissionData->SlotIndex, {ans->MissionData->MissionId});
    // The key is the craft id, and only positive ids are stored, matching the test AddStoredFacts
    // makes before it looks one up.
    if (const auto* ans = dynamic_cast<const CG::GCStartCraftAnsPacket*>(p.get());
        ans && ans->ErrorCode == PellowBase::ContentsErrorCode::SUCCESS && ans->CraftId > 0)
      c.store.Put(Stored::kStartedCrafts, c.userId, ans->CraftId, {ans->RecipeId});
  }
}

}  // namespace VantrelPuzzle::StandIn::QuestCounting
