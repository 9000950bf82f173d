/*
 * Maps the battle's outcome to a selector index; a missing selector leaves everything unchanged.
 */
#include "battle/staging/BattleResultPosePoint.h"

namespace VantrelPuzzle::Battle {

void BattleResultPosePoint::SelectBackboard(bool win) {
  if (Drovane::TransformSelector* selector = backboardSelector.Get()) selector->Select(win ? 0 : 1);
}

}  // namespace VantrelPuzzle::Battle
