#pragma once
#include <vector>

#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/anim/Animator.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::Battle {

// A gauge in the battle world during a capture: the fill is the x scale of
// its sprite; its decorations show only while it is up. Scene bindings of the
// capture sequence call it.
class BattleSkillGaugeView : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, BattleSkillGaugeView)
  ENGINE_COMPONENT(BattleSkillGaugeView)

  static constexpr const char* AnimationKeyStart = "start";
  static constexpr const char* AnimationKeyEnd = "end";
  static constexpr const char* AnimationKeyHide = "hide";
  static constexpr const char* AnimationKeyIdle = "idle";
  static constexpr float EndSeconds = 0.34f;

  Engine::Ref<Engine::Animator> gaugeAnimator;
  Engine::Ref<Engine::GameObject> gaugeGlowAnimator;
  Engine::Ref<Engine::Transform> gaugeSprite;
  Engine::Ref<Engine::Transform> iconSprite;
  std::vector<Engine::Ref<Engine::GameObject>> gaugeThings;
  // While set only manual updates change the fill.
  bool Lock = false;
  float gaugeRatio = 1.0f;
  float gaugeFactor = 1.0f;

  void AnimStart();
  void AnimEnd();
  void SetGauge(float value, float max, bool manual);
  float Fill() const;

  void Awake() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _SetFill(float x);
  void _ShowThings(bool show);
};

// The capture sequence's handle on the rider's gauge.
class BattleSkillGaugeController : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, BattleSkillGaugeController)
  ENGINE_COMPONENT(BattleSkillGaugeController)

  Engine::Ref<BattleSkillGaugeView> rider;

  void OnStartCapture();
  void OnEndCapture();
  void SetGauge(float value, float max, bool manual);

  void RemapReferences(const Engine::CloneMap& map) override { map.Remap(rider); }
};

}  // namespace VantrelPuzzle::Battle
