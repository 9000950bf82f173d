#pragma once
// The day, week and achievement quest claims of the stand-in game server
// (3331, 3367) and clear-count boxes (3384): completion from the account's own count, the reward from the
// quest's design row, grant and "received" in one transaction.
#include <vector>

#include "PellowEnums.h"
#include "server/QuestCounting.h"
#include "server/StandInServer.h"

namespace VantrelPuzzle::StandIn::QuestClaims {

class ClaimTables;

std::vector<StandInServer::PacketPtr> ReceiveReward(GameContext& c, ClaimTables& tables,
                                                    const PellowBase::PacketBase& request);
std::vector<StandInServer::PacketPtr> ReceiveManyReward(GameContext& c, ClaimTables& tables,
                                                        const PellowBase::PacketBase& request);
std::vector<StandInServer::PacketPtr> ReceiveCompleteReward(GameContext& c, ClaimTables& tables,
                                                            const PellowBase::PacketBase& request);
// The start (Unix seconds) of the period a record of this kind belongs to at
// `now`: the last reset hour for Day, the last reset day at that hour for
// Week; 0 for kinds that never reset.
int64_t PeriodStart(const ServerOptions& options, PellowBase::QuestType type, int64_t now);
// Applies every due reset to the account's day and week quests and their
// clear-count boxes; a record without a period is stamped with the current one.
void ApplyResets(GameContext& c);
// Local play: a new account's day and week quests (ready, taken and going
// on) and their clear-count boxes, once, in the current periods.
void SeedNewAccount(GameContext& c);
// Adds `by` to the count of the account's open day, week, achievement, main
// and pass quests of this objective type whose condition the turn `about`
// meets, in their current period; their update notifies (3334, 3336, 3341,
// 5916) in the order changed. A condition the turn cannot judge counts
// nothing (logged once per type and condition).
std::vector<StandInServer::PacketPtr> RaiseCounters(GameContext& c, ClaimTables& tables,
                                                    PellowBase::QuestObjectType type, int64_t by,
                                                    const QuestCounting::Facts& about = {});
// What one turn the server answered counts for quests: the objective types,
// how many and what the turn was about, from the request and its answers (a
// refused answer counts nothing). The account's rows add to `about` later
// (`QuestCounting::AddStoredFacts`).
struct Counted {
  PellowBase::QuestObjectType type = PellowBase::QuestObjectType::None;
  int64_t by = 0;
  QuestCounting::Facts about{};
  bool operator==(const Counted&) const = default;
};
std::vector<Counted> CountedBy(const PellowBase::PacketBase& request, const std::vector<StandInServer::PacketPtr>& out);
// What the items and pieces an answer granted count: every item got, and the
// equipment pieces among them.
std::vector<Counted> CountedByGrants(const std::vector<GameContext::Granted>& granted);
// Answers 3331, 3367 and 3384; after every request `CountedBy` knows, raises
// the counters of its objective types behind the answer, and keeps what
// station missions and crafts start (`QuestCounting::RememberStart`).
void Install(StandInServer& server);

}  // namespace VantrelPuzzle::StandIn::QuestClaims
