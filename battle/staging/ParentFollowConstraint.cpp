#include "battle/staging/ParentFollowConstraint.h"

namespace VantrelPuzzle::Battle {

void ParentFollowConstraint::Follow() {
  Engine::Transform* t = target.Get();
  Engine::Transform* s = source.Get();
  if (!t || !s) return;
  s->SetPositionAndRotation(t->position(), t->rotation());
  s->SetLocalScale(t->localScale());
}

}  // namespace VantrelPuzzle::Battle
