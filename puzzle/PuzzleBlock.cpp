/*
 * Runs a pooled block from spawn to despawn and turns player input into swaps and special block
 * launches. The _state flags gate nearly everything: drags, clicks and swaps need
 * BlockState::None, and BlockBreak tests them before it acts. InitBlock must come before
 * SetHandler, which takes the block's id from the board. While spawned, the block listens to the
 * main board's turn event, and _BlockDespawn undoes that along with its other board registrations
 * before the object goes back to the pool.
 */
#include "puzzle/PuzzleBlock.h"

#include <string_view>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/core/Mathf.h"
#include "framework/core/ParticleObject.h"
#include "framework/core/Utils.h"
#include "puzzle/ListPool.h"
#include "puzzle/PuzzleBlockHandler.h"
#include "puzzle/PuzzleBoard.h"
#include "puzzle/PuzzleManager.h"
#include "puzzle/PuzzleSquare.h"

namespace VantrelPuzzle::Puzzle {

namespace {}  // namespace

// Copies the pool base only. A clone thus doesn't share the other block's renderers, handler or
// coroutines, and Awake looks up its own children.
PuzzleBlock::PuzzleBlock(const PuzzleBlock& other) : Drovane::MonoBehaviourPoolObject(other) {}

namespace {
template <typename T>
T* ChildComponent(const Engine::Transform* root, std::string_view name) {
  Engine::Transform* t = root->Find(name);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
}  // namespace

// A reference that is already set wins over the lookup by child name. Only the main image has a
// second fallback, the first PuzzleSpriteRenderer found among the children.
void PuzzleBlock::Awake() {
  if (!spriteRenderer) spriteRenderer = ChildComponent<PuzzleSpriteRenderer>(transform(), "Image");
  if (!spriteRenderer) spriteRenderer = GetComponentInChildren<PuzzleSpriteRenderer>(true);
  if (!upperSpriteRenderer) upperSpriteRenderer = ChildComponent<PuzzleSpriteRenderer>(transform(), "Upper");
  if (!enhanceSpriteRenderer) enhanceSpriteRenderer = ChildComponent<PuzzleSpriteRenderer>(transform(), "Enhance");
  if (!remainTurnTxt) remainTurnTxt = ChildComponent<PuzzleBlockText>(transform(), "TurnText");
  if (!stackLevelTxt) stackLevelTxt = ChildComponent<PuzzleBlockText>(transform(), "StackText");
  if (!animator) animator = GetComponentInChildren<Engine::Animator>(true);
  _SetAnimatorEnabled(false);
  EnhanceDisable();
}

// ---- life cycle ----

void PuzzleBlock::InitBlock(PuzzleBoard* board) {
  Board = board;
  Drovane::Utils::AttachTransform(transform(), board->Root());
}

// Each call takes a new id, even with a null handler, so a BlockHandle made under the earlier id
// no longer resolves.
void PuzzleBlock::SetHandler(PuzzleBlockHandler* handler) {
  BlockID = Board->GetBlockID();
  Handler = handler;
  if (handler) handler->Init(this);
}

Engine::Vector3 PuzzleBlock::Position() const { return transform()->localPosition(); }
void PuzzleBlock::SetPosition(Engine::Vector3 p) { transform()->SetLocalPosition(p); }

void PuzzleBlock::OnSpawn(Drovane::BasePool* pool) {
  Drovane::MonoBehaviourPoolObject::OnSpawn(pool);
  if (Board) transform()->SetParent(Board->Root(), true);
  IsSpawned = true;
  PuzzleManager* manager = PuzzleManager::Instance();
  PuzzleBoard* main = manager ? manager->mainPuzzleBoard.Get() : nullptr;
  if (main) {
    // The board is kept with the token because the listener must be removed from this same board,
    // which need not be the block's own Board nor still the manager's main one at despawn.
    _countdownBoard = main;
    _countdownToken = main->OnUserControledBlock.Add([this](PuzzleBlock* b, int d) { DecreaseRemainTurn(b, d); });
  }
}

void PuzzleBlock::_ResetBlockStatus() {
  _state = BlockState::None;
  IsCracked = false;
  IsChainedFalling = false;
  IsSelected = false;
  ObstacleType = ObstacleBlockType::None;
}

// Clears what belonged to the old kind but keeps the motion flags, so a block changed in mid-fall
// goes on falling: Moving with Matching becomes just Moving.
void PuzzleBlock::_ResetKindStatus() {
  const BlockState motion = _state & (BlockState::Moving | BlockState::MoveEnd | BlockState::Swapping);
  const bool chained = IsChainedFalling;
  _ResetBlockStatus();
  _state = _state | motion;
  IsChainedFalling = chained;
}

void PuzzleBlock::ResetBlock() {
  _ResetBlockStatus();
  _ClearSpecialBlock();
  // Stops what would otherwise run on into the next use of this object, and forgets the handles so
  // that they aren't stopped twice.
  for (Engine::Coroutine* r : {&_obstacleBreakRoutine, &_specialBlockBreakRoutine}) {
    if (r->IsSet()) StopCoroutine(*r);
    *r = {};
  }
  if (_hintShown) StopHint();
  _SetUpperBlockImage(nullptr);
  _SetTurnText(0);
  if (PuzzleBlockText* t = stackLevelTxt.Get()) t->shown = false;
  _specialBlockType = PuzzleSpecialBlockType::None;
  if (IsGlowing()) StopGlow();
  EnhanceDisable();
  _ClearAttachedFx();
}

void PuzzleBlock::BlockRemove(PuzzleBlockBreakType) {
  if (IsSpawned) _BlockDespawn();
}

void PuzzleBlock::ReleaseWithoutSquare() {
  // With Square null, _BlockDespawn skips RemoveBlock and the square is left untouched.
  Square = nullptr;
  if (IsSpawned) _BlockDespawn();
}

// The order matters. The turn listener goes first, so a pooled block no longer counts down. The
// despawn event is sent before ResetBlock, while kind, id and handler can still be read. The
// handler is released only after the reset.
void PuzzleBlock::_BlockDespawn() {
  if (PuzzleBoard* b = _countdownBoard.Get()) b->OnUserControledBlock.Remove(_countdownToken);
  _countdownToken = 0;
  _countdownBoard.Reset();
  if (Board) {
    Board->OnBoardEvent(PuzzleBoardEventType::BlockDespawn, this);
    // A block taken while it falls or waits for its landing check never ends
    // them: left listed, it would keep the board from ever resting.
    Board->UnRegistMovingBlock(this);
    Board->UnRegistLandingCheck(this);
  }
  ResetBlock();
  if (Board) {
    Board->UnRegistPuzzleBlockParam(BlockID);
    Board->BlockHandlerPool().Release(Handler);
  }
  Handler = nullptr;
  Despawn();
  gameObject()->SetActive(false);
  if (Square) Square->RemoveBlock();
  if (Engine::Transform* image = _ImageTransform()) {
    image->SetLocalScale(Engine::Vector3::one());
    image->SetLocalEulerAngles(Engine::Vector3::zero());
  }
}

// ---- kind ----

void PuzzleBlock::SetBlockType(PuzzleBlockType typeValue) {
  BlockType = typeValue;
  _UpdateBlockIconSimple();
}

void PuzzleBlock::ChangeBlockType(PuzzleBlockType typeValue) {
  _PlaceFxAttached(_SpawnBlockChangeFx(typeValue));
  SetBlockType(typeValue);
}

// Changes the kind at once, with no creation routine, unlike ChangeToBomb. The status reset also
// takes away an obstacle or crack.
void PuzzleBlock::ChangeNormalToSpecial(PuzzleSpecialBlockType kind, bool useChangeFx) {
  if (useChangeFx) _PlaceFxAttached(_SpawnSpecialBlockChangeFx());
  _specialBlockType = kind;
  _UpdateBlockIconSimple();
  _ResetKindStatus();
}

// Maps the match to a bomb: four in a row across gives a vertical bomb, four upright a horizontal
// one. Grades without a bomb return before anything is changed or counted.
void PuzzleBlock::ChangeToBomb(MatchGrade grade) {
  PuzzleSpecialBlockType kind;
  BattleCounter counter;
  switch (grade) {
    case MatchGrade::Rect:
      kind = PuzzleSpecialBlockType::CrossBomb;
      counter = BattleCounter::match4Count;
      break;
    case MatchGrade::Match4H:
      kind = PuzzleSpecialBlockType::VerticalBomb;
      counter = BattleCounter::match4Count;
      break;
    case MatchGrade::Match4V:
      kind = PuzzleSpecialBlockType::HorizonBomb;
      counter = BattleCounter::match4Count;
      break;
    case MatchGrade::Match3And3:
      kind = PuzzleSpecialBlockType::BigBomb;
      counter = BattleCounter::match5Count;
      break;
    case MatchGrade::Match5:
      kind = PuzzleSpecialBlockType::ColorBomb;
      counter = BattleCounter::match5Count;
      break;
    default:
      return;
  }
  _specialBlockType = kind;
  Board->Services().battle->IncreaseCount(counter);
  // Must run before SetState: if an earlier creation routine is still set, this clears
  // SpecialBlockChanging along with it.
  _ClearSpecialBlock();
  SetState(BlockState::SpecialBlockChanging);
  _specialBlockCreatingFrame = Engine::Time::frameCount();
  _UpdateBlockImage();
  _specialBlockCreateRoutine = StartCoroutine(_PlayCreateSpecialBlock());
}

// Hides a bomb in the frame that made it: created in frame 100, it reads None during frame 100 and
// its real kind from 101, even if still changing.
PuzzleSpecialBlockType PuzzleBlock::GetSpecialBlockLinkType() const {
  if (IsSettedState(BlockState::SpecialBlockChanging) && _specialBlockCreatingFrame == Engine::Time::frameCount())
    return PuzzleSpecialBlockType::None;
  return _specialBlockType;
}

bool PuzzleBlock::IsGlowing() const { return _glowObject.IsAssigned(); }

// Ends the routines and the side effect but leaves _specialBlockType alone; that is the caller's
// to set.
void PuzzleBlock::_ClearSpecialBlock() {
  if (_specialBlockAnimationRoutine.IsSet()) {
    StopCoroutine(_specialBlockAnimationRoutine);
    _specialBlockAnimationRoutine = {};
  }
  if (_specialBlockCreateRoutine.IsSet()) {
    StopCoroutine(_specialBlockCreateRoutine);
    _specialBlockCreateRoutine = {};
    UnsetState(BlockState::SpecialBlockChanging);
  }
  if (auto* fx = _specialBlockSubFx.Get()) fx->Despawn();
  _specialBlockSubFx.Reset();
}

// ---- breaking and neighbour kinds ----

void PuzzleBlock::BlockBreak(PuzzleBlockBreakType breakType) {
  // Tested before any flag changes, so a call turned away here leaves Matching as it was.
  if (IsSettedState(BlockState::Breaking | BlockState::SpecialBlockChanging)) return;
  UnsetState(BlockState::Matching);
  // An obstacle takes one point of damage per call and doesn't enter Breaking here.
  if (IsObstacle()) {
    DamageToObstacle(1);
    return;
  }
  SetState(BlockState::Breaking);
  if (!IsSpecial()) {
    StartCoroutine(_PlayBreak(breakType));
    return;
  }
  // Set before the launch, which is handed this block, so a launch by the player can be told from
  // one set off otherwise.
  if (breakType == PuzzleBlockBreakType::SpecialBlockUse) IsSelected = true;
  Board->LaunchSpecialBlock(this, breakType);
}

// Wider than IsHarmfulBlock by the stack block, which reacts to neighbours without being harmful.
bool PuzzleBlock::IsBreakByNeighbor() const {
  return IsObstacle() || _specialBlockType == PuzzleSpecialBlockType::StackBlock ||
         _specialBlockType == PuzzleSpecialBlockType::TimeBomb;
}

bool PuzzleBlock::IsHarmfulBlock() const {
  return IsObstacle() || _specialBlockType == PuzzleSpecialBlockType::TimeBomb;
}

// ---- input ----

void PuzzleBlock::_SpawnTouchLockFx() {
  Drovane::ParticleObject* tmpl = Board ? Board->touchLockTouchFx.Get() : nullptr;
  if (!tmpl) return;
  if (auto* fx = tmpl->Spawn<Drovane::ParticleObject>()) {
    fx->transform()->SetPosition(transform()->position() + Engine::Vector3{0, 0, -1});
    if (auto* t = Board->Services().trace) t->FxPlaced(*fx);
  }
}

void PuzzleBlock::OnBeginDrag(Engine::PointerEventData& eventData) {
  if (!Board) return;
  if (!Board->IsLock()) {
    if (_state != BlockState::None) return;
    _dragStart = true;
    IsSelected = false;
    // Measured from the press, so the distance covered before the drag was recognised counts too.
    _dragStartPosition = eventData.pressPosition;
  } else if (Board->IsSettedLock(PuzzleBoardLockType::TouchLock)) {
    _SpawnTouchLockFx();
  }
}

// The longer axis decides, and a tie goes to the horizontal. If the minimum were 30, a move of
// (40, -35) would be Right and (10, 20) None. Diagonals never come out of here.
BlockSwapDirection PuzzleBlock::_DragDirection(const Engine::PointerEventData& eventData) const {
  const float dx = eventData.position.x - _dragStartPosition.x;
  const float dy = eventData.position.y - _dragStartPosition.y;
  const float m = _DragMinValue;
  BlockSwapDirection dir = BlockSwapDirection::None;
  if (Engine::Mathf::Abs(dx) >= Engine::Mathf::Abs(dy)) {
    if (dx >= m)
      dir = BlockSwapDirection::Right;
    else if (dx <= -m)
      dir = BlockSwapDirection::Left;
  } else {
    if (dy >= m)
      dir = BlockSwapDirection::Up;
    else if (dy <= -m)
      dir = BlockSwapDirection::Down;
  }
  return dir;
}

void PuzzleBlock::OnDrag(Engine::PointerEventData& eventData) {
  if (!_dragStart || _state != BlockState::None || IsObstacle()) return;
  const BlockSwapDirection dir = _DragDirection(eventData);
  if (dir == BlockSwapDirection::None) return;
  // One try per drag: once a direction is clear, further movement does nothing, even if the swap
  // was blocked.
  _dragStart = false;
  PuzzleBlock* target = GetSwapTargetBlock(dir);
  // The target is null past the board's edge; IsSwapable refuses null, so that case plays the
  // blocked move.
  if (IsSwapable(target))
    Board->PlayBlockSwap(this, target, dir, true);
  else
    PlaySwapBlocked(dir);
}

void PuzzleBlock::OnPointerUp(Engine::PointerEventData& eventData) {
  if (!Board) return;
  if (!Board->IsLock()) {
    // A click needs press and release on this same object with no drag between.
    if (!eventData.dragging && eventData.pointerEnter.Get() == gameObject() &&
        eventData.pointerPress.Get() == gameObject())
      _OnBlockClick();
  } else if (Board->IsSettedLock(PuzzleBoardLockType::TouchLock)) {
    _SpawnTouchLockFx();
  }
}

void PuzzleBlock::_OnBlockClick() {
  if (Board->IsLock()) return;
  if (!IsSpecial() || _specialBlockType == PuzzleSpecialBlockType::TimeBomb) return;
  if (_state != BlockState::None || IsObstacle()) return;
  BlockBreak(PuzzleBlockBreakType::SpecialBlockUse);
  // Using a special block costs a turn: the event reaches DecreaseRemainTurn, with 1, on the
  // blocks that subscribed in OnSpawn.
  PuzzleManager* manager = PuzzleManager::Instance();
  if (PuzzleBoard* main = manager ? manager->mainPuzzleBoard.Get() : nullptr)
    main->OnUserControledBlock.Invoke(this, 1);
}

PuzzleBlock* PuzzleBlock::GetSwapTargetBlock(BlockSwapDirection d) const {
  if (!Square) return nullptr;
  int dx = 0, dy = 0;
  switch (d) {
    case BlockSwapDirection::Right:
      dx = 1;
      break;
    case BlockSwapDirection::Left:
      dx = -1;
      break;
    case BlockSwapDirection::Up:
      dy = 1;
      break;
    case BlockSwapDirection::Down:
      dy = -1;
      break;
    case BlockSwapDirection::RightUp:
      dx = 1;
      dy = 1;
      break;
    case BlockSwapDirection::LeftUp:
      dx = -1;
      dy = 1;
      break;
    case BlockSwapDirection::RightDown:
      dx = 1;
      dy = -1;
      break;
    case BlockSwapDirection::LeftDown:
      dx = -1;
      dy = -1;
      break;
    default:
      return nullptr;
  }
  const int x = Square->IndexX + dx, y = Square->IndexY + dy;
  // On a board 7 wide, Right from column 6 gives 7 and so null.
  if (x < 0 || y < 0 || x >= Board->horizonCount || y >= Board->verticalCount) return nullptr;
  return (*Board)(x, y);
}

// The target is tested for being an obstacle but this block isn't; OnDrag has ruled that out
// before calling.
bool PuzzleBlock::IsSwapable(const PuzzleBlock* t) const {
  if (_state != BlockState::None || IsGlowing() || !t) return false;
  return t->_state == BlockState::None && !t->IsObstacle() && !t->IsGlowing();
}

// Flips both axes, so applying it twice gives back the same direction; None stays None.
BlockSwapDirection PuzzleBlock::ReversDirection(BlockSwapDirection d) {
  switch (d) {
    case BlockSwapDirection::Right:
      return BlockSwapDirection::Left;
    case BlockSwapDirection::Left:
      return BlockSwapDirection::Right;
    case BlockSwapDirection::Up:
      return BlockSwapDirection::Down;
    case BlockSwapDirection::Down:
      return BlockSwapDirection::Up;
    case BlockSwapDirection::RightUp:
      return BlockSwapDirection::LeftDown;
    case BlockSwapDirection::LeftDown:
      return BlockSwapDirection::RightUp;
    case BlockSwapDirection::LeftUp:
      return BlockSwapDirection::RightDown;
    case BlockSwapDirection::RightDown:
      return BlockSwapDirection::LeftUp;
    default:
      return BlockSwapDirection::None;
  }
}

}  // namespace VantrelPuzzle::Puzzle
