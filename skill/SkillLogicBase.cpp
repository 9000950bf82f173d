/*
 * Runs one skill: Execution checks the conditions, performs _Run, tells the owner and then the
 * OnPostRun listeners. Awake gathers the condition and trigger components of the same object and
 * SetOwner initialises the conditions, so Awake has to come first. Level texts reach fields
 * through SetSkillParameter, which finds them in the class registry by parameter number. The
 * _running flag spans a whole execution: it blocks nested runs and makes _LogChange hold lines
 * back until the line naming the skill has gone out.
 */
#include "skill/SkillLogicBase.h"

#include "battle/BattleManager.h"
#include "battle/BattleRandom.h"
#include "battle/BattleTeamBase.h"
#include "engine/GameObject.h"
#include "engine/core/Log.h"
#include "puzzle/PuzzleBlock.h"
#include "puzzle/PuzzleBoard.h"
#include "puzzle/PuzzleSquare.h"
#include "skill/SkillConditionBase.h"
#include "skill/SkillFields.h"
#include "skill/SkillTargetBase.h"
#include "skill/SkillTriggerBase.h"

namespace VantrelPuzzle::Battle::Skill {

using Battle::BattleManager;
using Battle::BattleState;

const std::string& SkillLogicBase::TypeFullName() const { return Engine::TypeName<SkillLogicBase>::Full(); }
const std::string& SkillTriggerBase::TypeFullName() const { return Engine::TypeName<SkillTriggerBase>::Full(); }
const std::string& SkillConditionBase::TypeFullName() const { return Engine::TypeName<SkillConditionBase>::Full(); }
const std::string& SkillTargetBase::TypeFullName() const { return Engine::TypeName<SkillTargetBase>::Full(); }

void SkillLogicBase::Awake() {
  // Only the parts of this object, in component order; children hold effects.
  _skillConditions = GetComponents<SkillConditionBase>();
  _skillTriggers = GetComponents<SkillTriggerBase>();
  for (SkillTriggerBase* trigger : _skillTriggers) trigger->SetSkillLogic(this);
}

void SkillLogicBase::SetOwner(ISkillOwner* owner) {
  // Set before the loop because conditions read Owner() or OwnerTeam() in Init. Calling SetOwner
  // again would subscribe run-counting conditions a second time.
  _owner = owner;
  for (SkillConditionBase* condition : _skillConditions) condition->Init(this);
}

Battle::BattleTeamBase* SkillLogicBase::OwnerTeam() const {
  auto* member = dynamic_cast<ITeamMember*>(_owner);
  return member ? member->Team() : nullptr;
}

std::string SkillLogicBase::SideName() const {
  Battle::BattleTeamBase* team = OwnerTeam();
  if (!team) return "-";
  return team->IsEnemySide() ? "enemy" : "user";
}

std::string SkillLogicBase::GetSkillDescription(const std::string&, const std::string&, const std::string&) const {
  return {};
}

void SkillLogicBase::SetSkillParameter(int parameterNumber, const std::string& value) {
  // An empty text leaves the field at its present value.
  if (value.empty()) return;
  if (parameterNumber >= 0 && parameterNumber < static_cast<int>(parameters_.size()))
    parameters_[static_cast<size_t>(parameterNumber)] = value;
  // An override that returns true has consumed the text, and the field lookup is skipped.
  if (_SetSkillParameterValueCustom(parameterNumber, value)) return;
  const SkillClass* skillClass = SkillClassRegistry::Find(SkillClassName());
  if (!skillClass) return;
  for (const SkillField& field : skillClass->fields) {
    // The loop does not stop at a match, so fields sharing a number all receive the text.
    if (!field.TakesParameter(parameterNumber)) continue;
    try {
      field.fromText(*this, value);
    } catch (const SkillFieldNotImplemented&) {
      throw SkillFieldNotImplemented(std::string("정의 안된 스킬 파라메터 타입 Skill:") + SkillClassName() +
                                     ", Field:" + field.name + ", Value:" + value);
    } catch (const SkillFieldError& e) {
      throw SkillFieldError(std::string(SkillClassName()) + "." + field.name + ": " + e.what());
    }
  }
}

const std::string& SkillLogicBase::SkillParameter(int parameterNumber) const {
  static const std::string none;
  if (parameterNumber < 0 || parameterNumber >= static_cast<int>(parameters_.size())) return none;
  return parameters_[static_cast<size_t>(parameterNumber)];
}

void SkillLogicBase::Execution(SkillTriggerBase* trigger) {
  BattleManager* battle = BattleManager::Instance();
  if (!battle || battle->State != BattleState::Playing) return;
  const std::string head = "skill " + SideName() + " " + SkillName + " " + SkillClassName() + " " +
                           (trigger ? trigger->SkillClassName() : "-");
  if (_running) {
    // A run that raises its own trigger (a heal on HP changes) would never end.
    if (_dropped++ == 0)
      Engine::Log::Warning("skill: " + SkillName + " (" + SkillClassName() +
                           ") fired again during its own run; dropped");
    if (battle->onObserve) battle->onObserve(head + " dropped");
    return;
  }
  // The first failure ends the attempt without OnPostRun, so run counts and cooldowns stay as they
  // were. A skill without conditions passes.
  for (SkillConditionBase* condition : _skillConditions)
    if (!condition->CheckCondition()) return;
  _running = true;
  // A run that threw skipped the clear at the end, so its lines may still be here.
  _pendingLines.clear();
  struct Reset {
    bool& flag;
    // Runs on each way out, exceptions included; otherwise one throwing _Run would leave the skill
    // blocked.
    ~Reset() { flag = false; }
  } reset{_running};
  _Run(trigger);
  if (_owner) _owner->OnSkillUse(this);
  if (battle->onObserve) {
    // The head goes first so that an observer sees the skill before the changes it caused.
    battle->onObserve(head);
    for (const std::string& line : _pendingLines) battle->onObserve(line);
  }
  _pendingLines.clear();
  // _running is still true here, so a listener that fires this skill again has that run dropped.
  OnPostRun.Invoke();
}

void SkillLogicBase::_LogChange(const std::string& line) const {
  if (_running) {
    const_cast<SkillLogicBase*>(this)->_pendingLines.push_back(line);
    return;
  }
  BattleManager* battle = BattleManager::Instance();
  if (battle && battle->onObserve) battle->onObserve(line);
}

bool SkillLogicBase::IsHaveGameStartTrigger() const {
  // Finds nothing before Awake has filled the list.
  for (SkillTriggerBase* trigger : _skillTriggers)
    if (trigger->IsGameStartTrigger()) return true;
  return false;
}

Puzzle::PuzzleSquare* SkillLogicBase::GetRandomPuzzleSquare(Puzzle::PuzzleBoard* puzzleBoard,
                                                            const std::vector<Puzzle::PuzzleSquare*>& usedTargets) {
  if (!puzzleBoard || !puzzleBoard->HasSquares()) return nullptr;
  // One buffer per thread, reused to save allocations; it still holds the previous call's squares
  // until cleared.
  thread_local std::vector<Puzzle::PuzzleSquare*> candidates;
  candidates.clear();
  for (int x = 0; x < puzzleBoard->horizonCount; ++x) {
    for (int y = 0; y < puzzleBoard->verticalCount; ++y) {
      Puzzle::PuzzleSquare* square = puzzleBoard->GetSquare(x, y);
      if (!square || std::find(usedTargets.begin(), usedTargets.end(), square) != usedTargets.end()) continue;
      Puzzle::PuzzleBlock* block = square->Block;
      // Leaves out special blocks in a state other than None; ordinary blocks and squares without
      // a block stay eligible.
      if (block && block->IsSpecial() && block->State() != Puzzle::BlockState::None) continue;
      candidates.push_back(square);
    }
  }
  if (candidates.empty()) return nullptr;
  // The index refers to the scan order above, so changing that order changes which square the same
  // random number picks.
  const int index = Battle::BattleRandom::Source().Int(0, static_cast<int>(candidates.size()));
  return candidates[static_cast<size_t>(index)];
}

}  // namespace VantrelPuzzle::Battle::Skill
