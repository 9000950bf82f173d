// Special block effects: firing, the blasts, the colour bomb, the stack
// block's skill, the shared effect processing, links and the skills'
// selection queries.
#include <algorithm>

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/core/Log.h"
#include "framework/core/WaitForSecondHolder.h"
#include "puzzle/PuzzleBlock.h"
#include "puzzle/PuzzleBlockParam.h"
#include "puzzle/PuzzleBoard.h"
#include "puzzle/PuzzleEffectObjects.h"
#include "puzzle/PuzzleManager.h"
#include "puzzle/PuzzleMatch.h"
#include "puzzle/PuzzleSquare.h"

namespace VantrelPuzzle::Puzzle {

namespace {
// Turns a special block, or a swapped pair, into a set of hit blocks and has that set destroyed.
// LaunchSpecialBlock fires a single block and SpecialBlockLink a pair; for bombs both start a
// routine that gathers targets in a pooled list, files them as a PuzzleMatch and passes it to
// _ProcessBomb, which breaks them, returns the match and checks for the end of the turn. State
// bits keep two effects from claiming the same block, and blocks needed after a wait are held as
// BlockHandles. The selection queries hand out pooled lists that the caller must release.
constexpr BlockState kHeldByEffect = BlockState::Breaking | BlockState::SpecialBlockChanging |
                                     BlockState::SpecialBlockCombining | BlockState::SpecialBlockActivating |
                                     BlockState::BombLinking;

MatchType BlastMatchType(PuzzleSpecialBlockType k) {
  switch (k) {
    case PuzzleSpecialBlockType::CrossBomb: return MatchType::Bomb_Cross;
    case PuzzleSpecialBlockType::HorizonBomb: return MatchType::Bomb_Horizontal;
    case PuzzleSpecialBlockType::VerticalBomb: return MatchType::Bomb_Vertical;
    default: return MatchType::Bomb_Big;
  }
}

int BlastSound(PuzzleSpecialBlockType k) {
  switch (k) {
    case PuzzleSpecialBlockType::CrossBomb: return 6109;
    case PuzzleSpecialBlockType::BigBomb: return 6101;
    default: return 6110;
  }
}

// Blocks an effect holds across waits, each with the id it had then.
std::vector<BlockHandle>& HandlesOf(const std::vector<PuzzleBlock*>& list, std::vector<BlockHandle>& out) {
  // Appends to out without clearing it, so the caller passes a fresh list from _heldListPool. The
  // result is the same list as out and must be released through the pointer the pool gave.
  out.reserve(list.size());
  for (PuzzleBlock* b : list) out.emplace_back(b);
  return out;
}
}  // namespace

void PuzzleBoard::_PlayBoardSound(int num) const {
  Services().sound->PlaySound(num, Drovane::AssetCacheType::Overall, 0.0f, 1.0f, false);
}

// Returns null when no effect could be spawned. The trace is told after the position is set, so it
// records where the effect really stands.
Drovane::MonoBehaviourPoolObject* PuzzleBoard::_SpawnFxAt(PuzzleFxType type, Engine::Vector3 position) {
  Drovane::MonoBehaviourPoolObject* fx = Services().fx->Spawn(type);
  if (!fx) return nullptr;
  fx->transform()->SetPosition(position);
  if (auto* t = Services().trace) t->FxPlaced(*fx);
  return fx;
}

Drovane::MonoBehaviourPoolObject* PuzzleBoard::_SpawnBombFx(PuzzleSpecialBlockType k) {
  if (!IsBombKind(k)) return nullptr;
  // The effect is computed from the kind's enum value, so the two enums must keep their numbering
  // in step: kind 1 gives effect 1001, kind 2 gives 1003. The effect comes back unplaced and the
  // caller sets its position.
  return Services().fx->Spawn(static_cast<PuzzleFxType>(2 * static_cast<int>(k) + 999));
}

// Cells outside the grid give null, so callers can ask for x - 1 or y + 1 at an edge without a
// check of their own.
PuzzleBlock* PuzzleBoard::_GetBombTargetBlock(int x, int y) const {
  if (x < 0 || y < 0 || x >= horizonCount || y >= verticalCount) return nullptr;
  PuzzleBlock* b = (*this)(x, y);
  // A block that another effect is breaking, changing or linking is refused, which keeps one block
  // from being destroyed by two effects. It also refuses the firing bomb itself, so launchers put
  // that one in the list by hand.
  if (!b || !b->IsSpawned || b->IsSettedState(kHeldByEffect)) return nullptr;
  return b;
}

// True means the block was really added. The colour bomb and the great bomb rely on this to mark
// just the blocks they have newly claimed.
bool PuzzleBoard::_AddToBombTargetList(std::vector<PuzzleBlock*>& list, PuzzleBlock* b) {
  if (!b || std::find(list.begin(), list.end(), b) != list.end()) return false;
  list.push_back(b);
  return true;
}

// Records the blast as one group of mixed colour and puts the match on the board's list of matches
// in progress. _ProcessBomb takes it off again, so a match filed here has to be passed on to it.
void PuzzleBoard::_FileEffect(PuzzleMatch* m, MatchType type, PuzzleSquare* square,
                              const std::vector<PuzzleBlock*>& list) {
  m->AddMatchGroup(type, PuzzleBlockType::Mixed, square, list, false);
  _matchingDatas.push_back(m);
}

// ---- firing ----

void PuzzleBoard::LaunchSpecialBlock(PuzzleBlock* block, PuzzleBlockBreakType breakType) {
  // Fires one special block according to its kind. The skill event and the battle counter are
  // raised for any kind, including a stack block that merely gains a stack here.
  if (!block) return;
  std::vector<PuzzleBlock*>* list = _blockListPool.Get();
  list->push_back(block);
  // Set before any routine starts, so that another blast gathering targets in the same frame
  // passes this block over.
  block->SetState(BlockState::Breaking | BlockState::SpecialBlockActivating);
  PuzzleServices& s = Services();
  s.skills->TriggerEvent(SkillTriggerEventType::SpecialBlockUse, block);
  s.battle->IncreaseCount(BattleCounter::specialBlockUseCount);
  const PuzzleSpecialBlockType kind = block->SpecialBlockType();
  switch (kind) {
    case PuzzleSpecialBlockType::CrossBomb:
      if (block->Square) StartCoroutine(_PlayCrossBomb(block->Square, list));
      break;
    case PuzzleSpecialBlockType::HorizonBomb:
      if (block->Square) StartCoroutine(_PlayHorizontalBomb(block->Square, list));
      break;
    case PuzzleSpecialBlockType::VerticalBomb:
      if (block->Square) StartCoroutine(_PlayVerticalBomb(block->Square, list));
      break;
    case PuzzleSpecialBlockType::BigBomb:
      if (block->Square) StartCoroutine(_PlayBigBomb(block->Square, list));
      break;
    case PuzzleSpecialBlockType::ColorBomb:
      if (block->Square) {
        // The colour bomb keeps its list across many waits and releases it itself, so it gets its
        // own. The list taken at the top goes back to the pool at the end of this method.
        std::vector<PuzzleBlock*>* second = _blockListPool.Get();
        const PuzzleBlockType colour = _GetMostFrequentColorForColorBomb();
        second->push_back(block);
        StartCoroutine(_PlayColorBomb(block->Square, colour, PuzzleSpecialBlockType::None, second));
      }
      break;
    case PuzzleSpecialBlockType::StackBlock: {
      std::shared_ptr<StackBlockParam> param = GetPuzzleBlockParamShared<StackBlockParam>(block->BlockID);
      // Being hit or swapped charges the block instead of firing it, and clearing both bits leaves
      // it on the board as an ordinary target. Only a SpecialBlockUse launch with a grade above 0
      // plays the skill.
      if (breakType != PuzzleBlockBreakType::SpecialBlockUse) {
        block->AddStack(1);
        block->UnsetState(BlockState::Breaking | BlockState::SpecialBlockActivating);
      } else if (param && param->grade > 0) {
        StartCoroutine(_PlayStackBlock(BlockHandle(block), PuzzleBlockBreakType::SpecialBlockUse, param));
      } else {
        block->UnsetState(BlockState::Breaking | BlockState::SpecialBlockActivating);
      }
      break;
    }
    case PuzzleSpecialBlockType::TimeBomb:
      // Only the activating bit is cleared; Breaking is still set when the damage is applied.
      block->UnsetState(BlockState::SpecialBlockActivating);
      block->DamageToTimeBomb(1);
      break;
    default: break;
  }
  // The area blasts have read the list by now, because they fill and file it before their first
  // wait. A wait added ahead of that filing would leave them reading a list already back in the
  // pool.
  _blockListPool.Release(list);
}

// The four blasts share one routine; they differ in sound, effect, cells and match type.
Engine::Routine PuzzleBoard::_PlayCrossBomb(PuzzleSquare* bombPosition, std::vector<PuzzleBlock*>* blockList) {
  return _PlayAreaBomb(PuzzleSpecialBlockType::CrossBomb, bombPosition, blockList);
}

Engine::Routine PuzzleBoard::_PlayHorizontalBomb(PuzzleSquare* bombPosition, std::vector<PuzzleBlock*>* blockList) {
  return _PlayAreaBomb(PuzzleSpecialBlockType::HorizonBomb, bombPosition, blockList);
}

Engine::Routine PuzzleBoard::_PlayVerticalBomb(PuzzleSquare* bombPosition, std::vector<PuzzleBlock*>* blockList) {
  return _PlayAreaBomb(PuzzleSpecialBlockType::VerticalBomb, bombPosition, blockList);
}

Engine::Routine PuzzleBoard::_PlayBigBomb(PuzzleSquare* bombPosition, std::vector<PuzzleBlock*>* blockList) {
  return _PlayAreaBomb(PuzzleSpecialBlockType::BigBomb, bombPosition, blockList);
}

// Plays sound and effect, gathers the cells of the blast's shape, and files and processes them as
// one match. The list arrives holding the bomb, and its owner releases it, so this routine must be
// done with it before it first waits.
Engine::Routine PuzzleBoard::_PlayAreaBomb(PuzzleSpecialBlockType kind, PuzzleSquare* pos,
                                           std::vector<PuzzleBlock*>* list) {
  _PlayBoardSound(BlastSound(kind));
  if (auto* fx = _SpawnBombFx(kind)) {
    fx->transform()->SetPosition(pos->FxPosition());
    if (auto* t = Services().trace) t->FxPlaced(*fx);
  }
  const int x = pos->IndexX, y = pos->IndexY;
  auto add = [&](int h, int v) { _AddToBombTargetList(*list, _GetBombTargetBlock(h, v)); };
  switch (kind) {
    case PuzzleSpecialBlockType::CrossBomb:
      // The four direct neighbours. At the corner (0, 0) only (1, 0) and (0, 1) are inside the
      // grid.
      add(x - 1, y), add(x + 1, y), add(x, y - 1), add(x, y + 1);
      break;
    case PuzzleSpecialBlockType::HorizonBomb:
      for (int c = 0; c < horizonCount; ++c) add(c, y);
      break;
    case PuzzleSpecialBlockType::VerticalBomb:
      for (int r = 0; r < verticalCount; ++r) add(x, r);
      break;
    default:
      // A 3 by 3 area around the bomb, cut off at the edges: a corner leaves four cells.
      for (int c = x - 1; c <= x + 1; ++c)
        for (int r = y - 1; r <= y + 1; ++r) add(c, r);
      break;
  }
  if (list->empty()) co_return;
  PuzzleMatch* m = _SpawnMatch();
  if (!m) co_return;
  _FileEffect(m, BlastMatchType(kind), pos, *list);
  Engine::Coroutine processing = StartCoroutine(_ProcessBomb(m, false));
  co_await processing;
}

// Counts the plain blocks of the five colours. A tie goes to the lower enum value, so counts 3, 5,
// 5, 1, 0 give colour 1, and a board with nothing to count gives colour 0.
PuzzleBlockType PuzzleBoard::_GetMostFrequentColorForColorBomb() const {
  int counts[5] = {0, 0, 0, 0, 0};
  // Any state other than moving or just having stopped rules a block out, so falling blocks still
  // count while blocks held by an effect do not.
  const BlockState others = ~(BlockState::Moving | BlockState::MoveEnd);
  for (PuzzleSquare* s : Squares) {
    PuzzleBlock* b = s->Block;
    if (!b || b->IsSpecial() || b->IsSettedState(others)) continue;
    const int c = static_cast<int>(b->BlockType);
    if (c >= 0 && c < 5) ++counts[c];
  }
  int best = 0;
  for (int c = 1; c < 5; ++c)
    if (counts[c] > counts[best]) best = c;
  return static_cast<PuzzleBlockType>(best);
}

// Claims all free plain blocks of one colour, sends a bullet to each, turns them into the
// partner's kind when the bomb was linked, and then breaks them one after another. It owns the
// list it is given and releases it at the end.
Engine::Routine PuzzleBoard::_PlayColorBomb(PuzzleSquare* pos, PuzzleBlockType colour, PuzzleSpecialBlockType linkType,
                                            std::vector<PuzzleBlock*>* list) {
  PuzzleServices& s = Services();
  // Colour bombs can overlap, so the forced combo update is switched on by the first run and off
  // by the last one to finish.
  if (_colorBombRuns++ == 0) s.combo->SetForceUpdateComboCount(true);
  for (int x = 0; x < horizonCount; ++x) {
    for (int y = 0; y < verticalCount; ++y) {
      PuzzleBlock* b = (*this)(x, y);
      if (!b || b->BlockType != colour || b->IsSpecial() || b->IsObstacle() ||
          b->IsSettedState(BlockState::SpecialBlockChanging | BlockState::SpecialBlockCombining |
                           BlockState::BombLinking) ||
          !_GetBombTargetBlock(x, y))
        continue;
      // The linking bit reserves the block through the coming waits: _GetBombTargetBlock refuses
      // it to other blasts until the bit is cleared at the end.
      if (_AddToBombTargetList(*list, b)) b->SetState(BlockState::BombLinking);
    }
  }
  const Engine::Vector3 start = pos->transform()->position() + Engine::Vector3{0, 0, -5};
  // Shows the colour bomb's first idle frame on the effect. When any part of this chain is
  // missing, the effect keeps the image it already has.
  if (auto* fx = _SpawnFxAt(PuzzleFxType::Bomb_Color, start))
    if (auto* bomb = dynamic_cast<ParticleObject_ColorBomb*>(fx))
      if (PuzzleSpriteRenderer* image = bomb->image.Get())
        if (PuzzleManager* manager = PuzzleManager::Instance())
          if (auto it = manager->specialBlockDatas.find(PuzzleSpecialBlockType::ColorBomb);
              it != manager->specialBlockDatas.end() && !it->second.idleSprites.empty())
            image->sprite = it->second.idleSprites.front();
  _PlayBoardSound(6100);
  if (list->empty()) {
    _blockListPool.Release(list);
    if (--_colorBombRuns == 0) s.combo->SetForceUpdateComboCount(false);
    co_return;
  }
  PuzzleMatch* m = _SpawnMatch();
  if (!m) co_return;
  _FileEffect(m, linkType != PuzzleSpecialBlockType::None ? MatchType::Bomb_ColorLink : MatchType::Bomb_Color, pos,
              *list);
  const float t0 = Engine::Time::time();
  _PlayBoardSound(5001);
  // The bullets are spread over many frames in which a block may leave the board. A handle then
  // yields null instead of a block that has since been used for something else.
  std::vector<BlockHandle>* heldList = _heldListPool.Get();
  const std::vector<BlockHandle>& held = HandlesOf(m->despawnList, *heldList);
  const int n = static_cast<int>(held.size());
  auto bullet = [&](int i) {
    PuzzleBlock* b = held[static_cast<size_t>(i)].Get();
    Drovane::MonoBehaviourPoolObject* fx = _SpawnFxAt(PuzzleFxType::Bomb_Color_Bullet, start);
    Engine::Vector3 up = Engine::Vector3::zero();
    // Stays zero when the block is gone or lies at the start point, and the bullet is then left
    // unrotated, as there is no direction to turn it to.
    if (b) {
      const Engine::Vector3 d = b->transform()->position() - start;
      if (d.magnitude() >= 0.00001f) up = d.normalized();
    }
    if (fx && up.sqrMagnitude() > 0.0f)
      fx->transform()->SetRotation(Engine::Quaternion::FromToRotation(Engine::Vector3::up(), up));
    if (auto* t = s.trace) t->Note(fmt::format("bullet {} up ({:.3f},{:.3f},{:.3f})", b ? b->BlockID : 0, up.x, up.y, up.z));
    _PlayBoardSound(6102);
    // Does nothing for a plain colour bomb, whose link type is None.
    if (b) _ChangeToSpecialBlock(b, linkType);
  };
  const float delay = s.battle->colorBombLaunchDelay();
  // Up to six targets are shot one at a time, each taking 0.1 s until the glow and then the launch
  // delay. Larger sets go in volleys, so the time no longer grows with the number of blocks.
  if (n <= 6) {
    for (int i = 0; i < n; ++i) {
      bullet(i);
      co_await Drovane::WaitForSecondHolder::WaitForSeconds(0.1f);
      // The battle's pools can go away during a wait, so the routine leaves here before it touches
      // blocks or effects again.
      if (!_PoolsAlive()) co_return;
      if (PuzzleBlock* b = held[static_cast<size_t>(i)].Get()) b->StartGlow();
      co_await Drovane::WaitForSecondHolder::WaitForSeconds(delay);
      if (!_PoolsAlive()) co_return;
    }
  } else {
    const int L = std::max(1, s.battle->colorBombLaunchCount());
    // Splits n bullets into at most L volleys of nearly equal size, the larger ones first. For n =
    // 20 and L = 6, r is 2, big 4 and small 3: two volleys of 4 and four of 3. For n = 7 and L =
    // 10 there are seven volleys of 1; small is 0 then, but r * big equals n and the loop ends
    // before using it. The lower limit of 1 for L prevents a division by zero.
    const int r = n % L, big = (n + L - 1) / L, small = n / L;
    for (int i = 0; i < n;) {
      const int size = i < r * big ? big : small;
      for (int k = i; k < i + size; ++k) bullet(k);
      co_await Drovane::WaitForSecondHolder::WaitForSeconds(0.1f);
      if (!_PoolsAlive()) co_return;
      for (int k = i; k < i + size; ++k)
        if (PuzzleBlock* b = held[static_cast<size_t>(k)].Get()) b->StartGlow();
      i += size;
      co_await Drovane::WaitForSecondHolder::WaitForSeconds(delay);
      if (!_PoolsAlive()) co_return;
    }
  }
  const float elapsed = Engine::Time::time() - t0;
  // Fills the launch phase up to 1.5 s, so a bomb with few targets does not go off early: after
  // 0.6 s of shooting it waits another 0.9 s.
  if (elapsed < 1.5f) {
    co_await Drovane::WaitForSecondHolder::WaitForSeconds(1.5f - elapsed);
    if (!_PoolsAlive()) co_return;
  }
  Engine::Coroutine processing = StartCoroutine(_ProcessBomb(m, true));
  co_await processing;
  if (!_PoolsAlive()) co_return;
  // Blocks still on the board must lose the linking bit, or later blasts would go on refusing
  // them.
  for (const BlockHandle& h : held) {
    if (PuzzleBlock* b = h.Get()) {
      b->UnsetState(BlockState::BombLinking);
      b->StopGlow();
    }
  }
  _heldListPool.Release(heldList);
  _blockListPool.Release(list);
  if (--_colorBombRuns == 0) s.combo->SetForceUpdateComboCount(false);
}

// Hands the charged skill to the battle and removes the block. The routine holds the record
// through its own shared pointer, so it outlives the block's registration.
Engine::Routine PuzzleBoard::_PlayStackBlock(BlockHandle handle, PuzzleBlockBreakType breakType,
                                             std::shared_ptr<StackBlockParam> param) {
  PuzzleBlock* b = handle.Get();
  if (!b) co_return;
  PuzzleServices& s = Services();
  // The battle and the skills are told first, while the block still has its square and has not
  // been removed.
  s.battle->LaunchStackBlock(param.get(), b->Square);
  s.skills->RemoveStackBlock(b);
  if (param->autoRespawn) ++_stackBlockReserveCount;
  b->BlockRemove(breakType);
  s.combo->ResetComboCount();
  co_yield nullptr;
}

// The common end of the blasts. Without delay all blocks break in one go and their neighbours are
// handled per group; with delay the blocks break 0.1 s apart, each affecting the neighbours of its
// own square.
Engine::Routine PuzzleBoard::_ProcessBomb(PuzzleMatch* m, bool isDelay) {
  OnBoardEvent(PuzzleBoardEventType::Bomb, m->GetMainBlockInMatchingGroups());
  _OnMatch(m);
  // Neighbours are worked out while the blocks still sit in their squares, before the loop below
  // starts to break them.
  if (!isDelay)
    for (auto& g : m->matchingGroups)
      if (!g->isEmpty) g->CalcNeighbor();
  // Walked by index with a check of each entry, because blocks can leave during the waits between
  // two breaks.
  for (size_t i = 0; i < m->despawnList.size(); ++i) {
    if (!m->IsDespawnEntryAlive(i)) continue;
    PuzzleBlock* b = m->despawnList[i];
    if (b->IsSettedState(BlockState::SpecialBlockChanging)) continue;
    // Read before the break, since the neighbour check below needs the square after the block may
    // have left it.
    PuzzleSquare* square = b->Square;
    // The block that fired was marked Breaking by its launcher and is simply removed. A block
    // caught in the blast goes through BlockBreak instead.
    if (b->IsSettedState(BlockState::Breaking)) b->BlockRemove(PuzzleBlockBreakType::SpecialBlockUse);
    else b->BlockBreak(PuzzleBlockBreakType::SpecialBlock);
    if (isDelay) {
      if (square) square->CheckNeighborEffect(PuzzleBlockBreakType::SpecialBlock);
      co_await Drovane::WaitForSecondHolder::WaitForSeconds(0.1f);
      if (!_PoolsAlive()) co_return;
    }
  }
  if (!isDelay) m->PostBreak(PuzzleBlockBreakType::SpecialBlock);
  while (m->NowBreaking()) {
    co_yield nullptr;
    if (!_PoolsAlive()) co_return;
  }
  // The match leaves the board's list before it returns to the pool, so the list never holds a
  // record that may be handed out again. The turn is checked last, when this blast no longer
  // counts as work in progress.
  std::erase(_matchingDatas, m);
  _DepawnMatch(m);
  CheckTurnEnd();
}

// ---- links ----

PuzzleSpecialBlockLinkType PuzzleBoard::_GetSpecialBlockLinkType(PuzzleSpecialBlockType a, PuzzleSpecialBlockType b) {
  using K = PuzzleSpecialBlockType;
  using L = PuzzleSpecialBlockLinkType;
  // Stack blocks and time bombs never combine, so this is decided ahead of all other pairs.
  if (IsNoLinkEffectSpecialBlock(a) || IsNoLinkEffectSpecialBlock(b)) return L::NoLinkEffect;
  // Sorting by enum value makes the order of the swap irrelevant: a horizontal bomb moved onto a
  // big bomb and the reverse both give HorizontalBomb3. It needs BigBomb to rank above the cross
  // and line bombs, and ColorBomb above BigBomb.
  const K hi = static_cast<int>(a) >= static_cast<int>(b) ? a : b;
  const K lo = hi == a ? b : a;
  if (hi == K::BigBomb) {
    switch (lo) {
      case K::CrossBomb: return L::GreatBomb;
      case K::HorizonBomb: return L::HorizontalBomb3;
      case K::VerticalBomb: return L::VerticalBomb3;
      case K::BigBomb: return L::SuperBomb_BigBomb;
      default: return L::NoLinkCombine;
    }
  }
  if (hi == K::ColorBomb) {
    switch (lo) {
      case K::CrossBomb: return L::ColorCrossBomb;
      case K::HorizonBomb:
      case K::VerticalBomb: return L::ColorHVBomb;
      case K::BigBomb: return L::ColorBigBomb;
      case K::ColorBomb: return L::SuperBomb_Color;
      default: return L::ColorBomb;
    }
  }
  // Two bombs out of cross, horizontal and vertical give the big cross, whichever two they are.
  // One bomb with a plain block gives NoLinkCombine.
  return lo != K::None ? L::BigCrossBomb : L::NoLinkCombine;
}

void PuzzleBoard::SpecialBlockLink(PuzzleBlock* origin, PuzzleBlock* target, PuzzleSpecialBlockType ot,
                                   PuzzleSpecialBlockType tt) {
  using L = PuzzleSpecialBlockLinkType;
  // Decides the link from the kinds passed in, not from what the blocks are now, because either
  // block may have changed or gone during the swap.
  const L type = _GetSpecialBlockLinkType(ot, tt);
  if (auto* t = Services().trace) t->Note(fmt::format("link {}", ToString(type)));
  if (static_cast<int>(type) >= 1) Services().skills->TriggerEvent(SkillTriggerEventType::SpecialBlockLink, nullptr);
  // A partner taken during the swap leaves nothing to link with: a bomb left
  // alone fires by itself rather than waiting, activating, for good.
  const bool originGone = !origin || !origin->Square || !origin->IsSpawned;
  const bool targetGone = !target || !target->Square || !target->IsSpawned;
  if (originGone || targetGone) {
    PuzzleBlock* left = originGone ? (targetGone ? nullptr : target) : origin;
    const PuzzleSpecialBlockType leftKind = originGone ? tt : ot;
    // The remaining block is fired only if it is still the bomb it was at the swap and nothing has
    // begun to break it.
    if (left && IsLinkableSpecialBlock(leftKind) && left->SpecialBlockType() == leftKind &&
        left->IsUnsettedState(BlockState::Breaking))
      LaunchSpecialBlock(left, PuzzleBlockBreakType::SpecialBlock);
    return;
  }
  // Marks both bombs as taken before a routine starts, so no other blast can collect them.
  if (origin && IsLinkableSpecialBlock(ot)) origin->SetState(BlockState::SpecialBlockActivating);
  if (target && IsLinkableSpecialBlock(tt)) target->SetState(BlockState::SpecialBlockActivating);
  switch (type) {
    case L::NoLinkCombine: LaunchSpecialBlock(ot != PuzzleSpecialBlockType::None ? origin : target, PuzzleBlockBreakType::SpecialBlock); break;
    // Fires the other block when the origin is a stack block or time bomb: a stack block swapped
    // onto a cross bomb fires the cross bomb. If both are of those kinds, the target is launched.
    case L::NoLinkEffect: LaunchSpecialBlock(IsNoLinkEffectSpecialBlock(ot) ? target : origin, PuzzleBlockBreakType::SpecialBlock); break;
    case L::BigCrossBomb: StartCoroutine(_PlayBigCrossBomb(BlockHandle(origin), BlockHandle(target))); break;
    case L::HorizontalBomb3: StartCoroutine(_PlayHorizontalBomb3(BlockHandle(origin), BlockHandle(target))); break;
    case L::VerticalBomb3: StartCoroutine(_PlayVerticalBomb3(BlockHandle(origin), BlockHandle(target))); break;
    case L::GreatBomb: StartCoroutine(_PlayGreateBomb(BlockHandle(origin), BlockHandle(target))); break;
    case L::SuperBomb_BigBomb:
    case L::SuperBomb_Color: StartCoroutine(_PlaySuperBomb(type, BlockHandle(origin), BlockHandle(target))); break;
    case L::ColorBomb:
    case L::ColorCrossBomb:
    case L::ColorHVBomb:
    case L::ColorBigBomb: {
      if (!origin || !target) break;
      origin->SetState(BlockState::BombLinking);
      target->SetState(BlockState::BombLinking);
      const bool originIsBomb = ot == PuzzleSpecialBlockType::ColorBomb;
      PuzzleBlock* bomb = originIsBomb ? origin : target;
      PuzzleBlock* partner = originIsBomb ? target : origin;
      // Only the colour bomb gets the Breaking bit below. _ProcessBomb therefore removes the bomb,
      // but sends the partner through BlockBreak unless something else has marked it by then.
      const PuzzleSpecialBlockType partnerKind = originIsBomb ? tt : ot;
      if (!bomb->Square) break;
      std::vector<PuzzleBlock*>* list = _blockListPool.Get();
      list->push_back(bomb);
      bomb->SetState(BlockState::Breaking);
      list->push_back(partner);
      // A plain partner chooses its own colour. A bomb partner leaves the choice to the board's
      // most frequent colour, and those blocks are turned into bombs of the partner's kind.
      const PuzzleBlockType colour =
          partnerKind == PuzzleSpecialBlockType::None ? partner->BlockType : _GetMostFrequentColorForColorBomb();
      StartCoroutine(_PlayColorBomb(bomb->Square, colour, partnerKind, list));
      break;
    }
    default: break;
  }
}

// The four area links share one routine; the great bomb's build-up is its own branch.
Engine::Routine PuzzleBoard::_PlayBigCrossBomb(BlockHandle origin, BlockHandle target) {
  return _PlayAreaLink(PuzzleSpecialBlockLinkType::BigCrossBomb, origin, target);
}

Engine::Routine PuzzleBoard::_PlayHorizontalBomb3(BlockHandle origin, BlockHandle target) {
  return _PlayAreaLink(PuzzleSpecialBlockLinkType::HorizontalBomb3, origin, target);
}

Engine::Routine PuzzleBoard::_PlayVerticalBomb3(BlockHandle origin, BlockHandle target) {
  return _PlayAreaLink(PuzzleSpecialBlockLinkType::VerticalBomb3, origin, target);
}

Engine::Routine PuzzleBoard::_PlayGreateBomb(BlockHandle origin, BlockHandle target) {
  return _PlayAreaLink(PuzzleSpecialBlockLinkType::GreatBomb, origin, target);
}

// Blasts an area around the origin's square, the target adding nothing but itself. Both blocks
// enter the list by hand, since their state keeps _GetBombTargetBlock from returning them.
Engine::Routine PuzzleBoard::_PlayAreaLink(PuzzleSpecialBlockLinkType type, BlockHandle oh, BlockHandle th) {
  using L = PuzzleSpecialBlockLinkType;
  PuzzleBlock* o = oh.Get();
  PuzzleBlock* t = th.Get();
  if (!o || !t || !o->Square) co_return;
  std::vector<PuzzleBlock*>* list = _blockListPool.Get();
  list->push_back(o);
  list->push_back(t);
  o->SetState(BlockState::Breaking);
  t->SetState(BlockState::Breaking);
  PuzzleSquare* centre = o->Square;
  const int x = centre->IndexX, y = centre->IndexY;
  const Engine::Vector3 P = centre->FxPosition();
  auto add = [&](int h, int v) { return _AddToBombTargetList(*list, _GetBombTargetBlock(h, v)); };
  MatchType matchType = MatchType::Bomb_BigCross;
  auto spawnBomb = [&](PuzzleSpecialBlockType k, Engine::Vector3 at) {
    if (auto* fx = _SpawnBombFx(k)) {
      fx->transform()->SetPosition(at);
      if (auto* tr = Services().trace) tr->FxPlaced(*fx);
    }
  };
  switch (type) {
    case L::BigCrossBomb:
      _PlayBoardSound(6103);
      spawnBomb(PuzzleSpecialBlockType::HorizonBomb, P);
      spawnBomb(PuzzleSpecialBlockType::HorizonBomb, P);
      spawnBomb(PuzzleSpecialBlockType::VerticalBomb, P);
      // The square, the row and the column overlap and the list drops repeats: from the middle of
      // a full 7 by 5 board that is 9 + 4 + 2 = 15 blocks.
      for (int c = x - 1; c <= x + 1; ++c)
        for (int r = y - 1; r <= y + 1; ++r) add(c, r);
      for (int c = 0; c < horizonCount; ++c) add(c, y);
      for (int r = 0; r < verticalCount; ++r) add(x, r);
      break;
    case L::HorizontalBomb3:
      matchType = MatchType::Bomb_Horizontal3;
      _PlayBoardSound(6103);
      spawnBomb(PuzzleSpecialBlockType::HorizonBomb, P);
      // The outer effects are left out at the board's edge, where there is no row for them. The
      // cells below need no such test, as the lookup refuses rows outside the grid.
      if (y > 0) spawnBomb(PuzzleSpecialBlockType::HorizonBomb, P + Engine::Vector3{0, -blockSize.y, 0});
      if (y < verticalCount - 1) spawnBomb(PuzzleSpecialBlockType::HorizonBomb, P + Engine::Vector3{0, blockSize.y, 0});
      for (int c = 0; c < horizonCount; ++c) add(c, y), add(c, y - 1), add(c, y + 1);
      break;
    case L::VerticalBomb3:
      matchType = MatchType::Bomb_Vertical3;
      _PlayBoardSound(6103);
      spawnBomb(PuzzleSpecialBlockType::VerticalBomb, P);
      if (x > 0) spawnBomb(PuzzleSpecialBlockType::VerticalBomb, P + Engine::Vector3{-blockSize.x, 0, 0});
      if (x < horizonCount - 1) spawnBomb(PuzzleSpecialBlockType::VerticalBomb, P + Engine::Vector3{blockSize.x, 0, 0});
      for (int r = 0; r < verticalCount; ++r) add(x, r), add(x - 1, r), add(x + 1, r);
      break;
    default: break;
  }
  PuzzleMatch* m = _SpawnMatch();
  if (!m) co_return;
  if (type == L::GreatBomb) {
    _PlayBoardSound(6105);
    _SpawnFxAt(PuzzleFxType::BombLink_Great_Spawn, P);
    // A 5 by 5 area. Newly added blocks are reserved with the linking bit because the blast comes
    // only after the 1.5 s build-up; back() is the block just added.
    for (int c = x - 2; c <= x + 2; ++c)
      for (int r = y - 2; r <= y + 2; ++r)
        if (add(c, r)) list->back()->SetState(BlockState::BombLinking);
    // Filed before the wait, so the match is listed as work in progress during the whole build-up.
    _FileEffect(m, MatchType::Bomb_Greate, centre, *list);
    std::vector<BlockHandle>* heldList = _heldListPool.Get();
    const std::vector<BlockHandle>& held = HandlesOf(*list, *heldList);
    co_await Drovane::WaitForSecondHolder::WaitForSeconds(1.5f);
    if (!_PoolsAlive()) co_return;
    _PlayBoardSound(6109);
    _SpawnFxAt(PuzzleFxType::BombLink_Great_Bomb, P);
    Engine::Coroutine processing = StartCoroutine(_ProcessBomb(m, false));
    co_await processing;
    if (!_PoolsAlive()) co_return;
    // Frees the survivors for later blasts. Handles are used because the blocks broken above may
    // already be in use elsewhere.
    for (const BlockHandle& h : held)
      if (PuzzleBlock* b = h.Get()) b->UnsetState(BlockState::BombLinking);
    _heldListPool.Release(heldList);
    _blockListPool.Release(list);
    co_return;
  }
  _FileEffect(m, matchType, centre, *list);
  Engine::Coroutine processing = StartCoroutine(_ProcessBomb(m, false));
  // The match carries the blast from here on, so the list can go back before the wait.
  _blockListPool.Release(list);
  co_await processing;
}

// Clears the whole board after a build-up of 1.5 s. The targets are gathered after that wait, so
// blocks that fell in meanwhile are hit too.
Engine::Routine PuzzleBoard::_PlaySuperBomb(PuzzleSpecialBlockLinkType type, BlockHandle oh, BlockHandle th) {
  const bool big = type == PuzzleSpecialBlockLinkType::SuperBomb_BigBomb;
  // Super bombs can overlap: the count keeps touch locked until the last one has released it.
  _AcquireCounted(PuzzleBoardLockType::TouchLock, PuzzleLockOwner::SuperBomb, _superBombRuns);
  std::vector<PuzzleBlock*>* list = _blockListPool.Get();
  for (const BlockHandle* h : {&oh, &th})
    if (PuzzleBlock* b = h->Get()) {
      list->push_back(b);
      b->SetState(BlockState::Breaking);
    }
  const Engine::Vector3 at = boardLock ? boardLock->transform()->position() : Root()->position();
  _SpawnFxAt(big ? PuzzleFxType::BombLink_Super_Big_Spawn : PuzzleFxType::BombLink_Super_Color_Spawn, at);
  _PlayBoardSound(big ? 6104 : 6106);
  co_await Drovane::WaitForSecondHolder::WaitForSeconds(1.5f);
  if (!_PoolsAlive()) co_return;
  _SpawnFxAt(big ? PuzzleFxType::BombLink_Super_Big_Bomb : PuzzleFxType::BombLink_Super_Color_Bomb, at);
  _PlayBoardSound(big ? 6109 : 6101);
  // The two linked blocks were held by value; drop any that left meanwhile.
  list->clear();
  for (const BlockHandle* h : {&oh, &th})
    if (PuzzleBlock* b = h->Get()) list->push_back(b);
  for (int x = 0; x < horizonCount; ++x)
    for (int y = 0; y < verticalCount; ++y) _AddToBombTargetList(*list, _GetBombTargetBlock(x, y));
  PuzzleMatch* m = _SpawnMatch();
  if (m && !list->empty()) {
    // The match is centred on the middle square, (3, 2) on a 7 by 5 board.
    _FileEffect(m, MatchType::Bomb_Super, GetSquare(horizonCount / 2, verticalCount / 2), *list);
    Engine::Coroutine processing = StartCoroutine(_ProcessBomb(m, false));
    co_await processing;
    if (!_PoolsAlive()) co_return;
  } else if (m) {
    // This match was never filed, so it goes straight back to its pool without passing through
    // _ProcessBomb.
    _DepawnMatch(m);
  }
  _blockListPool.Release(list);
  _ReleaseCounted(PuzzleBoardLockType::TouchLock, PuzzleLockOwner::SuperBomb, _superBombRuns);
}

void PuzzleBoard::_ChangeToSpecialBlock(PuzzleBlock* block, PuzzleSpecialBlockType changeType) {
  if (!block || changeType == PuzzleSpecialBlockType::None || block->IsSpecial()) return;
  PuzzleSpecialBlockType kind;
  switch (changeType) {
    case PuzzleSpecialBlockType::HorizonBomb:
    case PuzzleSpecialBlockType::VerticalBomb:
      // Draws 0 or 1, so each block of a line-bomb link gets its own direction, whichever of the
      // two line bombs was swapped.
      kind = Services().random->Int(0, 2) == 1 ? PuzzleSpecialBlockType::VerticalBomb : PuzzleSpecialBlockType::HorizonBomb;
      break;
    case PuzzleSpecialBlockType::CrossBomb:
    case PuzzleSpecialBlockType::BigBomb: kind = changeType; break;
    default: return;
  }
  block->ChangeNormalToSpecial(kind, false);
}

// ---- selection queries ----

std::vector<PuzzleBlock*>* PuzzleBoard::SelectTypeMatchedBlocks(PuzzleBlockType type) {
  std::vector<PuzzleBlock*>* out = _blockListPool.Get();
  for (PuzzleSquare* s : Squares)
    if (s->Block && s->Block->BlockType == type) out->push_back(s->Block);
  return out;
}

// The condition is also called with null for an empty square and has to cope with that; accepting
// null puts a null in the list. Without a condition the list stays empty.
std::vector<PuzzleBlock*>* PuzzleBoard::SelectAllBlocks(const std::function<bool(PuzzleBlock*)>& condition) {
  std::vector<PuzzleBlock*>* out = _blockListPool.Get();
  for (PuzzleSquare* s : Squares)
    if (condition && condition(s->Block)) out->push_back(s->Block);
  return out;
}

std::vector<PuzzleBlock*>* PuzzleBoard::SelectAllSpecialBlocks() {
  std::vector<PuzzleBlock*>* out = _blockListPool.Get();
  for (PuzzleSquare* s : Squares)
    if (s->Block && s->Block->IsSpecial() &&
        s->Block->IsUnsettedState(BlockState::Breaking | BlockState::SpecialBlockChanging))
      out->push_back(s->Block);
  return out;
}

// The count is clamped to what there is to draw from.
std::vector<PuzzleBlock*>* PuzzleBoard::_SelectRandom(std::vector<PuzzleBlock*>* candidates, int count) {
  // Draws without replacement, so no entry is picked twice. It takes over the candidate list and
  // releases it, which leaves the caller one list to give back. Asking for 5 out of 3 returns all
  // 3, and a negative count returns none.
  std::vector<PuzzleBlock*>* out = _blockListPool.Get();
  const int n = std::clamp(count, 0, static_cast<int>(candidates->size()));
  while (static_cast<int>(out->size()) < n) {
    const int i = Services().random->Int(0, static_cast<int>(candidates->size()));
    out->push_back((*candidates)[static_cast<size_t>(i)]);
    candidates->erase(candidates->begin() + i);
  }
  _blockListPool.Release(candidates);
  return out;
}

std::vector<PuzzleBlock*>* PuzzleBoard::SelectRandomBlocks(int count) {
  std::vector<PuzzleBlock*>* candidates = _blockListPool.Get();
  for (PuzzleSquare* s : Squares)
    if (s->Block) candidates->push_back(s->Block);
  return _SelectRandom(candidates, count);
}

std::vector<PuzzleBlock*>* PuzzleBoard::SelectRandomBlocksByType(PuzzleBlockType type, int count) {
  return _SelectRandom(SelectTypeMatchedBlocks(type), count);
}

// ---- configuration ----

void PuzzleBoard::_ValidateConfig() {
  auto problem = [this](std::string text) {
    // Problems are compared by their full text, so a later board start stays quiet about a known
    // one but still reports the same setting with a different bad value.
    if (std::find(_configProblems.begin(), _configProblems.end(), text) != _configProblems.end()) return;
    Engine::Log::Warning("puzzle: " + text);
    _configProblems.push_back(std::move(text));
  };
  PuzzleManager* manager = PuzzleManager::Instance();
  if (!manager) return;
  for (int c = 0; c < 5; ++c) {
    const auto t = static_cast<PuzzleBlockType>(c);
    if (!manager->blockDatas.count(t)) problem(fmt::format("blockDatas has no entry for {}", ToString(t)));
  }
  // The stack block is missing from this list because its frames depend on grade and type and are
  // checked separately below.
  for (PuzzleSpecialBlockType k :
       {PuzzleSpecialBlockType::CrossBomb, PuzzleSpecialBlockType::HorizonBomb, PuzzleSpecialBlockType::VerticalBomb,
        PuzzleSpecialBlockType::BigBomb, PuzzleSpecialBlockType::ColorBomb, PuzzleSpecialBlockType::TimeBomb}) {
    auto it = manager->specialBlockDatas.find(k);
    if (it == manager->specialBlockDatas.end()) problem(fmt::format("specialBlockDatas has no entry for {}", ToString(k)));
    else if (it->second.idleSprites.empty()) problem(fmt::format("{} has no idle frames", ToString(k)));
  }
  // Grades 0 to 5 for attack and for heal, twelve sets of frames in all.
  for (bool heal : {false, true})
    for (int g = 0; g <= 5; ++g)
      if (const auto* frames = manager->stackBlockInfo.GetSprites(g, heal); !frames || frames->empty())
        problem(fmt::format("stack block {} grade {} has no frames", heal ? "heal" : "attack", g));
  // This only reports the value. _PlayColorBomb applies the lower limit itself when it splits its
  // volleys.
  if (Services().battle->colorBombLaunchCount() < 1)
    problem(fmt::format("colorBombLaunchCount {} is below 1; 1 is used", Services().battle->colorBombLaunchCount()));
}

}  // namespace VantrelPuzzle::Puzzle
