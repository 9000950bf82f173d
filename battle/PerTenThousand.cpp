/*
 * Rolls a ten-thousandths chance against one random draw, so 2500 succeeds about a quarter of the
 * time.
 */
#include "battle/PerTenThousand.h"

#include "battle/BattleRandom.h"

namespace VantrelPuzzle::Common {

bool PerTenThousand::RandomSuccess(int32_t chance) {
  const float draw = Battle::BattleRandom::Source().Float(0.0f, TenThousand);
  return draw < static_cast<float>(chance);
}

}  // namespace VantrelPuzzle::Common
