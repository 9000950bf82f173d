/*
 * Finds the first world object with the configured name and hides it at set-up, then shows it on
 * entry; without a match both steps do nothing.
 */
#include "boot/WaitTouch.h"

#include "engine/World.h"

namespace VantrelPuzzle::Boot {

void WaitTouch::OnSetUp() {
  for (Engine::GameObject* go : Engine::World::Objects())
    if (go && go->name() == touchObject.Value()) {
      _target = go;
      break;
    }
  if (_target) _target->SetActive(false);
}

void WaitTouch::OnEnter() {
  if (_target) _target->SetActive(true);
}

}  // namespace VantrelPuzzle::Boot
