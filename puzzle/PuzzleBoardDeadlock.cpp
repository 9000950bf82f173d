// A board that always offers a move: the shuffle of a board without one, the
// idle hint, and auto play.
#include <fmt/format.h>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "framework/core/WaitForSecondHolder.h"
#include "puzzle/PuzzleBlock.h"
#include "puzzle/PuzzleBoard.h"
#include "puzzle/PuzzleManager.h"
#include "puzzle/PuzzleMatch.h"
#include "puzzle/PuzzleSquare.h"

namespace VantrelPuzzle::Puzzle {

namespace {
// Gets the board out of a position without a move, shows the player a possible move, and can play
// moves by itself. _ResolveDeadlock locks the board, shuffles until CheckMatchableBlock finds a
// move, falls back on _RecolourForMove after repeated failures, slides the blocks to their squares
// and then clears whatever runs the new layout holds. ShowHint and PlayAutoMode find moves by
// trying neighbour swaps in a pooled PuzzleMatch record without moving a block. The hint lives in
// _hintBlocks, a pooled list that _StopHint gives back.
constexpr int kShufflesBeforeRecolour = 10;
constexpr int kRecolourAttempts = 10;

// Values 0 to 2 step up by one and 3 or more goes to Red, so repeated calls walk a cycle: 1, 2, 3,
// Red.
PuzzleBlockType NextFillColour(PuzzleBlockType c) {
  const int i = static_cast<int>(c);
  return i >= 3 ? PuzzleBlockType::Red : static_cast<PuzzleBlockType>(i + 1);
}
}  // namespace

// Deals the blocks out again by drawing without replacement, so each collected block lands in at
// most one square. The visible slide to the new squares comes later, in _ResolveDeadlock.
void PuzzleBoard::_ShuffleBoard() {
  OnBoardEvent(PuzzleBoardEventType::Shuffle, nullptr);
  std::vector<PuzzleBlock*>* blocks = _blockListPool.Get();
  for (int x = 0; x < horizonCount; ++x)
    for (int y = 0; y < verticalCount; ++y)
      if (PuzzleBlock* b = (*this)(x, y)) blocks->push_back(b);
  for (int y = 0; y < verticalCount; ++y) {
    for (int x = 0; x < horizonCount; ++x) {
      // A square emptied meanwhile stays empty for the refill: given a block,
      // the block it held before would be in two squares.
      if (blocks->empty() || !(*this)(x, y)) continue;
      // The upper bound is exclusive: with 35 blocks left the index runs from 0 to 34.
      const int i = Services().random->Int(0, static_cast<int>(blocks->size()));
      PuzzleBlock* b = (*blocks)[static_cast<size_t>(i)];
      blocks->erase(blocks->begin() + i);
      GetSquare(x, y)->SetBlock(b);
    }
  }
  _blockListPool.Release(blocks);
}

// The shuffles could not find a move: free plain blocks take new colours the
// way the first fill chooses them, from the spawn weights.
bool PuzzleBoard::_RecolourForMove() {
  // Each pass gives new colours to all free plain blocks and then judges the whole board. After
  // the last failed pass the colours of that pass stay on the board.
  for (int attempt = 0; attempt < kRecolourAttempts; ++attempt) {
    for (int x = 0; x < horizonCount; ++x) {
      for (int y = 0; y < verticalCount; ++y) {
        PuzzleBlock* b = (*this)(x, y);
        if (!b || b->IsSpecial() || b->IsObstacle() || b->State() != BlockState::None) continue;
        b->SetBlockType(RandomRatio::Select(_blockSpawnInfos, *Services().random).type);
        // Steps past colours that would make a ready run, four times at most. The fourth colour is
        // not tested again, so a run can remain; the match scan at the end of _ResolveDeadlock
        // picks it up.
        for (int k = 0; k < 4 && CheckMatchForInit(b); ++k) b->SetBlockType(NextFillColour(b->BlockType));
      }
    }
    if (CheckMatchableBlock()) return true;
  }
  return false;
}

Engine::Routine PuzzleBoard::_ResolveDeadlock(std::function<void()> onComplete) {
  _deadlockActive = true;
  _shuffleGaveUp = false;
  // The local copy stays true for this run alone, while the member keeps the result readable until
  // the next run resets it.
  bool gaveUp = false;
  SetLock(PuzzleBoardLockType::Lock, PuzzleLockOwner::Deadlock);
  co_yield nullptr;
  while (!IsStableBoard()) co_yield nullptr;
  _ShuffleBoard();
  co_yield nullptr;
  int failed = 0;
  while (!CheckMatchableBlock()) {
    // One shuffle came before the loop, so the tenth failed look follows ten shuffles: the first
    // one and nine made in here. Only then are colours changed.
    if (++failed >= kShufflesBeforeRecolour) {
      if (!_RecolourForMove()) {
        _shuffleGaveUp = gaveUp = true;
        Engine::Log::Warning("puzzle: no arrangement of the board has a move; going on without one");
        if (auto* t = Services().trace) t->Note("shuffle gave up");
      }
      break;
    }
    // A skill or a time bomb's end may take a block between two shuffles.
    while (!IsStableBoard()) co_yield nullptr;
    _ShuffleBoard();
    co_yield nullptr;
  }
  co_await Drovane::WaitForSecondHolder::WaitForSeconds(1.0f);
  // The blocks already belong to their new squares; this moves their transforms there. The slide
  // takes 0.5 s and the wait after it 1 s, so the lock is lifted after the blocks have arrived.
  for (PuzzleSquare* s : Squares) {
    if (!s->Block) continue;
    Engine::Tween slide = Engine::Tweens::LocalMove(s->Block->transform(), s->LocalPosition(), 0.5f);
    slide.SetEase(Engine::Ease::OutCirc);
  }
  if (auto* t = Services().trace) t->Note("tween local move of every block 0.5 s OutCirc");
  co_await Drovane::WaitForSecondHolder::WaitForSeconds(1.0f);

  UnsetLock(PuzzleBoardLockType::Lock, PuzzleLockOwner::Deadlock);
  // The lock keeps swaps out, not skills: what they started while the board
  // was locked is waited for, so the turn never ends on a board still moving.
  while (!IsStableBoard()) co_yield nullptr;
  // From here IsDeadlockRunning is false, while IsDeadlockRoutineRunning stays true until the runs
  // found below have been processed.
  _deadlockActive = false;
  PuzzleMatch* m = _SpawnMatch();
  if (!m) co_return;
  // Collects the runs of the whole board in one record, so they are cleared together as a single
  // match.
  for (int x = 0; x < horizonCount; ++x)
    for (int y = 0; y < verticalCount; ++y)
      if (PuzzleBlock* b = (*this)(x, y)) m->ProcessMatch(b, x, y, BlockSwapDirection::None, false);
  if (!m->HasMatchedBlock()) {
    _DepawnMatch(m);
    // A skill may have taken the move away during the slide: the board is
    // looked at again, unless this run already gave up.
    if (gaveUp || CheckMatchableBlock()) {
      if (onComplete) onComplete();
    } else {
      CheckTurnEnd();
    }
    co_return;
  }
  while (_pause) co_yield nullptr;
  Engine::Coroutine processing = StartCoroutine(_ProcessBlockMatch(m));
  co_await processing;
}

// ---- hints ----

void PuzzleBoard::ShowHint() {
  // Stops at the first swap that makes a match, scanning column by column from the lowest x and y.
  // It expects no hint to be showing, because it overwrites _hintBlocks.
  PuzzleMatch* m = _SpawnMatch();
  if (!m) return;
  static constexpr BlockSwapDirection order[4] = {BlockSwapDirection::Right, BlockSwapDirection::Left,
                                                  BlockSwapDirection::Up, BlockSwapDirection::Down};
  bool found = false;
  for (int x = 0; x < horizonCount && !found; ++x) {
    for (int y = 0; y < verticalCount && !found; ++y) {
      PuzzleBlock* b = (*this)(x, y);
      if (!b || b->State() != BlockState::None || b->IsSpecial() || b->IsObstacle()) continue;
      for (BlockSwapDirection d : order) {
        PuzzleBlock* n = b->GetSwapTargetBlock(d);
        if (!n || !b->IsSwapable(n)) continue;
        // Clears the groups of the previous try, which would otherwise make this swap look like a
        // match. Both blocks are then tested at each other's position, since either one may
        // complete the run.
        m->Reset();
        m->CheckMatch(b, n->Square->IndexX, n->Square->IndexY, d, false);
        m->CheckMatch(n, x, y, PuzzleBlock::ReversDirection(d), false);
        if (m->HasMatchedBlock()) {
          found = true;
          break;
        }
      }
    }
  }
  if (found) {
    // Only the first filled group is shown, even when the swap would make two. It is copied out
    // before the record goes back to its pool.
    for (const auto& g : m->matchingGroups) {
      if (g->isEmpty) continue;
      _hintBlocks = _blockListPool.Get();
      for (PuzzleBlock* b : g->blocks) {
        if (!b) continue;
        b->StartHint();
        _hintBlocks->push_back(b);
      }
      break;
    }
  }
  _DepawnMatch(m);
  if (_hintBlocks && _hintBlocks->empty()) {
    _blockListPool.Release(_hintBlocks);
    _hintBlocks = nullptr;
  }
  if (_hintBlocks)
    if (auto* t = Services().trace) {
      std::string ids;
      for (PuzzleBlock* b : *_hintBlocks) ids += fmt::format(" {}", b->BlockID);
      t->Note("hint" + ids);
    }
}

void PuzzleBoard::_StopHint() {
  if (!_hintBlocks) return;
  for (PuzzleBlock* b : *_hintBlocks) b->StopHint();
  _blockListPool.Release(_hintBlocks);
  _hintBlocks = nullptr;
  if (auto* t = Services().trace) t->Note("hint stopped");
}

void PuzzleBoard::SetCustomHint(const std::vector<PuzzleBlock*>& customHintBlocks) {
  // An empty request leaves the present hint running. The argument must not be the list HintBlocks
  // returns, because _StopHint releases that list before it is read here.
  if (customHintBlocks.empty()) return;
  _StopHint();
  _hintBlocks = _blockListPool.Get();
  for (PuzzleBlock* b : customHintBlocks) {
    b->StartHint();
    _hintBlocks->push_back(b);
  }
  if (auto* t = Services().trace) t->Note(fmt::format("custom hint of {} blocks", _hintBlocks->size()));
}

// ---- auto play ----

void PuzzleBoard::AutoPlay() {
  // Works as a switch: a call during auto play stops it, the next one starts it again. The match
  // record is kept between runs and reused.
  if (IsAutoPlaying()) {
    StopCoroutine(_autoRoutine);
    _autoRoutine = {};
    return;
  }
  if (!_autoMatchPool) _autoMatchPool = _SpawnMatch();
  _autoRoutine = StartCoroutine(PlayAutoMode());
}

// Runs until it is stopped, looking at the board once a frame and starting at most one swap per
// look, and only while no lock bit is set.
Engine::Routine PuzzleBoard::PlayAutoMode() {
  Engine::Log::Info("자동모드 시작");
  if (auto* t = Services().trace) t->Note("자동모드 시작");
  co_yield nullptr;
  for (;;) {
    if (_lockState == PuzzleBoardLockType::None && _autoMatchPool && !Squares.empty()) {
      PuzzleMatch* m = _autoMatchPool;
      bool started = false;
      for (int x = 0; x < horizonCount && !started; ++x) {
        for (int y = 0; y < verticalCount && !started; ++y) {
          PuzzleBlock* b = (*this)(x, y);
          if (!b || b->State() != BlockState::None) continue;
          // Trying just right and up covers every neighbour pair once: 6*5 + 7*4 = 58 pairs on a 7
          // by 5 board.
          if (x + 1 < horizonCount) {
            PuzzleBlock* r = (*this)(x + 1, y);
            if (r && b->IsSwapable(r)) {
              m->Reset();
              m->CheckMatch(b, x + 1, y, BlockSwapDirection::Right, false);
              m->CheckMatch(r, x, y, BlockSwapDirection::Left, false);
              if (m->HasMatchedBlock()) {
                m->Reset();
                PlayBlockSwap(b, r, BlockSwapDirection::Right, false);
                started = true;
                // With started set, both loop conditions now fail, so the upward try is skipped
                // and the scan ends.
                continue;
              }
            }
          }
          if (y + 1 < verticalCount) {
            PuzzleBlock* u = (*this)(x, y + 1);
            if (u && b->IsSwapable(u)) {
              m->Reset();
              m->CheckMatch(b, x, y + 1, BlockSwapDirection::Up, false);
              m->CheckMatch(u, x, y, BlockSwapDirection::Down, false);
              if (m->HasMatchedBlock()) {
                m->Reset();
                PlayBlockSwap(b, u, BlockSwapDirection::Up, false);
                started = true;
              }
            }
          }
        }
      }
      m->Reset();
    }
    co_yield nullptr;
  }
}

}  // namespace VantrelPuzzle::Puzzle
