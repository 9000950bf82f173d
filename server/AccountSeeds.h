#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "server/StandInServer.h"

namespace VantrelPuzzle::StandIn {

// Reads one `NAME=VALUE` seed into `seeds`; an empty string when it was
// understood, else what is wrong with it (an unknown name, a bad value).
std::string ParseAccountSeed(std::string_view text, AccountSeeds& seeds);

// Writes the seeds' rows for the account just made (inside the lobby's commit).
void SeedNewAccount(PlayerStore& store, int64_t userId, const AccountSeeds& seeds);

}  // namespace VantrelPuzzle::StandIn
