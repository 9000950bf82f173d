/*
 * Stores which side and bone a virtual camera should look at until Apply resolves them.
 */
#pragma once
#include <string>

#include "battle/staging/SpecialSkillVCamFollow.h"

namespace VantrelPuzzle::Battle {

// The LookAt twin of SpecialSkillVCamFollow.
class SpecialSkillVCamLookAt : public SpecialSkillLinkerBase {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, SpecialSkillVCamLookAt)
  ENGINE_COMPONENT(SpecialSkillVCamLookAt)

  SpecialSkillComponentParentType parentType = SpecialSkillComponentParentType::None;
  std::string targetName;

  // Only records the choice; the camera changes at the next Apply, so call this first.
  void SetTarget(SpecialSkillComponentParentType type, std::string name) {
    parentType = type;
    targetName = std::move(name);
  }
  void Apply() override;
};

}  // namespace VantrelPuzzle::Battle
