/*
 * Turns successive touches into animator triggers, picked by a counter.
 */
#include "devtools/dev/testscene/TestCard.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"

namespace VantrelPuzzle::DevTools {

void TestCard::Start() { _animator = gameObject()->GetComponent<Engine::Animator>(); }

void TestCard::OnTouch() {
  if (Engine::Animator* animator = _animator.Get()) {
    if (_state == 0)
      animator->SetTrigger("start_popup");
    else if (_state == 1)
      animator->SetTrigger("start_fly");
  }
  // Advances even when no animator was found, so that touch's trigger is skipped for good.
  ++_state;
}

}  // namespace VantrelPuzzle::DevTools
