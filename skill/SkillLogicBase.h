#pragma once
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Task.h"

namespace VantrelPuzzle::Battle {
class BattleTeamBase;
}

namespace VantrelPuzzle::Skill {

// A skill logic with assets of its own, loaded with its side's assets.
class IAssetPrepare {
 public:
  virtual ~IAssetPrepare() = default;
  virtual Engine::Task<> LoadAssets() = 0;
};

// The effect part of a skill object. The effects are not built; this base
// keeps the three level parameters and the display name.
class SkillLogicBase : public Engine::Component {
 public:
  ENGINE_COMPONENT(SkillLogicBase)

  std::string SkillName;

  // The side that uses the skill.
  void SetOwner(Battle::BattleTeamBase* owner) { _owner = owner; }
  Battle::BattleTeamBase* Owner() const { return _owner; }

  virtual std::string GetSkillDescription(const std::string& param0, const std::string& param1,
                                          const std::string& param2) const;
  // An empty value changes nothing.
  virtual void SetSkillParameter(int parameterNumber, const std::string& value);
  const std::string& SkillParameter(int parameterNumber) const;

 private:
  std::array<std::string, 3> parameters_;
  Battle::BattleTeamBase* _owner = nullptr;
};

}  // namespace VantrelPuzzle::Skill
