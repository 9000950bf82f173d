#pragma once
#include <functional>
#include <string>
#include <utility>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/anim/Animator.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::Battle {

class ProloguePlayer;

// On the prologue's animated child: its animation events reach the player
// (the pause that ends step 1 and the end of step 2).
class PrologueAnimationEventHandler : public Engine::Component, public Engine::IAnimationEventReceiver {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, PrologueAnimationEventHandler)
  ENGINE_COMPONENT(PrologueAnimationEventHandler)

  Engine::Ref<ProloguePlayer> _prologuePlayer;

  // Keeps the player and takes this object's own animator.
  void SetProloguePlayer(ProloguePlayer* prologuePlayer);
  Engine::Animator* Animator() const { return _animator.Get(); }
  // The animation event at step 1's end.
  void PauseAnimation();

  void OnAnimationEvent(const Engine::AnimationEvent& event) override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Engine::Ref<Engine::Animator> _animator;
};

// The prologue's animation over the battle, in two steps around the fight.
// A step starts once its sound clip has loaded, so both begin together.
// Step 1 ends (its clip's event "EndStep1" or "PauseAnimation") by hiding the
// skip button, stopping the effect sounds and pausing on "pause", then runs
// the pause callback; step 2's end ("EndStep2") ends the boot's prologue step
// (BattleMode_Prologue::prologueState), switches the puzzle camera off and destroys the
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

  // Named in the layout; nothing reads it.
  std::string prologueName;
  Engine::Ref<Engine::Animator> _animator;
  Engine::Ref<Engine::GameObject> skipButton;
  std::function<void()> _pauseCallback;

  void SetPauseCallback(std::function<void()> pauseCallback) { _pauseCallback = std::move(pauseCallback); }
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
