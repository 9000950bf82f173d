/*
 * Keeps a running attack buff as matches arrive, and can recompute either buff from the stored
 * match list.
 */
#include "battle/modes/SpeedModePuzzleMatchCounter.h"

namespace VantrelPuzzle::Battle {

// Five blocks at combo 2 give (0.2 + 1) x 5 x 0.01 = 0.06.
float SpeedModePuzzleMatchCounter::Share(int blockCount, int comboCount) {
  return (static_cast<float>(comboCount) * 0.1f + 1.0f) * static_cast<float>(blockCount) * 0.01f;
}

void SpeedModePuzzleMatchCounter::AddMatchResult(int blockCount, int comboCount) {
  BlockCountPerMatch.push_back({comboCount, blockCount});
  AttackBuff += Share(blockCount, comboCount);
  // Holds the latest match's combo, not the highest, while the block total accumulates.
  ComboCount = comboCount;
  TotalBlockCount += blockCount;
}

void SpeedModePuzzleMatchCounter::Reset() {
  BlockCountPerMatch.clear();
  AttackBuff = DefenseBuff = 0.0f;
  ComboCount = TotalBlockCount = 0;
}

int SpeedModePuzzleMatchCounter::GetBuffFactor(std::span<const int> factor, int index) {
  // An empty table has no last element to fall back on.
  if (factor.empty()) return 0;
  if (index >= 0 && static_cast<size_t>(index) < factor.size()) return factor[static_cast<size_t>(index)];
  // A negative index lands here too and gets the last element.
  return factor.back();
}

float SpeedModePuzzleMatchCounter::_Sum() const {
  float sum = 0.0f;
  for (const BlockCountPerCombo& m : BlockCountPerMatch) sum += Share(m.BlockCount, m.ComboCount);
  return sum;
}

}  // namespace VantrelPuzzle::Battle
