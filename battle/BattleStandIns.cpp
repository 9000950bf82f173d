/*
 * Records the battle scene's calls in StandInLog and does just enough for the callers to go on:
 * loading reports its progress and end, and BattleInfo keeps most of what it is given. The Start
 * methods of BattleInfo write to whichever instance they are called on, normally the shared one
 * from which other battle code reads the mode. Of these, only the prologue asks for a scene load.
 */
#include "battle/BattleStandIns.h"

#include "battle/BattleManager.h"
#include "battle/ProloguePlayer.h"
#include "framework/scene/BaseSceneManager.h"
#include "data/TotalWarTables.h"
#include "framework/scene/StandInLog.h"

namespace VantrelPuzzle::Battle {

using Drovane::StandInLog;

Engine::Routine BaseBattleMode::StartBattle(Drovane::PuzzleBattleScene*) {
  StandInLog::Announce("BaseBattleMode");
  StandInLog::Record("BaseBattleMode.StartBattle");
  co_return;
}

void BaseBattleMode::OnBattleEvent(BattleEventType battleEvent, const std::any& eventParam) {
  (void)eventParam;
  // The event is logged by number, so UserDeath appears as "BaseBattleMode.OnBattleEvent 2" and
  // renumbering the enum changes the log.
  StandInLog::Record("BaseBattleMode.OnBattleEvent " + std::to_string(static_cast<int32_t>(battleEvent)));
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
  // Hands control back once before the routine ends, so a caller has to drive it past this point
  // to see it finish.
  co_yield nullptr;
}

Engine::Task<> BattleManager::LoadResource(std::function<void(float)> onProgress, std::function<void()> onLoadEnd) {
  StandInLog::Record("BattleManager.LoadResource");
  // The manager can be destroyed while the task waits for a frame. This reference is tested after
  // each wait, and once it is empty the task ends without calling onProgress or onLoadEnd again.
  Engine::Ref<BattleManager> self(this);
  // One step a frame: progress 0.25, 0.5 and 1.0 arrive over three frames, and onLoadEnd follows
  // in the same frame as 1.0.
  for (float p : {0.25f, 0.5f, 1.0f}) {
    Engine::Task<> frame = Engine::Task<>::NextFrame();
    co_await frame;
    if (!self) co_return;
    if (onProgress) onProgress(p);
  }
  if (onLoadEnd) onLoadEnd();
}

void BattleInfo::StartSearchBattle(int monster, int mapId, int searchMapLevel, uint8_t searchIndex, int hero,
                                   bool isContinue) {
  StandInLog::Announce("BattleInfo");
  battleMode = Puzzle::BattleModeType::MountCapture;
  monsterId = monster;
  timeLimit = -1;
  searchMapID = mapId;
  searchLevel = searchMapLevel;
  selectedSeachIndex = searchIndex;
  heroId = hero;
  StandInLog::Record("BattleInfo.StartSearchBattle " + std::to_string(monster) + " " + std::to_string(mapId) + " " +
                     std::to_string(searchMapLevel) + " " + std::to_string(searchIndex) + " " + std::to_string(hero) +
                     (isContinue ? " continue" : ""));
}

void BattleInfo::StartTotalWarBattle(const Data::TotalWarBattleData& totalWarBattleData, int remainHP, int hero) {
  StandInLog::Announce("BattleInfo");
  battleMode = Puzzle::BattleModeType::TotalWar;
  monsterId = totalWarBattleData.BossId;
  // Time limit, boss and scene come from the table row, while the boss's remaining HP comes from
  // the caller. The values are copied, so the row is not needed after this call.
  timeLimit = totalWarBattleData.LimitTime;
  sceneName = totalWarBattleData.Scene;
  totalWarRemainBossHP = remainHP;
  heroId = hero;
  StandInLog::Record("BattleInfo.StartTotalWarBattle " + std::to_string(totalWarBattleData.Id) + " " +
                     std::to_string(remainHP) + " " + std::to_string(hero));
}

}  // namespace VantrelPuzzle::Battle

namespace VantrelPuzzle::Battle {

void BattleInfo::StartPrologueBattle(std::function<void()> endPrologueCallback) {
  StandInLog::Announce("BattleInfo.StartPrologueBattle");
  StandInLog::Record("BattleInfo.StartPrologueBattle");
  battleMode = Puzzle::BattleModeType::Prologue;
  timeLimit = 0;
  searchMapID = 0;
  captureRewardMountID = 0;
  sceneName = "Field";
  // Stored before the load is requested, because the prologue presentation ends through this
  // callback.
  endPrologue = std::move(endPrologueCallback);
  auto* loader = Drovane::BaseSceneManager::Instance();
  // Without a scene manager the settings above stay in place but nothing is loaded, and
  // endPrologue is not called from here.
  if (!loader) return;
  loader->LoadScene(sceneName, nullptr, Drovane::SceneLoadingUIType::Loading, Drovane::AssetCacheType::Ingame,
                    [] { ProloguePlayer::Create(); });
}

}  // namespace VantrelPuzzle::Battle
