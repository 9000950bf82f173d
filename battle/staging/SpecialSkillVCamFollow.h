#pragma once
#include <cstdint>
#include <string>

#include "engine/core/TypeName.h"
#include "gameui/presentation/SpecialSkillLinkerBase.h"

namespace VantrelPuzzle::Battle {

enum class SpecialSkillComponentParentType : int32_t { None = 0, Owner = 1, Enemy = 2 };

// Points the virtual camera on its object at a bone of the cut-in's owner
// (Owner) or of its pair (Enemy), found by name under that side's animator.
// A name that matches no bone leaves the camera as it was.
class SpecialSkillVCamFollow : public SpecialSkillLinkerBase {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, SpecialSkillVCamFollow)
  ENGINE_COMPONENT(SpecialSkillVCamFollow)

  SpecialSkillComponentParentType parentType = SpecialSkillComponentParentType::None;
  std::string targetName;

  void SetTarget(SpecialSkillComponentParentType type, std::string name) {
    parentType = type;
    targetName = std::move(name);
  }
  void Apply() override;
};

// Finds the bone as SpecialSkillVCamFollow does (a null when nothing matches).
Engine::Transform* FindSpecialSkillTarget(const Engine::Component* linker, SpecialSkillComponentParentType type,
                                          const std::string& name);

}  // namespace VantrelPuzzle::Battle
