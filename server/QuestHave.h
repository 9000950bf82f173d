#pragma once
// Have-type quests on the stand-in: states the player holds now (mounts,
// items, stage stars, an achievement's progress, the hero's level, worn sets,
// collection grades and growth levels, buildings and their residents), judged
// from the account's own rows at the claim, so no claim rests on the client's
// count. Every other objective is the stored count against `CompleteCount`.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "PellowEnums.h"
#include "server/PlayerStore.h"
#include "server/StandInServer.h"

namespace VantrelPuzzle::StandIn::QuestHave {

// A quest row's objective.
struct Objective {
  PellowBase::QuestObjectType type = PellowBase::QuestObjectType::None;
  PellowBase::QuestObjectCondition condition = PellowBase::QuestObjectCondition::None;
  int32_t v1 = 0;
  int32_t v2 = 0;
  int32_t v3 = 0;
  int64_t completeCount = 0;
};

// The design rows the judging reads, once per assets folder.
struct Tables {
  struct Mount {
    int64_t element = 0;
    int64_t mountType = 0;
    int64_t rarity = 0;
  };
  std::map<int32_t, Objective> quests;
  std::map<int32_t, Mount> mounts;
  std::map<int32_t, int64_t> equipmentRarity;
  std::map<int32_t, PellowBase::ItemType> itemTypes;
  // Building ids in ranch table order, the order the client sums residents in.
  std::vector<int32_t> buildings;
  static const Tables& For(const ServerOptions& options);
};

bool IsHaveType(PellowBase::QuestObjectType type);

struct Judged {
  int64_t value = 0;  // the progress to show
  bool complete = false;
};
// The live state of a have-type objective; nullopt for any other type. A
// have-type or condition the stand-in does not keep rows for is never complete
// (logged).
std::optional<Judged> Judge(PlayerStore& store, int64_t userId, const Tables& tables, const Objective& objective);

// Whether quest `questId` is done: the live state for have-types, else
// `stored` >= its `CompleteCount`; false for a quest without a row.
// `shown` receives the value a record should carry.
bool Complete(GameContext& c, int32_t questId, int64_t stored, int64_t* shown = nullptr);

}  // namespace VantrelPuzzle::StandIn::QuestHave
