#pragma once
#include <cstdint>

#include "battle/TestStat.h"
#include "engine/core/Color.h"
#include "puzzle/PuzzleEnums.h"

namespace VantrelPuzzle::Battle {

// The monster kind a test battle would field; only its zero default is
// defined, and nothing reads it.
enum class TestMonsterType : int32_t {};

// The battle's editor settings. The battle reads the colour-bomb grouping and
// delay, the foot-effect threshold and the hit colour; the rest are settings
// for test battles that no battle code reads.
struct BattleConfig {
  Puzzle::BattleModeType testMode = Puzzle::BattleModeType::MountCapture;
  bool noDieAll = false;
  bool noDiePlayer = false;
  int timeLimit = -1;
  TestHeroStat testHeroStat;
  int testMonsterId = 1;
  TestMonsterType testMonsterType = TestMonsterType{0};
  bool useTestMonsterStat = false;
  TestMonsterStat testMonsterStat;
  float damageFactor = 1.0f;
  float defenseFactor = 1000.0f;
  int colorBombLaunchCount = 6;
  float colorBombLaunchDelay = 0.1f;
  float mountFootFxHitRatio = 1.0f;
  Engine::Color hitColor{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace VantrelPuzzle::Battle
