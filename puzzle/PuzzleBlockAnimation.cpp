// The block's looks and motions: images, effects, and the routines that
// break, wobble, combine, fall and create bombs.
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/core/Mathf.h"
#include "framework/core/Utils.h"
#include "framework/core/WaitForSecondHolder.h"
#include "puzzle/ListPool.h"
#include "puzzle/PuzzleBlock.h"
#include "puzzle/PuzzleBoard.h"
#include "puzzle/PuzzleManager.h"
#include "puzzle/PuzzleSquare.h"

namespace VantrelPuzzle::Puzzle {

namespace {
ListPool<FxHandle>& AttachedFxLists() {
  static ListPool<FxHandle> pool;
  return pool;
}

// Trigger ids, looked up once for the class.
const int kDrop = Engine::Animator::StringToHash("drop");
const int kVibrate = Engine::Animator::StringToHash("vibrate");
const int kGlow = Engine::Animator::StringToHash("glow");
const int kDisappear = Engine::Animator::StringToHash("disappear");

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
}  // namespace

Engine::Transform* PuzzleBlock::_ImageTransform() const {
  PuzzleSpriteRenderer* r = spriteRenderer.Get();
  return r ? r->transform() : nullptr;
}

const Engine::Sprite* PuzzleBlock::CurrentSprite() const {
  PuzzleSpriteRenderer* r = spriteRenderer.Get();
  return r ? r->sprite.get() : nullptr;
}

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

void PuzzleBlock::_FireTrigger(const char* trigger, int hash) {
  if (Engine::Animator* a = animator.Get()) {
    a->SetEnabled(true);
    a->SetTrigger(hash);
    a->ClearCalls();  // the request log is for tests of the animator, not kept per block
  }
  if (Board)
    if (auto* t = Board->Services().trace) t->AnimatorTrigger(*this, trigger);
}

Drovane::MonoBehaviourPoolObject* PuzzleBlock::_SpawnFxAt(PuzzleFxType type) {
  if (type == PuzzleFxType::None || !Board) return nullptr;
  Drovane::MonoBehaviourPoolObject* fx = Board->Services().fx->Spawn(type);
  if (!fx) return nullptr;
  fx->transform()->SetPosition(transform()->position() + Engine::Vector3{0, 0, -1});
  if (auto* t = Board->Services().trace) t->FxPlaced(type, *fx);
  return fx;
}

Drovane::MonoBehaviourPoolObject* PuzzleBlock::_SpawnFxOnImage(PuzzleFxType type) {
  if (type == PuzzleFxType::None || !Board) return nullptr;
  Drovane::MonoBehaviourPoolObject* fx = Board->Services().fx->Spawn(type);
  if (!fx) return nullptr;
  Engine::Transform* image = _ImageTransform();
  Drovane::Utils::AttachTransform(fx->transform(), image ? image : transform());
  if (auto* t = Board->Services().trace) t->FxPlaced(type, *fx);
  return fx;
}

// ---- image ----

void PuzzleBlock::_UpdateBlockImage() {
  PuzzleManager* manager = PuzzleManager::Instance();
  if (manager) {
    if (_specialBlockType == PuzzleSpecialBlockType::None) {
      auto it = manager->blockDatas.find(BlockType);
      if (it != manager->blockDatas.end()) _SetSprite(it->second.image);
    } else if (_specialBlockType != PuzzleSpecialBlockType::StackBlock) {
      auto it = manager->specialBlockDatas.find(_specialBlockType);
      if (it != manager->specialBlockDatas.end() && !it->second.idleSprites.empty())
        _SetSprite(it->second.idleSprites.front());
    }
  }
  if (IsGlowing()) StartGlow();
}

void PuzzleBlock::_UpdateBlockIconSimple() {
  _ClearSpecialBlock();
  _UpdateBlockImage();
  if (IsSpecial()) _PlaySpecialBlockIdle();
}

// The special kinds' idle loops come with their effects, later.
void PuzzleBlock::_PlaySpecialBlockIdle() {}

// ---- effects ----

void PuzzleBlock::_AttachFx(Drovane::MonoBehaviourPoolObject* fxObject, Engine::Transform* attachParent) {
  if (!fxObject) return;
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
  _attachedFx = nullptr;
}

void PuzzleBlock::StartGlow() {
  if (IsGlowing()) StopGlow();
  _FireTrigger("glow", kGlow);
  if (auto* fx = _SpawnFxOnImage(GlowFx(BlockType, _specialBlockType))) _glowObject = FxHandle(fx);
}

void PuzzleBlock::StopGlow() {
  _SetAnimatorEnabled(false);
  if (auto* fx = _glowObject.Get()) fx->Despawn();
  _glowObject.Reset();
}

void PuzzleBlock::PlayBreakSound() {
  if (Board)
    Board->Services().sound->PlaySound(PuzzleSound::BlockBreak, Drovane::AssetCacheType::Overall, 0.0f, 1.0f, false);
}

// ---- routines ----

Engine::Routine PuzzleBlock::_PlayBreak(PuzzleBlockBreakType) {
  PlayBreakSound();
  _SpawnFxAt(BreakFx(BlockType));
  _FireTrigger("disappear", kDisappear);
  co_await Drovane::WaitForSecondHolder::WaitForSeconds(0.1f);
  _SetAnimatorEnabled(false);
  if (IsSpawned) _BlockDespawn();
}

Engine::Coroutine PuzzleBlock::PlaySwapBlocked(BlockSwapDirection) { return StartCoroutine(_PlaySwapBlocked()); }

Engine::Routine PuzzleBlock::_PlaySwapBlocked() {
  _FireTrigger("vibrate", kVibrate);
  if (Board)
    Board->Services().sound->PlaySound(PuzzleSound::BlockMoveFailed, Drovane::AssetCacheType::Overall, 0.0f, 1.0f,
                                       false);
  co_await Drovane::WaitForSecondHolder::WaitForSeconds(0.1f);
  _SetAnimatorEnabled(false);
}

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
  if (_moveRoutine.IsSet()) StopCoroutine(_moveRoutine);
  _moveRoutine = {};
  _moveRoutine = StartCoroutine(_PlayFalling(isNewSpawn));
}

Engine::Routine PuzzleBlock::_PlayFalling(bool isNewSpawn) {
  SetState(BlockState::Moving);
  Board->RegistMovingBlock(this);
  _waypoints.clear();
  if (isNewSpawn || !Square->NextSquare) _waypoints.push_back(Square->LocalPosition());
  else _waypoints.push_back(Square->NextSquare->LocalPosition());

  const Engine::AnimationCurve& curve = Board->FallingCurve();
  PuzzleManager* manager = PuzzleManager::Instance();
  const float startRatio = manager ? manager->blockFallingStartRatio : 0.6f;
  const float lastKeyTime = curve.LastKeyTime();
  const float fallStart = Engine::Time::time();
  float previous = 0.0f;

  for (size_t i = 0; i < _waypoints.size(); ++i) {
    const Engine::Vector3 from = Position();
    const Engine::Vector3 to = _waypoints[i];
    const float length = Engine::Vector2::Distance(Engine::Vector2{from.x, from.y}, Engine::Vector2{to.x, to.y});
    float travelled = 0.0f;
    bool taken = false;
    while (travelled <= length) {
      const float t = Engine::Time::time() - fallStart;
      const float dt = Engine::Time::deltaTime();
      const float value = curve.Evaluate(t);
      // Past the curve's end, keep the speed it ends with.
      if (t > lastKeyTime + dt) previous = curve.Evaluate(lastKeyTime - dt);
      travelled += value - previous;
      const float ratio = length > 0.0f ? travelled / length : 1.0f;
      SetPosition(Engine::Vector3::Lerp(from, to, Engine::Mathf::Clamp01(ratio)));
      previous = value;
      co_yield nullptr;
      if (!taken && ratio >= startRatio && Square) {
        PuzzleSquare* below = Square->NextSquare;
        if (below && !below->Block) {
          Square->RemoveBlock();
          below->SetBlock(this);
          _waypoints.push_back(below->LocalPosition());
          taken = true;
        }
      }
    }
  }

  SetPosition(_waypoints.back());
  _moveRoutine = {};
  UnsetState(BlockState::Moving);
  SetState(BlockState::MoveEnd);
  Board->UnRegistMovingBlock(this);
  _FireTrigger("drop", kDrop);
  co_await Drovane::WaitForSecondHolder::WaitForSeconds(0.2f);
  _SetAnimatorEnabled(false);
  UnsetState(BlockState::MoveEnd);
  co_yield nullptr;
  Board->CheckBlockMatch(this, true);
}

Engine::Routine PuzzleBlock::_PlayCreateSpecialBlock() {
  if (Board)
    Board->Services().sound->PlaySound(PuzzleSound::SpecialBlockCreate, Drovane::AssetCacheType::Overall, 0.0f, 1.0f,
                                       false);
  _SpawnFxAt(PuzzleFxType::Bomb_Create);
  PuzzleManager* manager = PuzzleManager::Instance();
  if (manager) {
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
  _ResetBlockStatus();
  _specialBlockCreateRoutine = {};
  _UpdateBlockImage();  // the still image, until the idle loops come
  _PlaySpecialBlockIdle();
}

}  // namespace VantrelPuzzle::Puzzle
