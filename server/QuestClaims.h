#pragma once
// The day, week and achievement quest claims of the stand-in game server
// (3331, 3367) and clear-count boxes (3384): completion from the account's own count, the reward from the
// quest's design row, grant and "received" in one transaction.
#include <vector>

#include "server/StandInServer.h"

namespace VantrelPuzzle::StandIn::QuestClaims {

class ClaimTables;

std::vector<StandInServer::PacketPtr> ReceiveReward(GameContext& c, ClaimTables& tables,
                                                    const PellowBase::PacketBase& request);
std::vector<StandInServer::PacketPtr> ReceiveManyReward(GameContext& c, ClaimTables& tables,
                                                        const PellowBase::PacketBase& request);
std::vector<StandInServer::PacketPtr> ReceiveCompleteReward(GameContext& c, ClaimTables& tables,
                                                            const PellowBase::PacketBase& request);
// Answers 3331, 3367 and 3384.
void Install(StandInServer& server);

}  // namespace VantrelPuzzle::StandIn::QuestClaims
