/*
 * Runs a phase in which swaps collect chains, and breaks them only once the time is up.
 * StartSpeedMode unlocks the board; each swap then goes through StartSwapRoutine and
 * _PlaySpeedSwap to SwapBlock, which files match records in _matchedBlockChains. OnTimeEnd starts
 * SequenceProcessBlockMatch, which locks the board, waits for it to rest, breaks the chains and
 * calls OnEveryMatchEnd. Each lock names its owner, so creation, swap and phase are released
 * separately. The coroutines test _PoolsAlive after each wait and stop when it fails.
 */
#include "puzzle/speed/SpeedModePuzzleBoard.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "framework/core/PoolManager.h"
#include "framework/core/WaitForSecondHolder.h"
#include "puzzle/PuzzleBlockHandlerPool.h"
#include "puzzle/PuzzleMatch.h"
#include "puzzle/PuzzleSquare.h"
#include "puzzle/speed/SpeedModePuzzleBlock.h"
#include "puzzle/speed/SpeedModePuzzleMatch.h"

namespace VantrelPuzzle::Puzzle {

namespace {
constexpr const char* kBattlePoolTag = "BattlePool";
}

void SpeedModePuzzleBoard::Awake() {
  PuzzleBoard::Awake();
  // Held until StartSpeedMode, so OnDrag turns down input before the first phase.
  SetLock(PuzzleBoardLockType::Lock, PuzzleLockOwner::SpeedCreation);
  Drovane::PoolManager* pools = Drovane::PoolManager::Instance();
  // Without a pool manager no pool is made: _SpawnSpeedMatch then returns null, and swaps still
  // work but file no chains.
  if (pools && !_speedModeMatchDataPool)
    _speedModeMatchDataPool = pools->RegistPool(std::make_unique<SpeedModePuzzleMatch>(this), kBattlePoolTag, 3, 1);
  _matchedBlockChains.reserve(16);
  _overlapBlockChains.reserve(16);
  _phaseChains.reserve(16);
}

void SpeedModePuzzleBoard::_ValidateSpeedConfig() {
  if (_speedValidated) return;
  // Both InitPuzzle and StartSpeedMode call this, and the flag keeps the warnings from being
  // logged twice.
  _speedValidated = true;
  for (PuzzleBlockType t : {PuzzleBlockType::Red, PuzzleBlockType::Blue, PuzzleBlockType::Yellow,
                            PuzzleBlockType::Purple, PuzzleBlockType::Green}) {
    if (!speedBlockDatas.count(t)) _speedProblems.push_back(fmt::format("speed board: no block image for {}", ToString(t)));
    if (!blockChainDatas.count(t)) _speedProblems.push_back(fmt::format("speed board: no chain images for {}", ToString(t)));
  }
  if (AudioClips.RisingCombo.empty()) _speedProblems.push_back("speed board: no rising combo clips; none plays");
  for (const std::string& p : _speedProblems) Engine::Log::Warning(p);
}

void SpeedModePuzzleBoard::InitPuzzle() {
  _ValidateSpeedConfig();
  for (auto& [type, info] : blockChainDatas) {
    (void)type;
    info.Prepare();
  }
}

PuzzleBlock* SpeedModePuzzleBoard::_CreateBlockInstance() {
  Drovane::BasePool* pool = _blockPool.Get();
  SpeedModePuzzleBlock* block = pool ? pool->Spawn<SpeedModePuzzleBlock>() : nullptr;
  if (!block) return nullptr;
  // A reused block that already knows its board skips InitBlock, but each spawn takes a handler
  // from the handler pool.
  if (!block->Board) block->InitBlock(this);
  block->SetHandler(_blockHandlerPool->Get());
  return block;
}

SpeedModePuzzleMatch* SpeedModePuzzleBoard::_SpawnSpeedMatch() {
  Drovane::BasePool* pool = _speedModeMatchDataPool.Get();
  return pool ? pool->Spawn<SpeedModePuzzleMatch>() : nullptr;
}

void SpeedModePuzzleBoard::_ReturnSpeedMatch(SpeedModePuzzleMatch* match) {
  if (Drovane::BasePool* pool = _speedModeMatchDataPool.Get(); pool && match) pool->Despawn(match);
}

// ---- phases ----

void SpeedModePuzzleBoard::StartSpeedMode(bool isUser) {
  _ValidateSpeedConfig();
  AudioClips.RisingComboIndexReset();
  IsRider = isUser;
  _overlapBlockChains.clear();
  _matchedBlockChains.clear();
  for (PuzzleSquare* s : Squares)
    if (s->Block) s->Block->ResetBlock();
  UnsetLock(PuzzleBoardLockType::Lock, PuzzleLockOwner::SpeedCreation);
  // SequenceProcessBlockMatch leaves this lock on when it ends, so the board stays closed between
  // phases until this call.
  UnsetLock(PuzzleBoardLockType::Lock, PuzzleLockOwner::SpeedPhase);
  _waitForUserInput = true;
}

void SpeedModePuzzleBoard::OnTimeEnd() {
  _phaseRoutine = StartCoroutine(SequenceProcessBlockMatch());
}

bool SpeedModePuzzleBoard::IsStableBoardWithoutMatching() const {
  if (!_movingBlocks.empty() || !_matchingDatas.empty()) return false;
  if (Squares.empty()) return true;
  // A square without a block counts as unstable, so a wait on this lasts until the gaps are
  // filled.
  for (PuzzleSquare* s : Squares)
    if (!s->Block || s->Block->IsSettedState(BlockState::WithOutMatching)) return false;
  return true;
}

Engine::Routine SpeedModePuzzleBoard::SequenceProcessBlockMatch() {
  // This stops new drags, but a swap already sliding does not look at the lock and may still file
  // a chain, so the list is copied only after the wait below.
  SetLock(PuzzleBoardLockType::Lock, PuzzleLockOwner::SpeedPhase);
  for (;;) {
    // The state is read before the yield and acted on after it, so the routine gives up control at
    // least once even on a board at rest.
    const bool settled = IsStableBoardWithoutMatching() && !IsDeadlockRoutineRunning();
    co_yield nullptr;
    if (!_PoolsAlive()) co_return;
    if (settled) break;
  }
  // No swap can add a chain now, but the walk does not rely on it.
  _phaseChains.assign(_matchedBlockChains.begin(), _matchedBlockChains.end());
  for (size_t i = 0; i < _phaseChains.size(); ++i) {
    // Each chain is awaited before the next starts, so they break one after another in the order
    // they were filed.
    Engine::Coroutine breaking = StartCoroutine(_ProcessBlockMatch(_phaseChains[i]));
    co_await breaking;
    if (!_PoolsAlive()) co_return;
  }
  _phaseChains.clear();
  co_yield nullptr;
  if (!_PoolsAlive()) co_return;
  // The chain records go back together here, once nothing walks them any more; the list of
  // pointers to them is emptied right after.
  if (Drovane::BasePool* pool = _speedModeMatchDataPool.Get()) pool->DespawnAll();
  _matchedBlockChains.clear();
  // The refill's last landing may start the inherited deadlock routine,
  // whose shuffle can leave runs it breaks after its slide: the phase ends
  // only on a board at rest with no such routine left.
  for (;;) {
    while (!IsStableBoard() || IsDeadlockRoutineRunning()) {
      co_yield nullptr;
      if (!_PoolsAlive()) co_return;
    }
    co_await Drovane::WaitForSecondHolder::WaitForSeconds(1.0f);
    if (!_PoolsAlive()) co_return;
    // The board can start moving again during the one-second wait, so both conditions are tested
    // once more and a failure starts the wait over.
    if (IsStableBoard() && !IsDeadlockRoutineRunning()) break;
  }
  if (OnEveryMatchEnd) OnEveryMatchEnd();
}

Engine::Routine SpeedModePuzzleBoard::_ProcessBlockMatch(PuzzleMatch* m) {
  if (auto* chain = dynamic_cast<SpeedModePuzzleMatch*>(m)) chain->DropReusedBlocks();
  // While the record is listed here, IsStableBoardWithoutMatching answers false.
  _matchingDatas.push_back(m);
  _OnMatch(m);
  while (_pause) {
    co_yield nullptr;
    if (!_PoolsAlive()) co_return;
  }
  for (size_t i = 0; i < m->despawnList.size(); ++i) {
    if (!m->IsDespawnEntryAlive(i)) continue;  // handed out again since it was filed
    PuzzleBlock* b = m->despawnList[i];
    // A block that something else has already started to break is not broken a second time.
    if (!b->IsSettedState(BlockState::Breaking)) b->BlockBreak(PuzzleBlockBreakType::Match);
  }
  SpeedModeAudioClips::PlaySfx(*Services().sound, AudioClips.Game_Quest_Pop_Hit_19_edit, 2.0f);
  while (m->NowBreaking()) {
    co_yield nullptr;
    if (!_PoolsAlive()) co_return;
  }
  std::erase(_matchingDatas, m);
  // Only the ordinary pool takes it; a chain record waits for the phase's end.
  _DepawnMatch(m);
}

// ---- swaps ----

Engine::Coroutine SpeedModePuzzleBoard::StartSwapRoutine(PuzzleBlock* origin, PuzzleBlock* target,
                                                         BlockSwapDirection direction) {
  return StartCoroutine(_PlaySpeedSwap(BlockHandle(origin), BlockHandle(target), direction));
}

// The blocks come as handles because either may go away during the slide, so Get is asked again
// after each yield and its result checked for null.
Engine::Routine SpeedModePuzzleBoard::_PlaySpeedSwap(BlockHandle oh, BlockHandle th, BlockSwapDirection dir) {
  PuzzleBlock* o = oh.Get();
  PuzzleBlock* t = th.Get();
  if (!o || !t || !o->Square || !t->Square) co_return;
  // Taken only after the check above, so that early exit has nothing to release.
  _AcquireCounted(PuzzleBoardLockType::Lock, PuzzleLockOwner::SpeedSwap, _speedSwapRuns);
  o->SetState(BlockState::Swapping);
  t->SetState(BlockState::Swapping);
  const Engine::Vector3 S = GetBlockPosition(o->Square->IndexX, o->Square->IndexY);
  const Engine::Vector3 E = GetBlockPosition(t->Square->IndexX, t->Square->IndexY);
  const float start = Engine::Time::time();
  while (Engine::Time::time() - start < swapTime) {
    // With a swapTime of 0.2 and 0.05 elapsed, k is 0.25: a block going from x = 1 to x = 2 stands
    // at 1.25 and its partner at 1.75. A swapTime of 0 never enters the loop, so nothing is
    // divided by zero.
    const float k = Engine::Mathf::Clamp01((Engine::Time::time() - start) / swapTime);
    if (PuzzleBlock* b = oh.Get()) b->SetPosition({S.x + (E.x - S.x) * k, S.y + (E.y - S.y) * k, 0.0f});
    if (PuzzleBlock* b = th.Get()) b->SetPosition({E.x + (S.x - E.x) * k, E.y + (S.y - E.y) * k, 0.0f});
    co_yield nullptr;
    if (!_PoolsAlive()) co_return;
  }
  // The loop ends without drawing k = 1, so both blocks are put exactly on their end positions.
  if (PuzzleBlock* b = oh.Get()) b->SetPosition(E);
  if (PuzzleBlock* b = th.Get()) b->SetPosition(S);
  co_yield nullptr;
  if (!_PoolsAlive()) co_return;
  o = oh.Get();
  t = th.Get();
  if (o && t && o->Square && t->Square) SwapBlock(o, t, dir);
  // SwapBlock clears this state itself; these lines cover the case where it was skipped because a
  // block or its square was gone.
  if (o) o->UnsetState(BlockState::Swapping);
  if (t) t->UnsetState(BlockState::Swapping);
  _ReleaseCounted(PuzzleBoardLockType::Lock, PuzzleLockOwner::SpeedSwap, _speedSwapRuns);
}

// Tests both blocks at their destinations, exchanges them, then files a record for each that
// matched. It returns true without a match as well, and the exchange stands.
bool SpeedModePuzzleBoard::SwapBlock(PuzzleBlock* origin, PuzzleBlock* target, BlockSwapDirection dir) {
  // StartSpeedMode sets the flag, so OnInputStart is raised once per phase, by the first swap to
  // get this far.
  if (_waitForUserInput) {
    _waitForUserInput = false;
    if (OnInputStart) OnInputStart();
  }
  const int ox = origin->Square->IndexX, oy = origin->Square->IndexY;
  const int tx = target->Square->IndexX, ty = target->Square->IndexY;
  SpeedModePuzzleMatch* A = _SpawnSpeedMatch();
  SpeedModePuzzleMatch* B = _SpawnSpeedMatch();
  origin->IsSelected = true;
  // Each block is tried on the other's square before the exchange: for a swap right from (2, 3),
  // origin is tested at (3, 3) and target at (2, 3) with the direction reversed.
  if (A) A->ProcessMatch(origin, tx, ty, dir, true);
  if (B) B->ProcessMatch(target, ox, oy, PuzzleBlock::ReversDirection(dir), true);
  const bool a = A && A->HasMatchedBlock();
  const bool b = B && B->HasMatchedBlock();
  if (A && !a) _ReturnSpeedMatch(A);
  if (B && !b) _ReturnSpeedMatch(B);
  // The speed colour test rejects a swapping block, so both states are cleared before the second
  // pass below.
  origin->UnsetState(BlockState::Swapping);
  target->UnsetState(BlockState::Swapping);
  origin->Square->SwapBlock(target->Square);
  // A swap that matched nothing ends here, so the rising sound and OnSwap belong only to swaps
  // that made a chain.
  if (!a && !b) return true;
  AudioClips.PlayRisingCombo(*Services().sound);
  if (a) {
    // The exchange has happened, so origin->Square is now the destination and these indexes equal
    // tx and ty.
    A->ProcessMatchSpeedMode(origin, origin->Square->IndexX, origin->Square->IndexY, dir, false);
    ClearOverlapBlockChain(A);
    _matchedBlockChains.push_back(A);
  }
  if (b) {
    B->ProcessMatchSpeedMode(target, target->Square->IndexX, target->Square->IndexY, dir, false);
    // A may already be on the list, so if the two chains overlap, A is merged into B and only B is
    // kept.
    ClearOverlapBlockChain(B);
    _matchedBlockChains.push_back(B);
  }
  if (OnSwap) OnSwap();
  return true;
}

// A kept chain is dropped when one of its matching blocks lies in the new
// chain's area; the matching blocks the new chain lacks move over to it, so
// none is left without a record (a line joined only through plain blocks
// that were swapped away since) and none is in two.
void SpeedModePuzzleBoard::ClearOverlapBlockChain(SpeedModePuzzleMatch* match) {
  _overlapBlockChains.clear();
  // Overlaps are gathered first and erased in a second loop, because erasing from
  // _matchedBlockChains while walking it would invalidate the iterators.
  for (SpeedModePuzzleMatch* r : _matchedBlockChains)
    if (r != match && match->IsContainsBlock(*r)) _overlapBlockChains.push_back(r);
  for (SpeedModePuzzleMatch* r : _overlapBlockChains) {
    // The blocks must be taken over before the old record is reset and returned, as the pool may
    // then hand it out again.
    match->AdoptMatchingBlocks(*r);
    r->Reset();
    std::erase(_matchedBlockChains, r);
    _ReturnSpeedMatch(r);
  }
  _overlapBlockChains.clear();
  // Done last, so that the adopted blocks are part of the chain by then.
  match->SetBlockChainMatching();
}

void SpeedModePuzzleBoard::SetSpriteScaleX(PuzzleSpriteRenderer* r, float v) {
  if (!r) return;
  Engine::Transform* t = r->transform();
  const Engine::Vector3 scale = t->localScale();
  t->SetLocalScale({v, scale.y, scale.z});
}

}  // namespace VantrelPuzzle::Puzzle
