/*
 * Pans and zooms map content with tweens, and also starts particle effects and drives objects
 * along curves. Both zooming components work in two steps: they first tween the content back to a
 * known pose, and only when that tween completes do they measure the target and start the zoom.
 * The measuring depends on that pose, so the order matters. ViewMovePos also keeps two sets of
 * positions, those found at Start and those from just before a zoom.
 */
#include "gameui/presentation/MapMovers.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/core/Random.h"
#include "engine/Time.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Tweens.h"

namespace VantrelPuzzle {

using Engine::Tweens;
using Engine::Vector3;

void TargetMovePos::InitCentorPos() {
  Engine::Transform* content = trMoveCenterTarget.Get();
  if (!content) return;
  Tweens::LocalMove(content, Vector3{0, 0, 0}, 0.3f);
  Tweens::Scale(content, 1.0f, 0.3f);
}

// Centres the content first and zooms from the completion callback. A null target therefore just
// centres the content, since MoveAnchor returns without one.
void TargetMovePos::OnClickBtn(Engine::Transform* target) {
  MoveTargerTr = target;
  Engine::Transform* content = trMoveCenterTarget.Get();
  if (!content) return;
  Engine::Ref<TargetMovePos> self(this);
  Tweens::LocalMove(content, Vector3{0, 0, 0}, 0.3f).OnComplete([self] {
    // The component may be gone after the 0.3 seconds, hence the Ref. The target is read only now,
    // so a later click during the centring replaces the earlier one.
    if (TargetMovePos* me = self.Get()) me->MoveAnchor(me->MoveTargerTr.Get());
  });
}

void TargetMovePos::MoveAnchor(Engine::Transform* target) {
  Engine::Transform* content = trMoveCenterTarget.Get();
  Engine::Transform* end = trEndPointPos.Get();
  Engine::Transform* inner = trContentTarger.Get();
  Engine::Transform* root = trRootPos.Get();
  // The content, target and end point are required; a missing inner content or root counts as the
  // zero position.
  if (!content || !target || !end) return;
  if (baseCavasMode == 0) {
    const Vector3 innerPos = inner ? inner->localPosition() : Vector3{};
    // Scaling the content multiplies the offsets below it, so they are subtracted already scaled.
    // With size 2, the target at x = 100, the inner content at 10 and the end at 0, the content
    // goes to -220, and -220 + 2 * (10 + 100) = 0 puts the target on the end point.
    const Vector3 to = end->localPosition() - target->localPosition() * fChageSize - innerPos * fChageSize;
    Tweens::LocalMove(content, to, 1.0f);
  } else if (baseCavasMode == 1) {
    const Vector3 rootPos = root ? root->position() : Vector3{};
    // The same idea in world positions, for a zoom of 2. With root and content at 0, the target at
    // x = 100 and the end at 30, the content goes to -170, and -170 + 2 * 100 = 30.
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

void TargetMovePos::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(trRootPos);
  map.Remap(trMoveCenterTarget);
  map.Remap(trContentTarger);
  map.Remap(trEndPointPos);
  map.Remap(MoveTargerTr);
}

Engine::Transform* ViewMovePos::_Icon(int num) const {
  // A bad index gives null, just as an empty reference does, so callers need a single check.
  if (num < 0 || num >= static_cast<int>(trIconPos.size())) return nullptr;
  return trIconPos[static_cast<size_t>(num)].Get();
}

void ViewMovePos::_Scroll(bool on) {
  if (Engine::ScrollRect* scroll = sr.Get()) {
    scroll->horizontal = on;
    scroll->vertical = on;
  }
}

// The rest positions must be read before the first tween moves anything, because InitCentorPos
// returns to them from then on.
void ViewMovePos::Start() {
  isScaleMode = false;
  if (Engine::Transform* t = trMoveCenterTarger.Get()) v3MoveCenter = t->localPosition();
  if (Engine::Transform* t = trViewCenterTarger.Get()) v3ViewCenter = t->localPosition();
  InitCentorPos();
  MapMovePos(0);
}

// Returns both transforms to their Start positions at scale 1 and turns scrolling back on. The
// callback hangs on the move of trMoveCenterTarger alone; without that transform it runs at once,
// so a caller's next step is not lost.
void ViewMovePos::InitCentorPos(std::function<void()> callback) {
  _Scroll(true);
  if (Engine::Transform* move = trMoveCenterTarger.Get()) {
    Tweens::Scale(move, 1.0f, 0.1f);
    Tweens::LocalMove(move, v3MoveCenter, 0.1f).OnComplete([callback] {
      if (callback) callback();
    });
  } else if (callback) {
    callback();
  }
  if (Engine::Transform* view = trViewCenterTarger.Get()) {
    Tweens::Scale(view, 1.0f, 0.1f);
    Tweens::LocalMove(view, v3ViewCenter, 0.1f);
  }
}

void ViewMovePos::MapMovePos(int num) {
  nTarget = num;
  Engine::Transform* icon = _Icon(num);
  Engine::Transform* view = trViewCenterTarger.Get();
  if (!icon || !view) return;
  // The icon's point in the view's own space, negated, brings the icon to the origin of the view's
  // parent while the view is unscaled: an icon at (300, 50) sends the view to (-300, -50).
  Tweens::LocalMove(view, -view->InverseTransformPoint(icon->position()), fTime);
}

void ViewMovePos::ClickMoveAction(int num) {
  nTarget = num;
  if (!isScaleMode) {
    // Saved before InitCentorPos starts to move them; these are the positions BeforeMovePos goes
    // back to.
    if (Engine::Transform* t = trMoveCenterTarger.Get()) v3BeforeMoveCenter = t->localPosition();
    if (Engine::Transform* t = trViewCenterTarger.Get()) v3BeforeViewCenter = t->localPosition();
  }
  // Marked at once, so a second zoom before this one lands keeps the first positions.
  isScaleMode = true;
  Engine::Ref<ViewMovePos> self(this);
  InitCentorPos([self, num] {
    ViewMovePos* me = self.Get();
    if (!me) return;
    me->isScaleMode = true;
    // InitCentorPos turned scrolling on, so it has to go off here, after the reset and before the
    // zoom.
    me->_Scroll(false);
    Engine::Transform* move = me->trMoveCenterTarger.Get();
    Engine::Transform* icon = me->_Icon(num);
    Engine::Transform* end = me->trEndPointPos.Get();
    if (!move || !icon || !end) return;
    // Both points are measured now, with the content back at scale 1; measured during an earlier
    // zoom they would come out in a different scale.
    const Vector3 p = move->InverseTransformPoint(icon->position());
    const Vector3 e = move->InverseTransformPoint(end->position());
    // With size 2, the icon at x = 100, the end at 20 and the content resting at the origin, the
    // content goes to -(200 - 20) = -180, and the doubled icon offset lands on -180 + 200 = 20.
    Tweens::LocalMove(move, -(p * me->fChageSize - e), me->fTime);
    Tweens::Scale(move, me->fChageSize, me->fTime);
  });
}

int ViewMovePos::_RandomIcon() const {
  if (trIconPos.empty()) return -1;
  return Engine::Random::Range(0, static_cast<int32_t>(trIconPos.size()));
}

void ViewMovePos::TargetMapMovePos() {
  if (const int num = _RandomIcon(); num >= 0) MapMovePos(num);
}

void ViewMovePos::MoveCenter() {
  if (const int num = _RandomIcon(); num >= 0) ClickMoveAction(num);
}

// Leaves the zoom for the positions saved by ClickMoveAction, not those of Start, so a map that
// was panned before the zoom returns to that pan. It relies on an earlier ClickMoveAction having
// saved them.
void ViewMovePos::BeforeMovePos() {
  isScaleMode = false;
  _Scroll(true);
  if (Engine::Transform* move = trMoveCenterTarger.Get()) {
    Tweens::Scale(move, 1.0f, fTime);
    Tweens::LocalMove(move, v3BeforeMoveCenter, fTime);
  }
  if (Engine::Transform* view = trViewCenterTarger.Get()) {
    Tweens::Scale(view, 1.0f, fTime);
    Tweens::LocalMove(view, v3BeforeViewCenter, fTime);
  }
}

void ViewMovePos::RemapReferences(const Engine::CloneMap& map) {
  for (auto& icon : trIconPos) map.Remap(icon);
  map.Remap(sr);
  map.Remap(trMoveCenterTarger);
  map.Remap(trViewCenterTarger);
  map.Remap(trEndPointPos);
}

void PlayFxEffect::FxPlay() {
  for (Engine::ParticleSystem* fx : gameObject()->GetComponentsInChildren<Engine::ParticleSystem>(true))
    fx->Play(false);
}

void MovingObject::Start() { _startTime = Engine::Time::time(); }

void MovingObject::Update() {
  const float t = Engine::Time::time() - _startTime;
  // The curves give the world position itself, not an offset from where the object stood. Started
  // at time 10, the object is placed by the curves' values at 2.5 when the time is 12.5.
  transform()->SetPosition({moveX.Evaluate(t), moveY.Evaluate(t), moveZ.Evaluate(t)});
}

}  // namespace VantrelPuzzle
