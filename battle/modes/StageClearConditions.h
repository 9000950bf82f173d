#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "PellowEnums.h"

namespace VantrelPuzzle::Battle {

// What a won stage battle is judged on.
struct StageClearFacts {
  int32_t earlierClears = 0;  // the mirror's clear count of the stage (0: never cleared)
  float hp = 0.0f;
  float maxHp = 0.0f;
  struct Mount {
    PellowBase::MountType type = PellowBase::MountType::None;
    PellowBase::CharacterElementType element = PellowBase::CharacterElementType::ALL;
  };
  std::vector<Mount> mounts;  // the user team's mount rows
  int32_t specialBlockUseCount = 0;
  int32_t match4Count = 0;
  int32_t match5Count = 0;
};

bool IsStageClearConditionMet(PellowBase::StageClearConditionType type, int32_t value, const StageClearFacts& facts);

// Exactly three results, 1 for met and 0 for not met, in the stage's order.
// A condition missing from a short row counts as not met.
std::vector<uint8_t> CalcStageClearConditions(std::span<const PellowBase::StageClearConditionType> types,
                                              std::span<const int32_t> values, const StageClearFacts& facts);

}  // namespace VantrelPuzzle::Battle
