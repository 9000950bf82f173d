#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Signal.h"

namespace VantrelPuzzle {

// An object revealed by an animation: hidden on every enable, shown by the
// animation event "ShowTarget" of the same object, which then raises
// `activeEvent`.
class AnimationEvent_ActiveObject : public Engine::Component, public Engine::IAnimationEventReceiver {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, AnimationEvent_ActiveObject)
  ENGINE_COMPONENT(AnimationEvent_ActiveObject)

  Engine::Ref<Engine::GameObject> target;
  Engine::Signal<> activeEvent;

  void ShowTarget();
  void OnAnimationEvent(const Engine::AnimationEvent& event) override;
  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void OnEnable() override;
};

}  // namespace VantrelPuzzle
