#pragma once
#include <span>
#include <vector>

namespace VantrelPuzzle::Battle {

// The matches of a speed-mode board turned into an ultimate skill's attack
// and defence buffs: each match adds (combo x 0.1 + 1) x blocks x 0.01.
class SpeedModePuzzleMatchCounter {
 public:
  struct BlockCountPerCombo {
    int ComboCount = 0;
    int BlockCount = 0;
  };

  float AttackBuff = 0.0f;
  float DefenseBuff = 0.0f;
  int ComboCount = 0;
  int TotalBlockCount = 0;
  std::vector<BlockCountPerCombo> BlockCountPerMatch;

  void AddMatchResult(int blockCount, int comboCount);
  void SetUltimateSkillBuffAttack() { AttackBuff = _Sum(); }
  void SetUltimateSkillBuffDefense() { DefenseBuff = _Sum(); }
  void Reset();
  // factor[index], or the last element past the end; 0 for an empty array.
  static int GetBuffFactor(std::span<const int> factor, int index);
  static float Share(int blockCount, int comboCount);

 private:
  float _Sum() const;
};

}  // namespace VantrelPuzzle::Battle
