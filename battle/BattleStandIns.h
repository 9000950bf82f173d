#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/core/TypeName.h"
#include "puzzle/PuzzleEnums.h"

namespace Drovane {
class PuzzleBattleScene;
}

namespace VantrelPuzzle::Battle {

// Least forms of the battle pieces the battle scene calls.

class BaseBattleMode {
 public:
  virtual ~BaseBattleMode() = default;
  virtual Engine::Routine StartBattle(Drovane::PuzzleBattleScene* puzzleBattleScene);
};

class BattleCameraController : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, BattleCameraController)
  ENGINE_COMPONENT(BattleCameraController)
  void InitVcams();
};

class StageIntroSelector : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, StageIntroSelector)
  ENGINE_COMPONENT(StageIntroSelector)
};

// The battle set-up shared by the battle modes.
class BattleInfo {
 public:
  static BattleInfo& Instance() {
    static BattleInfo info;
    return info;
  }
  Puzzle::BattleModeType battleMode = Puzzle::BattleModeType::Stage;
  int timeLimit = 0;
  std::string sceneName = "Field";
  int searchMapID = 0;
  int captureRewardMountID = 0;
};

class PuzzleUIManager {
 public:
  static void InitScreenResolution();
};

}  // namespace VantrelPuzzle::Battle
