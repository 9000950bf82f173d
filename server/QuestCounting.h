#pragma once
// Whether a counted turn counts for one quest: the quest row's condition and
// values against what the turn was about. The stand-in raises a quest's count
// only for turns that meet its condition (QuestClaims::RaiseCounters).
#include <cstdint>
#include <map>
#include <vector>

#include "PellowEnums.h"
#include "server/StandInServer.h"

namespace VantrelPuzzle::StandIn::QuestCounting {

// What one counted turn was about. 0 is "not known": design ids and the
// enumerations named here start at 1, so a turn that leaves a field at 0
// cannot judge a condition that needs it.
struct Facts {
  int64_t stage = 0;
  int64_t map = 0;            // search map
  int64_t searchLevel = 0;    // of that map
  int64_t characterType = 0;  // `CharacterType`: 1 for a mount
  int64_t mount = 0;          // mount (or baby mount) table id
  int64_t element = 0;        // `CharacterElementType` bit
  int64_t grade = 0;          // the mount's grade in the collection
  int64_t mountType = 0;
  int64_t tameRank = 0;
  int64_t item = 0;
  int64_t building = 0;
  int64_t buildingLevel = 0;
  int64_t assigned = 0;  // characters placed in the building
  int64_t recipe = 0;
  int64_t deposit = 0;
  int64_t missionType = 0;
  int64_t missionGrade = 0;
  int64_t quest = 0;
  int64_t questType = 0;
  int64_t battleType = 0;
  int64_t totalWar = 0;  // total-war battle row
  int64_t boss = 0;
  int64_t season = 0;
  int64_t difficulty = 0;
  int64_t rankTier = 0;
  int64_t rankNumber = 0;
  int64_t score = 0;
  int64_t rarity = 0;
  int64_t equipment = 0;  // equipment table id
  int64_t parts = 0;      // its slot
  int64_t collectionGrade = 0;
  int64_t collectionLevel = 0;
  int64_t heroLevel = 0;
  int64_t teamCharacters = 0;  // mounts placed in a saved team
  // Keys to what the turn's start stored, never compared: the station slot
  // ended (its index + 1) and the craft collected.
  int64_t missionSlot = 0;
  int64_t craft = 0;
  bool operator==(const Facts&) const = default;
};

// A quest's objective as its row gives it.
struct Condition {
  PellowBase::QuestObjectType type = PellowBase::QuestObjectType::None;
  PellowBase::QuestObjectCondition condition = PellowBase::QuestObjectCondition::None;
  int64_t v1 = 0;
  int64_t v2 = 0;
  int64_t v3 = 0;
};

enum class Match { Met, Unmet, Unjudged };

// The boss of each total-war battle row: a boss condition names a battle row
// and means that row's boss, at any difficulty.
using BossOfBattle = std::map<int32_t, int64_t>;

// `Met` when the turn meets the condition (`None` always does; the types that
// take any condition ignore it), `Unmet` when it does not, `Unjudged` for a
// condition the objective's type does not take or whose facts the turn lacks.
Match Judge(const Condition& condition, const Facts& facts, const BossOfBattle& bosses = {});
// The battle rows of the assets folder, read once per folder.
const BossOfBattle& Bosses(const ServerOptions& options);

// Fills what the account's rows and the design tables add to a turn's facts:
// a search map's level, a mount's element, type and grade, an equipment
// piece's rarity and slot, the total-war battle being fought, a station
// mission's type and grade, a craft's recipe.
// A station mission's and a craft's own rows are gone or replaced when they
// end, so their ends read what `RememberStart` kept (the collected craft's
// record is dropped then).
void AddStoredFacts(GameContext& c, PellowBase::QuestObjectType type, Facts& facts);
// Keeps the mission a station slot started and the recipe a craft started
// (from their answers), for the quests their ends count.
void RememberStart(GameContext& c, const std::vector<StandInServer::PacketPtr>& out);

}  // namespace VantrelPuzzle::StandIn::QuestCounting
