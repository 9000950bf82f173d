#pragma once
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/anim/Curve.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "framework/core/BasePool.h"
#include "framework/core/ParticleObject.h"
#include "puzzle/BlockHandle.h"
#include "puzzle/ListPool.h"
#include "puzzle/PuzzleBlockHandlerPool.h"
#include "puzzle/PuzzleBlockParam.h"
#include "puzzle/PuzzleEnums.h"
#include "puzzle/PuzzleEvent.h"
#include "puzzle/PuzzleMoveGrid.h"
#include "puzzle/PuzzleServices.h"
#include "puzzle/RandomRatio.h"

namespace VantrelPuzzle::Puzzle {

class PuzzleBlock;
class PuzzleSquare;
class PuzzleMatch;

class PuzzleBlockSpawnData : public IRandomRatio {
 public:
  PuzzleBlockSpawnData(PuzzleBlockType t, float r) : type(t), ratio(r) {}
  PuzzleBlockType type;
  float ratio = 10000.0f;
  float Ratio() const override { return ratio; }
};

// The match-three board: the grid of squares, the lock flags, the falling
// blocks, the match records and the turn cycle, reporting to the battle
// through its events and to everything else through the manager's services.
class PuzzleBoard : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Puzzle, PuzzleBoard)
  ~PuzzleBoard() override;

  // Scene values.
  Engine::Ref<Engine::Transform> boardRoot;
  Engine::Ref<Engine::GameObject> boardLock;
  int horizonCount = 7;
  int verticalCount = 5;
  Engine::Vector2 blockSize{1.0f, 1.0f};
  Engine::Ref<PuzzleBlock> blockPrefab;
  float swapTime = 0.1f;
  Engine::Ref<Engine::GameObject> touchLockObject;
  Engine::Ref<Drovane::ParticleObject> touchLockDisappearFx;
  Engine::Ref<Drovane::ParticleObject> touchLockTouchFx;

  // Events.
  PuzzleEvent<PuzzleMatch*> OnMatch;
  PuzzleEvent<int> OnTurnUpdated;
  PuzzleEvent<PuzzleBlock*, MatchType> OnBlockHit;
  PuzzleEvent<int> OnTurnMoveEnd;
  PuzzleEvent<PuzzleBlock*, int> OnUserControledBlock;

  // Grid.
  PuzzleBlock* operator()(int indexX, int indexY) const;
  PuzzleSquare* GetSquare(int indexX, int indexY) const { return Squares[static_cast<size_t>(indexX * verticalCount + indexY)]; }
  bool HasSquares() const { return !Squares.empty(); }
  std::vector<PuzzleSquare*> Squares;  // x-major
  Engine::Vector3 BlockStartPosition;
  Engine::Vector3 GetBlockPosition(int h, int v) const;
  void CalcBlockStartPosition();
  Engine::Transform* Root() const;

  int TurnCount() const { return _turnCount; }
  int BlockSpawnCount() const { return _blockSpawnCount; }
  bool IsPlaying() const { return _isPlaying; }
  std::deque<PuzzleBlockType> reservedSpawnBlocks;
  PuzzleBlockHandlerPool& BlockHandlerPool() { return *_blockHandlerPool; }
  PuzzleBoardLockType LockState() const { return _lockState; }
  int GetBlockID() { return ++_blockSpawnCount; }

  // Locks.
  void SetLock(PuzzleBoardLockType lockType, PuzzleLockOwner owner = PuzzleLockOwner::External);
  void UnsetLock(PuzzleBoardLockType lockType, PuzzleLockOwner owner = PuzzleLockOwner::External);
  void SetTouchLock(bool lockValue);
  bool IsLock() const { return _lockState != PuzzleBoardLockType::None; }
  bool IsSettedLock(PuzzleBoardLockType lockType) const { return (_lockState & lockType) != PuzzleBoardLockType::None; }
  void DisableLockObjects();
  void SetSpecialModeTouchLock(bool lockValue);
  bool SpecialModeTouchLock() const { return _specialModeTouchLock; }
  void ShowTouchLockObject(bool show);

  bool Pause() const { return _pause; }
  void SetPause(bool value);
  virtual void OnPauseChanged(bool) {}

  // Per-block records, by exact class.
  void RegistPuzzleBlockParam(int blockId, std::shared_ptr<IPuzzleBlockParam> param);
  void UnRegistPuzzleBlockParam(int blockId);
  template <typename T>
  std::shared_ptr<T> GetPuzzleBlockParamShared(int blockId) const {
    auto it = _newBlockParams.find(std::type_index(typeid(T)));
    if (it == _newBlockParams.end()) return nullptr;
    auto found = it->second.find(blockId);
    return found == it->second.end() ? nullptr : std::static_pointer_cast<T>(found->second);
  }
  template <typename T>
  T* GetPuzzleBlockParam(int blockId) const {
    return GetPuzzleBlockParamShared<T>(blockId).get();
  }
  // Every registered record's block id, for checks.
  std::vector<int> RegisteredParamIds() const;

  // Board-owned timers in game time: stopped with the board's work, so none
  // runs after the battle's pools are gone.
  void CallAfterDelay(float delay, std::function<void()> callback);
  size_t PendingTimerCount() const { return _timers.size(); }

  void RegistMovingBlock(PuzzleBlock* block);
  void UnRegistMovingBlock(PuzzleBlock* block);
  bool IsMovingBlock(const PuzzleBlock* block) const;
  // A landed block waits one frame for its landing check; until then the
  // board is not at rest, or the first of several blocks landing together
  // would end the turn before the others have been checked.
  void RegistLandingCheck(PuzzleBlock* block);
  void UnRegistLandingCheck(PuzzleBlock* block);
  size_t LandingCheckCount() const { return _landingChecks.size(); }
  PuzzleMatch* _SpawnMatch();
  void _DepawnMatch(PuzzleMatch* match);

  void OnBoardEvent(PuzzleBoardEventType boardEvent, PuzzleBlock* mainBlock);
  void BlockHit(PuzzleBlock* block, MatchType matchType);
  void EndPuzzle();

  // Turn cycle.
  void InitBoard();
  // Steps 1 and 2 of the fill: counters, start position, squares. Layout
  // loading uses it before it places its own blocks.
  void PrepareBoard();
  virtual PuzzleBlock* _CreateBlockInstance();
  PuzzleBlock* _CreateBlock(int h, int v);
  PuzzleBlock* CreateBlockOnPlaying(PuzzleSquare* squre);
  PuzzleBlockType _GetRandomSpawnBlock();
  void SetBlockSpawnRate(PuzzleBlockType blockType, float addRate);
  Engine::Coroutine PlayBlockSwap(PuzzleBlock* origin, PuzzleBlock* swapTarget, BlockSwapDirection swapDirection,
                                  bool isControl);
  void CheckBlockMatch(PuzzleBlock* block, bool isFallingCheck);
  void CheckMatchForSpecificBlocks(const std::vector<PuzzleBlock*>& blocks);
  void _OnMatch(PuzzleMatch* matchData);
  virtual void CheckTurnEnd();
  void _AddTurn();
  void _TurnMoveEnd();
  void RegistEmptySquare(PuzzleSquare* emptySquare);
  // Shakes the board's own object when it carries a shake component.
  void ShakeBoard();
  virtual bool IsStableBoard() const;
  virtual bool CheckMatchableBlock();
  // Every neighbour swap tried through PuzzleMatch::CheckMatch: what the move
  // grid behind CheckMatchableBlock must answer (the tests compare the two).
  bool CheckMatchableBlockByMatch();
  bool CheckMatchForInit(const PuzzleBlock* block) const;

  // Special block effects and links.
  void LaunchSpecialBlock(PuzzleBlock* block, PuzzleBlockBreakType breakType);
  void SpecialBlockLink(PuzzleBlock* origin, PuzzleBlock* target, PuzzleSpecialBlockType originType,
                        PuzzleSpecialBlockType targetType);
  static PuzzleSpecialBlockLinkType _GetSpecialBlockLinkType(PuzzleSpecialBlockType origin,
                                                             PuzzleSpecialBlockType target);
  static bool IsLinkableSpecialBlock(PuzzleSpecialBlockType t) { return IsBombKind(t); }
  static bool IsNoLinkEffectSpecialBlock(PuzzleSpecialBlockType t) {
    return t == PuzzleSpecialBlockType::StackBlock || t == PuzzleSpecialBlockType::TimeBomb;
  }
  PuzzleBlockType _GetMostFrequentColorForColorBomb() const;
  int RunningColorBombs() const { return _colorBombRuns; }

  // Selection queries: the list comes from the board's list pool; give it
  // back with ReleaseBlockList.
  std::vector<PuzzleBlock*>* SelectTypeMatchedBlocks(PuzzleBlockType type);
  std::vector<PuzzleBlock*>* SelectAllBlocks(const std::function<bool(PuzzleBlock*)>& selectCondition);
  std::vector<PuzzleBlock*>* SelectRandomBlocks(int count);
  std::vector<PuzzleBlock*>* SelectRandomBlocksByType(PuzzleBlockType type, int count);
  std::vector<PuzzleBlock*>* SelectAllSpecialBlocks();
  void ReleaseBlockList(std::vector<PuzzleBlock*>* list) { _blockListPool.Release(list); }
  size_t BlockListsOut() const { return _blockListPool.TotalCount() - _blockListPool.FreeCount(); }

  // Deadlock, hints, auto play.
  void _ShuffleBoard();
  bool IsDeadlockRunning() const { return _deadlockActive && _deadlockRoutine.IsSet() && _deadlockRoutine.IsRunning(); }
  // Until the routine ends, including the processing of the runs a shuffle left.
  bool IsDeadlockRoutineRunning() const { return _deadlockRoutine.IsSet() && _deadlockRoutine.IsRunning(); }
  bool ShuffleGaveUp() const { return _shuffleGaveUp; }
  virtual void ShowHint();
  void _StopHint();
  void SetCustomHint(const std::vector<PuzzleBlock*>& customHintBlocks);
  const std::vector<PuzzleBlock*>* HintBlocks() const { return _hintBlocks; }
  void AutoPlay();
  bool IsAutoPlaying() const { return _autoRoutine.IsSet() && _autoRoutine.IsRunning(); }
  bool HasAutoMatchRecord() const { return _autoMatchPool != nullptr; }
  // Configuration problems found at board start, each logged once.
  const std::vector<std::string>& ConfigProblems() const { return _configProblems; }

  // Read access for checks and tests.
  const std::vector<PuzzleMatch*>& MatchingDatas() const { return _matchingDatas; }
  const std::vector<PuzzleSquare*>& EmptySquares() const { return _emptySquare; }
  size_t MovingBlockCount() const { return _movingBlocks.size(); }
  size_t ChainedBlockCount() const { return _chainedBlocks.size(); }
  size_t ModeLockBlockCount() const { return _modeLockBlocks.size(); }
  const std::vector<PuzzleBlockSpawnData>& BlockSpawnInfos() const { return _blockSpawnInfos; }
  Drovane::BasePool* MatchPool() const { return _matchDataPool.Get(); }
  Drovane::BasePool* BlockPool() const { return _blockPool.Get(); }
  const Engine::AnimationCurve& FallingCurve() const { return _fallCurve; }
  PuzzleServices& Services() const;
  // The battle scene is ending and drops its pools next: the running work
  // stops now, so only pools lost under a running board are reported.
  void StopWorkBeforePoolsGo();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  virtual Engine::Routine _ProcessBlockMatch(PuzzleMatch* matchData);
  Engine::Routine _ResolveDeadlock(std::function<void()> onComplete);
  Engine::Routine PlayAutoMode();
  Engine::Routine _ProcessBomb(PuzzleMatch* matchData, bool isDelay);
  void _ValidateConfig();
  // Counted owners: the bit stays while any holder runs.
  void _AcquireCounted(PuzzleBoardLockType lockType, PuzzleLockOwner owner, int& count);
  void _ReleaseCounted(PuzzleBoardLockType lockType, PuzzleLockOwner owner, int& count);
  ListPool<PuzzleBlock*> _blockListPool;
  // Blocks an effect holds across its waits; pooled so a launch allocates nothing.
  ListPool<BlockHandle> _heldListPool;

 private:
  friend class PuzzleBlock;
  friend class SpeedModePuzzleBoard;
  // The shake component on the board's object (an IBoardShake), found at creation.
  Engine::Ref<Engine::Component> _shaker;
  PuzzleMoveGrid _moveGrid;  // CheckMatchableBlock's scratch
  Engine::Routine _PlayBlockSwap(BlockHandle origin, BlockHandle swapTarget, BlockSwapDirection swapDirection,
                                 bool isControl);
  Engine::Routine _RecheckNextFrame(BlockHandle block);
  void _ProcessEmptySquare();
  void _AddChainedFallingBlock(PuzzleBlock* fallingBlock, PuzzleBlock* prevSquareBlock);
  void _DeleteChainedFallingData(PuzzleBlock* block, bool keepOthers = false);
  void _RecheckLeftMembers();
  void _RecheckLater(PuzzleBlock* block);
  void _CheckChainedFallingDespawnBlock(PuzzleBlock* despawnBlock);
  std::vector<PuzzleBlockHandler*>* _FindChain(const PuzzleBlockHandler* handler) const;
  void _RemoveChainMapping(const PuzzleBlockHandler* handler);
  void _ApplyLockBits(PuzzleBoardLockType requested, PuzzleBoardLockType before, bool set);
  void _RecomputeLockState();
  void _FillBoard(bool replacing);
  void _ChooseFallCurve();
  bool _PoolsAlive() const;
  void _DropRunningWork();
  void _RunTimers();
  bool _RecolourForMove();
  Engine::Routine _PlayCrossBomb(PuzzleSquare* bombPosition, std::vector<PuzzleBlock*>* blockList);
  Engine::Routine _PlayHorizontalBomb(PuzzleSquare* bombPosition, std::vector<PuzzleBlock*>* blockList);
  Engine::Routine _PlayVerticalBomb(PuzzleSquare* bombPosition, std::vector<PuzzleBlock*>* blockList);
  Engine::Routine _PlayBigBomb(PuzzleSquare* bombPosition, std::vector<PuzzleBlock*>* blockList);
  Engine::Routine _PlayAreaBomb(PuzzleSpecialBlockType kind, PuzzleSquare* bombPosition,
                                std::vector<PuzzleBlock*>* blockList);
  Engine::Routine _PlayColorBomb(PuzzleSquare* bombPosition, PuzzleBlockType blockType,
                                 PuzzleSpecialBlockType linkType, std::vector<PuzzleBlock*>* blockList);
  Engine::Routine _PlayStackBlock(BlockHandle block, PuzzleBlockBreakType breakType,
                                  std::shared_ptr<StackBlockParam> stackBlockParam);
  Engine::Routine _PlayBigCrossBomb(BlockHandle origin, BlockHandle target);
  Engine::Routine _PlayHorizontalBomb3(BlockHandle origin, BlockHandle target);
  Engine::Routine _PlayVerticalBomb3(BlockHandle origin, BlockHandle target);
  Engine::Routine _PlayGreateBomb(BlockHandle origin, BlockHandle target);
  Engine::Routine _PlayAreaLink(PuzzleSpecialBlockLinkType linkType, BlockHandle origin, BlockHandle target);
  Engine::Routine _PlaySuperBomb(PuzzleSpecialBlockLinkType linkType, BlockHandle origin, BlockHandle target);
  Drovane::MonoBehaviourPoolObject* _SpawnBombFx(PuzzleSpecialBlockType specialBlockType);
  Drovane::MonoBehaviourPoolObject* _SpawnFxAt(PuzzleFxType type, Engine::Vector3 position);
  PuzzleBlock* _GetBombTargetBlock(int squareX, int squareY) const;
  static bool _AddToBombTargetList(std::vector<PuzzleBlock*>& blockList, PuzzleBlock* addBlock);
  void _ChangeToSpecialBlock(PuzzleBlock* block, PuzzleSpecialBlockType changeType);
  void _FileEffect(PuzzleMatch* match, MatchType matchType, PuzzleSquare* square, const std::vector<PuzzleBlock*>& list);
  void _PlayBoardSound(int num) const;
  std::vector<PuzzleBlock*>* _SelectRandom(std::vector<PuzzleBlock*>* candidates, int count);

  Engine::Ref<Drovane::BasePool> _blockPool;
  Engine::Ref<Drovane::BasePool> _matchDataPool;
  std::vector<PuzzleMatch*> _matchingDatas;
  std::vector<PuzzleSquare*> _emptySquare;
  std::vector<PuzzleSquare*> _emptySquareRemoveList;
  std::vector<PuzzleBlock*> _movingBlocks;  // looked up, never walked
  std::vector<PuzzleBlock*> _landingChecks;  // looked up, never walked
  PuzzleBoardLockType _lockState = PuzzleBoardLockType::None;
  std::array<int, static_cast<size_t>(PuzzleLockOwner::Count)> _lockOwners{};
  // handler -> shared list of handlers; looked up, never walked.
  std::vector<std::pair<const PuzzleBlockHandler*, std::vector<PuzzleBlockHandler*>*>> _chainedBlocks;
  ListPool<PuzzleBlockHandler*> _chainListPool;
  std::vector<PuzzleBlock*> _chainLeftMembers;
  std::vector<PuzzleBlock*> _modeLockBlocks;
  std::vector<PuzzleBlock*> _modeLockScratch;
  int _turnCount = 0;
  int _blockSpawnCount = 0;
  bool _pause = false;
  float _lastEventTime = 0.0f;
  bool _specialModeTouchLock = false;
  bool _isPlaying = false;
  std::vector<PuzzleBlockSpawnData> _blockSpawnInfos;
  std::unique_ptr<PuzzleBlockHandlerPool> _blockHandlerPool;
  std::map<std::type_index, std::map<int, std::shared_ptr<IPuzzleBlockParam>>> _newBlockParams;
  struct BoardTimer {
    float due;
    uint64_t order;
    std::function<void()> callback;
  };
  std::vector<BoardTimer> _timers;
  std::vector<BoardTimer> _dueTimers;
  uint64_t _timerOrder = 0;
  // The running deadlock routine: one at a time, however many blocks come
  // to rest in one frame. Cleared when it hands the board back.
  bool _deadlockActive = false;
  Engine::Coroutine _deadlockRoutine;
  bool _workDropped = false;
  bool _shuffleGaveUp = false;
  std::vector<PuzzleBlock*>* _hintBlocks = nullptr;
  Engine::Coroutine _autoRoutine;
  PuzzleMatch* _autoMatchPool = nullptr;
  int _colorBombRuns = 0;
  int _superBombRuns = 0;
  std::vector<std::string> _configProblems;
  int _stackBlockReserveCount = 0;
  Engine::AnimationCurve _fallCurve;
  bool _flatCurveLogged = false;
  int _matchPoolKey = 0;
};

}  // namespace VantrelPuzzle::Puzzle
