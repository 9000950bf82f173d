#pragma once
#include <any>
#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "battle/modes/IPuzzleBattleScene.h"
#include "framework/core/BaseTimer.h"

namespace Engine {
class PlayableDirector;
}

namespace VantrelPuzzle::Battle {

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

enum class BattleStep : int32_t {
  Play = 0,
  Retry = 1,
  CapturePlay = 2,
  CaptureComplete = 3,
  GameOver = 4,
  CaptureSuccess = 5,
  Win = 6,
  Result = 7,
  Exit = 8,
};

// Where to go after the battle.
enum class BattleExitType : int32_t { None = 0, CharacterGrowth = 1, CharacterGacha = 2, Ranch = 3 };

// One battle's rules: how it starts, what each battle event means, how it ends
// and which scene follows. The battle manager makes it from the mode's template.
class BaseBattleMode : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, BaseBattleMode)

  BattleStep Step = BattleStep::Play;
  // Null unless the mode runs a time limit.
  Drovane::TimerHandle Timer;

  virtual Engine::Task<> Load() = 0;
  virtual void OnBattleEvent(BattleEventType battleEvent, const std::any& eventParam = {}) = 0;
  virtual Engine::Task<> PlayEndBattleAsync(bool userWin) = 0;
  virtual bool IsIntroSkipMode() const { return false; }
  virtual void ProcessIntroSkip() {}
  virtual Engine::Routine StartBattle(IPuzzleBattleScene* puzzleBattleScene);

 protected:
  virtual void _PlayBGM();
  // The shared end: slow motion, winner pose, board end.
  Engine::Task<> _PlayCommonEnd(bool userWin);
  // The shared exit; `ownScene` loads the mode's own scene. Once only.
  void _ExitBattleScene(const std::any& eventParam, void (*ownScene)());
  // The shared pause: only while fighting or offering a retry.
  bool _CanPause() const { return Step == BattleStep::Play || Step == BattleStep::Retry; }

 private:
  // Opens the cut-scene skip window on `director`; `loaded` is set once the
  // window holds it, or once it failed to open.
  static void _OpenIntroSkip(Engine::PlayableDirector* director, std::shared_ptr<bool> loaded);
};

}  // namespace VantrelPuzzle::Battle
