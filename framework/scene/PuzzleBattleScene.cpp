/*
 * Prepares a puzzle battle while the scene loader waits, starts it in OnSceneStart and clears up
 * in OnSceneEnd. _ResourceLoadRoutine reports through the shared loadingOperation, whose progress
 * the loader polls; the managers are optional, and a missing one skips its part.
 */
#include "framework/scene/PuzzleBattleScene.h"

#include <memory>

#include "framework/core/PoolManager.h"
#include "framework/sound/SoundManager.h"
#include "puzzle/PuzzleBoard.h"

namespace Drovane {

void PuzzleBattleScene::Init() { VantrelPuzzle::Battle::PuzzleUIManager::InitScreenResolution(); }

Engine::Routine PuzzleBattleScene::_ResourceLoadRoutine(Operation loadingOperation, std::shared_ptr<BaseSceneParam>) {
  loadingOperation->SetProgress(0.0f);
  const auto& info = VantrelPuzzle::Battle::BattleInfo::Instance();
  // Awaited so that the battle is initialised before the puzzle is set up and before LoadResource
  // runs on it.
  if (auto* battle = battleManager.Get()) co_await StartCoroutine(battle->InitBattle(info.battleMode, info.timeLimit));
  if (auto* puzzle = puzzleManager.Get()) {
    puzzle->InitPuzzle();
    if (auto* board = puzzle->mainPuzzleBoard.Get()) board->SetLock(VantrelPuzzle::Puzzle::PuzzleBoardLockType::Lock);
  }
  loadingOperation->SetProgress(0.1f);
  co_yield nullptr;
  // Held by shared pointer because the end callback may outlive this frame.
  auto loadEnded = std::make_shared<bool>(false);
  if (auto* battle = battleManager.Get()) {
    battle
        ->LoadResource([loadingOperation](float p) { loadingOperation->SetProgress(p); },
                       [loadingOperation, loadEnded] {
                         *loadEnded = true;
                         loadingOperation->SetProgress(1.0f);
                       })
        .Forget();
  } else {
    *loadEnded = true;
  }
  while (!*loadEnded) co_yield nullptr;
  // Without a battle manager no callback reports 1, and the loader would wait on without this
  // line.
  loadingOperation->SetProgress(1.0f);
}

void PuzzleBattleScene::OnSceneStart() {
  BaseScene::OnSceneStart();
  auto* battle = battleManager.Get();
  if (!battle) return;
  if (auto* camera = battle->battleCameraController.Get()) camera->InitVcams();
  if (battle->CurrentMode) StartCoroutine(battle->CurrentMode->StartBattle(this));
}

void PuzzleBattleScene::OnSceneEnd() {
  BaseScene::OnSceneEnd();
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->StopBGM(1.0f);
  if (PoolManager::IsAssigned()) PoolManager::Instance()->RemoveAll(BattlePoolTag);
}

}  // namespace Drovane
