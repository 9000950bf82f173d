/*
 * Runs three skills that change blocks on the main board: covering free blocks with obstacles,
 * hitting obstacles and time bombs, and planting time bombs. A run picks blocks by a predicate
 * over the board, hands them to _ProcessBlockFunction with a limit and a per-block action, then
 * logs the change and has the board check its turn end or its matches. The two creating skills
 * first count what already lies on the board, so their cap covers the whole board and not one run.
 * SetOwner comes before the first run: it prepares the effects and, for bombs, works out the
 * damage rate.
 */
#include "skill/logic/ObstacleSkills.h"

#include <algorithm>

#include "battle/EnemyTeam.h"
#include "battle/PerTenThousand.h"
#include "battle/staging/PuzzleFxManager.h"
#include "data/localization/Localization.h"
#include "puzzle/PuzzleBlock.h"
#include "puzzle/PuzzleBoard.h"
#include "skill/SkillText.h"
#include "skill/logic/SkillLogicSupport.h"

namespace VantrelPuzzle::Battle::Skill {

using Common::PerTenThousand;
using Puzzle::BlockState;
using Puzzle::ObstacleBlockType;
using Puzzle::PuzzleSpecialBlockType;

namespace {

// The two counts of a description: the texts only when both are given.
std::pair<int, int> Counts(const std::string& a, const std::string& b, int fieldA, int fieldB) {
  // Both texts or neither: with "5" and an empty second text, both numbers come from the fields,
  // so a description never mixes the two sources.
  if (a.empty() || b.empty()) return {fieldA, fieldB};
  return {static_cast<int>(ParseSkillFloat(a)), static_cast<int>(ParseSkillFloat(b))};
}

}  // namespace

// ---- ObstacleBlock_Create ----

std::vector<SkillField> ObstacleBlock_Create::Fields() {
  // The trailing number is the level parameter that feeds the field. It matches the order in which
  // GetSkillDescription reads its texts: parameter 0 is the cap, parameter 1 the count per run.
  return {MakeSkillField("장애물타입", &ObstacleBlock_Create::장애물타입),
          MakeSkillField("maxObstacle", &ObstacleBlock_Create::maxObstacle, 0),
          MakeSkillField("createCount", &ObstacleBlock_Create::createCount, 1)};
}

void ObstacleBlock_Create::SetOwner(ISkillOwner* owner) {
  SkillLogic_BlockBase::SetOwner(owner);
  // Reads the obstacle type, so that field must be filled before the owner is set. A type outside
  // these three prepares no effect.
  switch (장애물타입) {
    case ObstacleBlockType::Wood:
      PuzzleFxManager::Prepare(PuzzleFxType::Obstacle_Wood_Create);
      PuzzleFxManager::Prepare(PuzzleFxType::Obstacle_Wood_Break);
      break;
    case ObstacleBlockType::Stone:
      PuzzleFxManager::Prepare(PuzzleFxType::Obstacle_Stone_Create);
      PuzzleFxManager::Prepare(PuzzleFxType::Obstacle_Stone_Break);
      break;
    case ObstacleBlockType::Ice:
      PuzzleFxManager::Prepare(PuzzleFxType::Obstacle_Ice_Create);
      PuzzleFxManager::Prepare(PuzzleFxType::Obstacle_Ice_Break);
      break;
    default:
      break;
  }
}

void ObstacleBlock_Create::_Run(SkillTriggerBase*) {
  Puzzle::PuzzleBoard* board = MainBoard();
  if (!board) return;
  int onBoard = 0;
  {
    BoardBlockList covered(board, [](PuzzleBlock* b) { return b && b->IsObstacle(); });
    onBoard = static_cast<int>(covered.size());
  }
  // The room left under the cap, but no more than one run's share: with a cap of 5, 3 on the board
  // and a share of 4, n is 2. With 6 on the board it is -1, and the run ends before any sound or
  // log.
  const int n = std::min(maxObstacle - onBoard, createCount);
  if (n <= 0) return;
  PlaySkillSound(6003, Drovane::AssetCacheType::Overall);
  // Special blocks qualify here as long as their state is None; CreateTimeBomb leaves them out.
  BoardBlockList free(board, [](PuzzleBlock* b) { return b && !b->IsObstacle() && b->State() == BlockState::None; });
  int placed = 0;
  // n says nothing of how many blocks are free, so the action counts its own calls and the log
  // reports the obstacles really placed.
  _ProcessBlockFunction(free.Items(), n, [this, &placed](PuzzleBlock* b) {
    b->SetObstacleBlock(장애물타입);
    if (ISkillOwner* owner = Owner()) owner->OnSkillUseToBlock(0.0f, b->Square);
    ++placed;
  });
  _LogChange("obstacle " + std::to_string(placed) + " " + SkillEnumName(장애물타입));
  board->CheckTurnEnd();
}

std::string ObstacleBlock_Create::GetSkillDescription(const std::string& param0, const std::string& param1,
                                                      const std::string&) const {
  // The cap arrives first but is printed last: the localised text takes the name, then the count
  // per run, then the cap.
  const auto [most, create] = Counts(param0, param1, maxObstacle, createCount);
  return Localization::GetLocalString("SkillDesc/SkillEffect_ObstacleBlock_Create",
                                      SkillText::GetObstacleName(장애물타입), create, most);
}

// ---- ObstacleBlock_Remove ----

std::vector<SkillField> ObstacleBlock_Remove::Fields() {
  return {MakeSkillField("removeCount", &ObstacleBlock_Remove::removeCount, 0),
          MakeSkillField("damage", &ObstacleBlock_Remove::damage, 1)};
}

void ObstacleBlock_Remove::SetOwner(ISkillOwner* owner) {
  SkillLogic_BlockBase::SetOwner(owner);
  PuzzleFxManager::Prepare(PuzzleFxType::Obstacle_Remove_Line);
  PuzzleFxManager::Prepare(PuzzleFxType::Obstacle_Remove_Target);
}

// Obstacles and bombs each get the full removeCount: with 3, a board of 2 obstacles and 5 time
// bombs has both obstacles and 3 bombs hit. A board without obstacles still goes on to the bombs.
void ObstacleBlock_Remove::_Run(SkillTriggerBase*) {
  Puzzle::PuzzleBoard* board = MainBoard();
  if (!board) return;
  {
    BoardBlockList obstacles(board, [](PuzzleBlock* b) { return b && b->IsObstacle(); });
    // Also the gate for this half: with no obstacle or a removeCount of 0, there is no sound, log
    // or turn-end check.
    const int n = std::min(static_cast<int>(obstacles.size()), removeCount);
    if (n > 0) {
      PlaySkillSound(6009, Drovane::AssetCacheType::Overall);
      _ProcessBlockFunction(obstacles.Items(), n, [this](PuzzleBlock* b) { _ApplyToBlock(b); });
      _LogChange("obstacle hit " + std::to_string(n) + " by " + std::to_string(damage));
      board->CheckTurnEnd();
    }
  }
  // Gathered after the obstacles were hit and the turn end was checked, so the list shows the
  // bombs as that left them.
  BoardBlockList bombs(board, [](PuzzleBlock* b) { return b && _RemovableSpecialBlockType(b->SpecialBlockType()); });
  if (bombs.empty()) return;
  PlaySkillSound(6016, Drovane::AssetCacheType::Overall);
  const int hit = std::min(static_cast<int>(bombs.size()), removeCount);
  _ProcessBlockFunction(bombs.Items(), removeCount, [this](PuzzleBlock* b) { _ApplyToSpecialBlock(b); });
  _LogChange("bomb hit " + std::to_string(hit) + " by " + std::to_string(damage));
  // The bombs left over may line up with what the hits changed.
  board->CheckMatchForSpecificBlocks(bombs.Items());
}

void ObstacleBlock_Remove::_ApplyToBlock(PuzzleBlock* block) {
  // A hit takes damage off the obstacle and need not clear it; what a block does at its last point
  // is up to DamageToObstacle.
  block->DamageToObstacle(damage);
  _PresentOnBlock(block, PuzzleFxType::Obstacle_Remove_Target);
}

void ObstacleBlock_Remove::_ApplyToSpecialBlock(PuzzleBlock* block) {
  block->DamageToTimeBomb(damage);
  _PresentOnBlock(block, PuzzleFxType::Obstacle_Remove_Target);
}

std::string ObstacleBlock_Remove::GetSkillDescription(const std::string& param0, const std::string& param1,
                                                      const std::string&) const {
  const auto [count, hurt] = Counts(param0, param1, removeCount, damage);
  return Localization::GetLocalString("SkillDesc/SkillEffect_ObstacleBlock_Remove", count, hurt);
}

// ---- CreateTimeBomb ----

std::vector<SkillField> CreateTimeBomb::Fields() {
  return {MakeSkillField("blockType", &CreateTimeBomb::blockType),
          MakeSkillField("maxTimeBombCount", &CreateTimeBomb::maxTimeBombCount, 0),
          MakeSkillField("폭탄_생성_수", &CreateTimeBomb::폭탄_생성_수, 1),
          MakeSkillField("데미지_비율", &CreateTimeBomb::데미지_비율, 2),
          MakeSkillField("폭탄_턴", &CreateTimeBomb::폭탄_턴, 3)};
}

void CreateTimeBomb::SetOwner(ISkillOwner* owner) {
  SkillLogic_BlockBase::SetOwner(owner);
  PuzzleFxManager::Prepare(PuzzleFxType::Obstacle_TimeBomb_Break);
  PuzzleFxManager::Prepare(PuzzleFxType::Bomb_Time);
  PuzzleFxManager::Prepare(PuzzleFxType::Bomb_Time_Wick);
  // Fixed here, once: changing 데미지_비율 afterwards has no effect on bombs until SetOwner runs again.
  DamageRate = PerTenThousand::GetRate(데미지_비율);
}

void CreateTimeBomb::_Run(SkillTriggerBase*) {
  Puzzle::PuzzleBoard* board = MainBoard();
  if (!board) return;
  int onBoard = 0;
  {
    BoardBlockList bombs(board,
                         [](PuzzleBlock* b) { return b && b->SpecialBlockType() == PuzzleSpecialBlockType::TimeBomb; });
    onBoard = static_cast<int>(bombs.size());
  }
  // Same rule as for obstacles, counting time bombs only: with a cap of 3 and 2 on the board, a
  // share of 2 still makes just one.
  const int n = std::min(maxTimeBombCount - onBoard, 폭탄_생성_수);
  if (n < 1) return;
  // The user's own bombs do nothing: only the enemy's count down and hurt.
  auto* enemy = dynamic_cast<EnemyTeam*>(Owner());
  // Worked out once per run, so its bombs share one value: an enemy attack of 500 at a DamageRate
  // of 0.1 gives 50 for each. Without an enemy owner the cast yields null and the bombs carry 0.
  const float bombDamage = enemy ? enemy->CalcAttackDamage(1.0f) * DamageRate : 0.0f;
  PlaySkillSound(6003, Drovane::AssetCacheType::Overall);
  // Obstacles and special blocks are both left out, so a bomb never replaces another special
  // block.
  BoardBlockList free(
      board, [](PuzzleBlock* b) { return b && !b->IsObstacle() && !b->IsSpecial() && b->State() == BlockState::None; });
  int made = 0;
  _ProcessBlockFunction(free.Items(), n, [this, bombDamage, &made](PuzzleBlock* b) {
    b->CreateTimeBomb(bombDamage, 폭탄_턴);
    ++made;
  });
  _LogChange("bomb " + std::to_string(made) + " damage " + SkillLogNumber(bombDamage) + " turns " +
             std::to_string(폭탄_턴));
  board->CheckTurnEnd();
}

std::string CreateTimeBomb::GetSkillDescription(const std::string& param0, const std::string& param1,
                                                const std::string&) const {
  const auto [most, create] = Counts(param0, param1, maxTimeBombCount, 폭탄_생성_수);
  // Shares the obstacle skill's text, so the arguments must keep its order: name, count per run,
  // cap. Here blockType only picks the name; _Run makes time bombs whatever it holds.
  return Localization::GetLocalString("SkillDesc/SkillEffect_ObstacleBlock_Create",
                                      SkillText::GetSpecialBlockName(blockType), create, most);
}

}  // namespace VantrelPuzzle::Battle::Skill
