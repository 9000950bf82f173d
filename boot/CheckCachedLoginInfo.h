#pragma once
#include "engine/fsm/FsmAction.h"

namespace VantrelPuzzle::Boot {

// Makes sure a login is stored: at once when one is, else through the login
// window once the platform services are ready.
class CheckCachedLoginInfo : public Engine::Fsm::FsmAction {
 public:
  Engine::Fsm::FsmEvent complete{this, "complete"};
  void OnEnter() override;
  void OnUpdate() override;
  // Whether this boot began with a login stored (a login made by the login
  // window of this boot still needs the consent window).
  static inline bool foundStoredLogin = false;

 private:
  bool _needLogin = false;
};

}  // namespace VantrelPuzzle::Boot
