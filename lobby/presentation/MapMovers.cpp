/*
 * Moves and zooms UI content with tweens, starts particle effects and drives an object along
 * curves. A click on the map first recentres the content, and that tween's completion starts the
 * zoom towards the stored target.
 */
#include "lobby/presentation/MapMovers.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Tweens.h"

namespace VantrelPuzzle {

using Engine::Tweens;
using Engine::Vector3;

// Undoes a zoom: position and scale return together over 0.3 seconds.
void TargetMovePos::InitCentorPos() {
  Engine::Transform* content = trMoveCenterTarget.Get();
  if (!content) return;
  Tweens::LocalMove(content, Vector3{0, 0, 0}, 0.3f);
  Tweens::Scale(content, 1.0f, 0.3f);
}

void TargetMovePos::OnClickBtn(Engine::Transform* target) {
  MoveTargerTr = target;
  Engine::Transform* content = trMoveCenterTarget.Get();
  if (!content) return;
  // The completion runs later, so it holds a Ref and checks it before use. The target is read at
  // that time too, so it is whatever MoveTargerTr holds when the tween ends.
  Engine::Ref<TargetMovePos> self(this);
  Tweens::LocalMove(content, Vector3{0, 0, 0}, 0.3f).OnComplete([self] {
    if (TargetMovePos* me = self.Get()) me->MoveAnchor(me->MoveTargerTr.Get());
  });
}

void TargetMovePos::MoveAnchor(Engine::Transform* target) {
  Engine::Transform* content = trMoveCenterTarget.Get();
  Engine::Transform* end = trEndPointPos.Get();
  Engine::Transform* inner = trContentTarger.Get();
  Engine::Transform* root = trRootPos.Get();
  if (!content || !target || !end) return;
  if (baseCavasMode == 0) {
    const Vector3 innerPos = inner ? inner->localPosition() : Vector3{};
    // The scale multiplies offsets inside the content, so they are scaled before being subtracted.
    // With the end at 0, the target at x 100, the inner offset at 10 and scale 2, the content goes
    // to -220.
    const Vector3 to = end->localPosition() - target->localPosition() * fChageSize - innerPos * fChageSize;
    Tweens::LocalMove(content, to, 1.0f);
  } else if (baseCavasMode == 1) {
    const Vector3 rootPos = root ? root->position() : Vector3{};
    const Vector3 to = rootPos * 3.0f - target->position() * 2.0f + end->position() - content->position();
    Tweens::Move(content, to, 1.0f);
  } else {
    return;  // a world-space canvas is not zoomed
  }
  Tweens::Scale(content, fChageSize, 1.0f);
}

void TargetMovePos::MoveTargetViewPos(Engine::Transform* trMove, Engine::Transform* trTarget) {
  if (trMove && trTarget) Tweens::Move(trMove, trTarget->position(), 0.5f);
}

// A new Ref field has to be added here as well, or a clone's field is not remapped.
void TargetMovePos::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(trRootPos);
  map.Remap(trMoveCenterTarget);
  map.Remap(trContentTarger);
  map.Remap(trEndPointPos);
  map.Remap(MoveTargerTr);
}

void PlayFxEffect::FxPlay() {
  for (Engine::ParticleSystem* fx : gameObject()->GetComponentsInChildren<Engine::ParticleSystem>(true))
    fx->Play(false);
}

void MovingObject::Start() { _startTime = Engine::Time::time(); }

void MovingObject::Update() {
  // The curves are read from zero: started at 12.0, a frame at 12.5 evaluates them at 0.5.
  const float t = Engine::Time::time() - _startTime;
  transform()->SetPosition({moveX.Evaluate(t), moveY.Evaluate(t), moveZ.Evaluate(t)});
}

}  // namespace VantrelPuzzle
