// The block's looks and motions: images, effects, and the routines that
// break, wobble, combine, fall and create bombs.
#include <fmt/format.h>

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/core/Mathf.h"
#include "framework/core/Utils.h"
#include "framework/core/WaitForSecondHolder.h"
#include "puzzle/ListPool.h"
#include "puzzle/PuzzleBlock.h"
#include "puzzle/PuzzleBlockParam.h"
#include "puzzle/PuzzleBoard.h"
#include "puzzle/PuzzleManager.h"
#include "puzzle/PuzzleSquare.h"

namespace VantrelPuzzle::Puzzle {

namespace {
// The list pool is shared by all blocks and built on first use. A block borrows a list in
// _AttachFx and hands it back in _ClearAttachedFx, so a block without attached effects holds none.
ListPool<FxHandle>& AttachedFxLists() {
  static ListPool<FxHandle> pool;
  return pool;
}

// Trigger ids, looked up once for the class.
const int kDrop = Engine::Animator::StringToHash("drop");
const int kVibrate = Engine::Animator::StringToHash("vibrate");
const int kGlow = Engine::Animator::StringToHash("glow");
const int kDisappear = Engine::Animator::StringToHash("disappear");

// Only the five colours have a break effect. Any other value gives None, which _SpawnFx turns into
// a null effect, and the placing methods let null pass.
PuzzleFxType BreakFx(PuzzleBlockType c) {
  switch (c) {
    case PuzzleBlockType::Red: return PuzzleFxType::BlockBreak_Fire;
    case PuzzleBlockType::Blue: return PuzzleFxType::BlockBreak_Ice;
    case PuzzleBlockType::Yellow: return PuzzleFxType::BlockBreak_Light;
    case PuzzleBlockType::Purple: return PuzzleFxType::BlockBreak_Dark;
    case PuzzleBlockType::Green: return PuzzleFxType::BlockBreak_Wind;
    default: return PuzzleFxType::None;
  }
}

// The kind wins over the colour: a red CrossBomb glows with BlockGlow_CrossBomb, and only a block
// of kind None reaches the colour switch, where red gives BlockGlow_Fire. Kinds not listed here,
// such as TimeBomb and StackBlock, get no glow effect whatever their colour.
PuzzleFxType GlowFx(PuzzleBlockType c, PuzzleSpecialBlockType k) {
  switch (k) {
    case PuzzleSpecialBlockType::CrossBomb: return PuzzleFxType::BlockGlow_CrossBomb;
    case PuzzleSpecialBlockType::HorizonBomb: return PuzzleFxType::BlockGlow_HorizonBomb;
    case PuzzleSpecialBlockType::VerticalBomb: return PuzzleFxType::BlockGlow_VerticalBomb;
    case PuzzleSpecialBlockType::BigBomb: return PuzzleFxType::BlockGlow_BigBomb;
    case PuzzleSpecialBlockType::ColorBomb: return PuzzleFxType::BlockGlow_ColorBomb;
    case PuzzleSpecialBlockType::None: break;
    default: return PuzzleFxType::None;
  }
  switch (c) {
    case PuzzleBlockType::Red: return PuzzleFxType::BlockGlow_Fire;
    case PuzzleBlockType::Blue: return PuzzleFxType::BlockGlow_Ice;
    case PuzzleBlockType::Yellow: return PuzzleFxType::BlockGlow_Light;
    case PuzzleBlockType::Purple: return PuzzleFxType::BlockGlow_Dark;
    case PuzzleBlockType::Green: return PuzzleFxType::BlockGlow_Wind;
    default: return PuzzleFxType::None;
  }
}

PuzzleFxType EnhanceAttachFx(PuzzleBlockType c) {
  switch (c) {
    case PuzzleBlockType::Red: return PuzzleFxType::BlockEnhance_Fire_Attach;
    case PuzzleBlockType::Blue: return PuzzleFxType::BlockEnhance_Ice_Attach;
    case PuzzleBlockType::Yellow: return PuzzleFxType::BlockEnhance_Light_Attach;
    case PuzzleBlockType::Purple: return PuzzleFxType::BlockEnhance_Dark_Attach;
    case PuzzleBlockType::Green: return PuzzleFxType::BlockEnhance_Wind_Attach;
    default: return PuzzleFxType::None;
  }
}

PuzzleFxType BlockChangeFx(PuzzleBlockType c) {
  switch (c) {
    case PuzzleBlockType::Red: return PuzzleFxType::BlockChange_Fire;
    case PuzzleBlockType::Blue: return PuzzleFxType::BlockChange_Ice;
    case PuzzleBlockType::Yellow: return PuzzleFxType::BlockChange_Light;
    case PuzzleBlockType::Purple: return PuzzleFxType::BlockChange_Dark;
    case PuzzleBlockType::Green: return PuzzleFxType::BlockChange_Wind;
    default: return PuzzleFxType::None;
  }
}

PuzzleFxType SpecialBlockChangeFx(PuzzleBlockType c) {
  switch (c) {
    case PuzzleBlockType::Red: return PuzzleFxType::SpecialBlockChange_Fire;
    case PuzzleBlockType::Blue: return PuzzleFxType::SpecialBlockChange_Ice;
    case PuzzleBlockType::Yellow: return PuzzleFxType::SpecialBlockChange_Light;
    case PuzzleBlockType::Purple: return PuzzleFxType::SpecialBlockChange_Dark;
    case PuzzleBlockType::Green: return PuzzleFxType::SpecialBlockChange_Wind;
    default: return PuzzleFxType::None;
  }
}

// ColorBomb has no wick, as its idle turns the image instead. TimeBomb is not listed either,
// because _PlayTimeBombIdle spawns its wick directly.
PuzzleFxType WickFx(PuzzleSpecialBlockType k) {
  switch (k) {
    case PuzzleSpecialBlockType::CrossBomb: return PuzzleFxType::Bomb_Cross_Wick;
    case PuzzleSpecialBlockType::HorizonBomb: return PuzzleFxType::Bomb_Horizon_Wick;
    case PuzzleSpecialBlockType::VerticalBomb: return PuzzleFxType::Bomb_Vertical_Wick;
    case PuzzleSpecialBlockType::BigBomb: return PuzzleFxType::Bomb_Big_Wick;
    default: return PuzzleFxType::None;
  }
}
}  // namespace

// Null when there is no sprite renderer. _PlaceFxOnImage then falls back to the block's own
// transform, and _PlayColorBombIdle ends.
Engine::Transform* PuzzleBlock::_ImageTransform() const {
  PuzzleSpriteRenderer* r = spriteRenderer.Get();
  return r ? r->transform() : nullptr;
}

const Engine::Sprite* PuzzleBlock::CurrentSprite() const {
  PuzzleSpriteRenderer* r = spriteRenderer.Get();
  return r ? r->sprite.get() : nullptr;
}

// Setting the sprite already shown does nothing, so the trace reports real changes only. Idle
// loops may therefore call this at every step, even with a single frame.
void PuzzleBlock::_SetSprite(const Engine::SpritePtr& sprite) {
  PuzzleSpriteRenderer* r = spriteRenderer.Get();
  if (!r || r->sprite == sprite) return;
  r->sprite = sprite;
  if (Board)
    if (auto* t = Board->Services().trace) t->SpriteChanged(*this, sprite.get());
}

void PuzzleBlock::_SetAnimatorEnabled(bool enabled) {
  if (Engine::Animator* a = animator.Get()) a->SetEnabled(enabled);
}

// The animator has to be enabled here because the routines and the Stop methods leave it disabled
// when they are done. The trace is told of the trigger even when the block has no animator.
void PuzzleBlock::_FireTrigger(const char* trigger, int hash) {
  if (Engine::Animator* a = animator.Get()) {
    a->SetEnabled(true);
    a->SetTrigger(hash);
    a->ClearCalls();  // the request log is for tests of the animator, not kept per block
  }
  if (Board)
    if (auto* t = Board->Services().trace) t->AnimatorTrigger(*this, trigger);
}

// A non-null result implies that Board is set. The _PlaceFx methods rely on this when they use
// Board after testing only the effect, so an effect from another source may be passed to them only
// on a block that has a board.
Drovane::MonoBehaviourPoolObject* PuzzleBlock::_SpawnFx(PuzzleFxType type) const {
  if (type == PuzzleFxType::None || !Board) return nullptr;
  return Board->Services().fx->Spawn(type);
}

// Sets a position without changing the parent, so the effect does not follow the block when it
// later moves.
Drovane::MonoBehaviourPoolObject* PuzzleBlock::_PlaceFxAt(Drovane::MonoBehaviourPoolObject* fx) {
  if (!fx) return nullptr;
  fx->transform()->SetPosition(transform()->position() + Engine::Vector3{0, 0, -1});
  if (auto* t = Board->Services().trace) t->FxPlaced(*fx);
  return fx;
}

Drovane::MonoBehaviourPoolObject* PuzzleBlock::_PlaceFxOnImage(Drovane::MonoBehaviourPoolObject* fx) {
  if (!fx) return nullptr;
  Engine::Transform* image = _ImageTransform();
  Drovane::Utils::AttachTransform(fx->transform(), image ? image : transform());
  if (auto* t = Board->Services().trace) t->FxPlaced(*fx);
  return fx;
}

Drovane::MonoBehaviourPoolObject* PuzzleBlock::_PlaceFxAttached(Drovane::MonoBehaviourPoolObject* fx) {
  if (!fx) return nullptr;
  _AttachFx(fx, transform());
  // A local position is counted from the parent, so it is set after the effect has been attached
  // to the block.
  fx->transform()->SetLocalPosition({0, 0, -1});
  if (auto* t = Board->Services().trace) t->FxPlaced(*fx);
  return fx;
}

// ---- effect choices: the effect of the block's colour or kind, unplaced ----

Drovane::MonoBehaviourPoolObject* PuzzleBlock::_SpawnBreakEffect() const {
  // Special blocks have no colour break effect. A time bomb has its own, from
  // _SpawnSpecialBlockBreakFx.
  return IsSpecial() ? nullptr : _SpawnFx(BreakFx(BlockType));
}

Drovane::MonoBehaviourPoolObject* PuzzleBlock::_SpawnGlowEffect() const {
  return _SpawnFx(GlowFx(BlockType, _specialBlockType));
}

// The hint borrows the glow effect of the colour: passing None as the kind leads GlowFx to its
// colour switch. A special block gets no hint effect, though StartHint still plays the animation
// on it.
Drovane::MonoBehaviourPoolObject* PuzzleBlock::_SpawnHintEffect() const {
  return IsSpecial() ? nullptr : _SpawnFx(GlowFx(BlockType, PuzzleSpecialBlockType::None));
}

Drovane::MonoBehaviourPoolObject* PuzzleBlock::_SpawnEnhanceAttachFx() const {
  return IsSpecial() ? nullptr : _SpawnFx(EnhanceAttachFx(BlockType));
}

Drovane::MonoBehaviourPoolObject* PuzzleBlock::_SpawnBombWickFx() const { return _SpawnFx(WickFx(_specialBlockType)); }

// Takes the colour as an argument because the effect belongs to the colour the block is about to
// get, not to the one in BlockType.
Drovane::MonoBehaviourPoolObject* PuzzleBlock::_SpawnBlockChangeFx(PuzzleBlockType targetType) const {
  return _SpawnFx(BlockChangeFx(targetType));
}

Drovane::MonoBehaviourPoolObject* PuzzleBlock::_SpawnSpecialBlockChangeFx() const {
  return _SpawnFx(SpecialBlockChangeFx(BlockType));
}

Drovane::MonoBehaviourPoolObject* PuzzleBlock::_SpawnEnhanceTransitionFx() const {
  return _SpawnFx(PuzzleFxType::BlockEnhance_Transition);
}

Drovane::MonoBehaviourPoolObject* PuzzleBlock::_SpawnSpecialBlockBreakFx() const {
  return _specialBlockType == PuzzleSpecialBlockType::TimeBomb ? _SpawnFx(PuzzleFxType::Obstacle_TimeBomb_Break)
                                                                : nullptr;
}

// ---- image ----

void PuzzleBlock::_UpdateBlockImage() {
  PuzzleManager* manager = PuzzleManager::Instance();
  if (manager) {
    if (_specialBlockType == PuzzleSpecialBlockType::None) {
      auto it = manager->blockDatas.find(BlockType);
      // A cracked block shows the crack image only if its colour has one, otherwise the normal
      // image. A colour without data keeps the sprite it has.
      if (it != manager->blockDatas.end()) _SetSprite(IsCracked && it->second.crackImage ? it->second.crackImage : it->second.image);
    } else if (_specialBlockType == PuzzleSpecialBlockType::StackBlock) {
      // The still image of a stack block is the first frame of grade 0. The frames of its real
      // grade come with _PlayStackBlockIdle.
      const auto* frames = manager->stackBlockInfo.GetSprites(0, _IsHealStack());
      if (frames && !frames->empty()) _SetSprite(frames->front());
    } else {
      auto it = manager->specialBlockDatas.find(_specialBlockType);
      if (it != manager->specialBlockDatas.end() && !it->second.idleSprites.empty())
        _SetSprite(it->second.idleSprites.front());
    }
  }
  // Both effects depend on the colour or kind, so a new image also renews them: each call drops
  // the old effect and spawns the one that fits now.
  if (Enhancer) _UpdateEnhanceBlockFx();
  if (IsGlowing()) StartGlow();
}

void PuzzleBlock::_UpdateBlockIconSimple() {
  _ClearSpecialBlock();
  _UpdateBlockImage();
  if (IsSpecial()) _PlaySpecialBlockIdle();
}

// Starts the idle for the current kind, so _specialBlockType must be set before. It does not stop
// an earlier idle itself but overwrites the handle, so the caller must end that one first, or two
// routines would set sprites on the same block.
void PuzzleBlock::_PlaySpecialBlockIdle() {
  // An obstacle holds its block still until it is freed.
  if (IsObstacle()) return;
  switch (_specialBlockType) {
    case PuzzleSpecialBlockType::None: return;
    case PuzzleSpecialBlockType::StackBlock: _specialBlockAnimationRoutine = StartCoroutine(_PlayStackBlockIdle()); return;
    case PuzzleSpecialBlockType::TimeBomb: _specialBlockAnimationRoutine = StartCoroutine(_PlayTimeBombIdle()); return;
    case PuzzleSpecialBlockType::ColorBomb: _specialBlockAnimationRoutine = StartCoroutine(_PlayColorBombIdle()); return;
    // The remaining bomb kinds share one routine, which picks frames and wick by kind.
    default: _specialBlockAnimationRoutine = StartCoroutine(_PlayBombIdle()); return;
  }
}

// The handle is reset even if nothing new is spawned, so a block that has become special does not
// keep the effect of its former colour.
void PuzzleBlock::_UpdateEnhanceBlockFx() {
  if (auto* fx = _enhanceFx.Get(); fx && fx->IsSpawned) fx->Despawn();
  _enhanceFx.Reset();
  if (auto* fx = _PlaceFxOnImage(_SpawnEnhanceAttachFx())) _enhanceFx = FxHandle(fx);
}

// ---- effects ----

void PuzzleBlock::_AttachFx(Drovane::MonoBehaviourPoolObject* fxObject, Engine::Transform* attachParent) {
  if (!fxObject) return;
  // The list is borrowed with the first effect and kept until _ClearAttachedFx.
  if (!_attachedFx) _attachedFx = AttachedFxLists().Get();
  Drovane::Utils::AttachTransform(fxObject->transform(), attachParent);
  _attachedFx->push_back(FxHandle(fxObject));
}

void PuzzleBlock::_ClearAttachedFx() {
  if (!_attachedFx) return;
  // Only effects still on the spawn we attached; a finished one may serve someone else now.
  for (FxHandle& h : *_attachedFx) {
    if (auto* fx = h.Get(); fx && fx->IsSpawned) fx->Despawn();
  }
  AttachedFxLists().Release(_attachedFx);
  // The released list may be lent to another block, so the pointer must not survive. With it null,
  // a second clear does nothing and the next _AttachFx borrows anew.
  _attachedFx = nullptr;
}

void PuzzleBlock::StartGlow() {
  // The old glow ends before the new one starts. StopGlow disables the animator and _FireTrigger
  // enables it again, so in the reverse order the new animation would be switched off at once. The
  // effect handle would also be overwritten while its effect was still showing.
  if (IsGlowing()) StopGlow();
  _FireTrigger("glow", kGlow);
  if (auto* fx = _PlaceFxOnImage(_SpawnGlowEffect())) _glowObject = FxHandle(fx);
}

void PuzzleBlock::StopGlow() {
  _SetAnimatorEnabled(false);
  if (auto* fx = _glowObject.Get(); fx && fx->IsSpawned) fx->Despawn();
  _glowObject.Reset();
}

// Hint and glow share the animator and the "glow" trigger but keep separate effects. Ending either
// one disables the animator and so halts the animation of both.
void PuzzleBlock::StartHint() {
  _FireTrigger("glow", kGlow);
  _hintShown = true;
  if (auto* fx = _hintFxObject.Get(); fx && fx->IsSpawned) fx->Despawn();
  _hintFxObject.Reset();
  if (auto* fx = _PlaceFxOnImage(_SpawnHintEffect())) _hintFxObject = FxHandle(fx);
}

void PuzzleBlock::StopHint() {
  _SetAnimatorEnabled(false);
  _hintShown = false;
  if (auto* fx = _hintFxObject.Get(); fx && fx->IsSpawned) fx->Despawn();
  _hintFxObject.Reset();
}

void PuzzleBlock::PlayBreakSound() {
  if (!Board) return;
  int num = PuzzleSound::BlockBreak;
  // Without an enhancer the normal break sound plays. With one, Heal and the other kinds have
  // their own sounds, and an enhancer of kind None makes the break silent.
  if (Enhancer) {
    if (Enhancer->EnhanceBlockType == BlockEnhanceType::Heal) num = 6017;
    else if (Enhancer->EnhanceBlockType != BlockEnhanceType::None) num = 6012;
    else return;
  }
  Board->Services().sound->PlaySound(num, Drovane::AssetCacheType::Overall, 0.0f, 1.0f, false);
}

// ---- routines ----

Engine::Routine PuzzleBlock::_PlayBreak(PuzzleBlockBreakType) {
  PlayBreakSound();
  // The effect is placed and not attached, so it can outlast the block, which goes back to the
  // pool 0.1 seconds later.
  _PlaceFxAt(_SpawnBreakEffect());
  _FireTrigger("disappear", kDisappear);
  co_await Drovane::WaitForSecondHolder::WaitForSeconds(0.1f);
  _SetAnimatorEnabled(false);
  // Other code runs during the wait and may have despawned the block already. The test keeps it
  // from being returned twice.
  if (IsSpawned) _BlockDespawn();
}

// The direction makes no difference here: the same shake plays for all of them.
Engine::Coroutine PuzzleBlock::PlaySwapBlocked(BlockSwapDirection) { return StartCoroutine(_PlaySwapBlocked()); }

Engine::Routine PuzzleBlock::_PlaySwapBlocked() {
  _FireTrigger("vibrate", kVibrate);
  if (Board)
    Board->Services().sound->PlaySound(PuzzleSound::BlockMoveFailed, Drovane::AssetCacheType::Overall, 0.0f, 1.0f,
                                       false);
  co_await Drovane::WaitForSecondHolder::WaitForSeconds(0.1f);
  _SetAnimatorEnabled(false);
}

// The flags change before the routine starts, so the block no longer counts as matching while it
// slides into the new bomb.
void PuzzleBlock::BlockCombine(PuzzleSquare* centerSquare) {
  UnsetState(BlockState::Matching);
  SetState(BlockState::SpecialBlockCombining);
  StartCoroutine(_PlayCombine(centerSquare));
}

Engine::Routine PuzzleBlock::_PlayCombine(PuzzleSquare* centerSquare) {
  const float startTime = Engine::Time::time();
  const Engine::Vector3 start = Position();
  // The bomb's square outlives the slide (squares live with the board).
  const Engine::Vector3 target = centerSquare ? centerSquare->LocalPosition() : start;
  for (;;) {
    // The slide takes 0.2 seconds by the clock, whatever the frame rate. After 0.05 seconds the
    // ratio is 0.25, so a block going from x 0 to x 100 stands at 25. Without a centre square,
    // start and target are equal and the block waits in place before it despawns.
    const float ratio = Engine::Mathf::Clamp01((Engine::Time::time() - startTime) / 0.2f);
    SetPosition({start.x + (target.x - start.x) * ratio, start.y + (target.y - start.y) * ratio, 0.0f});
    co_yield nullptr;
    if (Engine::Time::time() - startTime >= 0.2f) break;
  }
  UnsetState(BlockState::SpecialBlockCombining);
  if (IsSpawned) _BlockDespawn();
}

void PuzzleBlock::StartFalling(bool isNewSpawn) {
  _dragStart = false;
  // Two falls at once would both set the position, so a fall still under way is stopped first.
  if (_moveRoutine.IsSet()) StopCoroutine(_moveRoutine);
  _moveRoutine = {};
  // The new fall ends in its own landing check.
  if (Board) Board->UnRegistLandingCheck(this);
  _moveRoutine = StartCoroutine(_PlayFalling(isNewSpawn));
}

// Moves the block leg by leg down its column. The waypoint list starts with one target and grows
// while the block falls, each time an empty square below is taken. Board and Square must be set
// when the fall starts, as both are used without a test.
Engine::Routine PuzzleBlock::_PlayFalling(bool isNewSpawn) {
  SetState(BlockState::Moving);
  Board->RegistMovingBlock(this);
  _waypoints.clear();
  // A fall passes each square of its column at most once: room for that up
  // front, so a longer fall than any before allocates nothing.
  _waypoints.reserve(static_cast<size_t>(std::max(Board->verticalCount, 0)) + 1);
  // A new block, or one with no square below its own, heads for its own square. Any other block
  // sets out at once for the square below.
  if (isNewSpawn || !Square->NextSquare) _waypoints.push_back({Square->LocalPosition()});
  else _waypoints.push_back({Square->NextSquare->LocalPosition()});

  const Engine::AnimationCurve& curve = Board->FallingCurve();
  PuzzleManager* manager = PuzzleManager::Instance();
  // The share of a leg that must be covered before the next square may be taken, 0.6 when there is
  // no manager.
  const float startRatio = manager ? manager->blockFallingStartRatio : 0.6f;
  const float lastKeyTime = curve.LastKeyTime();
  // One start time serves the whole fall, and previous also lives outside the loop. The block thus
  // keeps the speed it has gained from leg to leg instead of starting slowly again at each square.
  const float fallStart = Engine::Time::time();
  float previous = 0.0f;

  // The size is read anew on each pass because the body appends to the list. An index stays valid
  // through that growth.
  for (size_t i = 0; i < _waypoints.size(); ++i) {
    const Engine::Vector3 from = Position();
    const Engine::Vector3 to = _waypoints[i].dest;
    const float length = Engine::Vector2::Distance(Engine::Vector2{from.x, from.y}, Engine::Vector2{to.x, to.y});
    float travelled = 0.0f;
    bool taken = false;
    while (travelled <= length) {
      const float t = Engine::Time::time() - fallStart;
      const float dt = Engine::Time::deltaTime();
      const float value = curve.Evaluate(t);
      // Past the curve's end, keep the speed it ends with.
      if (t > lastKeyTime + dt) previous = curve.Evaluate(lastKeyTime - dt);
      // Each frame adds the rise of the curve since the last one. With the last key at 1.0 and a
      // frame time of 0.02, a frame at 1.5 adds Evaluate(1.5) minus Evaluate(0.98), so the block
      // goes on moving where the curve has become flat.
      travelled += value - previous;
      // A leg of length 0, with the block already at its target, counts as complete, which avoids
      // a division by zero.
      const float ratio = length > 0.0f ? travelled / length : 1.0f;
      SetPosition(Engine::Vector3::Lerp(from, to, Engine::Mathf::Clamp01(ratio)));
      previous = value;
      co_yield nullptr;
      // On a leg of length 100 with a start ratio of 0.6, the square below is tried from 60 on, in
      // each frame until it is taken or the leg ends. The flag limits a leg to one square. Square
      // is tested again because it may have changed during the yield.
      if (!taken && ratio >= startRatio && Square) {
        PuzzleSquare* below = Square->NextSquare;
        if (below && !below->Block) {
          // The old square lets go before the lower one takes the block, so two squares never hold
          // it at once. The lower square is claimed before the block gets there, which makes it
          // count as filled for others.
          Square->RemoveBlock();
          below->SetBlock(this);
          _waypoints.push_back({below->LocalPosition()});
          taken = true;
        }
      }
    }
  }

  // The last frame may stop slightly off the target, so the block is put exactly on it. The list
  // cannot be empty, since one waypoint was added at the start.
  SetPosition(_waypoints.back().dest);
  _moveRoutine = {};
  UnsetState(BlockState::Moving);
  SetState(BlockState::MoveEnd);
  // The move from the moving blocks to the landing checks happens without a yield in between, so
  // no frame passes in which the board has the block in neither.
  Board->UnRegistMovingBlock(this);
  Board->RegistLandingCheck(this);
  _FireTrigger("drop", kDrop);
  co_await Drovane::WaitForSecondHolder::WaitForSeconds(0.2f);
  _SetAnimatorEnabled(false);
  UnsetState(BlockState::MoveEnd);
  // The match check comes one frame after MoveEnd is cleared.
  co_yield nullptr;
  Board->UnRegistLandingCheck(this);
  Board->CheckBlockMatch(this, true);
}

Engine::Routine PuzzleBlock::_PlayCreateSpecialBlock() {
  if (Board)
    Board->Services().sound->PlaySound(PuzzleSound::SpecialBlockCreate, Drovane::AssetCacheType::Overall, 0.0f, 1.0f,
                                       false);
  _PlaceFxAt(_SpawnFx(PuzzleFxType::Bomb_Create));
  PuzzleManager* manager = PuzzleManager::Instance();
  if (manager) {
    // Looks up the art by the current kind, so the kind must be set before this routine starts.
    // With five create sprites the animation takes about 0.25 seconds. Without data the block
    // turns to its idle at once.
    auto it = manager->specialBlockDatas.find(_specialBlockType);
    if (it != manager->specialBlockDatas.end()) {
      // Index walk: the art data is not changed while a bomb is made.
      for (size_t i = 0; i < it->second.createSprites.size(); ++i) {
        _SetSprite(it->second.createSprites[i]);
        co_await Drovane::WaitForSecondHolder::WaitForSeconds(0.05f);
      }
    }
  }
  UnsetState(BlockState::SpecialBlockChanging);
  // The refill may have started a fall meanwhile; it goes on.
  _ResetKindStatus();
  _specialBlockCreateRoutine = {};
  _PlaySpecialBlockIdle();
}

namespace {
// Returns the manager's own list, not a copy, or null when there is no manager or no data for the
// kind. Idle routines keep the pointer across their waits, so these lists must not change while
// one runs.
const std::vector<Engine::SpritePtr>* FramesOf(PuzzleSpecialBlockType k, bool create) {
  PuzzleManager* manager = PuzzleManager::Instance();
  if (!manager) return nullptr;
  auto it = manager->specialBlockDatas.find(k);
  if (it == manager->specialBlockDatas.end()) return nullptr;
  return create ? &it->second.createSprites : &it->second.idleSprites;
}

const int kStart = Engine::Animator::StringToHash("Start");
}  // namespace

// Frames in a loop, the wick's "Start" fired at each wrap. No frames: the
// still image stays and nothing loops.
Engine::Routine PuzzleBlock::_PlayBombIdle() {
  // Kind and frames are read once, so a change of kind needs a new idle routine.
  const std::vector<Engine::SpritePtr>* frames = FramesOf(_specialBlockType, false);
  // The wick is spawned before the frames are tested, so a bomb without idle frames still burns.
  if (auto* fx = _PlaceFxOnImage(_SpawnBombWickFx())) _specialBlockSubFx = FxHandle(fx);
  if (!frames || frames->empty()) co_return;
  size_t index = 0;
  for (;;) {
    _SetSprite((*frames)[index]);
    co_await Drovane::WaitForSecondHolder::WaitForSeconds(0.1f);
    // With four frames of 0.1 seconds each, the index wraps and the wick restarts every 0.4
    // seconds. The handle is read again at each wrap, as the wick may be gone by then.
    if (++index >= frames->size()) {
      index = 0;
      if (auto* wick = _specialBlockSubFx.Get())
        if (Engine::Animator* a = wick->gameObject()->GetComponent<Engine::Animator>()) {
          a->SetTrigger(kStart);
          // The loop has no end of its own, so the request log is emptied at each wrap to keep it
          // from growing.
          a->ClearCalls();
          if (auto* t = Board->Services().trace) t->Note(fmt::format("wick {} Start", BlockID));
        }
    }
  }
}

Engine::Routine PuzzleBlock::_PlayColorBombIdle() {
  if (const auto* frames = FramesOf(PuzzleSpecialBlockType::ColorBomb, false); frames && !frames->empty())
    _SetSprite(frames->front());
  Engine::Transform* image = _ImageTransform();
  if (!image) co_return;
  for (;;) {
    // The step is per frame and not scaled by time: at 60 frames a second, 60 steps of -1/3 add up
    // to -20 about the z axis.
    image->Rotate(colorBombRotateSpeed);
    co_yield nullptr;
  }
}

Engine::Routine PuzzleBlock::_PlayCreateTimeBombBlock() {
  // The flag stays set through the create frames and is cleared by the first line of
  // _PlayTimeBombIdle, so this routine must end by starting that idle.
  SetState(BlockState::SpecialBlockChanging);
  _PlaySound(PuzzleSound::SpecialBlockCreate);
  _PlaceFxAt(_SpawnFx(PuzzleFxType::Bomb_Create));
  if (const auto* frames = FramesOf(PuzzleSpecialBlockType::TimeBomb, true)) {
    for (size_t i = 0; i < frames->size(); ++i) {
      _SetSprite((*frames)[i]);
      co_await Drovane::WaitForSecondHolder::WaitForSeconds(0.05f);
    }
  }
  _SetUpperBlockImage(nullptr);
  _specialBlockCreateRoutine = {};
  _specialBlockAnimationRoutine = StartCoroutine(_PlayTimeBombIdle());
}

Engine::Routine PuzzleBlock::_PlayTimeBombIdle() {
  UnsetState(BlockState::SpecialBlockChanging);
  const std::vector<Engine::SpritePtr>* frames = FramesOf(PuzzleSpecialBlockType::TimeBomb, false);
  if (auto* fx = _PlaceFxOnImage(_SpawnFx(PuzzleFxType::Bomb_Time_Wick))) _specialBlockSubFx = FxHandle(fx);
  if (!frames || frames->empty()) co_return;
  size_t index = 0;
  for (;;) {
    _SetSprite((*frames)[index]);
    co_await Drovane::WaitForSecondHolder::WaitForSeconds(0.1f);
    if (++index >= frames->size()) {
      index = 0;
      if (auto* wick = _specialBlockSubFx.Get())
        if (Engine::Animator* a = wick->gameObject()->GetComponent<Engine::Animator>()) {
          a->SetTrigger(kStart);
          a->ClearCalls();
          if (auto* t = Board->Services().trace) t->Note(fmt::format("wick {} Start", BlockID));
        }
    }
  }
}

Engine::Routine PuzzleBlock::_PlayStackBlockCreateRoutine() {
  _SetTurnText(0);
  PuzzleManager* manager = PuzzleManager::Instance();
  if (manager) {
    const auto& frames = manager->stackBlockInfo.GetCreateSprites(_IsHealStack());
    for (size_t i = 0; i < frames.size(); ++i) {
      _SetSprite(frames[i]);
      // Shows one sprite per rendered frame, so the length of this animation depends on the frame
      // rate.
      co_await Drovane::WaitForSecondHolder::WaitForEndOfFrame;
    }
  }
  _specialBlockCreateRoutine = {};
  _specialBlockAnimationRoutine = StartCoroutine(_PlayStackBlockIdle());
}

Engine::Routine PuzzleBlock::_PlayStackBlockIdle() {
  // The parameters are used only before the first wait, and the grade is copied. A later change of
  // level or grade shows only when this routine is started again. Without parameters, level and
  // grade count as 0.
  StackBlockParam* param = Board->GetPuzzleBlockParam<StackBlockParam>(BlockID);
  const int grade = param ? param->grade : 0;
  if (PuzzleBlockText* t = stackLevelTxt.Get()) {
    t->shown = true;
    t->text = fmt::format("{0}", param ? param->level : 0);
    // Grades from 1 up map to gradients from 0 up, so grade 5 uses index 4. Grade 0 also uses
    // index 0 instead of -1.
    t->gradientIndex = grade - 1 > 0 ? grade - 1 : 0;
    if (auto* tr = Board->Services().trace)
      tr->Note(fmt::format("stack text {} {} gradient {}", BlockID, t->text, t->gradientIndex));
  }
  PuzzleManager* manager = PuzzleManager::Instance();
  if (!manager) co_return;
  const bool heal = _IsHealStack();
  // Grade 5 plays its start frames once before the loop. The other grades go straight to the loop.
  if (grade == 5) {
    const auto& start = manager->stackBlockInfo.GetMaxGradeStartSprites(heal);
    for (size_t i = 0; i < start.size(); ++i) {
      _SetSprite(start[i]);
      co_await Drovane::WaitForSecondHolder::WaitForSeconds(0.05f);
    }
  }
  const std::vector<Engine::SpritePtr>* frames = manager->stackBlockInfo.GetSprites(grade, heal);
  if (!frames || frames->empty()) co_return;
  size_t index = 0;
  // Runs until it is stopped from outside, which must happen before another idle starts on this
  // block.
  for (;;) {
    _SetSprite((*frames)[index]);
    co_await Drovane::WaitForSecondHolder::WaitForSeconds(0.05f);
    if (++index >= frames->size()) index = 0;
  }
}

}  // namespace VantrelPuzzle::Puzzle
