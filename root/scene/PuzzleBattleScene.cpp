/*
 * Sets a battle up behind the loading screen in a fixed order: the battle initialises first, then
 * the board gets its services, is built and locked, and last the resources load. Both failure
 * points go through _OnLoadFailed, whose flag keeps OnSceneStart from starting the battle mode.
 * The set-up spans several frames, so the routine checks after its waits that the scene still
 * exists.
 */
#include "root/scene/PuzzleBattleScene.h"

#include <memory>

#include "battle/BattlePuzzleServices.h"
#include "battle/BattleRandom.h"
#include "battle/modes/BaseBattleMode.h"
#include "battle/modes/BattleInfo.h"
#include "battle/staging/BattleCameraController.h"
#include "battle/ui/PuzzleUIManager.h"
#include "data/localization/Localization.h"
#include "engine/core/Log.h"
#include "framework/core/PoolManager.h"
#include "framework/sound/SoundManager.h"
#include "gameui/common/UIMessageBox.h"
#include "puzzle/PuzzleBoard.h"
#include "scenenav/GameSceneShotCut.h"

namespace Drovane {

void PuzzleBattleScene::Init() {
  using VantrelPuzzle::Battle::BattleRandom;
  // Seeding once per scene keeps a battle independent of the numbers earlier battles drew: with
  // runSeed 42, each battle scene starts its sequence from 42.
  BattleRandom::Seed(runSeed ? *runSeed : BattleRandom::ClockSeed());
  VantrelPuzzle::Battle::PuzzleUIManager::InitScreenResolution();
}

void PuzzleBattleScene::_OnLoadFailed(Operation loadingOperation) {
  _loadFailed = true;
  Engine::Log::Error("battle: the battle scene could not be set up; back to the stage screen");
  // A failed set-up still reports full progress, so the load can end and the player can reach the
  // message box.
  loadingOperation->SetProgress(1.0f);
  const std::string text = VantrelPuzzle::Localization::GetLocalString("SystemInfo/Error");
  VantrelPuzzle::UIMessageBox::ShowOK(text, nullptr, [] { GameSceneShotCut::EnterStage(SceneLoadingUIType::Loading); });
}

Engine::Routine PuzzleBattleScene::_ResourceLoadRoutine(Operation loadingOperation, std::shared_ptr<BaseSceneParam>) {
  loadingOperation->SetProgress(0.0f);
  Engine::Ref<PuzzleBattleScene> self(this);
  const auto& info = VantrelPuzzle::Battle::BattleInfo::Instance();
  VantrelPuzzle::Battle::BattleManager* battle = battleManager.Get();
  if (battle) {
    co_await StartCoroutine(battle->InitBattle(info.battleMode, info.timeLimit));
    if (!self) co_return;
    if (battle->InitFailed()) {
      _OnLoadFailed(loadingOperation);
      co_return;
    }
  }
  if (auto* puzzle = puzzleManager.Get()) {
    // The board gets the battle's services before InitPuzzle, so they are in place while it is
    // being built.
    if (battle) puzzle->SetServices(battle->PuzzleServices().Services());
    puzzle->InitPuzzle();
    if (auto* board = puzzle->mainPuzzleBoard.Get()) board->SetLock(VantrelPuzzle::Puzzle::PuzzleBoardLockType::Lock);
  }
  loadingOperation->SetProgress(0.1f);
  co_yield nullptr;
  if (!self) co_return;
  // The flags are shared because the load callbacks may still run after this routine and its
  // locals are gone.
  auto loadEnded = std::make_shared<bool>(false);
  auto loadFailed = std::make_shared<bool>(false);
  if (battle) {
    battle
        ->LoadResource([loadingOperation](float p) { loadingOperation->SetProgress(p); },
                       [loadingOperation, loadEnded] {
                         *loadEnded = true;
                         loadingOperation->SetProgress(1.0f);
                       },
                       [loadFailed](const std::string&) { *loadFailed = true; })
        .Forget();
  } else {
    *loadEnded = true;
  }
  while (!*loadEnded && !*loadFailed) co_yield nullptr;
  if (!self) co_return;
  if (*loadFailed) {
    _OnLoadFailed(loadingOperation);
    co_return;
  }
  loadingOperation->SetProgress(1.0f);
}

void PuzzleBattleScene::OnSceneStart() {
  BaseScene::OnSceneStart();
  auto* battle = battleManager.Get();
  // After a failed load the message box leads back to the stage screen, so no cameras or mode may
  // start here.
  if (!battle || _loadFailed) return;
  if (auto* camera = battle->battleCameraController.Get()) camera->InitVcams();
  if (auto* mode = battle->CurrentMode.Get()) StartCoroutine(mode->StartBattle(this));
}

void PuzzleBattleScene::OnSceneEnd() {
  BaseScene::OnSceneEnd();
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->StopBGM(1.0f);
  // The board must stop its work first, because RemoveAll then takes away the battle pool that
  // this work may still be using.
  if (auto* puzzle = puzzleManager.Get())
    if (auto* board = puzzle->mainPuzzleBoard.Get()) board->StopWorkBeforePoolsGo();
  if (PoolManager::IsAssigned()) PoolManager::Instance()->RemoveAll(BattlePoolTag);
}

}  // namespace Drovane
