#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/anim/Animator.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::Battle {

// The prologue's animation over the battle, in two steps around the fight.
// Step 1 ends (its clip's event "EndStep1") by hiding the skip button,
// stopping the effect sounds and pausing on "pause", then calls
// pauseCallback; step 2's end ("EndStep2") ends the boot's prologue step
// (BattleInfo::endPrologue), switches the puzzle camera off and destroys the
// object.
class ProloguePlayer : public Engine::Component, public Engine::IAnimationEventReceiver {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, ProloguePlayer)
  ENGINE_COMPONENT(ProloguePlayer)

  // The catalog's template kind: params {"controller": "<name>"} build the
  // animator on assets/animation/<name>.controller.json and a skip button.
  static constexpr const char* TemplateKind = "Prologue";
  static void RegisterTemplateKind();

  static constexpr int Step1Sound = 17;
  static constexpr int Step2Sound = 18;

  Engine::Ref<Engine::Animator> animator;
  Engine::Ref<Engine::GameObject> skipButton;
  std::function<void()> pauseCallback;

  void PlayStep1();
  void PlayStep2();
  void EnableSkipButton();
  void EndStep1();
  void EndStep2();

  // Each step's start and end, as "prologue step 1", "prologue pause",
  // "prologue step 2" and "prologue end" (the console prints them).
  static std::function<void(const std::string&)>& OnPresent();

  void OnAnimationEvent(const Engine::AnimationEvent& event) override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _PlayStep(int sound, const char* trigger);
};

}  // namespace VantrelPuzzle::Battle
