#pragma once
#include "puzzle/PuzzleEnums.h"

namespace Drovane {
class MonoBehaviourPoolObject;
}

namespace VantrelPuzzle::Puzzle {

class IPuzzleFx;
class IPuzzleSound;

// Per-block records kept by the board's registry under the block id, shared
// so that a pending countdown keeps its record after the registry drops it.
class IPuzzleBlockParam {
 public:
  virtual ~IPuzzleBlockParam() = default;
};

class ObstacleParam : public IPuzzleBlockParam {
 public:
  int hp = 0;
};

class TimeBombParam : public ObstacleParam {
 public:
  int turn = 0;
  float damage = 0.0f;
};

class StackBlockParam : public IPuzzleBlockParam {
 public:
  static constexpr int kMaxLevel = 25;
  int grade = 0;
  int level = 0;
  StackBlockType type = StackBlockType::Attack;
  float ratio = 0.0f;
  bool autoRespawn = false;
  float _grade1 = 1.0f, _grade2 = 2.0f, _grade3 = 4.0f, _grade4 = 8.0f, _grade5 = 16.0f;
  // The services of the board that made the record (set by the block); a
  // record without them spawns and plays nothing.
  IPuzzleFx* fxService = nullptr;
  IPuzzleSound* soundService = nullptr;

  void AddStack(int addStack) {
    level = level + addStack > kMaxLevel ? kMaxLevel : level + addStack;
    if (level < 0) level = 0;
    grade = level / 5;
    if (grade > 5) grade = 5;
  }
  float GetDamage() const {
    switch (grade) {
      case 2: return _grade2;
      case 3: return _grade3;
      case 4: return _grade4;
      case 5: return _grade5;
      default: return _grade1;
    }
  }
  // Grades 0 and 1 share the first effect of each row.
  int EffectStep() const { return grade <= 1 ? 0 : grade - 1; }
  PuzzleFxType FxType() const {
    const int base = static_cast<int>(type == StackBlockType::Heal ? PuzzleFxType::StackBlock_Heal_Grade1
                                                                     : PuzzleFxType::StackBlock_Attack_Grade1);
    return static_cast<PuzzleFxType>(base + EffectStep());
  }
  PuzzleFxType LevelUpFxType() const {
    return static_cast<PuzzleFxType>(static_cast<int>(PuzzleFxType::StackBlock_LevelUp1) + EffectStep());
  }
  PuzzleFxType GradeUpFxType() const {
    return static_cast<PuzzleFxType>(static_cast<int>(PuzzleFxType::StackBlock_GradeUp1) + EffectStep());
  }
  int GradeUpSound() const { return 6151 + EffectStep(); }
  PuzzleFxType UseFxType() const {
    return static_cast<PuzzleFxType>(static_cast<int>(PuzzleFxType::StackBlock_Use1) + EffectStep());
  }

  // The grade's effects, spawned but not placed, or none.
  Drovane::MonoBehaviourPoolObject* SpawnFx() const;  // the flying text (ParticleObject_UIText)
  Drovane::MonoBehaviourPoolObject* SpawnLevelUpFx() const;
  Drovane::MonoBehaviourPoolObject* SpawnGradeUpFx() const;  // also plays the grade-up sound
  Drovane::MonoBehaviourPoolObject* SpawnUseFx() const;
};

}  // namespace VantrelPuzzle::Puzzle
