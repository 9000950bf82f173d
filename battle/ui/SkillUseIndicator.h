#pragma once
#include <string>
#include <vector>

#include "engine/CloneMap.h"
#include "engine/Ref.h"
#include "engine/anim/TweenAnimation.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Text.h"
#include "framework/core/MonoBehaviourPoolObject.h"

namespace VantrelPuzzle::InGameUI {

// The banner that names a skill the enemy uses: it plays the tween animations
// of its own object and goes back to its pool after the longest of them.
class SkillUseIndicator : public Drovane::MonoBehaviourPoolObject {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::InGameUI, SkillUseIndicator)
  ENGINE_COMPONENT(SkillUseIndicator)

  Engine::Ref<Engine::Text> skillName;

  SkillUseIndicator() = default;
  // A copy finds its own animations when it is created.
  SkillUseIndicator(const SkillUseIndicator& other)
      : Drovane::MonoBehaviourPoolObject(other), skillName(other.skillName) {}

  void Show(const std::string& name);
  // The longest duration among the animations, fixed when the banner is created.
  float Duration() const { return _duration; }

  void Awake() override;
  void RemapReferences(const Engine::CloneMap& map) override { map.Remap(skillName); }

 private:
  std::vector<Engine::Ref<Engine::TweenAnimation>> _animations;
  float _duration = 0.0f;
};

}  // namespace VantrelPuzzle::InGameUI
