/*
 * Carries out the skill effects that act on the puzzle board: recolouring, enhancing, cracking,
 * making or removing special blocks, and setting a colour's spawn weight. SetOwner prepares
 * effects and turns 타겟 and 변경 into block types, so it has to run before _Run, whose filters read
 * those results. A run that picks blocks borrows a filtered list from the board through
 * BoardBlockList, draws from it with _ProcessBlockFunction and logs how many blocks it touched.
 * Cracking takes its whole list without a draw, and the spawn change needs no list.
 * GetSkillDescription works from its text parameters or the configured fields, without the board.
 */
#include "skill/logic/BlockSkills.h"

#include <stdexcept>

#include "battle/BattleRandom.h"
#include "battle/PerTenThousand.h"
#include "battle/staging/PuzzleFxManager.h"
#include "data/localization/Localization.h"
#include "engine/Transform.h"
#include "engine/Wait.h"
#include "engine/core/Log.h"
#include "puzzle/PuzzleBlock.h"
#include "puzzle/PuzzleBoard.h"
#include "puzzle/PuzzleManager.h"
#include "puzzle/PuzzleSquare.h"
#include "skill/SkillText.h"
#include "skill/logic/SkillLogicSupport.h"

namespace VantrelPuzzle::Battle::Skill {

using Common::PerTenThousand;
using Puzzle::BlockState;
using Puzzle::PuzzleBlockType;
using Puzzle::PuzzleSpecialBlockType;

namespace {

// Added to a block's position so that the effect sits one unit nearer along z instead of at the
// block's own depth.
constexpr Engine::Vector3 kTowardViewer{0.0f, 0.0f, -1.0f};

// ALL matches before the block type is compared, so the converted colour plays no part in that
// case. For other elements the block is dereferenced, which is why the filters test the pointer
// first.
bool OfColour(const PuzzleBlock* block, PuzzleBlockType colour, CharacterElementType element) {
  return element == CharacterElementType::ALL || block->BlockType == colour;
}

}  // namespace

// ---- the block base ----

Puzzle::PuzzleBoard* SkillLogic_BlockBase::MainBoard() {
  // Null when there is no manager or its board reference is empty, so callers test the result
  // before using it.
  Puzzle::PuzzleManager* manager = Puzzle::PuzzleManager::Instance();
  return manager ? manager->mainPuzzleBoard.Get() : nullptr;
}

// Each pick is erased before its callback runs, which is what prevents repeats. The count is fixed
// up front because the list shrinks: with 5 blocks and blockCount 3, the draws are made from 5, 4
// and 3 entries. A zero or negative blockCount, or an empty list, gives no iteration. A caller
// that still needs its list afterwards must pass a copy, as BlockChange does.
void SkillLogic_BlockBase::_ProcessBlockFunction(std::vector<PuzzleBlock*>& blockList, int blockCount,
                                                 const std::function<void(PuzzleBlock*)>& blockFunction) {
  const int n = std::min(blockCount, static_cast<int>(blockList.size()));
  for (int i = 0; i < n; ++i) {
    // The result is used directly as an index, so this relies on Int leaving out its upper bound.
    // One number is drawn per pick.
    const int index = BattleRandom::Source().Int(0, static_cast<int>(blockList.size()));
    PuzzleBlock* block = blockList[static_cast<size_t>(index)];
    blockList.erase(blockList.begin() + index);
    blockFunction(block);
  }
}

// Without a game-start trigger the delay is 0 and the effect spawns within this call. With one,
// the same 0.3 s goes to the owner's line and to the coroutine, so the two keep step. Without an
// owner the line is skipped, but the effect still shows.
void SkillLogic_BlockBase::_PresentOnBlock(PuzzleBlock* block, PuzzleFxType targetFx) {
  const float delay = IsHaveGameStartTrigger() ? 0.3f : 0.0f;
  if (ISkillOwner* owner = Owner()) owner->OnSkillUseToBlock(delay, block->Square);
  const Engine::Vector3 position = block->Position() + kTowardViewer;
  if (delay <= 0.0f) {
    _SpawnFx(targetFx, position);
    return;
  }
  // The block may be gone by then: the effect shows where it was.
  StartCoroutine(_SpawnFxAfter(delay, targetFx, position));
}

// The arguments are taken by value, so the coroutine frame keeps its own copies and needs no block
// once the wait is over.
Engine::Routine SkillLogic_BlockBase::_SpawnFxAfter(float delay, PuzzleFxType type, Engine::Vector3 position) {
  co_await Engine::WaitForSeconds(delay);
  _SpawnFx(type, position);
}

// Spawn can yield nothing, in which case there is nothing to place and the skill carries on.
void SkillLogic_BlockBase::_SpawnFx(PuzzleFxType type, Engine::Vector3 position) {
  if (auto* fx = PuzzleFxManager::Spawn(type)) fx->transform()->SetPosition(position);
}

BoardBlockList::BoardBlockList(Puzzle::PuzzleBoard* board, const std::function<bool(PuzzleBlock*)>& condition)
    : _board(board) {
  // Without a board the holder points at this empty vector instead of null, so Items() can still
  // be dereferenced. It is shared by all such holders and outlives them, so nothing may be added
  // to it.
  static std::vector<PuzzleBlock*> none;
  _list = board ? board->SelectAllBlocks(condition) : &none;
}

// The board is called here, so it must outlive the holder, and a reference from Items() must not
// be kept past this point. The holder can't be copied because two of them would hand the same list
// back twice.
BoardBlockList::~BoardBlockList() {
  if (_board) _board->ReleaseBlockList(_list);
}

// ---- BlockChange ----

std::vector<SkillField> BlockChange::Fields() {
  return {MakeSkillField("타겟", &BlockChange::타겟), MakeSkillField("변경", &BlockChange::변경),
          MakeSkillField("count", &BlockChange::count, 0)};
}

void BlockChange::SetOwner(ISkillOwner* owner) {
  SkillLogic_BlockBase::SetOwner(owner);
  _타겟 = ElementToBlockType(타겟);
  _변경 = ElementToBlockType(변경);
  switch (변경) {
    case CharacterElementType::Fire:
      PuzzleFxManager::Prepare(PuzzleFxType::BlockChange_Fire);
      break;
    case CharacterElementType::Ice:
      PuzzleFxManager::Prepare(PuzzleFxType::BlockChange_Ice);
      break;
    case CharacterElementType::Wind:
      PuzzleFxManager::Prepare(PuzzleFxType::BlockChange_Wind);
      break;
    case CharacterElementType::Light:
      PuzzleFxManager::Prepare(PuzzleFxType::BlockChange_Light);
      break;
    case CharacterElementType::Dark:
      PuzzleFxManager::Prepare(PuzzleFxType::BlockChange_Dark);
      break;
    // A recolour needs one definite result, while ALL is fine for 타겟, where it matches every
    // colour. The throw leaves before _usable is set, so on a fresh object it stays false and _Run
    // does nothing.
    case CharacterElementType::ALL:
      throw std::invalid_argument("BlockChange - 블럭 \"변경\" 타입에 ALL 타입은 지정할 수 없습니다.");
    default:
      break;
  }
  _usable = _변경 != PuzzleBlockType::None;
}

void BlockChange::_Run(SkillTriggerBase*) {
  Puzzle::PuzzleBoard* board = MainBoard();
  if (!_usable || !board) return;
  // With 타겟 set to ALL, blocks that already have the new colour qualify too, and a draw landing on
  // one still counts as changed.
  BoardBlockList candidates(board, [this](PuzzleBlock* b) {
    return b && !b->IsSpecial() && b->State() == BlockState::None && OfColour(b, _타겟, 타겟);
  });
  if (candidates.empty()) return;
  PlaySkillSound(6014, Drovane::AssetCacheType::Overall);
  // A second list is borrowed because the draw consumes the one it is given, while the candidates
  // are needed again for the match check. Its contents are replaced at once, so the null condition
  // has no bearing on the picks.
  BoardBlockList picks(board, nullptr);
  picks.Items().assign(candidates.Items().begin(), candidates.Items().end());
  int changed = 0;
  _ProcessBlockFunction(picks.Items(), count, [this, &changed](PuzzleBlock* b) {
    b->ChangeBlockType(_변경);
    ++changed;
  });
  _LogChange("blocks " + std::to_string(changed) + " changed " + Puzzle::ToString(_변경));
  // Runs after all the recolouring, so matches are judged on the finished colours. The full
  // candidate list is passed, including blocks that were not drawn.
  board->CheckMatchForSpecificBlocks(candidates.Items());
}

std::string BlockChange::GetSkillDescription(const std::string& param0, const std::string&, const std::string&) const {
  return Localization::GetLocalString("SkillDesc/SkillEffect_BlockChange", SkillText::GetElementName(타겟),
                                      static_cast<int>(SkillDescNumber(param0, static_cast<float>(count))),
                                      SkillText::GetElementName(변경));
}

// ---- BlockEnhance ----

std::vector<SkillField> BlockEnhance::Fields() {
  // The trailing number agrees with the GetSkillDescription parameter that carries the same value:
  // 0 for enhanceRate (param0) and 2 for blockCount (param2). Keep the two in step.
  return {MakeSkillField("강화타입", &BlockEnhance::강화타입), MakeSkillField("타겟", &BlockEnhance::타겟),
          MakeSkillField("스탯타입", &BlockEnhance::스탯타입),
          MakeSkillField("enhanceRate", &BlockEnhance::enhanceRate, 0),
          MakeSkillField("blockCount", &BlockEnhance::blockCount, 2)};
}

void BlockEnhance::SetOwner(ISkillOwner* owner) {
  SkillLogic_BlockBase::SetOwner(owner);
  // The one enhancer of the skill, owned here; blocks share it while enhanced.
  _enhancer = std::make_shared<Puzzle::BlockEnhancer>();
  _enhancer->Init(강화타입, 스탯타입, PerTenThousand::GetRate(enhanceRate));
  _타겟 = ElementToBlockType(타겟);
  PuzzleFxManager::Prepare(PuzzleFxType::EnhanceBlock_Line);
  PuzzleFxManager::Prepare(PuzzleFxType::EnhanceBlock_Target);
}

void BlockEnhance::_Run(SkillTriggerBase*) {
  Puzzle::PuzzleBoard* board = MainBoard();
  if (!board || !_enhancer) return;
  // Blocks that already carry an enhancer are left out, so a second run goes to other blocks
  // instead of replacing or stacking. If fewer than blockCount remain, just those are enhanced.
  BoardBlockList candidates(board, [this](PuzzleBlock* b) {
    return b && b->IsSpawned && !b->IsSpecial() && !b->Enhancer &&
           b->IsUnsettedState(BlockState::IsNotSkillTargetTableState) && OfColour(b, _타겟, 타겟);
  });
  if (candidates.empty()) return;
  PlaySkillSound(6011, Drovane::AssetCacheType::Overall);
  int enhanced = 0;
  _ProcessBlockFunction(candidates.Items(), blockCount, [this, &enhanced](PuzzleBlock* b) {
    _ApplyToBlock(b);
    ++enhanced;
  });
  _LogChange("blocks " + std::to_string(enhanced) + " enhanced " + SkillEnumName(강화타입));
}

void BlockEnhance::_ApplyToBlock(PuzzleBlock* block) {
  block->SetEnahnce(_enhancer);
  _PresentOnBlock(block, PuzzleFxType::EnhanceBlock_Target);
}

std::string BlockEnhance::GetSkillDescription(const std::string& param0, const std::string&,
                                              const std::string& param2) const {
  const char* key = nullptr;
  switch (강화타입) {
    case Puzzle::BlockEnhanceType::Power:
      key = "SkillDesc/SkillEffect_BlockEnhance_Power";
      break;
    case Puzzle::BlockEnhanceType::Heal:
      key = "SkillDesc/SkillEffect_BlockEnhance_Heal";
      break;
    case Puzzle::BlockEnhanceType::CriticalRateUp:
      key = "SkillDesc/SkillEffect_BlockEnhance_Critical";
      break;
    case Puzzle::BlockEnhanceType::CriticalDamageUp:
      key = "SkillDesc/SkillEffect_BlockEnhance_CriticalDmg";
      break;
    case Puzzle::BlockEnhanceType::DefenceIgnore:
      key = "SkillDesc/SkillEffect_BlockEnhance_DefenceIgnore";
      break;
    default:
      return "Invalid Skill Prefab - 강화타입";
  }
  // The texts count only as a pair. With param0 "2000" and an empty param2, both numbers come from
  // the fields, so one line never mixes the two sources.
  const bool texts = !param0.empty() && !param2.empty();
  const int blocks = texts ? static_cast<int>(ParseSkillFloat(param2)) : blockCount;
  const float rate = PerTenThousand::GetRate(texts ? ParseSkillFloat(param0) : static_cast<float>(enhanceRate));
  const std::string element = SkillText::GetElementName(타겟);
  const std::string enhance = SkillText::GetEnhanceName(강화타입);
  // Power, Heal and CriticalDamageUp also pass a stat name and a rate; the other two types pass
  // neither. The arguments must fit the text chosen by key above, and a new type needs a place in
  // both switches.
  switch (강화타입) {
    case Puzzle::BlockEnhanceType::Power:
    case Puzzle::BlockEnhanceType::Heal:
    case Puzzle::BlockEnhanceType::CriticalDamageUp:
      return Localization::GetLocalString(key, element, blocks, enhance, SkillText::GetStatName(스탯타입), rate);
    default:
      return Localization::GetLocalString(key, element, blocks, enhance);
  }
}

// ---- BlockWeakeness ----

std::vector<SkillField> BlockWeakeness::Fields() { return {MakeSkillField("타겟", &BlockWeakeness::타겟)}; }

void BlockWeakeness::SetOwner(ISkillOwner* owner) {
  // This class derives straight from SkillLogicBase because it draws nothing at random; it borrows
  // just the public static MainBoard from the block base.
  SkillLogicBase::SetOwner(owner);
  _타겟 = ElementToBlockType(타겟);
  PuzzleFxManager::Prepare(PuzzleFxType::BlockCrack);
}

void BlockWeakeness::_Run(SkillTriggerBase*) {
  Puzzle::PuzzleBoard* board = SkillLogic_BlockBase::MainBoard();
  if (!board) return;
  // No block state is asked for here, unlike in BlockChange and CreateSpecialBlock, so normal
  // blocks of the colour qualify whatever their state.
  BoardBlockList candidates(board, [this](PuzzleBlock* b) { return b && !b->IsSpecial() && OfColour(b, _타겟, 타겟); });
  if (candidates.empty()) return;
  PlaySkillSound(6002, Drovane::AssetCacheType::Overall);
  for (PuzzleBlock* b : candidates.Items()) b->SetCrack();
  _LogChange("blocks " + std::to_string(candidates.size()) + " cracked");
}

std::string BlockWeakeness::GetSkillDescription(const std::string&, const std::string&, const std::string&) const {
  return Localization::GetLocalString("SkillDesc/SkillEffect_BlockWeakeness", SkillText::GetElementName(타겟));
}

// ---- CreateSpecialBlock ----

std::vector<SkillField> CreateSpecialBlock::Fields() {
  return {MakeSkillField("specialBlockType", &CreateSpecialBlock::specialBlockType),
          MakeSkillField("생성개수", &CreateSpecialBlock::생성개수, 0),
          MakeSkillField("확률", &CreateSpecialBlock::확률, 1)};
}

void CreateSpecialBlock::SetOwner(ISkillOwner* owner) {
  SkillLogic_BlockBase::SetOwner(owner);
  for (PuzzleFxType type : {PuzzleFxType::SpecialBlockChange_Fire, PuzzleFxType::SpecialBlockChange_Ice,
                            PuzzleFxType::SpecialBlockChange_Wind, PuzzleFxType::SpecialBlockChange_Light,
                            PuzzleFxType::SpecialBlockChange_Dark})
    PuzzleFxManager::Prepare(type);
  // Line bombs share the Match4 effects, and the big and colour bombs the Match5 ones. The choice
  // has to be made before the two Prepare calls below, which read it.
  switch (specialBlockType) {
    case PuzzleSpecialBlockType::CrossBomb:
    case PuzzleSpecialBlockType::HorizonBomb:
    case PuzzleSpecialBlockType::VerticalBomb:
      _lineFx = PuzzleFxType::Match4Block_Line;
      _targetFx = PuzzleFxType::Match4Block_Target;
      break;
    case PuzzleSpecialBlockType::BigBomb:
    case PuzzleSpecialBlockType::ColorBomb:
      _lineFx = PuzzleFxType::Match5Block_Line;
      _targetFx = PuzzleFxType::Match5Block_Target;
      break;
    default:
      break;
  }
  PuzzleFxManager::Prepare(_lineFx);
  PuzzleFxManager::Prepare(_targetFx);
}

void CreateSpecialBlock::_Run(SkillTriggerBase*) {
  // The chance stands on the left, so its draw is made even when 생성개수 is 0. Swapping the operands
  // would change how many random numbers the battle uses.
  if (!PerTenThousand::RandomSuccess(확률) || 생성개수 <= 0) return;
  PlaySkillSound(6010, Drovane::AssetCacheType::Overall);
  Puzzle::PuzzleBoard* board = MainBoard();
  if (!board) return;
  BoardBlockList candidates(board,
                            [](PuzzleBlock* b) { return b && !b->IsSpecial() && b->State() == BlockState::None; });
  int made = 0;
  _ProcessBlockFunction(candidates.Items(), 생성개수, [this, &made](PuzzleBlock* b) {
    _ApplyToBlock(b);
    ++made;
  });
  _LogChange("blocks " + std::to_string(made) + " special " + Puzzle::ToString(specialBlockType));
  // Reached even when no block qualified and made is 0, since this run has no early return for an
  // empty list.
  board->CheckTurnEnd();
}

void CreateSpecialBlock::_ApplyToBlock(PuzzleBlock* block) {
  block->ChangeNormalToSpecial(specialBlockType, true);
  _PresentOnBlock(block, _targetFx);
}

std::string CreateSpecialBlock::GetSkillDescription(const std::string& param0, const std::string& param1,
                                                    const std::string&) const {
  // Both texts are needed, or both fields are used. "3" and "2500" give 3 blocks at chance 2500,
  // hence the _Random text.
  const bool texts = !param0.empty() && !param1.empty();
  const int made = texts ? static_cast<int>(ParseSkillFloat(param0)) : 생성개수;
  const float chance = texts ? ParseSkillFloat(param1) : static_cast<float>(확률);
  const std::string name = SkillText::GetSpecialBlockName(specialBlockType);
  // A chance of 10000 takes the text without a rate; the default 5000 takes the _Random one.
  if (chance > 9999.0f) return Localization::GetLocalString("SkillDesc/SkillEffect_CreateSpecialBlock", name, made);
  return Localization::GetLocalString("SkillDesc/SkillEffect_CreateSpecialBlock_Random", name, made,
                                      PerTenThousand::GetRate(chance));
}

// ---- RemoveSpecialBlock ----

std::vector<SkillField> RemoveSpecialBlock::Fields() {
  return {MakeSkillField("count", &RemoveSpecialBlock::count, 0)};
}

// Works by exclusion: None marks a normal block, and a special type added later would count as
// removable unless it is named here.
bool RemoveSpecialBlock::_RemovableSpecialBlockType(PuzzleSpecialBlockType type) {
  return type != PuzzleSpecialBlockType::None && type != PuzzleSpecialBlockType::StackBlock &&
         type != PuzzleSpecialBlockType::TimeBomb;
}

void RemoveSpecialBlock::SetOwner(ISkillOwner* owner) {
  SkillLogic_BlockBase::SetOwner(owner);
  PuzzleFxManager::Prepare(PuzzleFxType::RemoveSpecialBlock);
}

void RemoveSpecialBlock::_Run(SkillTriggerBase*) {
  Puzzle::PuzzleBoard* board = MainBoard();
  if (!board) return;
  BoardBlockList candidates(board,
                            [](PuzzleBlock* b) { return b && _RemovableSpecialBlockType(b->SpecialBlockType()); });
  if (candidates.empty()) return;
  PlaySkillSound(6016, Drovane::AssetCacheType::Overall);
  int removed = 0;
  _ProcessBlockFunction(candidates.Items(), count, [this, &removed](PuzzleBlock* b) {
    // The line and the effect read the block's square and position, so they come before
    // BlockRemove. The delay is 0 here even for a game-start skill.
    if (ISkillOwner* owner = Owner()) owner->OnSkillUseToBlock(0.0f, b->Square);
    _SpawnFx(PuzzleFxType::RemoveSpecialBlock, b->Position() + kTowardViewer);
    b->BlockRemove(Puzzle::PuzzleBlockBreakType::Hit);
    ++removed;
  });
  _LogChange("blocks " + std::to_string(removed) + " removed");
}

std::string RemoveSpecialBlock::GetSkillDescription(const std::string& param0, const std::string&,
                                                    const std::string&) const {
  return Localization::GetLocalString("SkillDesc/SkillEffect_RemoveSpecialBlock",
                                      static_cast<int>(SkillDescNumber(param0, static_cast<float>(count))));
}

// ---- IncreaseBlockSpawnRate ----

std::vector<SkillField> IncreaseBlockSpawnRate::Fields() {
  return {MakeSkillField("blockType", &IncreaseBlockSpawnRate::blockType),
          MakeSkillField("spawnRate", &IncreaseBlockSpawnRate::spawnRate, 0)};
}

void IncreaseBlockSpawnRate::_Run(SkillTriggerBase*) {
  Puzzle::PuzzleBoard* board = SkillLogic_BlockBase::MainBoard();
  if (!board) return;
  const PuzzleBlockType colour = ElementToBlockType(blockType);
  // By the rule in _PrintManual, if four other colours weigh 10000 each, a spawnRate of 20000
  // gives this colour 20000 / 60000, or one in three. The call is made for None as well; only the
  // log line is skipped then.
  board->SetBlockSpawnRate(colour, static_cast<float>(spawnRate));
  if (colour != PuzzleBlockType::None)
    _LogChange(std::string("blocks spawn ") + Puzzle::ToString(colour) + " " + std::to_string(spawnRate));
}

void IncreaseBlockSpawnRate::_PrintManual() {
  Engine::Log::Info(
      "skill: IncreaseBlockSpawnRate sets a colour's spawn weight (10000 each at the start); a new block takes a "
      "colour with probability weight / sum of all weights; a second run sets the same weight again");
}

std::string IncreaseBlockSpawnRate::GetSkillDescription(const std::string& param0, const std::string&,
                                                        const std::string&) const {
  return Localization::GetLocalString("SkillDesc/SkillEffect_IncreaseBlockSpawnRate",
                                      SkillText::GetElementName(blockType),
                                      PerTenThousand::GetRate(SkillDescNumber(param0, static_cast<float>(spawnRate))));
}

}  // namespace VantrelPuzzle::Battle::Skill
