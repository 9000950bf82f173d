// The board's turn cycle: fill, spawn, swap, match processing, refill,
// landing checks with chained falling, and the end of a turn.
#include <algorithm>

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "framework/core/WaitForSecondHolder.h"
#include "puzzle/PuzzleBlock.h"
#include "puzzle/PuzzleBlockHandler.h"
#include "puzzle/PuzzleBoard.h"
#include "puzzle/PuzzleManager.h"
#include "puzzle/PuzzleMatch.h"
#include "puzzle/PuzzleSquare.h"

namespace VantrelPuzzle::Puzzle {

namespace {
// Tells which kinds can fire through a swap without a colour match. Plain blocks, stack blocks and
// time bombs cannot, so swapping one of those has to produce a match or the swap is undone.
bool IsLinkKind(PuzzleSpecialBlockType t) {
  return t != PuzzleSpecialBlockType::None && t != PuzzleSpecialBlockType::StackBlock &&
         t != PuzzleSpecialBlockType::TimeBomb;
}

// Steps through the colours by enum value and wraps to Red: value 2 gives 3, while 3 and above
// give Red.
PuzzleBlockType NextInitColour(PuzzleBlockType c) {
  const int i = static_cast<int>(c);
  return i >= 3 ? PuzzleBlockType::Red : static_cast<PuzzleBlockType>(i + 1);
}
}  // namespace

// ---- fill ----

void PuzzleBoard::_ChooseFallCurve() {
  PuzzleManager* manager = PuzzleManager::Instance();
  // Without a manager a flat curve is used, which the test below rejects, so this case ends in the
  // fallback curve as well.
  const Engine::AnimationCurve given =
      manager ? manager->blockFallingDistCurve : Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.0f);
  bool rises = false;
  const auto& keys = given.Keys();
  // Each key is compared with the first one, not with its predecessor: values 0, 5, 2 count as
  // rising, 5, 3, 4 do not. A curve without keys leaves the result false.
  for (const auto& k : keys) rises = rises || (!keys.empty() && k.value > keys.front().value);
  if (rises) {
    _fallCurve = given;
    return;
  }
  // A curve that never rises would never move a block and the board would never rest.
  if (!_flatCurveLogged) {
    Engine::Log::Warning("puzzle: the falling curve never rises; blocks fall at 8 cells per second instead");
    _flatCurveLogged = true;
  }
  // The curve gives distance, so the cell count is scaled by the block height: with blockSize.y at
  // 1.5 a block covers 12 units in the first second.
  _fallCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 8.0f * blockSize.y);
}

// Resets the counters, the lock and the fall curve on every call, but builds the squares only
// once. A later call finds Squares filled and keeps them, with whatever blocks they hold.
void PuzzleBoard::PrepareBoard() {
  _turnCount = 0;
  _blockSpawnCount = 0;
  _isPlaying = true;
  UnsetLock(PuzzleBoardLockType::Lock, PuzzleLockOwner::EndPuzzle);
  CalcBlockStartPosition();
  _ChooseFallCurve();
  _ValidateConfig();
  if (!Squares.empty()) return;
  Squares.assign(static_cast<size_t>(horizonCount * verticalCount), nullptr);
  for (int x = 0; x < horizonCount; ++x) {
    // Starts at null for every column, so the bottom square has no next square and columns are
    // never linked to each other.
    PuzzleSquare* below = nullptr;
    for (int y = 0; y < verticalCount; ++y) {
      Engine::GameObject* go = Engine::GameObject::Create(fmt::format("{0}_{1}", x, y));
      go->transform()->SetParent(Root(), false);
      go->transform()->SetLocalRotation(Engine::Quaternion::identity());
      go->transform()->SetLocalScale(Engine::Vector3::one());
      auto* square = go->AddComponent<PuzzleSquare>();
      square->Init(this, x, y);
      square->SetNextSquare(below);
      // Squares are stored column by column: with verticalCount 7, cell (2, 3) is at index 2 * 7 +
      // 3 = 17.
      Squares[static_cast<size_t>(x * verticalCount + y)] = square;
      below = square;
    }
  }
}

// The first pass fills empty squares; later passes replace every block, and this repeats until the
// board offers at least one move.
void PuzzleBoard::InitBoard() {
  PrepareBoard();
  _FillBoard(false);
  while (!CheckMatchableBlock()) _FillBoard(true);
}

// Goes column by column from the bottom up, an order CheckMatchForInit depends on: it looks only
// left and down, where the new blocks already are. Old blocks still standing to the right or above
// during a replacing pass therefore have no influence.
void PuzzleBoard::_FillBoard(bool replacing) {
  for (int x = 0; x < horizonCount; ++x) {
    for (int y = 0; y < verticalCount; ++y) {
      PuzzleSquare* square = GetSquare(x, y);
      PuzzleBlock* rejected = replacing ? square->Block : nullptr;
      // The new block is taken before the rejected one is released, so the pool cannot hand the
      // same instance straight back.
      PuzzleBlock* block = _CreateBlock(x, y);
      // The rejected block must not empty the square or queue it for refill.
      if (rejected) rejected->ReleaseWithoutSquare();
      // Must come before the match test, which finds its cell through block->Square. At most two
      // colours can be refused there, those of the left and the lower neighbour, so a third colour
      // ends the recolouring.
      square->SetBlock(block);
      while (CheckMatchForInit(block)) block->SetBlockType(NextInitColour(block->BlockType));
    }
  }
}

// Looks for a run of three ending at this block, to the left or downward, or a 2x2 square with
// this block as its upper right corner. At (2, 0) only cells (1, 0) and (0, 0) are compared; the
// index guards keep the lookups on the board.
bool PuzzleBoard::CheckMatchForInit(const PuzzleBlock* block) const {
  if (!block || !block->Square) return false;
  const int x = block->Square->IndexX, y = block->Square->IndexY;
  const PuzzleBlockType c = block->BlockType;
  auto is = [&](int h, int v) {
    const PuzzleBlock* b = (*this)(h, v);
    return b && b->BlockType == c;
  };
  return (x >= 2 && is(x - 1, y) && is(x - 2, y)) || (y >= 2 && is(x, y - 1) && is(x, y - 2)) ||
         (x >= 1 && y >= 1 && is(x - 1, y) && is(x, y - 1) && is(x - 1, y - 1));
}

// Returns null when the pool is gone or has no block to give, and the callers pass that on.
// InitBlock runs only while the block has no Board, whereas a handler is taken for every spawn,
// reused block or not.
PuzzleBlock* PuzzleBoard::_CreateBlockInstance() {
  Drovane::BasePool* pool = _blockPool.Get();
  PuzzleBlock* block = pool ? pool->Spawn<PuzzleBlock>() : nullptr;
  if (!block) return nullptr;
  if (!block->Board) block->InitBlock(this);
  block->SetHandler(_blockHandlerPool->Get());
  return block;
}

// Places the block right on its cell but ties it to no square; _FillBoard does that afterwards.
PuzzleBlock* PuzzleBoard::_CreateBlock(int h, int v) {
  PuzzleBlock* block = _CreateBlockInstance();
  if (!block) return nullptr;
  block->SetBlockType(_GetRandomSpawnBlock());
  block->SetPosition(GetBlockPosition(h, v));
  return block;
}

// Ties the new block to the square at once but places it one cell higher, so that it can fall in:
// for a square with IndexY 6 it starts at row 7.
PuzzleBlock* PuzzleBoard::CreateBlockOnPlaying(PuzzleSquare* squre) {
  PuzzleBlock* block = _CreateBlockInstance();
  if (!block) return nullptr;
  squre->SetBlock(block);
  block->SetPosition({BlockStartPosition.x + static_cast<float>(squre->IndexX) * blockSize.x,
                      BlockStartPosition.y + static_cast<float>(squre->IndexY + 1) * blockSize.y, BlockStartPosition.z});
  block->ResetBlock();
  // A stack block takes no colour, so it leaves the reserved and seeded
  // colours to the blocks after it.
  if (_stackBlockReserveCount >= 1 && !Services().skills->IsMax()) {
    --_stackBlockReserveCount;
    block->ChangeToStackBlock();
  } else {
    block->SetBlockType(_GetRandomSpawnBlock());
  }
  return block;
}

// Reserved colours are used up first, in the order they were queued, and no random draw is made
// while any remain.
PuzzleBlockType PuzzleBoard::_GetRandomSpawnBlock() {
  if (!reservedSpawnBlocks.empty()) {
    PuzzleBlockType t = reservedSpawnBlocks.front();
    reservedSpawnBlocks.pop_front();
    return t;
  }
  return RandomRatio::Select(_blockSpawnInfos, *Services().random).type;
}

// The rate replaces the old ratio and is not added to it: a ratio of 20 set with 5 becomes 5. A
// type without an entry changes nothing.
void PuzzleBoard::SetBlockSpawnRate(PuzzleBlockType blockType, float addRate) {
  for (auto& info : _blockSpawnInfos) {
    if (info.type == blockType) {
      info.ratio = addRate;
      return;
    }
  }
}

// ---- swap ----

Engine::Coroutine PuzzleBoard::PlayBlockSwap(PuzzleBlock* origin, PuzzleBlock* swapTarget,
                                             BlockSwapDirection swapDirection, bool isControl) {
  return StartCoroutine(_PlayBlockSwap(BlockHandle(origin), BlockHandle(swapTarget), swapDirection, isControl));
}

// Moves both blocks on screen first and tests them at each other's cells while they still belong
// to their old squares. Without a match or link they slide back and no turn is counted; otherwise
// the squares are exchanged, the match is started and the turn goes up by one. Handles are read
// again after every yield because a block may be gone by then.
Engine::Routine PuzzleBoard::_PlayBlockSwap(BlockHandle origin, BlockHandle swapTarget, BlockSwapDirection dir,
                                            bool isControl) {
  PuzzleBlock* o = origin.Get();
  PuzzleBlock* t = swapTarget.Get();
  if (!o || !t || !o->Square || !t->Square) co_return;
  // A falling block claims the squares below it as it goes; a swap with it
  // would exchange squares neither block was tested in.
  if (o->IsSettedState(BlockState::Moving | BlockState::MoveEnd) ||
      t->IsSettedState(BlockState::Moving | BlockState::MoveEnd))
    co_return;
  o->SetState(BlockState::Swapping);
  t->SetState(BlockState::Swapping);
  const PuzzleSpecialBlockType originType = o->SpecialBlockType();
  const PuzzleSpecialBlockType targetType = t->SpecialBlockType();
  // With two bombs only the origin travels; the target stays in its place.
  const bool isOneSideSwap = IsBombKind(originType) && IsBombKind(targetType);
  const int ox = o->Square->IndexX, oy = o->Square->IndexY;
  const int tx = t->Square->IndexX, ty = t->Square->IndexY;
  const Engine::Vector3 startPos = GetBlockPosition(ox, oy);
  Engine::Vector3 targetPos = GetBlockPosition(tx, ty);
  targetPos.z -= 1.0f;
  auto flat = [](Engine::Vector3 v) { return Engine::Vector3{v.x, v.y, 0.0f}; };
  float startTime = Engine::Time::time();
  Services().sound->PlaySound(PuzzleSound::BlockMove, Drovane::AssetCacheType::Overall, 0.0f, 1.0f, false);

  // The first step is always shown, even if the time is already up. With a swapTime of 0.2, 0.05
  // seconds in gives k = 0.25. The loop can leave before k reaches 1, so the exact end positions
  // are set after it.
  do {
    const float k = Engine::Mathf::Clamp01((Engine::Time::time() - startTime) / swapTime);
    if (PuzzleBlock* b = origin.Get()) b->SetPosition(flat(Engine::Vector3::Lerp(startPos, targetPos, k)));
    if (!isOneSideSwap)
      if (PuzzleBlock* b = swapTarget.Get()) b->SetPosition(flat(Engine::Vector3::Lerp(targetPos, startPos, k)));
    co_yield nullptr;
    if (!_PoolsAlive()) co_return;
  } while (Engine::Time::time() - startTime < swapTime);
  if (PuzzleBlock* b = origin.Get()) b->SetPosition(targetPos);
  if (!isOneSideSwap)
    if (PuzzleBlock* b = swapTarget.Get()) b->SetPosition(startPos);
  co_yield nullptr;
  if (!_PoolsAlive()) co_return;

  PuzzleMatch* match = _SpawnMatch();
  if (!match) co_return;
  match->IsUserControll = true;
  // Linking goes by the kinds recorded at the start, which SpecialBlockLink
  // is given: a block a landing match turned into a bomb mid-swap would
  // otherwise link as a plain block and leave a plain block firing.
  bool linked = false;
  // Both blocks add to the same match, each tested at the cell it is moving to and the target with
  // the reversed direction. Special blocks skip the colour test. A CrossBomb swapped with a plain
  // block thus goes ahead even when no colours match.
  if (PuzzleBlock* b = origin.Get()) {
    b->IsSelected = true;
    if (b->IsSpecial()) linked = IsLinkKind(originType) && b->SpecialBlockType() == originType;
    else match->ProcessMatch(b, tx, ty, dir, true);
  }
  if (PuzzleBlock* b = swapTarget.Get()) {
    if (b->IsSpecial()) linked = linked || (IsLinkKind(targetType) && b->SpecialBlockType() == targetType);
    else match->ProcessMatch(b, ox, oy, PuzzleBlock::ReversDirection(dir), true);
  }
  const bool matched = match->HasMatchedBlock();

  if (!linked && !matched) {
    _DepawnMatch(match);
    Services().sound->PlaySound(PuzzleSound::BlockMoveFailed, Drovane::AssetCacheType::Overall, 0.0f, 1.0f, false);
    startTime = Engine::Time::time();
    do {
      const float k = Engine::Mathf::Clamp01((Engine::Time::time() - startTime) / swapTime);
      if (PuzzleBlock* b = origin.Get()) b->SetPosition(flat(Engine::Vector3::Lerp(targetPos, startPos, k)));
      if (PuzzleBlock* b = swapTarget.Get()) b->SetPosition(flat(Engine::Vector3::Lerp(startPos, targetPos, k)));
      co_yield nullptr;
      if (!_PoolsAlive()) co_return;
    } while (Engine::Time::time() - startTime < swapTime);
    if (PuzzleBlock* b = origin.Get()) b->SetPosition(GetBlockPosition(ox, oy));
    if (PuzzleBlock* b = swapTarget.Get()) b->SetPosition(GetBlockPosition(tx, ty));
    co_yield nullptr;
    if (!_PoolsAlive()) co_return;
    // The blocks are checked where they started, one after the other. While the first is checked
    // the second is still Swapping, so the board does not count as stable and the turn end cannot
    // be reported before both are done.
    if (PuzzleBlock* b = origin.Get()) {
      b->UnsetState(BlockState::Swapping);
      b->IsSelected = true;
      CheckBlockMatch(b, false);
    }
    if (PuzzleBlock* b = swapTarget.Get()) {
      b->UnsetState(BlockState::Swapping);
      CheckBlockMatch(b, false);
    }
    co_return;
  }

  o = origin.Get();
  t = swapTarget.Get();
  if (o) o->UnsetState(BlockState::Swapping);
  if (t) t->UnsetState(BlockState::Swapping);
  if (isControl) {
    PuzzleManager* manager = PuzzleManager::Instance();
    if (PuzzleBoard* main = manager ? manager->mainPuzzleBoard.Get() : nullptr) main->OnUserControledBlock.Invoke(o, 1);
  }
  // Read again because the listeners of OnUserControledBlock have just run and may have released a
  // block.
  o = origin.Get();
  t = swapTarget.Get();
  // Holds blocks whose squares changed during the animation. If the origin was tested at (3, 4)
  // but the exchange leaves it at (3, 3), the test no longer speaks for its real cell.
  PuzzleBlock* strayed[2] = {nullptr, nullptr};
  if (o && t && o->Square && t->Square) {
    o->Square->SwapBlock(t->Square);
    if (o->Square->IndexX != tx || o->Square->IndexY != ty) strayed[0] = o;
    if (t->Square->IndexX != ox || t->Square->IndexY != oy) strayed[1] = t;
  }
  // The match changes owner here: _ProcessBlockMatch hands it back to the pool when it is done,
  // and an unused one goes back at once. The match starts before the strayed blocks are looked at,
  // so their state shows whether it holds them.
  if (matched) StartCoroutine(_ProcessBlockMatch(match));
  else _DepawnMatch(match);
  // A block that reached another cell than the one it was tested for gets
  // the check of its new square, unless a match holds it now.
  for (PuzzleBlock* b : strayed)
    if (b && b->IsSpawned && b->IsUnsettedState(BlockState::Matching | BlockState::Breaking)) CheckBlockMatch(b, false);
  if (linked) SpecialBlockLink(origin.Get(), swapTarget.Get(), originType, targetType);
  _AddTurn();
}

// ---- match processing ----

void PuzzleBoard::_OnMatch(PuzzleMatch* matchData) {
  // Skills are triggered first, then the trace, then the listeners. All of them see the match
  // before any bomb is made or block broken.
  PuzzleServices& s = Services();
  s.skills->TriggerEvent(SkillTriggerEventType::BlockMatch, matchData);
  if (s.trace) s.trace->MatchRaised(*matchData);
  OnMatch.Invoke(matchData);
}

// Carries a match from its events through bomb making and breaking to the end-of-turn check. While
// it is listed in _matchingDatas, IsStableBoard stays false, so no turn ends in the middle of it.
Engine::Routine PuzzleBoard::_ProcessBlockMatch(PuzzleMatch* m) {
  OnBoardEvent(PuzzleBoardEventType::BlockMatch, m->GetMainBlockInMatchingGroups());
  _matchingDatas.push_back(m);
  _OnMatch(m);
  for (size_t gi = 0; gi < m->matchingGroups.size(); ++gi) {
    PuzzleMatchGroup& g = *m->matchingGroups[gi];
    g.CalcNeighbor();
    // Every group has its neighbours calculated, but only grades from Rect upward make a bomb; the
    // blocks of lower grades stay on the despawn list and break.
    if (g.isEmpty || static_cast<int>(g.grade) < static_cast<int>(MatchGrade::Rect) || g.blocks.empty()) continue;
    PuzzleBlock* first = g.blocks[0];
    // The first block becomes the bomb, so it has to leave the despawn list before the break loop
    // below reaches it.
    m->RemoveFromDespawnList(first);
    first->UnsetState(BlockState::Matching);
    first->ChangeToBomb(g.grade);
    first->EnhanceDisable();
    for (size_t i = 1; i < g.blocks.size(); ++i) {
      PuzzleBlock* b = g.blocks[i];
      // Blocks that are special or turning special stay on the despawn list and break; the others
      // are combined into the bomb's square. In a group of five plain blocks, one turns into the
      // bomb and four move into it.
      if (b->IsSpecial() || b->IsSettedState(BlockState::SpecialBlockChanging)) continue;
      m->RemoveFromDespawnList(b);
      b->BlockCombine(first->Square);
    }
  }
  // The size is read on each pass, so blocks added to the list while another one breaks are still
  // reached.
  for (size_t i = 0; i < m->despawnList.size(); ++i) {
    PuzzleBlock* b = m->despawnList[i];
    if (!b->IsSettedState(BlockState::Breaking)) b->BlockBreak(PuzzleBlockBreakType::Match);
  }
  m->PostBreak(PuzzleBlockBreakType::Match);
  while (m->NowBreaking()) {
    co_yield nullptr;
    if (!_PoolsAlive()) co_return;
  }
  // Has to be removed before CheckTurnEnd, which would otherwise find this match still running and
  // leave the turn open.
  std::erase(_matchingDatas, m);
  _DepawnMatch(m);
  CheckTurnEnd();
}

void PuzzleBoard::_AddTurn() {
  ++_turnCount;
  OnTurnUpdated.Invoke(_turnCount);
}

// Reports the current number without raising it, so the same turn can be reported more than once,
// for example after a swap that slid back.
void PuzzleBoard::_TurnMoveEnd() { OnTurnMoveEnd.Invoke(_turnCount); }

// ---- refill ----

void PuzzleBoard::RegistEmptySquare(PuzzleSquare* emptySquare) {
  // A square is listed once only, so that one pass does not ask a top square for two blocks.
  if (std::find(_emptySquare.begin(), _emptySquare.end(), emptySquare) == _emptySquare.end())
    _emptySquare.push_back(emptySquare);
}

// A top square spawns a block and leaves the list at once. A lower one pulls down the block above
// it if that can move, and stays listed until a pass finds it filled, so a gap travels up the
// column over several passes.
void PuzzleBoard::_ProcessEmptySquare() {
  for (size_t i = 0; i < _emptySquare.size(); ++i) {
    PuzzleSquare* square = _emptySquare[i];
    if (!square->PrevSquare) {
      if (PuzzleBlock* b = square->SpawnBlock()) b->StartFalling(true);
      _emptySquareRemoveList.push_back(square);
    } else if (!square->Block) {
      PuzzleBlock* above = square->PrevSquare->Block;
      if (above && above->IsUnsettedState(BlockState::CannotMove)) above->StartFalling(false);
    } else {
      _emptySquareRemoveList.push_back(square);
    }
  }
  // Removal waits until the loop is over, since erasing inside it would shift the indices and skip
  // entries.
  for (PuzzleSquare* s : _emptySquareRemoveList) std::erase(_emptySquare, s);
  _emptySquareRemoveList.clear();
}

// ---- landing and checks ----

void PuzzleBoard::CheckBlockMatch(PuzzleBlock* block, bool isFallingCheck) {
  // Looks for a match at the block's own square and then either holds it, starts it, or checks for
  // the end of the turn. Under ModeLock the block is only queued and none of this happens.
  if (!block) return;
  if (IsSettedLock(PuzzleBoardLockType::ModeLock)) {
    _modeLockBlocks.push_back(block);
    return;
  }
  PuzzleMatch* m = _SpawnMatch();
  if (!m) return;
  // Membership is the group's record, not the flag: a change of kind in the
  // frame before this check must not leave the run below it held.
  const bool chained = block->IsChainedFalling || _FindChain(block->Handler);
  if (block->Square) {
    // A block that follows another down can land first; the one below then
    // lands under an idle partner, which a downward scan would never see.
    PuzzleSquare* up = block->Square->PrevSquare;
    const bool idlePartnerAbove = up && PuzzleMatch::CheckBlockMatch(up->Block, block->BlockType);
    const BlockSwapDirection dir =
        isFallingCheck && !chained && !idlePartnerAbove ? BlockSwapDirection::Down : BlockSwapDirection::None;
    m->CheckMatch(block, block->Square->IndexX, block->Square->IndexY, dir, false);
  }
  if (m->HasMatchedBlock()) {
    // The match is held back when a plain block of the same colour is still falling right above:
    // with three reds in place and a fourth red about to land, both blocks join a chain. The match
    // data is returned, and the run is tested again when the upper block gets its check.
    if (isFallingCheck && m->HasFallingDelayMatchType(block)) {
      PuzzleSquare* up = block->Square->PrevSquare;
      PuzzleBlock* above = up ? up->Block : nullptr;
      if (above && !above->IsObstacle() && !above->IsSpecial() && above->BlockType == block->BlockType &&
          above->IsSettedState(BlockState::Moving | BlockState::MoveEnd)) {
        _AddChainedFallingBlock(block, above);
        _DepawnMatch(m);
        return;
      }
    }
    _DeleteChainedFallingData(block, true);
    StartCoroutine(_ProcessBlockMatch(m));
    _RecheckLeftMembers();
    return;
  }
  // A chained block that finds nothing was taken by another match before it
  // could land on the run below: the members below look at their run again.
  if (chained) _DeleteChainedFallingData(block, true);
  _DepawnMatch(m);
  // Must precede CheckTurnEnd: the rechecks register landing checks, and these keep the turn open
  // until they have run.
  _RecheckLeftMembers();
  CheckTurnEnd();
}

void PuzzleBoard::CheckMatchForSpecificBlocks(const std::vector<PuzzleBlock*>& blocks) {
  // These are not landing checks, so a match found here starts at once and is not held for a block
  // falling above. Null entries are skipped by CheckBlockMatch.
  for (size_t i = 0; i < blocks.size(); ++i) CheckBlockMatch(blocks[i], false);
}

// ---- chained falling ----

std::vector<PuzzleBlockHandler*>* PuzzleBoard::_FindChain(const PuzzleBlockHandler* handler) const {
  // Each chain member has its own entry, and the entries of one chain point to the same list. Null
  // means the handler is in no chain.
  if (!handler) return nullptr;
  for (const auto& [h, list] : _chainedBlocks) {
    if (h == handler) return list;
  }
  return nullptr;
}

void PuzzleBoard::_RemoveChainMapping(const PuzzleBlockHandler* handler) {
  std::erase_if(_chainedBlocks, [handler](const auto& e) { return e.first == handler; });
}

// The list runs from the lowest block to the highest. If A lands under B it becomes [A, B]; if B
// then lands under C it grows to [A, B, C]. _CheckChainedFallingDespawnBlock relies on this order.
void PuzzleBoard::_AddChainedFallingBlock(PuzzleBlock* fallingBlock, PuzzleBlock* prevSquareBlock) {
  prevSquareBlock->IsChainedFalling = true;
  if (auto* list = _FindChain(fallingBlock->Handler)) {
    if (!_FindChain(prevSquareBlock->Handler)) {
      list->push_back(prevSquareBlock->Handler);
      _chainedBlocks.emplace_back(prevSquareBlock->Handler, list);
    }
    return;
  }
  fallingBlock->IsChainedFalling = true;
  auto* list = _chainListPool.Get();
  list->push_back(fallingBlock->Handler);
  list->push_back(prevSquareBlock->Handler);
  _chainedBlocks.emplace_back(fallingBlock->Handler, list);
  if (!_FindChain(prevSquareBlock->Handler)) _chainedBlocks.emplace_back(prevSquareBlock->Handler, list);
}

// Dissolves the whole chain, not just this block's place in it. With keepOthers the other members
// are only collected, and the caller has to run _RecheckLeftMembers afterwards.
void PuzzleBoard::_DeleteChainedFallingData(PuzzleBlock* block, bool keepOthers) {
  auto* list = _FindChain(block->Handler);
  if (!list) return;
  for (PuzzleBlockHandler* h : *list) {
    if (PuzzleBlock* b = h->Block()) {
      b->IsChainedFalling = false;
      if (keepOthers && b != block) _chainLeftMembers.push_back(b);
    }
    _RemoveChainMapping(h);
  }
  // Goes back to the pool last, when no entry points to it any more, because the pool may give it
  // to another chain.
  _chainListPool.Release(list);
}

// Members of a dropped chain that the match just started did not take (they
// are still idle) get their own check in the next frame.
void PuzzleBoard::_RecheckLeftMembers() {
  for (PuzzleBlock* b : _chainLeftMembers)
    if (b->IsSpawned && b->State() == BlockState::None) _RecheckLater(b);
  _chainLeftMembers.clear();
}

void PuzzleBoard::_RecheckLater(PuzzleBlock* block) {
  // Until then the board is not at rest.
  RegistLandingCheck(block);
  StartCoroutine(_RecheckNextFrame(BlockHandle(block)));
}

void PuzzleBoard::_CheckChainedFallingDespawnBlock(PuzzleBlock* despawnBlock) {
  if (!despawnBlock) return;
  PuzzleBlockHandler* handler = despawnBlock->Handler;
  auto* list = _FindChain(handler);
  if (!list) return;
  _RemoveChainMapping(handler);
  if (list->size() == 1) {
    _chainListPool.Release(list);
    return;
  }
  // With [A, B, C], losing C gets B checked again, while losing B only shortens the list to [A,
  // C], as C can still land. The lower member has to be read before the erase below.
  if (list->back() == handler) {
    // Nothing more will land on the member below: look at its match again.
    PuzzleBlockHandler* below = (*list)[list->size() - 2];
    if (PuzzleBlock* b = below->Block()) _RecheckLater(b);
  }
  std::erase(*list, handler);
}

Engine::Routine PuzzleBoard::_RecheckNextFrame(BlockHandle block) {
  co_yield nullptr;
  if (!_PoolsAlive()) co_return;
  // A block despawned meanwhile was taken off the list by its despawn.
  if (PuzzleBlock* b = block.Get()) {
    // Taken off before the check, because CheckTurnEnd inside it would otherwise see this block's
    // own pending entry and never find the board at rest.
    UnRegistLandingCheck(b);
    CheckBlockMatch(b, true);
  }
}

// ---- end of turn ----

void PuzzleBoard::CheckTurnEnd() {
  // Called after each finished match and each check without a result, so it often returns here.
  // Only a board at rest goes on, either to the end of the turn or to the deadlock routine.
  if (!IsStableBoard()) return;
  // Several blocks can come to rest in one frame; one shuffle is enough.
  if (IsDeadlockRunning()) return;
  if (CheckMatchableBlock()) {
    _TurnMoveEnd();
    return;
  }
  // The flag is set before the routine starts, so code that runs straight away already sees it.
  // The end of the turn is passed along as a callback instead of being raised here.
  _deadlockActive = true;
  _deadlockRoutine = StartCoroutine(_ResolveDeadlock([this] { _TurnMoveEnd(); }));
}

// At rest means that nothing is moving, matching or waiting for a landing check, and that each
// square holds a block with no state set. One empty square or one Swapping block is enough to say
// no.
bool PuzzleBoard::IsStableBoard() const {
  if (!_movingBlocks.empty() || !_matchingDatas.empty() || !_landingChecks.empty()) return false;
  if (Squares.empty()) return true;
  for (PuzzleSquare* s : Squares) {
    if (!s->Block || s->Block->State() != BlockState::None) return false;
  }
  return true;
}

// The grid is loaded anew on each call, so the answer follows the blocks as they stand now.
bool PuzzleBoard::CheckMatchableBlock() {
  _moveGrid.Load(*this);
  return _moveGrid.HasMove();
}

// Answers the same question by trying swaps with a real PuzzleMatch. Blocks are tested at
// neighbouring coordinates without being moved, so the board stays as it is, and the search stops
// at the first hit.
bool PuzzleBoard::CheckMatchableBlockByMatch() {
  PuzzleMatch* m = _SpawnMatch();
  if (!m) return false;
  const int W = horizonCount, H = verticalCount;
  bool found = false;
  for (int x = 0; x < W && !found; ++x) {
    for (int y = 0; y < H && !found; ++y) {
      PuzzleBlock* b = (*this)(x, y);
      if (!b) continue;
      m->Reset();
      // Each cell is paired with its right neighbour and both blocks are tried at the other's
      // place: for (1, 0) its block at (2, 0), then the block of (2, 0) at (1, 0). The last column
      // has no right neighbour, so its block is tried to the left.
      if (x == W - 1) {
        m->CheckMatch(b, x - 1, y, BlockSwapDirection::Left, false);
      } else {
        m->CheckMatch(b, x + 1, y, BlockSwapDirection::Right, false);
        m->CheckMatch((*this)(x + 1, y), x, y, BlockSwapDirection::Left, false);
      }
      if (m->HasMatchedBlock()) {
        found = true;
        break;
      }
      m->Reset();
      if (y == H - 1) {
        m->CheckMatch(b, x, y - 1, BlockSwapDirection::Down, false);
      } else {
        m->CheckMatch(b, x, y + 1, BlockSwapDirection::Up, false);
        m->CheckMatch((*this)(x, y + 1), x, y, BlockSwapDirection::Down, false);
      }
      if (m->HasMatchedBlock()) found = true;
    }
  }
  _DepawnMatch(m);
  return found;
}

}  // namespace VantrelPuzzle::Puzzle
