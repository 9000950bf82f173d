#include "battle/staging/Shake.h"

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/anim/PositionShake.h"

namespace VantrelPuzzle::Battle {

void Shake::StartShake() {
  Engine::Transform* t = transform();
  if (_callCount == 0) _origin = t->localPosition();
  ++_callCount;
  Engine::PositionShakeParams params;
  params.duration = durationTime;
  params.strength = {strength, strength, strength};
  params.vibrato = vibrato;
  params.randomness = 90.0f;
  params.fadeOut = true;
  Engine::Ref<Shake> self(this);
  // On kill, not only on completion: a shake killed from outside must still
  // count down, or the object would never return to its origin.
  Engine::PositionShake::LocalPosition(t, params).OnKill([self] {
    Shake* shake = self.Get();
    if (!shake) return;
    if (--shake->_callCount <= 0) {
      shake->_callCount = 0;
      shake->transform()->SetLocalPosition(shake->_origin);
    }
  });
}

}  // namespace VantrelPuzzle::Battle
