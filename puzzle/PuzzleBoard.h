#pragma once
#include <array>
#include <deque>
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
  void RegistPuzzleBlockParam(int blockId, std::unique_ptr<IPuzzleBlockParam> param);
  void UnRegistPuzzleBlockParam(int blockId);
  template <typename T>
  T* GetPuzzleBlockParam(int blockId) const {
    auto it = _newBlockParams.find(std::type_index(typeid(T)));
    if (it == _newBlockParams.end()) return nullptr;
    auto found = it->second.find(blockId);
    return found == it->second.end() ? nullptr : static_cast<T*>(found->second.get());
  }

  void RegistMovingBlock(PuzzleBlock* block);
  void UnRegistMovingBlock(PuzzleBlock* block);
  bool IsMovingBlock(const PuzzleBlock* block) const;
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
  void ShakeBoard();
  virtual bool IsStableBoard() const;
  virtual bool CheckMatchableBlock();
  bool CheckMatchForInit(const PuzzleBlock* block) const;

  // Calls into special-block work that comes later; logged, no effect yet.
  void LaunchSpecialBlock(PuzzleBlock* block, PuzzleBlockBreakType breakType);
  void SpecialBlockLink(PuzzleBlock* origin, PuzzleBlock* target, PuzzleSpecialBlockType originType,
                        PuzzleSpecialBlockType targetType);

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

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  virtual Engine::Routine _ProcessBlockMatch(PuzzleMatch* matchData);
  Engine::Routine _ResolveDeadlock();

 private:
  friend class PuzzleBlock;
  Engine::Routine _PlayBlockSwap(BlockHandle origin, BlockHandle swapTarget, BlockSwapDirection swapDirection,
                                 bool isControl);
  Engine::Routine _RecheckNextFrame(BlockHandle block);
  void _ProcessEmptySquare();
  void _AddChainedFallingBlock(PuzzleBlock* fallingBlock, PuzzleBlock* prevSquareBlock);
  void _DeleteChainedFallingData(PuzzleBlock* block);
  void _CheckChainedFallingDespawnBlock(PuzzleBlock* despawnBlock);
  std::vector<PuzzleBlockHandler*>* _FindChain(const PuzzleBlockHandler* handler) const;
  void _RemoveChainMapping(const PuzzleBlockHandler* handler);
  void _ApplyLockBits(PuzzleBoardLockType requested, PuzzleBoardLockType before, bool set);
  void _RecomputeLockState();
  void _FillBoard(bool replacing);
  void _ChooseFallCurve();
  bool _PoolsAlive() const;
  void _DropRunningWork();

  Engine::Ref<Drovane::BasePool> _blockPool;
  Engine::Ref<Drovane::BasePool> _matchDataPool;
  std::vector<PuzzleMatch*> _matchingDatas;
  std::vector<PuzzleSquare*> _emptySquare;
  std::vector<PuzzleSquare*> _emptySquareRemoveList;
  std::vector<PuzzleBlock*> _movingBlocks;  // looked up, never walked
  PuzzleBoardLockType _lockState = PuzzleBoardLockType::None;
  std::array<int, static_cast<size_t>(PuzzleLockOwner::Count)> _lockOwners{};
  // handler -> shared list of handlers; looked up, never walked.
  std::vector<std::pair<const PuzzleBlockHandler*, std::vector<PuzzleBlockHandler*>*>> _chainedBlocks;
  ListPool<PuzzleBlockHandler*> _chainListPool;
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
  std::map<std::type_index, std::map<int, std::unique_ptr<IPuzzleBlockParam>>> _newBlockParams;
  int _stackBlockReserveCount = 0;
  Engine::AnimationCurve _fallCurve;
  bool _flatCurveLogged = false;
  int _matchPoolKey = 0;
};

}  // namespace VantrelPuzzle::Puzzle
