#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::Trigger {

// An outline pulse: every enable raises the outline's "start", and
// `durationSecond` of game time after the latest enable its "end" (an
// earlier pulse still running is stopped first).
class TriggerObjectStarter : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Trigger, TriggerObjectStarter)
  ENGINE_COMPONENT(TriggerObjectStarter)

  Engine::Ref<Engine::Animator> outlineAnimator;
  float durationSecond = 2.0f;

  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void OnEnable() override { _Start(); }

 private:
  void _Start();
  Engine::Routine _BeginCorutine();
  Engine::Coroutine _routine;
};

}  // namespace VantrelPuzzle::Trigger
