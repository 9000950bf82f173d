#pragma once
#include <cstdint>
#include <vector>

#include "engine/EventHandlers.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "framework/core/MonoBehaviourPoolObject.h"
#include "framework/core/PoolHandle.h"
#include <memory>

#include "puzzle/BlockEnhancer.h"
#include "puzzle/PuzzleBlockText.h"
#include "puzzle/PuzzleBlockWaypoint.h"
#include "puzzle/PuzzleEnums.h"
#include "puzzle/PuzzleSpriteRenderer.h"

namespace VantrelPuzzle::Puzzle {

class PuzzleBoard;
class PuzzleSquare;
class PuzzleBlockHandler;

using FxHandle = Drovane::PoolHandle<Drovane::MonoBehaviourPoolObject>;

// One piece of the board: colour, special kind, state flags and the id of its
// current spawn. Turns drags into swap requests and taps into special uses.
class PuzzleBlock : public Drovane::MonoBehaviourPoolObject,
                    public Engine::IPointerDownHandler,
                    public Engine::IPointerUpHandler,
                    public Engine::IBeginDragHandler,
                    public Engine::IDragHandler,
                    public Engine::IEndDragHandler {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Puzzle, PuzzleBlock)
  ENGINE_COMPONENT(PuzzleBlock)
  PuzzleBlock() = default;
  // A copy is a fresh block: only the template's scene references carry over,
  // and those are found again on the copy's own objects at its creation.
  PuzzleBlock(const PuzzleBlock& other);

  static constexpr float _DragMinValue = 20.0f;
  static inline const Engine::Vector3 colorBombRotateSpeed{0.0f, 0.0f, -1.0f / 3.0f};

  // Scene references (found on the block's object and its children).
  Engine::Ref<PuzzleSpriteRenderer> spriteRenderer;
  Engine::Ref<Engine::Animator> animator;
  Engine::Ref<PuzzleSpriteRenderer> upperSpriteRenderer;    // child "Upper"
  Engine::Ref<PuzzleSpriteRenderer> enhanceSpriteRenderer;  // child "Enhance"
  Engine::Ref<PuzzleBlockText> remainTurnTxt;               // child "TurnText"
  Engine::Ref<PuzzleBlockText> stackLevelTxt;               // child "StackText"

  PuzzleBoard* Board = nullptr;
  PuzzleSquare* Square = nullptr;
  PuzzleBlockType BlockType = PuzzleBlockType::None;
  bool IsCracked = false;
  bool IsChainedFalling = false;
  ObstacleBlockType ObstacleType = ObstacleBlockType::None;
  bool IsSelected = false;
  int BlockID = 0;
  PuzzleBlockHandler* Handler = nullptr;
  std::shared_ptr<const BlockEnhancer> Enhancer;

  PuzzleSpecialBlockType SpecialBlockType() const { return _specialBlockType; }
  BlockState State() const { return _state; }

  // Life cycle.
  void InitBlock(PuzzleBoard* board);
  void SetHandler(PuzzleBlockHandler* handler);
  void SetSquare(PuzzleSquare* square) { Square = square; }
  Engine::Vector3 Position() const;
  void SetPosition(Engine::Vector3 p);
  void OnSpawn(Drovane::BasePool* pool) override;
  virtual void ResetBlock();
  virtual void _ResetBlockStatus();
  // The reset of a change of kind on a block that stays on the board: as
  // _ResetBlockStatus, but a fall or swap under way keeps its flags and a
  // chained-falling member stays one, since their routines still run.
  void _ResetKindStatus();
  void BlockRemove(PuzzleBlockBreakType breakType);
  // The rejected-fill release: forgets the square first, so the square is
  // neither emptied nor registered for refill.
  void ReleaseWithoutSquare();

  // State flags.
  void SetState(BlockState s) { _state = _state | s; }
  void UnsetState(BlockState s) { _state = _state & ~s; }
  bool IsSettedState(BlockState s) const { return (_state & s) != BlockState::None; }
  bool IsUnsettedState(BlockState s) const { return (_state & s) == BlockState::None; }

  // Kind.
  void SetBlockType(PuzzleBlockType typeValue);
  // A skill's recolouring: the new colour's change effect, then the colour.
  void ChangeBlockType(PuzzleBlockType typeValue);
  void ChangeNormalToSpecial(PuzzleSpecialBlockType specialBlockType, bool useChangeFx);
  void ChangeToBomb(MatchGrade matchGrade);
  PuzzleSpecialBlockType GetSpecialBlockLinkType() const;
  bool IsGlowing() const;
  bool IsSpecial() const { return _specialBlockType != PuzzleSpecialBlockType::None; }
  bool IsObstacle() const { return ObstacleType != ObstacleBlockType::None; }

  // Breaking and the neighbour kinds (obstacles, stack blocks, time bombs).
  virtual void BlockBreak(PuzzleBlockBreakType breakType);
  bool IsBreakByNeighbor() const;
  bool IsHarmfulBlock() const;
  void BreakByNeighbor(PuzzleBlockBreakType breakType);
  void SetObstacleBlock(ObstacleBlockType obstacleBlockType);
  void DamageToObstacle(int damage);
  void CreateTimeBomb(float damage, int timeBombTurn);
  void DamageToTimeBomb(int damage);
  void DecreaseRemainTurn(PuzzleBlock* checkBlock, int decrease);
  void ChangeToStackBlock();
  void AddStack(int addStack);
  void SetEnahnce(std::shared_ptr<const BlockEnhancer> enhancer);
  void EnhanceDisable();
  void SetCrack();

  // Input.
  void OnBeginDrag(Engine::PointerEventData& eventData) override;
  void OnDrag(Engine::PointerEventData& eventData) override;
  void OnEndDrag(Engine::PointerEventData&) override {}
  void OnPointerUp(Engine::PointerEventData& eventData) override;
  void OnPointerDown(Engine::PointerEventData&) override {}
  PuzzleBlock* GetSwapTargetBlock(BlockSwapDirection swapDirection) const;
  virtual bool IsSwapable(const PuzzleBlock* swapTarget) const;
  Engine::Coroutine PlaySwapBlocked(BlockSwapDirection swapDirection);
  static BlockSwapDirection ReversDirection(BlockSwapDirection direction);

  // Animations and effects.
  void BlockCombine(PuzzleSquare* centerSquare);
  void StartFalling(bool isNewSpawn);
  virtual void PlayBreakSound();
  virtual void _UpdateBlockImage();
  virtual void _UpdateBlockIconSimple();
  void _AttachFx(Drovane::MonoBehaviourPoolObject* fxObject, Engine::Transform* attachParent);
  void _ClearAttachedFx();
  virtual void StartGlow();
  virtual void StopGlow();
  virtual void StartHint();
  virtual void StopHint();
  bool IsHinting() const { return _hintShown; }
  // The effect of the block's colour or kind, spawned but not placed; none
  // where the block's colour or kind has none.
  Drovane::MonoBehaviourPoolObject* _SpawnBreakEffect() const;
  Drovane::MonoBehaviourPoolObject* _SpawnGlowEffect() const;
  Drovane::MonoBehaviourPoolObject* _SpawnHintEffect() const;
  Drovane::MonoBehaviourPoolObject* _SpawnEnhanceAttachFx() const;
  Drovane::MonoBehaviourPoolObject* _SpawnBombWickFx() const;
  Drovane::MonoBehaviourPoolObject* _SpawnBlockChangeFx(PuzzleBlockType targetType) const;
  Drovane::MonoBehaviourPoolObject* _SpawnSpecialBlockChangeFx() const;
  Drovane::MonoBehaviourPoolObject* _SpawnObstacleCreateFx() const;
  Drovane::MonoBehaviourPoolObject* _SpawnObstacleBreakFx() const;
  Drovane::MonoBehaviourPoolObject* _SpawnSpecialBlockBreakFx() const;
  Drovane::MonoBehaviourPoolObject* _SpawnEnhanceTransitionFx() const;
  size_t AttachedFxCount() const { return _attachedFx ? _attachedFx->size() : 0; }
  const Engine::Sprite* CurrentSprite() const;

 protected:
  void Awake() override;
  // The swap a drag asks for so far: the larger axis once it passes the threshold.
  BlockSwapDirection _DragDirection(const Engine::PointerEventData& eventData) const;

 private:
  friend class PuzzleBoard;
  friend class SpeedModePuzzleBlock;
  void _OnBlockClick();
  void _BlockDespawn();
  void _ClearSpecialBlock();
  void _SpawnTouchLockFx();
  void _SetSprite(const Engine::SpritePtr& sprite);
  void _FireTrigger(const char* trigger, int hash);
  void _SetAnimatorEnabled(bool enabled);
  Drovane::MonoBehaviourPoolObject* _SpawnFx(PuzzleFxType type) const;
  // Placements: at the block (one unit towards the viewer), on the image (it
  // follows the image's animation), attached to the block until its reset.
  Drovane::MonoBehaviourPoolObject* _PlaceFxAt(Drovane::MonoBehaviourPoolObject* fx);
  Drovane::MonoBehaviourPoolObject* _PlaceFxOnImage(Drovane::MonoBehaviourPoolObject* fx);
  Drovane::MonoBehaviourPoolObject* _PlaceFxAttached(Drovane::MonoBehaviourPoolObject* fx);
  Engine::Transform* _ImageTransform() const;
  void _PlaySpecialBlockIdle();
  void _UpdateObstacleImage(ObstacleBlockType obstacleType, int obstacleHp);
  void _SetUpperBlockImage(const Engine::SpritePtr& image);
  void _SetTurnText(int turn);
  void _UpdateEnhanceBlockFx();
  void _PlaySound(int num) const;
  bool _IsHealStack() const;

  Engine::Routine _PlayBreak(PuzzleBlockBreakType breakType);
  Engine::Routine _PlaySwapBlocked();
  Engine::Routine _PlayCombine(PuzzleSquare* centerSquare);
  Engine::Routine _PlayFalling(bool isNewSpawn);
  Engine::Routine _PlayCreateSpecialBlock();
  Engine::Routine _PlayBombIdle();
  Engine::Routine _PlayColorBombIdle();
  Engine::Routine _ObstacleBreak(int damage);
  Engine::Routine _TimeBombBreak(int damage);
  Engine::Routine _PlayCreateTimeBombBlock();
  Engine::Routine _PlayTimeBombIdle();
  Engine::Routine _PlayStackBlockCreateRoutine();
  Engine::Routine _PlayStackBlockIdle();

  PuzzleSpecialBlockType _specialBlockType = PuzzleSpecialBlockType::None;
  BlockState _state = BlockState::None;
  int _specialBlockCreatingFrame = -1;
  bool _dragStart = false;
  Engine::Vector2 _dragStartPosition;
  std::vector<PuzzleBlockWaypoint> _waypoints;
  Engine::Coroutine _moveRoutine;
  Engine::Coroutine _specialBlockCreateRoutine;
  Engine::Coroutine _specialBlockAnimationRoutine;
  FxHandle _specialBlockSubFx;
  FxHandle _glowObject;
  FxHandle _hintFxObject;
  FxHandle _enhanceFx;
  FxHandle _enhanceTransitionFx;
  bool _hintShown = false;
  Engine::Coroutine _obstacleBreakRoutine;
  Engine::Coroutine _specialBlockBreakRoutine;
  std::vector<FxHandle>* _attachedFx = nullptr;
  uint64_t _countdownToken = 0;
  Engine::Ref<PuzzleBoard> _countdownBoard;
};

}  // namespace VantrelPuzzle::Puzzle
