/*
 * Judges a won stage against its three clear conditions, using only the facts passed in, so the
 * results depend on no shared state.
 */
#include "battle/modes/StageClearConditions.h"

#include <algorithm>

#include "PellowEnums.h"

namespace VantrelPuzzle::Battle {

using PellowBase::StageClearConditionType;

bool IsStageClearConditionMet(StageClearConditionType type, int32_t value, const StageClearFacts& facts) {
  switch (type) {
    case StageClearConditionType::StageClearCount:
      // Equality, not a minimum: value 1 is met only when earlierClears is 0, and value 3 only on
      // the third clear.
      return value == facts.earlierClears + 1;
    case StageClearConditionType::HpOver:
      // The first test avoids dividing by zero. With value 50, 500 of 1000 HP gives 0.5 and is
      // met.
      return facts.maxHp > 0.0f && facts.hp / facts.maxHp >= static_cast<float>(value) / 100.0f;
    case StageClearConditionType::OnlyMountType:
      // all_of is true for an empty list, so an empty team is ruled out explicitly; the two
      // element conditions below have no such test and hold for one.
      return !facts.mounts.empty() && std::all_of(facts.mounts.begin(), facts.mounts.end(), [value](const auto& m) {
        return static_cast<int32_t>(m.type) == value;
      });
    case StageClearConditionType::OnlyElementType:
      return std::none_of(facts.mounts.begin(), facts.mounts.end(),
                          [value](const auto& m) { return static_cast<int32_t>(m.element) != value; });
    case StageClearConditionType::ExceptElementType:
      return std::none_of(facts.mounts.begin(), facts.mounts.end(),
                          [value](const auto& m) { return static_cast<int32_t>(m.element) == value; });
    case StageClearConditionType::MatchSpecialBlock:
      return facts.specialBlockUseCount >= value;
    case StageClearConditionType::MatchNum4:
      return facts.match4Count >= value;
    case StageClearConditionType::MatchNum5:
      return facts.match5Count >= value;
    default:
      return false;
  }
}

std::vector<uint8_t> CalcStageClearConditions(std::span<const StageClearConditionType> types,
                                              std::span<const int32_t> values, const StageClearFacts& facts) {
  std::vector<uint8_t> result;
  result.reserve(3);
  for (size_t i = 0; i < 3; ++i) {
    // Both spans must reach index i, since a type without its value cannot be judged.
    const bool present = i < types.size() && i < values.size();
    result.push_back(present && IsStageClearConditionMet(types[i], values[i], facts) ? 1 : 0);
  }
  return result;
}

}  // namespace VantrelPuzzle::Battle
