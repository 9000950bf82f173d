#pragma once
// The season pass of the stand-in game server: the account's pass, level
// rewards and pass quests, and the answers 5901-5911 (SeasonPassFamily.cpp).
#include <functional>
#include <vector>

#include "PellowEnums.h"
#include "server/StandInServer.h"

namespace VantrelPuzzle::StandIn::SeasonPass {

// Local play: a new account's pass (level 3 with half its experience, level
// 1's free reward taken), its pass quests ready and the diamonds for one
// level, once.
void SeedNewAccount(GameContext& c);
// 5912-5914 of the login's first step, after the seeding.
std::vector<StandInServer::PacketPtr> LoginNotifies(GameContext& c);
// Resets the account's day, week and month pass quests whose period has
// ended (progress and "received" cleared); a record without a period is
// stamped with the current one. Once-only quests never reset.
void ApplyResets(GameContext& c);
// Adds `by` to the account's open pass quests of this objective type in
// their current period whose condition the turn meets (`meets`, by quest
// table id); 5916 with the changed ones, or nothing.
StandInServer::PacketPtr RaiseCounters(GameContext& c, PellowBase::QuestObjectType type, int64_t by,
                                       const std::function<bool(int32_t questId)>& meets);
// 5913 with the account's pass quests as they now stand.
StandInServer::PacketPtr QuestListNotify(GameContext& c);

}  // namespace VantrelPuzzle::StandIn::SeasonPass
