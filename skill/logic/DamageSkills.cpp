/*
 * Carries out three damage skills: two strike blocks on the puzzle board and one drains HP at a
 * fixed period. _Run only starts a coroutine, so the damage lands after it has returned. The board
 * skills pass along a list of used squares that begins with the starting square, and read
 * _targetBoard again after each wait because the board may be gone by then. HitResting is their
 * shared way to the board, while DotDamage goes through a pooled AttackInfo and TakeDamage.
 * DotDamage needs SetOwner first, since its targets, attacker and rate are set there.
 */
#include "skill/logic/DamageSkills.h"

#include <algorithm>

#include "battle/AttackInfo.h"
#include "battle/BattleManager.h"
#include "battle/BattleRandom.h"
#include "battle/staging/PuzzleFxManager.h"
#include "battle/ui/PuzzleUIManager.h"
#include "data/localization/Localization.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/Wait.h"
#include "gameui/presentation/GuidedMissileObject.h"
#include "gameui/presentation/LineObject.h"
#include "puzzle/PuzzleBlock.h"
#include "puzzle/PuzzleBoard.h"
#include "puzzle/PuzzleSquare.h"
#include "skill/logic/BlockSkills.h"
#include "skill/logic/SkillLogicSupport.h"

namespace VantrelPuzzle::Battle::Skill {

using Common::PerTenThousand;
using Puzzle::PuzzleFxType;
using Puzzle::PuzzleSquare;

namespace {

// Added to the lightning's positions so that line and hit effect sit one unit off the squares on
// the z axis.
constexpr Engine::Vector3 kTowardViewer{0.0f, 0.0f, -1.0f};

Engine::Vector3 SquarePosition(const PuzzleSquare* square) { return square->transform()->position(); }

// The square the trigger happened at, else a random one.
PuzzleSquare* StartSquare(SkillTriggerBase* trigger, Puzzle::PuzzleBoard* board) {
  // A trigger that carries no location, or a null one, falls through to the random pick. The cast
  // also copes with a null trigger.
  if (auto* located = dynamic_cast<ITriggerLocation*>(trigger); located && located->Location) return located->Location;
  return SkillLogicBase::GetRandomPuzzleSquare(board, {});
}

// Hits the square's block when it rests; the battle attacks with it.
bool HitResting(Puzzle::PuzzleBoard* board, PuzzleSquare* square, Puzzle::MatchType matchType) {
  // A null square is accepted and counts as a miss. The result tells the callers' logs whether a
  // block was really hit.
  Puzzle::PuzzleBlock* block = square ? square->Block : nullptr;
  // A block in any state other than None is left alone; the hit is neither queued nor tried again.
  if (!board || !block || block->State() != Puzzle::BlockState::None) return false;
  board->BlockHit(block, matchType);
  return true;
}

std::string SquareName(const PuzzleSquare* square) {
  return std::to_string(square->IndexX) + " " + std::to_string(square->IndexY);
}

}  // namespace

// ---- ChainLightning ----

std::vector<SkillField> ChainLightning::Fields() { return {MakeSkillField("번개갯수", &ChainLightning::번개갯수, 0)}; }

void ChainLightning::SetOwner(ISkillOwner* owner) {
  SkillLogicBase::SetOwner(owner);
  PuzzleFxManager::Prepare(PuzzleFxType::ChainLightning);
  PuzzleFxManager::Prepare(PuzzleFxType::ChainLightning_Hit);
}

void ChainLightning::_Run(SkillTriggerBase* trigger) {
  // The board is looked up on the first run and kept; later runs look it up again only when the
  // reference is empty.
  if (!_targetBoard) _targetBoard = SkillLogic_BlockBase::MainBoard();
  Puzzle::PuzzleBoard* board = _targetBoard.Get();
  if (!board) return;
  PuzzleSquare* start = StartSquare(trigger, board);
  if (!start) return;
  _LogChange("blocks " + std::to_string(번개갯수) + " lightning from " + SquareName(start));
  // Seeding the list with the start square keeps the first strike from landing on it.
  StartCoroutine(_ProcessChainLightning({start}));
}

// The list is taken by value because the coroutine outlives the call that started it; a reference
// to the caller's temporary would dangle after the first wait.
Engine::Routine ChainLightning::_ProcessChainLightning(std::vector<PuzzleSquare*> usedTargets) {
  PuzzleSquare* current = usedTargets.front();
  // The owner is told once per run, with the start square, not once per strike.
  if (ISkillOwner* owner = Owner()) owner->OnSkillUseToBlock(0.0f, current);
  // With a count of 3 from square A the lines run A to B, B to C and C to D, 0.3 s apart, so the
  // last hit lands after 0.9 s.
  for (int i = 0; i < 번개갯수; ++i) {
    Puzzle::PuzzleBoard* board = _targetBoard.Get();
    if (!board) co_return;
    PuzzleSquare* end = GetRandomPuzzleSquare(board, usedTargets);
    if (!end) {
      // Every square was struck: the chain may come back to them.
      usedTargets.clear();
      // With the list emptied no square is excluded, so null now means the board has none to offer
      // and the chain ends.
      end = GetRandomPuzzleSquare(board, usedTargets);
      if (!end) co_return;
    }
    auto* fx = PuzzleFxManager::Spawn(PuzzleFxType::ChainLightning);
    // A skipped strike still uses up one of the count, but its square is not marked as used and
    // the chain does not move on to it.
    auto* line = fx ? fx->GetComponent<LineObject>() : nullptr;
    // A strike is its line: without one it is skipped, neither waited for nor landed.
    if (!line) continue;
    if (PuzzleUIManager* ui = PuzzleUIManager::Instance())
      if (Engine::RectTransform* root = ui->upperCanvasRoot.Get()) fx->transform()->SetParent(root, true);
    line->SetPosition(SquarePosition(current) + kTowardViewer, SquarePosition(end) + kTowardViewer, 0.0f);
    if (auto* hit = PuzzleFxManager::Spawn(PuzzleFxType::ChainLightning_Hit))
      hit->transform()->SetPosition(SquarePosition(end) + kTowardViewer);
    co_await Engine::WaitForSeconds(StrikeDelay);
    // The board may have gone during the wait, so the pointer from before it must not be reused.
    board = _targetBoard.Get();
    if (!board) co_return;
    // The block's state is judged now, after the delay, not when the square was picked. A miss
    // does not break the chain: the square is still marked and the next line starts from it.
    const bool hit = HitResting(board, end, Puzzle::MatchType::Skill_ChainLightning);
    _LogChange("blocks " + std::string(hit ? "1" : "0") + " lightning " + SquareName(end));
    usedTargets.push_back(end);
    current = end;
  }
}

std::string ChainLightning::GetSkillDescription(const std::string& param0, const std::string&,
                                                const std::string&) const {
  // The text takes a whole number, so a parsed 3.7 is shown as 3.
  return Localization::GetLocalString("SkillDesc/SkillEffect_ChainLightning",
                                      static_cast<int>(SkillDescNumber(param0, static_cast<float>(번개갯수))));
}

// ---- GuidedMissile ----

std::vector<SkillField> GuidedMissile::Fields() {
  return {MakeSkillField("미사일갯수", &GuidedMissile::미사일갯수, 0),
          MakeSkillField("minFlyTime", &GuidedMissile::minFlyTime),
          MakeSkillField("maxFlyTime", &GuidedMissile::maxFlyTime),
          MakeSkillField("flyTimeRate", &GuidedMissile::flyTimeRate),
          MakeSkillField("maxHeightAdj", &GuidedMissile::maxHeightAdj)};
}

void GuidedMissile::SetOwner(ISkillOwner* owner) {
  SkillLogicBase::SetOwner(owner);
  PuzzleFxManager::Prepare(PuzzleFxType::Bomb_Time);
  PuzzleFxManager::Prepare(PuzzleFxType::GuidedMissile);
}

// The limits apply before flyTimeRate, so the rate can carry the result outside them. With the
// defaults, distance 5 gives 0.5 + 0.85 = 1.35 s, distance 1 gives 0.95 raised to 1 s, and
// distance 20 gives 2.85 cut to 2 s.
float GuidedMissile::FlyTime(float distance) const {
  // A template whose longest flight is below its shortest flies the shortest.
  return std::clamp(distance * 0.1f + 0.85f, minFlyTime, std::max(minFlyTime, maxFlyTime)) * flyTimeRate;
}

void GuidedMissile::_Run(SkillTriggerBase* trigger) {
  if (!_targetBoard) _targetBoard = SkillLogic_BlockBase::MainBoard();
  Puzzle::PuzzleBoard* board = _targetBoard.Get();
  if (!board) return;
  PuzzleSquare* start = StartSquare(trigger, board);
  if (!start) return;
  _LogChange("blocks " + std::to_string(미사일갯수) + " missiles from " + SquareName(start));
  StartCoroutine(_ProcessFireMissile({start}));
}

Engine::Routine GuidedMissile::_ProcessFireMissile(std::vector<PuzzleSquare*> usedTargets) {
  PuzzleSquare* start = usedTargets.front();
  if (ISkillOwner* owner = Owner()) owner->OnSkillUseToBlock(0.0f, start);
  // Taken once, so all missiles of a run leave from the same point and measure their distance from
  // it.
  const Engine::Vector3 startPos = SquarePosition(start);
  for (int i = 0; i < 미사일갯수; ++i) {
    Puzzle::PuzzleBoard* board = _targetBoard.Get();
    if (!board) co_return;
    // Unlike the lightning chain, the list is not cleared when the squares run out, so a run sends
    // at most one missile to a square and the turns left over launch nothing.
    PuzzleSquare* end = GetRandomPuzzleSquare(board, usedTargets);
    if (!end) continue;
    const Engine::Vector3 endPos = SquarePosition(end);
    const float flyTime = FlyTime(Engine::Vector3::Distance(startPos, endPos));
    auto* fx = PuzzleFxManager::Spawn(PuzzleFxType::GuidedMissile);
    auto* missile = fx ? fx->GetComponent<GuidedMissileObject>() : nullptr;
    if (missile) {
      // The missile may outlive the skill. The callback therefore holds a reference that yields
      // null once the skill is gone, and the arrival then does nothing.
      Engine::Ref<GuidedMissile> self(this);
      missile->DoMoveMissile(
          [self, end] {
            if (GuidedMissile* logic = self.Get()) logic->_Arrive(end);
          },
          startPos, endPos, flyTime, maxHeightAdj);
      Engine::Transform* tr = missile->transform();
      // Each later missile is moved further down the sibling order, stopping at 0: index 10
      // becomes 8 for the third missile, where i is 2.
      tr->SetSiblingIndex(std::max(tr->GetSiblingIndex() - i, 0));
    } else {
      // Gameplay does not wait on visuals: the missile lands all the same.
      StartCoroutine(_ArriveAfter(flyTime, end));
    }
    // The next launch waits a tenth of this flight, so a 1.35 s flight is followed after 0.135 s
    // and several missiles are in the air together.
    co_await Engine::WaitForSeconds(flyTime * 0.1f);
    usedTargets.push_back(end);
  }
}

Engine::Routine GuidedMissile::_ArriveAfter(float seconds, PuzzleSquare* end) {
  co_await Engine::WaitForSeconds(seconds);
  _Arrive(end);
}

void GuidedMissile::_Arrive(PuzzleSquare* end) {
  Puzzle::PuzzleBoard* board = _targetBoard.Get();
  if (!board) return;
  PlaySkillSound(6109);
  if (auto* fx = PuzzleFxManager::Spawn(PuzzleFxType::Bomb_Time)) fx->transform()->SetPosition(SquarePosition(end));
  const bool hit = HitResting(board, end, Puzzle::MatchType::Skill_GuidedMissile);
  _LogChange("blocks " + std::string(hit ? "1" : "0") + " missile " + SquareName(end));
}

std::string GuidedMissile::GetSkillDescription(const std::string& param0, const std::string&,
                                               const std::string&) const {
  if (!param0.empty()) return Localization::GetLocalString("SkillDesc/SkillEffect_GuidedMissile", param0);
  return Localization::GetLocalString("SkillDesc/SkillEffect_GuidedMissile", 미사일갯수);
}

std::vector<SkillField> DotDamage::Fields() {
  // The indices 0 and 1 line up with param0 and param1 in GetSkillDescription.
  return {MakeSkillField("대미지비율", &DotDamage::대미지비율, 0), MakeSkillField("시간주기", &DotDamage::시간주기, 1)};
}

void DotDamage::SetOwner(ISkillOwner* owner) {
  SkillLogicBaseTarget::SetOwner(owner);
  // Null when the owner cannot attack; _Run then never starts the ticking.
  _attackableOwner = dynamic_cast<IAttackable*>(owner);
  _targets = _GetHitableTargets();
  DamageRate = PerTenThousand::GetRate(대미지비율);
}

void DotDamage::_Run(SkillTriggerBase*) {
  // _started is not reset here, so further triggers cannot add a second loop and double the
  // damage.
  if (!_attackableOwner || _started) return;
  _started = true;
  StartCoroutine(_ProgressDotDamage());
}

Engine::Routine DotDamage::_ProgressDotDamage() {
  while (true) {
    // The wait comes first, so the first damage falls one full period after the run.
    co_await Engine::WaitForSeconds(시간주기);
    _Tick();
  }
}

void DotDamage::_Tick() {
  BattleManager* battle = BattleManager::Instance();
  // The revive offer and the end are no time to hurt anyone.
  if (!battle || battle->State != BattleState::Playing) return;
  for (IHitable* target : _targets) {
    AttackInfo* info = battle->AttackInfoPool.Get();
    info->attacker = _attackableOwner;
    info->target = target;
    // The share is of maximum HP, so it does not shrink as HP falls: 2000 maximum HP at a rate of
    // 0.01 gives 20 on each tick.
    info->skillDamage = target->MaxHP() * DamageRate;
    info->attackType = AttackType::Skill;
    AttackResult* result = target->TakeDamage(info);
    _LogChange("dot " + SkillLogSideOf(target) + " " + SkillLogNumber(result ? result->finalDamage : 0.0f) + " hp " +
               SkillLogNumber(target->HP()));
    // The result goes back to the pool only after the log has read it. A null result is logged as
    // 0 damage and has nothing to release.
    if (result) battle->AttackResultPool.Release(result);
  }
  PlaySkillSound(6015);
}

std::string DotDamage::GetSkillDescription(const std::string& param0, const std::string& param1,
                                           const std::string&) const {
  float period = 시간주기;
  float rate = PerTenThousand::GetRate(대미지비율);
  // The parameters count only as a pair; if either is empty, both fields are shown instead. The
  // text takes the period first, although it comes from param1.
  if (!param0.empty() && !param1.empty()) {
    period = ParseSkillFloat(param1);
    rate = PerTenThousand::GetRate(ParseSkillFloat(param0));
  }
  return Localization::GetLocalString("SkillDesc/SkillEffect_DotDamage", period, rate);
}

}  // namespace VantrelPuzzle::Battle::Skill
