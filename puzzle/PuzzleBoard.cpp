/*
 * Holds what the blocks of one board share: pools, delayed calls, locks, per-block records and the
 * lists of moving or landing blocks. Update first makes sure the pools still exist, then runs due
 * timers, then either fills empty squares or considers the idle hint. Blocks store their records
 * here by id and postpone work through CallAfterDelay. Lock requests are kept per owner and merged
 * into one state. When the pools go away, all running work is dropped before anything can reach a
 * pooled object again.
 */
#include "puzzle/PuzzleBoard.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/core/Log.h"
#include "framework/core/PoolManager.h"
#include "framework/core/Utils.h"
#include "puzzle/IBoardShake.h"
#include "puzzle/PuzzleBlock.h"
#include "puzzle/PuzzleBlockHandler.h"
#include "puzzle/PuzzleManager.h"
#include "puzzle/PuzzleMatch.h"
#include "puzzle/PuzzleSquare.h"

namespace VantrelPuzzle::Puzzle {

namespace {
constexpr const char* kBattlePoolTag = "BattlePool";
}

PuzzleBoard::~PuzzleBoard() = default;

// Without a manager, the first call builds one production set, which later calls share, so the
// returned reference stays valid.
PuzzleServices& PuzzleBoard::Services() const {
  if (PuzzleManager* m = PuzzleManager::Instance()) return m->Services();
  static PuzzleServices fallback = PuzzleServices::Production();
  return fallback;
}

Engine::Transform* PuzzleBoard::Root() const {
  Engine::Transform* r = boardRoot.Get();
  return r ? r : transform();
}

// ---- creation and teardown ----

void PuzzleBoard::Awake() {
  const int cells = horizonCount * verticalCount;
  Drovane::PoolManager* pools = Drovane::PoolManager::Instance();
  if (pools && blockPrefab) {
    // The prefab's pool may already be registered, so it is added only when missing and then
    // looked up in both cases.
    if (!pools->IsRegisted(blockPrefab.Get())) pools->RegistPool(blockPrefab.Get(), kBattlePoolTag, cells, 5);
    _blockPool = pools->GetRegistedPool(blockPrefab.Get());
  }
  if (!_blockHandlerPool) _blockHandlerPool = std::make_unique<PuzzleBlockHandlerPool>(static_cast<size_t>(cells));
  if (pools && !_matchDataPool) {
    _matchDataPool = pools->RegistPool(std::make_unique<PuzzleMatch>(this), kBattlePoolTag, 10, 5);
    // Kept so that OnDestroy can remove the match pool, which has no prefab to be found by.
    _matchPoolKey = GetInstanceID();
  }
  DisableLockObjects();
  if (pools && touchLockTouchFx) pools->RegistPool(touchLockTouchFx.Get(), kBattlePoolTag, 10, 5);
  _blockSpawnInfos.clear();
  // The five colours start with equal values, so none is favoured.
  for (PuzzleBlockType t : {PuzzleBlockType::Red, PuzzleBlockType::Blue, PuzzleBlockType::Yellow,
                            PuzzleBlockType::Purple, PuzzleBlockType::Green})
    _blockSpawnInfos.emplace_back(t, 10000.0f);
  _movingBlocks.reserve(static_cast<size_t>(cells));
  _emptySquare.reserve(static_cast<size_t>(cells));
  _emptySquareRemoveList.reserve(static_cast<size_t>(cells));
  _matchingDatas.reserve(16);
  // The first component that implements IBoardShake is remembered as a plain component; ShakeBoard
  // casts it back and does nothing if there is none.
  for (Engine::Component* c : gameObject()->GetComponents<Engine::Component>())
    if (dynamic_cast<IBoardShake*>(c)) {
      _shaker = c;
      break;
    }
  _chainedBlocks.reserve(static_cast<size_t>(cells));
  _chainLeftMembers.reserve(static_cast<size_t>(cells));
  _landingChecks.reserve(static_cast<size_t>(cells));
  _modeLockBlocks.reserve(static_cast<size_t>(cells));
  OnUserControledBlock.Reserve(static_cast<size_t>(cells) * 2);
}

void PuzzleBoard::OnDestroy() {
  // Work stops before the pools are removed, because timers and lists may still refer to pooled
  // blocks and matches.
  _DropRunningWork();
  if (Drovane::PoolManager::IsAssigned()) {
    Drovane::PoolManager* pools = Drovane::PoolManager::Instance();
    if (blockPrefab && pools->IsRegisted(blockPrefab.Get())) pools->RemovePool(blockPrefab.Get());
    if (_matchPoolKey && pools->IsRegisted(_matchPoolKey)) pools->RemovePool(_matchPoolKey);
  }
}

// Both pools are required, and one whose object still exists but is marked removed counts as gone.
bool PuzzleBoard::_PoolsAlive() const {
  Drovane::BasePool* m = _matchDataPool.Get();
  Drovane::BasePool* b = _blockPool.Get();
  return m && !m->IsRemoved() && b && !b->IsRemoved();
}

// The pools went away under the board (the battle dropped "BattlePool"):
// everything that would reach a record or a block is stopped first.
void PuzzleBoard::_DropRunningWork() {
  StopAllCoroutines();
  _timers.clear();
  // Emptying this list also tells _RunTimers, if one of its callbacks led here, to stop its loop.
  _dueTimers.clear();
  _deadlockActive = false;
  _deadlockRoutine = {};
  _autoRoutine = {};
  _autoMatchPool = nullptr;  // went with its pool
  if (_hintBlocks) {
    _blockListPool.Release(_hintBlocks);
    _hintBlocks = nullptr;
  }
  _colorBombRuns = 0;
  _superBombRuns = 0;
  _matchingDatas.clear();
  _movingBlocks.clear();
  _landingChecks.clear();
  for (auto& [handler, list] : _chainedBlocks) {
    (void)handler;
    if (list) list->clear();
  }
  _chainedBlocks.clear();
  _chainLeftMembers.clear();
  _modeLockBlocks.clear();
  _emptySquare.clear();
}

void PuzzleBoard::StopWorkBeforePoolsGo() {
  // Setting the flag first marks the loss as expected, so the next Update does not log the
  // warning.
  _workDropped = true;
  _DropRunningWork();
}

void PuzzleBoard::Update() {
  // A slot other than NoSlot means a pool was once assigned. A board that never had pools
  // therefore carries on, while one that lost them stops here every frame and warns at most once.
  if ((_matchDataPool.RawSlot() != Engine::Object::NoSlot || _blockPool.RawSlot() != Engine::Object::NoSlot) &&
      !_PoolsAlive()) {
    if (!_workDropped) Engine::Log::Warning("puzzle: the battle's pools are gone; the board stops its work");
    _workDropped = true;
    _DropRunningWork();
    return;
  }
  _RunTimers();
  if (!_emptySquare.empty()) {
    _ProcessEmptySquare();
    return;
  }
  // The idle hint: more than 5 s without a board event; locks do not stop it.
  PuzzleManager* manager = PuzzleManager::Instance();
  // The hint waits for a running game outside the prologue and is not started while one is
  // showing. OnBoardEvent moves _lastEventTime forward, so each event restarts the 5 s.
  if (_isPlaying && !_hintBlocks && manager && manager->GameStarted &&
      Services().battle->battleMode() != BattleModeType::Prologue && Engine::Time::time() - _lastEventTime > 5.0f)
    ShowHint();
}

// ---- timers ----

void PuzzleBoard::CallAfterDelay(float delay, std::function<void()> callback) {
  _timers.push_back(BoardTimer{Engine::Time::time() + delay, _timerOrder++, std::move(callback)});
}

void PuzzleBoard::_RunTimers() {
  if (_timers.empty()) return;
  const float now = Engine::Time::time();
  for (size_t i = 0; i < _timers.size();) {
    // Due timers are moved out before any callback runs. A callback can then add timers without
    // disturbing this loop, and even one with zero delay waits for the next Update.
    if (_timers[i].due <= now + 1e-6f) {
      _dueTimers.push_back(std::move(_timers[i]));
      _timers.erase(_timers.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  // In the order they were started; a callback may start new timers.
  for (size_t i = 0; i < _dueTimers.size(); ++i) {
    // The function is moved to a local because its own call may clear _dueTimers, which would
    // otherwise destroy it while it runs.
    std::function<void()> fn = std::move(_dueTimers[i].callback);
    if (fn) fn();
    if (_dueTimers.empty()) return;  // the work was dropped under us
  }
  _dueTimers.clear();
}

// ---- grid ----

PuzzleBlock* PuzzleBoard::operator()(int x, int y) const { return GetSquare(x, y)->Block; }

// Gives the centre of a cell, with h counting to the right and v upwards from the start position.
Engine::Vector3 PuzzleBoard::GetBlockPosition(int h, int v) const {
  return {BlockStartPosition.x + static_cast<float>(h) * blockSize.x,
          BlockStartPosition.y + static_cast<float>(v) * blockSize.y, BlockStartPosition.z};
}

void PuzzleBoard::CalcBlockStartPosition() {
  // Centres the grid horizontally and hangs it below the origin. With 7 columns, 8 rows and blocks
  // of size 1, the start is (-3, -7.5): columns run from -3 to 3 and the top row lies at -0.5.
  BlockStartPosition = {blockSize.x / 2.0f - static_cast<float>(horizonCount) * blockSize.x / 2.0f,
                        blockSize.y / 2.0f - static_cast<float>(verticalCount) * blockSize.y, 0.0f};
}

// ---- locks ----

void PuzzleBoard::_RecomputeLockState() {
  // The state is rebuilt from all owners, so a bit stays set until the last owner holding it lets
  // go.
  int bits = 0;
  for (int m : _lockOwners) bits |= m;
  _lockState = static_cast<PuzzleBoardLockType>(bits);
}

void PuzzleBoard::SetLock(PuzzleBoardLockType l, PuzzleLockOwner owner) {
  const PuzzleBoardLockType before = _lockState;
  if (auto* t = Services().trace) t->Note(fmt::format("lock set {} by {}", static_cast<int>(l), ToString(owner)));
  // Bits do not count: one owner setting the same lock twice is undone by a single unset. Nested
  // use by one owner goes through _AcquireCounted.
  _lockOwners[static_cast<size_t>(owner)] |= static_cast<int>(l);
  _RecomputeLockState();
  _ApplyLockBits(l, before, true);
}

void PuzzleBoard::UnsetLock(PuzzleBoardLockType l, PuzzleLockOwner owner) {
  // Taken before the owner's bits change, so that _ApplyLockBits can tell whether the merged state
  // really moved.
  const PuzzleBoardLockType before = _lockState;
  if (auto* t = Services().trace) t->Note(fmt::format("lock unset {} by {}", static_cast<int>(l), ToString(owner)));
  _lockOwners[static_cast<size_t>(owner)] &= ~static_cast<int>(l);
  _RecomputeLockState();
  _ApplyLockBits(l, before, false);
}

// Overlays and deferred checks answer only a request of exactly one bit, and
// only when that bit really changed.
void PuzzleBoard::_ApplyLockBits(PuzzleBoardLockType l, PuzzleBoardLockType before, bool set) {
  const bool wasSet = (before & l) != PuzzleBoardLockType::None;
  const bool isSet = (_lockState & l) != PuzzleBoardLockType::None;
  // If two owners hold TouchLock and one lets go, the bit is set before and after, so the overlay
  // stays up.
  if (wasSet == isSet) return;
  if (set) {
    if (l == PuzzleBoardLockType::TouchLock) Drovane::Utils::SetObjectActive(touchLockObject, true);
    else if (l == PuzzleBoardLockType::Lock) Drovane::Utils::SetObjectActive(boardLock, true);
    return;
  }
  if (l == PuzzleBoardLockType::TouchLock) {
    Drovane::Utils::SetObjectActive(touchLockObject, false);
    if (Drovane::ParticleObject* fx = touchLockDisappearFx.Get()) {
      fx->gameObject()->SetActive(true);
      fx->PlayParticle();
    }
  } else if (l == PuzzleBoardLockType::ModeLock) {
    // The waiting blocks are swapped into a scratch list first, so blocks queued again during the
    // check land in the emptied list and not in the one being walked.
    _modeLockScratch.swap(_modeLockBlocks);
    _modeLockBlocks.clear();
    CheckMatchForSpecificBlocks(_modeLockScratch);
    _modeLockScratch.clear();
  } else if (l == PuzzleBoardLockType::Lock) {
    Drovane::Utils::SetObjectActive(boardLock, false);
  }
}

void PuzzleBoard::_AcquireCounted(PuzzleBoardLockType l, PuzzleLockOwner owner, int& count) {
  // Only the first acquire sets the lock and only the matching last release removes it: two
  // acquires and one release leave the count at 1 and the lock held.
  if (count++ == 0) SetLock(l, owner);
}

void PuzzleBoard::_ReleaseCounted(PuzzleBoardLockType l, PuzzleLockOwner owner, int& count) {
  // A surplus release is ignored, which keeps the count from going negative and swallowing a later
  // acquire.
  if (count <= 0) return;
  if (--count == 0) UnsetLock(l, owner);
}

void PuzzleBoard::SetTouchLock(bool lockValue) {
  if (lockValue) SetLock(PuzzleBoardLockType::TouchLock);
  else UnsetLock(PuzzleBoardLockType::TouchLock);
}

// Hides the lock visuals and forgets the blocks waiting for ModeLock; the lock bits themselves
// stay as they are.
void PuzzleBoard::DisableLockObjects() {
  Drovane::Utils::SetObjectActive(boardLock, false);
  _modeLockBlocks.clear();
  if (Drovane::ParticleObject* fx = touchLockDisappearFx.Get()) fx->gameObject()->SetActive(false);
  Drovane::Utils::SetObjectActive(touchLockObject, false);
}

void PuzzleBoard::SetSpecialModeTouchLock(bool lockValue) {
  // This flag is separate from the owners' lock bits. Repeating a value returns early, so the
  // disappear effect plays only on a real switch to off.
  if (_specialModeTouchLock == lockValue) return;
  _specialModeTouchLock = lockValue;
  if (!lockValue)
    if (Drovane::ParticleObject* fx = touchLockDisappearFx.Get()) {
      fx->gameObject()->SetActive(true);
      fx->PlayParticle();
    }
}

void PuzzleBoard::ShowTouchLockObject(bool show) { Drovane::Utils::SetObjectActive(touchLockObject, show); }

void PuzzleBoard::SetPause(bool value) {
  if (_pause == value) return;
  _pause = value;
  OnPauseChanged(value);
}

// ---- registry ----

std::vector<int> PuzzleBoard::RegisteredParamIds() const {
  // A block with records of two types appears twice in the result.
  std::vector<int> ids;
  for (const auto& [type, byId] : _newBlockParams) {
    (void)type;
    for (const auto& [id, param] : byId) {
      (void)param;
      ids.push_back(id);
    }
  }
  return ids;
}

void PuzzleBoard::RegistPuzzleBlockParam(int blockId, std::shared_ptr<IPuzzleBlockParam> param) {
  if (!param) return;
  const IPuzzleBlockParam& ref = *param;
  // typeid on the reference gives the object's real class, so a TimeBombParam is filed under its
  // own type and not under ObstacleParam. A record of the same type and id is replaced.
  _newBlockParams[std::type_index(typeid(ref))][blockId] = std::move(param);
}

void PuzzleBoard::UnRegistPuzzleBlockParam(int blockId) {
  // An id may have records of several types, so each type's map is searched.
  for (auto& [type, byId] : _newBlockParams) {
    (void)type;
    byId.erase(blockId);
  }
}

// ---- moving blocks and records ----

void PuzzleBoard::RegistMovingBlock(PuzzleBlock* block) {
  // The list holds no duplicates, which lets the removal below stop at the first match.
  if (!IsMovingBlock(block)) _movingBlocks.push_back(block);
}

void PuzzleBoard::UnRegistMovingBlock(PuzzleBlock* block) {
  auto it = std::find(_movingBlocks.begin(), _movingBlocks.end(), block);
  // The last entry takes the removed one's place, so removal shifts nothing but does not keep the
  // order.
  if (it == _movingBlocks.end()) return;
  *it = _movingBlocks.back();
  _movingBlocks.pop_back();
}

void PuzzleBoard::RegistLandingCheck(PuzzleBlock* block) {
  if (std::find(_landingChecks.begin(), _landingChecks.end(), block) == _landingChecks.end())
    _landingChecks.push_back(block);
}

void PuzzleBoard::UnRegistLandingCheck(PuzzleBlock* block) {
  auto it = std::find(_landingChecks.begin(), _landingChecks.end(), block);
  if (it == _landingChecks.end()) return;
  *it = _landingChecks.back();
  _landingChecks.pop_back();
}

bool PuzzleBoard::IsMovingBlock(const PuzzleBlock* block) const {
  return std::find(_movingBlocks.begin(), _movingBlocks.end(), block) != _movingBlocks.end();
}

PuzzleMatch* PuzzleBoard::_SpawnMatch() {
  Drovane::BasePool* pool = _matchDataPool.Get();
  return pool ? pool->Spawn<PuzzleMatch>() : nullptr;
}

void PuzzleBoard::_DepawnMatch(PuzzleMatch* match) {
  if (Drovane::BasePool* pool = _matchDataPool.Get(); pool && match) pool->Despawn(match);
}

// ---- events ----

void PuzzleBoard::OnBoardEvent(PuzzleBoardEventType e, PuzzleBlock* mainBlock) {
  // Any event counts as activity: it restarts the idle clock and takes down a showing hint.
  _lastEventTime = Engine::Time::time();
  _StopHint();
  PuzzleServices& s = Services();
  if (s.trace) {
    // Indexed by the event's value, so the names must stay in the enum's order and grow with it.
    static constexpr const char* names[] = {"GameStart", "BlockDespawn", "ObstacleHit", "BlockMatch", "Bomb", "Shuffle"};
    s.trace->Note(fmt::format("board event {} block {}", names[static_cast<int>(e)], mainBlock ? mainBlock->BlockID : 0));
  }
  if (e == PuzzleBoardEventType::BlockMatch || e == PuzzleBoardEventType::Bomb)
    s.combo->UpdateCombo(mainBlock ? mainBlock->transform()->position() : Engine::Vector3::zero(), 1);
  if (e == PuzzleBoardEventType::BlockDespawn) _CheckChainedFallingDespawnBlock(mainBlock);
}

void PuzzleBoard::BlockHit(PuzzleBlock* block, MatchType matchType) {
  if (!block || block->IsSettedState(BlockState::SpecialBlockChanging)) return;
  // Listeners are told before the break, while the block has not yet been changed by it.
  OnBlockHit.Invoke(block, matchType);
  block->BlockBreak(PuzzleBlockBreakType::Hit);
}

void PuzzleBoard::EndPuzzle() {
  _isPlaying = false;
  // The lock has its own owner, so another owner releasing Lock cannot reopen a finished board.
  SetLock(PuzzleBoardLockType::Lock, PuzzleLockOwner::EndPuzzle);
}

void PuzzleBoard::ShakeBoard() {
  if (auto* shake = dynamic_cast<IBoardShake*>(_shaker.Get())) shake->StartShake();
}

}  // namespace VantrelPuzzle::Puzzle
