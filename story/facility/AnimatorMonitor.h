#pragma once
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Engine {
class Animator;
class GameObject;
}  // namespace Engine

namespace VantrelPuzzle::Dialogue::Facility {

// Fires triggers on the animator of one object and tells when the animation
// a trigger started has played (`WaitForTriggeredAnimation`).
class AnimatorMonitor {
 public:
  explicit AnimatorMonitor(Engine::GameObject* owner);

  void SetTrigger(const std::string& trigger);
  // Whether a triggered animation can be waited for; when not, a wait would
  // end at once and the caller finishes now.
  bool CanWait() const;
  Engine::Routine WaitForTrigger(const std::string& trigger) const;

 private:
  Engine::Animator* _Animator() const;
  Engine::Ref<Engine::GameObject> _owner;
};

}  // namespace VantrelPuzzle::Dialogue::Facility
