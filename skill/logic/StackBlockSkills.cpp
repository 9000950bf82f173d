/*
 * Makes stack blocks, raises their levels and shields targets from other attacks.
 * StackBlock_Create keeps the battle's shared state in statics: the template, the list of stack
 * blocks and the level colours. Its SetOwner fills them and its OnDestroy clears them; in between,
 * AddStackBlock and RemoveStackBlock keep the list that IsMax measures against the cap. The
 * level-up skills need none of this and find their blocks on the board. The shield works apart
 * from the board, through damage modifiers given to its targets.
 */
#include "skill/logic/StackBlockSkills.h"

#include <algorithm>

#include "battle/AttackInfo.h"
#include "battle/BattleTeamBase.h"
#include "battle/PerTenThousand.h"
#include "battle/staging/PuzzleFxManager.h"
#include "data/localization/Localization.h"
#include "engine/core/Format.h"
#include "puzzle/PuzzleBlock.h"
#include "puzzle/PuzzleBoard.h"
#include "puzzle/PuzzleSquare.h"
#include "skill/logic/SkillLogicSupport.h"

namespace VantrelPuzzle::Battle::Skill {

using Common::PerTenThousand;
using Puzzle::BlockState;
using Puzzle::PuzzleSpecialBlockType;

namespace {

// Splits 0xRRGGBB into channels from 0 to 1 with full alpha: 0xFFDC87 gives 255/255 = 1, 220/255 =
// about 0.86 and 135/255 = about 0.53.
constexpr Engine::Color Hex(uint32_t rgb) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
}

// Relies on the numbered effects of a family having consecutive enum values: i = 2 from
// StackBlock_Use1 must land on the third one.
PuzzleFxType Offset(PuzzleFxType first, int i) { return static_cast<PuzzleFxType>(static_cast<int>(first) + i); }

}  // namespace

// ---- StackBlock_Create ----

std::vector<SkillField> StackBlock_Create::Fields() {
  return {MakeSkillField("타입", &StackBlock_Create::타입), MakeSkillField("블럭배율", &StackBlock_Create::블럭배율, 0),
          MakeSkillField("발동_후_자동생성", &StackBlock_Create::발동_후_자동생성),
          MakeSkillField("생성개수", &StackBlock_Create::생성개수),
          MakeSkillField("최대개수", &StackBlock_Create::최대개수)};
}

bool StackBlock_Create::IsMax() {
  // Answering true here also stops _Run from making blocks before SetOwner has set the template.
  if (!Template || !StackBlocks) return true;
  // An entry counts until RemoveStackBlock takes it out, so the cap holds only if each added block
  // is removed once when it goes.
  return static_cast<int>(StackBlocks->size()) >= Template->maxCount;
}

void StackBlock_Create::AddStackBlock(PuzzleBlock* block) {
  // Ignored while no skill holds the list. There is no check for duplicates: a block added twice
  // takes two places under the cap.
  if (StackBlocks && block) StackBlocks->emplace_back(block);
}

void StackBlock_Create::RemoveStackBlock(PuzzleBlock* block) {
  if (!StackBlocks) return;
  // Matches by identity and erases the first match only; a block that is not listed changes
  // nothing.
  auto it = std::find_if(StackBlocks->begin(), StackBlocks->end(),
                         [block](const Engine::Ref<PuzzleBlock>& r) { return r.Get() == block; });
  if (it != StackBlocks->end()) StackBlocks->erase(it);
}

void StackBlock_Create::SetOwner(ISkillOwner* owner) {
  SkillLogic_BlockBase::SetOwner(owner);
  // A second stack-block skill of the battle replaces the first's template.
  Template = StackBlockParamTemplate{타입, PerTenThousand::GetRate(블럭배율), 발동_후_자동생성, 최대개수};
  // Starts an empty list, dropping the entries of any list already there.
  StackBlocks.emplace();
  // Only an instance that has been given an owner clears the statics in OnDestroy; destroying one
  // that never had an owner leaves the battle's state alone.
  _holdsStatics = true;
  for (int i = 0; i < GradeMax; ++i) {
    PuzzleFxManager::Prepare(Offset(PuzzleFxType::StackBlock_LevelUp1, i));
    PuzzleFxManager::Prepare(Offset(PuzzleFxType::StackBlock_GradeUp1, i));
    PuzzleFxManager::Prepare(Offset(PuzzleFxType::StackBlock_Use1, i));
    // Only the grade effects of this skill's own type are prepared, heal or attack; the level-up,
    // grade-up and use effects serve both.
    PuzzleFxManager::Prepare(Offset(타입 == Puzzle::StackBlockType::Heal ? PuzzleFxType::StackBlock_Heal_Grade1
                                                                         : PuzzleFxType::StackBlock_Attack_Grade1,
                                    i));
  }
  // Each pair is top then bottom. The first two repeat one colour and so look flat; the other
  // three blend.
  ColorGradients = std::array<StackBlockColorGradient, 5>{{{Hex(0xDBBA9A), Hex(0xDBBA9A)},
                                                           {Hex(0xCECAD6), Hex(0xCECAD6)},
                                                           {Hex(0xECEBFA), Hex(0xACA8CF)},
                                                           {Hex(0xFFDC87), Hex(0xE2781E)},
                                                           {Hex(0xBFE0FC), Hex(0xE97DE2)}}};
}

void StackBlock_Create::OnDestroy() {
  if (_holdsStatics) {
    Template.reset();
    StackBlocks.reset();
    ColorGradients.reset();
  }
  SkillLogic_BlockBase::OnDestroy();
}

void StackBlock_Create::_Run(SkillTriggerBase*) {
  if (생성개수 <= 0 || IsMax()) return;
  int made = 0;
  if (Puzzle::PuzzleBoard* board = MainBoard()) {
    // The top row first; the first row that has free normal blocks gets them all.
    for (int y = board->verticalCount - 1; y >= 0; --y) {
      // Square is tested before its IndexY is read, so a block without a square is passed over.
      // With a verticalCount of 7 the search starts at y = 6.
      BoardBlockList row(board, [y](PuzzleBlock* b) {
        return b && b->Square && b->Square->IndexY == y && !b->IsSpecial() && b->State() == BlockState::None;
      });
      if (row.empty()) continue;
      _ProcessBlockFunction(row.Items(), 생성개수, [&made](PuzzleBlock* b) {
        b->ChangeToStackBlock();
        ++made;
      });
      // Lower rows are not used to make up the number: if row 6 offers two free blocks and 생성개수 is
      // 3, the third is not sought in row 5.
      break;
    }
  }
  PlaySkillSound(6150, Drovane::AssetCacheType::Ingame);
  _LogChange("stack created " + std::to_string(made));
}

std::string StackBlock_Create::GetSkillDescription(const std::string&, const std::string&, const std::string&) const {
  return Localization::GetLocalString(타입 == Puzzle::StackBlockType::Heal
                                          ? "SkillDesc/SkillEffect_StackBlockCreate_Heal"
                                          : "SkillDesc/SkillEffect_StackBlockCreate_Attack");
}

// ---- level ups ----

std::vector<SkillField> StackBlock_LevelUp::Fields() {
  return {MakeSkillField("레벨업갯수", &StackBlock_LevelUp::레벨업갯수, 0)};
}

void StackBlock_LevelUp::_Run(SkillTriggerBase*) {
  // Named through SkillLogic_BlockBase because this class derives from SkillLogicBase and does not
  // inherit MainBoard.
  Puzzle::PuzzleBoard* board = SkillLogic_BlockBase::MainBoard();
  if (!board) return;
  BoardBlockList stacks(
      board, [](PuzzleBlock* b) { return b && b->SpecialBlockType() == PuzzleSpecialBlockType::StackBlock; });
  // Every stack block on the board gains the same number of levels, with no choice or limit on how
  // many blocks are reached.
  for (PuzzleBlock* b : stacks.Items()) b->AddStack(레벨업갯수);
  _LogChange("stack level " + std::to_string(stacks.size()) + " +" + std::to_string(레벨업갯수));
}

std::string StackBlock_LevelUp::GetSkillDescription(const std::string& param0, const std::string&,
                                                    const std::string&) const {
  return Localization::GetLocalString("SkillDesc/SkillEffect_StackBlockLevelUp",
                                      static_cast<int>(SkillDescNumber(param0, static_cast<float>(레벨업갯수))));
}

std::vector<SkillField> StackBlock_LevelUpRate::Fields() {
  // Keeps the parent's level count on parameter 0 and adds the chance on parameter 1.
  std::vector<SkillField> fields = StackBlock_LevelUp::Fields();
  fields.push_back(MakeSkillField("확률", &StackBlock_LevelUpRate::확률, 1));
  return fields;
}

void StackBlock_LevelUpRate::_Run(SkillTriggerBase* trigger) {
  // One roll decides the whole run: either every stack block rises or none does.
  if (PerTenThousand::RandomSuccess(확률)) StackBlock_LevelUp::_Run(trigger);
}

std::string StackBlock_LevelUpRate::GetSkillDescription(const std::string& param0, const std::string& param1,
                                                        const std::string&) const {
  // The two texts count only as a pair, so the printed chance and levels come from the same
  // source. The chance is parameter 1 but is printed first.
  const bool texts = !param0.empty() && !param1.empty();
  const float chance = texts ? ParseSkillFloat(param1) : static_cast<float>(확률);
  const int levels = texts ? static_cast<int>(ParseSkillFloat(param0)) : 레벨업갯수;
  return Localization::GetLocalString("SkillDesc/SkillEffect_StackBlockLevelUpRate", PerTenThousand::GetRate(chance),
                                      levels);
}

// ---- the stack shield ----

float StackShieldDamageModifier::CalcDamage(float damage, const AttackInfo& attackInfo) {
  if (attackInfo.attackType == AttackType::StackBlock) return damage;
  // At a rate of 0.9, 200 damage becomes 200 - 180 = 20, while a stack block's 200 has already
  // returned untouched. A rate of 1 leaves 0.
  return damage - _damageReductionRate * damage;
}

std::vector<SkillField> StackAttackShield::Fields() {
  return {MakeSkillField("피해감소율", &StackAttackShield::피해감소율, 0)};
}

void StackAttackShield::SetOwner(ISkillOwner* owner) {
  SkillLogicBaseTarget::SetOwner(owner);
  // Targets are gathered once; later runs reuse this list.
  _targets = _GetHitableTargets();
}

void StackAttackShield::_Run(SkillTriggerBase*) {
  // Copied into each modifier below, so modifiers already handed out keep the rate of their own
  // run.
  const float rate = PerTenThousand::GetRate(피해감소율);
  for (IHitable* target : _targets) {
    auto* team = dynamic_cast<BattleTeamBase*>(target);
    if (!team) continue;
    // Stored here before the team sees it: the team's hold is weak, so this vector's reference
    // keeps the modifier alive. A second run adds another modifier and leaves the first in place.
    _modifiers.push_back(std::make_shared<StackShieldDamageModifier>());
    _modifiers.back()->SetDamageReductionRate(rate);
    team->AddHitDamageModifier(_modifiers.back());
    _LogChange("modifier " + SkillLogSideOf(target) + " stack-shield " + SkillLogNumber(rate, 4));
  }
}

std::string StackAttackShield::GetSkillDescription(const std::string& param0, const std::string&,
                                                   const std::string&) const {
  // This text has no localised key.
  const float rate = PerTenThousand::GetRate(SkillDescNumber(param0, static_cast<float>(피해감소율)));
  return Engine::Format::Composite("스택 공격을 제외한 다른 공격의 피해를 감소({0}) 시킨다(임시)", rate);
}

}  // namespace VantrelPuzzle::Battle::Skill
