#pragma once
#include <array>
#include <string>
#include <vector>

#include "PellowEnums.h"
#include "engine/Component.h"
#include "engine/Task.h"
#include "framework/core/ActionDispatcher.h"

namespace VantrelPuzzle::Puzzle {
class PuzzleBoard;
class PuzzleSquare;
}  // namespace VantrelPuzzle::Puzzle

namespace VantrelPuzzle::Battle {
class BattleTeamBase;
}  // namespace VantrelPuzzle::Battle

namespace VantrelPuzzle::Battle::Skill {

class ISkillOwner;
class SkillConditionBase;
class SkillTriggerBase;

// A skill logic with assets of its own, loaded with its side's assets.
class IAssetPrepare {
 public:
  virtual ~IAssetPrepare() = default;
  virtual Engine::Task<> LoadAssets() = 0;
};

// The effect part of a skill object: binds the object's triggers and
// conditions when it wakes, takes the level texts into its parameter fields
// and runs through Execution. The bare logic does nothing when run.
class SkillLogicBase : public Engine::Component {
 public:
  const std::string& TypeFullName() const override;
  static constexpr const char* ClassName = "SkillLogicBase";
  virtual const char* SkillClassName() const { return ClassName; }

  std::string SkillName;
  // Raised after every completed run.
  Drovane::ActionDispatcher<> OnPostRun;
  // Carried with the skill object; nothing reads it.
  PellowBase::CharacterType skillOwnerType = PellowBase::CharacterType::None;

  // Binds the owner and prepares the conditions; called once per skill object.
  virtual void SetOwner(ISkillOwner* owner);
  ISkillOwner* Owner() const { return _owner; }
  // The owner's battle team, or null.
  Battle::BattleTeamBase* OwnerTeam() const;

  virtual std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                          const std::string& param2) const;
  // Puts the text into every field of parameter `parameterNumber`; an empty
  // text changes nothing. Throws SkillFieldError (bad text) or
  // SkillFieldNotImplemented (a field type without a text form).
  void SetSkillParameter(int parameterNumber, const std::string& value);
  const std::string& SkillParameter(int parameterNumber) const;

  // The one run path of triggers: only while the battle is playing, when
  // every condition passes in order. A firing that reaches the skill while
  // its own run is going on is dropped.
  void Execution(SkillTriggerBase* trigger);
  bool IsHaveGameStartTrigger() const;
  const std::vector<SkillConditionBase*>& SkillConditions() const { return _skillConditions; }
  const std::vector<SkillTriggerBase*>& SkillTriggers() const { return _skillTriggers; }
  // "user" or "enemy" for the log; "-" without a team.
  std::string SideName() const;
  int DroppedFirings() const { return _dropped; }

  // A random square that is not used and whose block is no busy special one.
  static Puzzle::PuzzleSquare* GetRandomPuzzleSquare(Puzzle::PuzzleBoard* puzzleBoard,
                                                     const std::vector<Puzzle::PuzzleSquare*>& usedTargets);

 protected:
  void Awake() override;
  virtual bool _SetSkillParameterValueCustom(int, const std::string&) { return false; }
  virtual void _Run(SkillTriggerBase*) {}
  // A change line of the battle log, after the run's own line.
  void _LogChange(const std::string& line) const;

 private:
  std::array<std::string, 3> parameters_;
  ISkillOwner* _owner = nullptr;
  std::vector<SkillConditionBase*> _skillConditions;
  std::vector<SkillTriggerBase*> _skillTriggers;
  std::vector<std::string> _pendingLines;
  bool _running = false;
  int _dropped = 0;
};

}  // namespace VantrelPuzzle::Battle::Skill
