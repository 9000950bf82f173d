#pragma once
#include "engine/Ref.h"
#include "engine/GameObject.h"
#include "engine/fsm/FsmAction.h"

namespace VantrelPuzzle::Boot {

// Shows the touch prompt while the graph waits for a touch; the touch that
// leaves is handled by the graph. `touchObject` names the scene object.
class WaitTouch : public Engine::Fsm::FsmAction {
 public:
  Engine::Fsm::FsmString touchObject{this, "touchObject"};
  void OnSetUp() override;
  void OnEnter() override;
  Engine::GameObject* Target() const { return _target.Get(); }

 private:
  Engine::Ref<Engine::GameObject> _target;
};

}  // namespace VantrelPuzzle::Boot
