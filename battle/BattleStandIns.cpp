#include "battle/BattleStandIns.h"

#include "battle/BattleManager.h"
#include "framework/scene/StandInLog.h"

namespace VantrelPuzzle::Battle {

using Drovane::StandInLog;

Engine::Routine BaseBattleMode::StartBattle(Drovane::PuzzleBattleScene*) {
  StandInLog::Announce("BaseBattleMode");
  StandInLog::Record("BaseBattleMode.StartBattle");
  co_return;
}

void BattleCameraController::InitVcams() { StandInLog::Record("BattleCameraController.InitVcams"); }

void PuzzleUIManager::InitScreenResolution() {
  StandInLog::Announce("PuzzleUIManager");
  StandInLog::Record("PuzzleUIManager.InitScreenResolution");
}

Engine::Routine BattleManager::InitBattle(Puzzle::BattleModeType mode, int timeLimit) {
  StandInLog::Announce("BattleManager");
  StandInLog::Record("BattleManager.InitBattle " + std::to_string(static_cast<int>(mode)) + " " +
                     std::to_string(timeLimit));
  co_yield nullptr;
}

Engine::Task<> BattleManager::LoadResource(std::function<void(float)> onProgress, std::function<void()> onLoadEnd) {
  StandInLog::Record("BattleManager.LoadResource");
  Engine::Ref<BattleManager> self(this);
  for (float p : {0.25f, 0.5f, 1.0f}) {
    Engine::Task<> frame = Engine::Task<>::NextFrame();
    co_await frame;
    if (!self) co_return;
    if (onProgress) onProgress(p);
  }
  if (onLoadEnd) onLoadEnd();
}

}  // namespace VantrelPuzzle::Battle
