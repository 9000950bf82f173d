#pragma once
// The rows of the families that keep a table of their own: each row's struct
// and its family (table name; key in the comment). Times are Unix
// milliseconds throughout.
#include <cstdint>
#include <vector>

#include "server/RowFamily.h"

namespace VantrelPuzzle::StandIn::Stored {

// ---- ranch (RanchBuildingFamily.cpp, RanchAssignFamily.cpp, RanchMiniGameFamily.cpp, RanchSearchFamily.cpp) ----

// Key building id. At rest when end <= lastUpdated; a level-up runs to end.
struct Building {
  int64_t level = 0, created = 0, lastUpdated = 0, end = 0, originEnd = 0;
};
extern const RowFamily<Building> kBuildings;
extern const RowFamily<Flag> kBuildingsSeeded;  // key 0

// Key building id: production accrues from start.
struct Produce {
  int64_t start = 0;
};
extern const RowFamily<Produce> kProduce;

// Key 0: the advert harvests of a UTC day (days since the epoch).
struct AdHarvests {
  int64_t day = 0, count = 0;
};
extern const RowFamily<AdHarvests> kAdHarvests;

// Key bank row id: the one running deposit.
struct Deposit {
  int64_t amount = 0, returnAmount = 0, rate = 0, created = 0, end = 0;
};
extern const RowFamily<Deposit> kDeposits;

// Key craft id.
struct Craft {
  int64_t recipe = 0, start = 0, end = 0, complete = 0, originEnd = 0;
};
extern const RowFamily<Craft> kCrafts;

// Key baby id: a mount baby in gym training.
struct Baby {
  int64_t tableId = 0, gauge = 0, freeTries = 0, end = 0;
};
extern const RowFamily<Baby> kBabies;
extern const RowFamily<Flag> kBabySeeded;  // key 0

// Key slot index: a station mission slot and the characters sent.
struct Mission {
  int64_t mission = 0, complete = 0, received = 0, start = 0, end = 0;
  std::vector<int64_t> characters;
};
extern const RowFamily<Mission> kMissions;

// Key 0: the station's day.
struct StationDay {
  int64_t completeCount = 0, resetTime = 0;
};
extern const RowFamily<StationDay> kStationDay;

// Key building id: the five work slots, a mount id (0 empty) and its start each.
struct Residents {
  std::vector<int64_t> mounts, starts;
};
extern const RowFamily<Residents> kResidents;

// Key 0: the pub's next game.
struct Pub {
  int64_t nextRewardTime = 0;
};
extern const RowFamily<Pub> kPub;

// Key building id: the fountain's spins of its period.
struct Fountain {
  int64_t count = 0, max = 0, created = 0, end = 0;
};
extern const RowFamily<Fountain> kFountains;

// Key building id: the characters on show.
struct Showing {
  std::vector<int64_t> characters;
};
extern const RowFamily<Showing> kShowing;

}  // namespace VantrelPuzzle::StandIn::Stored
