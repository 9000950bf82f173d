#pragma once
#include <any>
#include <cstdint>
#include <optional>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/core/DateTime.h"
#include "engine/core/TypeName.h"
#include "battle/staging/StageIntro.h"
#include "data/StageTable.h"
#include "puzzle/PuzzleEnums.h"

namespace Drovane {
class PuzzleBattleScene;
}

namespace VantrelPuzzle::Data {
class TotalWarBattleData;
}

namespace VantrelPuzzle::Battle {

// Least forms of the battle pieces the battle scene calls.

enum class BattleEventType : int32_t {
  PrepareIntro = 0,
  Start = 1,
  UserDeath = 2,
  EnemyDeath = 3,
  BattleWinCutsceneEnd = 4,
  BattleLoseCutsceneEnd = 5,
  TotalWarFullScreenEnd = 6,
  StopGame = 7,
  SystemStopGame = 8,
  ExitBattleScene = 9,
};

class BaseBattleMode {
 public:
  virtual ~BaseBattleMode() = default;
  virtual Engine::Routine StartBattle(Drovane::PuzzleBattleScene* puzzleBattleScene);
  // Least form: records the event ("BaseBattleMode.OnBattleEvent N").
  virtual void OnBattleEvent(BattleEventType battleEvent, const std::any& eventParam = {});
};

class BattleCameraController : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, BattleCameraController)
  ENGINE_COMPONENT(BattleCameraController)
  void InitVcams();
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
  Engine::DateTime battleStartTime;
  int monsterId = 0;
  int searchLevel = 0;
  int selectedSeachIndex = 0;
  int heroId = 0;
  int totalWarRemainBossHP = 0;
  // The stage row of a stage battle (a copy: rows die with a reloaded table root).
  std::optional<Data::StageData> StageBattleData;
  bool isBossStage = false;

  // Least forms: they set the mode and what they were given and record the call;
  // no battle scene is loaded yet.
  void StartSearchBattle(int monsterId, int mapId, int searchMapLevel, uint8_t searchIndex, int heroId,
                         bool isContinue);
  void StartTotalWarBattle(const Data::TotalWarBattleData& totalWarBattleData, int remainHP, int heroId);
  // Least form: resets the battle data, sets the mode Prologue and loads an
  // empty "Field" with the Loading screen; the prologue presentation ends it
  // through `endPrologue` (ProloguePlayer).
  void StartPrologueBattle(std::function<void()> endPrologue);
  std::function<void()> endPrologue;
};

class PuzzleUIManager {
 public:
  static void InitScreenResolution();
};

}  // namespace VantrelPuzzle::Battle
