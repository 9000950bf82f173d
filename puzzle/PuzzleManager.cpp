/*
 * Forwards the battle's calls to the main board and keeps the scene-wide instance; without a
 * board, the board calls are skipped.
 */
#include "puzzle/PuzzleManager.h"

#include "engine/GameObject.h"
#include "puzzle/PuzzleBoard.h"

namespace VantrelPuzzle::Puzzle {

void PuzzleManager::Awake() { _instance = this; }

void PuzzleManager::OnDestroy() {
  // Another manager may have registered itself since, and its reference must survive this one's
  // end.
  if (_instance.Get() == this) _instance.Reset();
}

PuzzleServices& PuzzleManager::Services() { return _services; }

void PuzzleManager::InitPuzzle() {
  PuzzleBoard* board = mainPuzzleBoard.Get();
  if (!board) return;
  board->InitBoard();
  _services.fx->PrepareDefaultFx();
}

void PuzzleManager::StartBattle() {
  // Set before the board check, so the flag turns true even without a board.
  GameStarted = true;
  PuzzleBoard* board = mainPuzzleBoard.Get();
  if (!board) return;
  board->UnsetLock(PuzzleBoardLockType::Lock);
  board->OnBoardEvent(PuzzleBoardEventType::GameStart, nullptr);
}

void PuzzleManager::EndPuzzle() {
  if (PuzzleBoard* board = mainPuzzleBoard.Get()) board->EndPuzzle();
}

void PuzzleManager::HidePuzzle() {
  if (PuzzleBoard* board = mainPuzzleBoard.Get()) board->gameObject()->SetActive(false);
}

}  // namespace VantrelPuzzle::Puzzle
