// What skills lay on a block: obstacles, time bombs, stack blocks,
// enhancements and cracks, and how hits and moves change them.
#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/core/Log.h"
#include "framework/core/Utils.h"
#include "framework/core/WaitForSecondHolder.h"
#include "puzzle/BlockHandle.h"
#include "puzzle/PuzzleBlock.h"
#include "puzzle/PuzzleBlockParam.h"
#include "puzzle/PuzzleBoard.h"
#include "puzzle/PuzzleManager.h"
#include "puzzle/PuzzleSquare.h"

namespace VantrelPuzzle::Puzzle {

namespace {
const int kObstacleShake = Engine::Animator::StringToHash("ice obstacle shake");

// What sets one obstacle type apart: its starting hp, the effects for laying and hitting it, and a
// sound for a hit it survives or one that frees the block.
struct ObstacleKind {
  int hp;
  PuzzleFxType create, hit;
  int soundStanding, soundFreed;
};

const ObstacleKind* KindOf(ObstacleBlockType t) {
  static constexpr ObstacleKind kinds[3] = {
      {1, PuzzleFxType::Obstacle_Wood_Create, PuzzleFxType::Obstacle_Wood_Break, 6004, 6004},
      {2, PuzzleFxType::Obstacle_Stone_Create, PuzzleFxType::Obstacle_Stone_Break, 6006, 6005},
      {3, PuzzleFxType::Obstacle_Ice_Create, PuzzleFxType::Obstacle_Ice_Break, 6008, 6007},
  };
  // Type values 1 to 3 pick rows 0 to 2. A value of 0 gives -1 and, like anything above 3, returns
  // null, which callers take as no obstacle.
  const int i = static_cast<int>(t) - 1;
  return i >= 0 && i < 3 ? &kinds[i] : nullptr;
}
}  // namespace

Drovane::MonoBehaviourPoolObject* PuzzleBlock::_SpawnObstacleCreateFx() const {
  const ObstacleKind* kind = KindOf(ObstacleType);
  return kind ? _SpawnFx(kind->create) : nullptr;
}

Drovane::MonoBehaviourPoolObject* PuzzleBlock::_SpawnObstacleBreakFx() const {
  const ObstacleKind* kind = KindOf(ObstacleType);
  return kind ? _SpawnFx(kind->hit) : nullptr;
}

void PuzzleBlock::_PlaySound(int num) const {
  if (Board) Board->Services().sound->PlaySound(num, Drovane::AssetCacheType::Overall, 0.0f, 1.0f, false);
}

// ---- obstacles ----

void PuzzleBlock::SetObstacleBlock(ObstacleBlockType t) {
  // The type is checked before anything is touched, so an unknown value leaves the block as it
  // was.
  const ObstacleKind* kind = KindOf(t);
  if (!kind) {
    Engine::Log::Error(fmt::format("잘못된 장애물 타입 : {0}", static_cast<int>(t)));
    return;
  }
  _ClearSpecialBlock();
  ObstacleType = t;
  auto param = std::make_shared<ObstacleParam>();
  param->hp = kind->hp;
  // The record goes in under the block id, where _ObstacleBreak looks it up for each hit. An
  // ObstacleParam already stored for this id is replaced, so hp starts full again.
  Board->RegistPuzzleBlockParam(BlockID, param);
  _UpdateObstacleImage(t, param->hp);
  _PlaceFxAt(_SpawnObstacleCreateFx());
}

// Restarts the break routine for each hit. The routine subtracts hp before its 0.1 s wait, so
// stopping it during that wait loses no damage: ice with 3 hp hit twice in quick succession goes
// to 2 and then 1.
void PuzzleBlock::DamageToObstacle(int damage) {
  if (!Board) return;
  Board->OnBoardEvent(PuzzleBoardEventType::ObstacleHit, nullptr);
  if (_obstacleBreakRoutine.IsSet()) StopCoroutine(_obstacleBreakRoutine);
  _obstacleBreakRoutine = {};
  _obstacleBreakRoutine = StartCoroutine(_ObstacleBreak(damage));
}

Engine::Routine PuzzleBlock::_ObstacleBreak(int damage) {
  ObstacleParam* param = Board->GetPuzzleBlockParam<ObstacleParam>(BlockID);
  const ObstacleKind* kind = KindOf(ObstacleType);
  if (!param || !kind) {
    _obstacleBreakRoutine = {};
    co_return;
  }
  param->hp -= damage;
  // hp is copied because the raw record pointer must not be used after the wait; the registry may
  // have dropped the record by then.
  const int hp = param->hp;
  _PlaySound(hp < 1 ? kind->soundFreed : kind->soundStanding);
  // The break effect is chosen from ObstacleType, so it has to be spawned before the next step
  // sets the type to None.
  _PlaceFxAt(_SpawnObstacleBreakFx());
  if (hp < 1) ObstacleType = ObstacleBlockType::None;
  _FireTrigger("ice obstacle shake", kObstacleShake);
  co_await Drovane::WaitForSecondHolder::WaitForSeconds(0.1f);
  _SetAnimatorEnabled(false);
  _UpdateObstacleImage(ObstacleType, hp);
  UnsetState(BlockState::Breaking);
  // Only a freed block gets its icon redrawn and is tested for a match, since it may now complete
  // a line with its neighbours. A stone going from 2 hp to 1 skips this.
  if (hp < 1) {
    _UpdateBlockIconSimple();
    if (!IsSpecial()) Board->CheckBlockMatch(this, false);
  }
  _obstacleBreakRoutine = {};
}

void PuzzleBlock::_UpdateObstacleImage(ObstacleBlockType t, int hp) {
  PuzzleManager* manager = PuzzleManager::Instance();
  // No obstacle, no hp left or no manager all hide the overlay. Otherwise the picture depends on
  // the remaining hp, and a type without data also ends up hidden.
  if (t == ObstacleBlockType::None || hp < 1 || !manager) {
    _SetUpperBlockImage(nullptr);
    return;
  }
  auto it = manager->obstacleBlockDatas.find(t);
  _SetUpperBlockImage(it == manager->obstacleBlockDatas.end() ? nullptr : it->second.GetImage(hp));
}

void PuzzleBlock::_SetUpperBlockImage(const Engine::SpritePtr& image) {
  PuzzleSpriteRenderer* r = upperSpriteRenderer.Get();
  if (!r) return;
  // Compared before the renderer is written, so the trace notes real changes and not repeated
  // calls with the same image.
  const bool changed = r->sprite != image || r->enabled() != static_cast<bool>(image);
  r->sprite = image;
  r->SetEnabled(static_cast<bool>(image));
  if (changed && Board)
    if (auto* t = Board->Services().trace) t->Note(fmt::format("overlay {} {}", BlockID, image ? image->name : "none"));
}

// ---- time bombs ----

void PuzzleBlock::CreateTimeBomb(float damage, int timeBombTurn) {
  // The old special content is cleared before the bomb type and its record are set, so the
  // clearing cannot touch the new bomb.
  _ClearSpecialBlock();
  _specialBlockType = PuzzleSpecialBlockType::TimeBomb;
  auto param = std::make_shared<TimeBombParam>();
  param->hp = 1;
  param->turn = timeBombTurn;
  param->damage = damage;
  Board->RegistPuzzleBlockParam(BlockID, param);
  _SetTurnText(param->turn);
  _specialBlockCreateRoutine = StartCoroutine(_PlayCreateTimeBombBlock());
}

void PuzzleBlock::DamageToTimeBomb(int damage) {
  if (_specialBlockBreakRoutine.IsSet()) StopCoroutine(_specialBlockBreakRoutine);
  _specialBlockBreakRoutine = {};
  _specialBlockBreakRoutine = StartCoroutine(_TimeBombBreak(damage));
}

Engine::Routine PuzzleBlock::_TimeBombBreak(int damage) {
  // Shared ownership keeps the record readable after the wait, even if the registry has dropped it
  // meanwhile.
  std::shared_ptr<TimeBombParam> param = Board->GetPuzzleBlockParamShared<TimeBombParam>(BlockID);
  if (!param) {
    UnsetState(BlockState::Breaking);
    _specialBlockBreakRoutine = {};
    co_return;
  }
  param->hp -= damage;
  const bool isTimeBomb = _specialBlockType == PuzzleSpecialBlockType::TimeBomb;
  // The sound belongs to a bomb destroyed before its countdown ends: with hp 1, damage 1 and 3
  // turns left it plays, with 0 turns left it does not.
  if (isTimeBomb && param->hp < 1 && param->turn > 0) _PlaySound(6111);
  _PlaceFxAt(_SpawnSpecialBlockBreakFx());
  _FireTrigger("ice obstacle shake", kObstacleShake);
  co_await Drovane::WaitForSecondHolder::WaitForSeconds(0.1f);
  _SetAnimatorEnabled(false);
  _SetUpperBlockImage(nullptr);
  UnsetState(BlockState::Breaking);
  _specialBlockBreakRoutine = {};
  // IsSpawned is tested again because the block may have been despawned during the wait. The
  // despawn comes last, once the state and the routine handle are reset.
  if (param->hp < 1 && IsSpawned) _BlockDespawn();
}

// Counts the bomb down after the swap has had time to finish. The turn is subtracted in the
// callback and not here, so two calls made within the delay both count: 3 turns with a decrease of
// 1 each end at 1.
void PuzzleBlock::DecreaseRemainTurn(PuzzleBlock*, int decrease) {
  if (_specialBlockType != PuzzleSpecialBlockType::TimeBomb || IsSettedState(BlockState::SpecialBlockChanging)) return;
  PuzzleBoard* board = Board;
  if (!board) return;
  std::shared_ptr<TimeBombParam> param = board->GetPuzzleBlockParamShared<TimeBombParam>(BlockID);
  if (!param || param->turn < 1 || param->hp < 1 || param->damage <= 0.0f) return;
  // The block can despawn before the callback runs, so the callback holds a handle and resolves it
  // again instead of keeping a raw pointer.
  const BlockHandle self(this);
  board->CallAfterDelay(board->swapTime + 0.2f, [board, self, param, decrease] {
    PuzzleBlock* b = self.Get();
    // The conditions are repeated because a hit during the delay may have taken the bomb's last
    // hp, and an earlier callback may have used up its turns.
    if (!b || param->turn < 1 || param->hp < 1 || param->damage <= 0.0f) return;
    param->turn -= decrease;
    if (param->turn > 0) {
      b->_SetTurnText(param->turn);
      b->_UpdateObstacleImage(b->ObstacleType, param->hp);
      return;
    }
    b->_PlaySound(6109);
    const Engine::Vector3 world = b->transform()->position();
    if (auto* fx = board->Services().fx->Spawn(PuzzleFxType::Bomb_Time)) {
      fx->transform()->SetPosition(world);
      if (auto* t = board->Services().trace) t->FxPlaced(*fx);
    }
    // The canvas position and the damage are taken now and copied into the second callback, so the
    // player is still hurt if the block disappears in the next 0.2 s.
    const Engine::Vector2 at = board->Services().battle->ToUpperCanvas(world);
    const float damage = param->damage;
    board->CallAfterDelay(0.2f, [board, self, damage, at] {
      PuzzleServices& s = board->Services();
      // A negative result shows no damage number, while zero still does. The block is despawned in
      // either case if its handle still resolves.
      const float dealt = s.battle->TakeDamage(damage);
      if (dealt >= 0.0f)
        s.battle->ShowDamage(at, static_cast<int>(DamageType::TimeBombDamage), Drovane::Utils::ToDamageString(dealt),
                             nullptr);
      if (PuzzleBlock* gone = self.Get(); gone && gone->IsSpawned) gone->_BlockDespawn();
    });
  });
}

void PuzzleBlock::_SetTurnText(int turn) {
  PuzzleBlockText* t = remainTurnTxt.Get();
  if (!t) return;
  // Turns below 1 hide the text and empty it. When neither the visibility nor the text changes,
  // the method returns without a trace note.
  const bool show = turn >= 1;
  const std::string text = show ? fmt::format("{0}", turn) : std::string();
  if (t->shown == show && t->text == text) return;
  t->shown = show;
  t->text = text;
  if (Board)
    if (auto* tr = Board->Services().trace) tr->Note(fmt::format("turn text {} {}", BlockID, show ? text : "hidden"));
}

// ---- stack blocks ----

bool PuzzleBlock::_IsHealStack() const {
  // Any template type other than Attack counts as heal; without a board the answer is false.
  return Board && Board->Services().skills->StackTemplate().type != StackBlockType::Attack;
}

void PuzzleBlock::ChangeToStackBlock() {
  BlockType = PuzzleBlockType::Red;
  _specialBlockType = PuzzleSpecialBlockType::StackBlock;
  auto param = std::make_shared<StackBlockParam>();
  // The template's values are copied into the record, so this block keeps the type and ratio it
  // was created with. The service pointers set below are borrowed, not owned.
  const IPuzzleSkills::StackBlockTemplate tmpl = Board->Services().skills->StackTemplate();
  param->type = tmpl.type;
  param->ratio = tmpl.ratio;
  param->autoRespawn = tmpl.autoRespawn;
  param->fxService = Board->Services().fx;
  param->soundService = Board->Services().sound;
  Board->RegistPuzzleBlockParam(BlockID, param);
  Board->Services().skills->AddStackBlock(this);
  _ClearSpecialBlock();
  _UpdateBlockImage();
  _specialBlockCreateRoutine = StartCoroutine(_PlayStackBlockCreateRoutine());
}

void PuzzleBlock::AddStack(int addStack) {
  StackBlockParam* param = Board ? Board->GetPuzzleBlockParam<StackBlockParam>(BlockID) : nullptr;
  // A block at level 25 ignores further stacks altogether: no effect, no sound and no redraw.
  if (!param || param->level >= StackBlockParam::kMaxLevel) return;
  // The old grade decides between the two effects. Going from level 4 to 5 raises the grade from 0
  // to 1 and spawns the grade-up effect with its sound; going from 5 to 6 keeps grade 1 and spawns
  // the level-up effect.
  const int gradeBefore = param->grade;
  param->AddStack(addStack);
  PuzzleServices& s = Board->Services();
  _PlaceFxAttached(param->grade == gradeBefore ? param->SpawnLevelUpFx() : param->SpawnGradeUpFx());
  if (auto* t = s.trace) t->Note(fmt::format("stack {} level {} grade {}", BlockID, param->level, param->grade));
  _UpdateBlockIconSimple();
}

// ---- neighbours ----

void PuzzleBlock::BreakByNeighbor(PuzzleBlockBreakType breakType) {
  // Only a neighbouring match spreads, and it does one thing per block: an obstacle takes the hit
  // first, otherwise a bomb loses hp or a stack block gains a level.
  if (breakType != PuzzleBlockBreakType::Match) return;
  if (IsObstacle()) DamageToObstacle(1);
  else if (_specialBlockType == PuzzleSpecialBlockType::TimeBomb) DamageToTimeBomb(1);
  else if (_specialBlockType == PuzzleSpecialBlockType::StackBlock) AddStack(1);
}

// ---- enhancement and crack ----

void PuzzleBlock::SetEnahnce(std::shared_ptr<const BlockEnhancer> enhancer) {
  if (!IsSpawned || !enhancer) return;
  // The argument is moved from here, so the lines below read the member.
  Enhancer = std::move(enhancer);
  if (PuzzleSpriteRenderer* r = enhanceSpriteRenderer.Get()) {
    PuzzleManager* manager = PuzzleManager::Instance();
    Engine::SpritePtr image;
    if (manager)
      if (auto it = manager->enhanceBlockDatas.find(Enhancer->EnhanceBlockType); it != manager->enhanceBlockDatas.end())
        image = it->second.image;
    r->sprite = image;
    r->SetEnabled(true);
  }
  _UpdateEnhanceBlockFx();
  // A block holds one transition effect at a time, so the previous one is despawned before its
  // handle is overwritten.
  if (auto* fx = _enhanceTransitionFx.Get()) fx->Despawn();
  _enhanceTransitionFx.Reset();
  if (auto* fx = _PlaceFxOnImage(_SpawnEnhanceTransitionFx())) _enhanceTransitionFx = FxHandle(fx);
  if (auto* t = Board->Services().trace)
    t->Note(fmt::format("enhance {} {}", BlockID, static_cast<int>(Enhancer->EnhanceBlockType)));
}

void PuzzleBlock::EnhanceDisable() {
  Enhancer.reset();
  if (PuzzleSpriteRenderer* r = enhanceSpriteRenderer.Get()) r->SetEnabled(false);
  // Both effects go the same way: despawned if still out, then forgotten, so that a later
  // enhancement starts with empty handles.
  for (FxHandle* h : {&_enhanceFx, &_enhanceTransitionFx}) {
    if (auto* fx = h->Get(); fx && fx->IsSpawned) fx->Despawn();
    h->Reset();
  }
}

void PuzzleBlock::SetCrack() {
  // Special blocks cannot crack, and a second crack does nothing. IsCracked is set before the
  // image update so that the update runs with the new state.
  if (IsSpecial() || IsCracked) return;
  _PlaceFxAt(_SpawnFx(PuzzleFxType::BlockCrack));
  IsCracked = true;
  _UpdateBlockImage();
}

}  // namespace VantrelPuzzle::Puzzle
