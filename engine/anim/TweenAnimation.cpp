/*
 * Turns the component's data into a live tween through the Tweens factories. Restart kills the old
 * tween, writes the start values, creates a new tween towards the end values and then sets delay
 * and ease on it. The start has to be written first, because the tween reads its start from the
 * object once the delay has passed, not from the fields here. tween_ is the handle to the running
 * tween, and Rewind and OnDestroy kill through it.
 */
#include "engine/anim/TweenAnimation.h"

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"

namespace Engine {

// Fields are copied by hand, so a new one must be added here. tween_ is left out because two
// components with one handle would kill each other's tween.
TweenAnimation::TweenAnimation(const TweenAnimation& other)
    : Component(other),
      id(other.id),
      property(other.property),
      from(other.from),
      to(other.to),
      fromColor(other.fromColor),
      toColor(other.toColor),
      duration(other.duration),
      delay(other.delay),
      ease(other.ease),
      autoPlay(other.autoPlay) {}

void TweenAnimation::ApplyFrom() {
  Transform* t = transform();
  switch (property) {
    case Property::Scale:
      t->SetLocalScale(from);
      break;
    case Property::LocalMove:
      t->SetLocalPosition(from);
      break;
    case Property::LocalRotate:
      t->SetLocalEulerAngles(from);
      break;
    case Property::AnchorPos:
      if (auto* rt = dynamic_cast<RectTransform*>(t)) rt->SetAnchoredPosition({from.x, from.y});
      break;
    case Property::Fade:
      if (auto* g = GetComponent<Graphic>()) g->color.a = from.x;
      break;
    case Property::Color:
      if (auto* g = GetComponent<Graphic>()) g->color = fromColor;
      break;
  }
}

void TweenAnimation::Rewind() {
  tween_.Kill();
  tween_ = Tween{};
  ApplyFrom();
}

void TweenAnimation::Restart() {
  Rewind();
  ++restarts_;
  Transform* t = transform();
  Graphic* g = GetComponent<Graphic>();
  switch (property) {
    case Property::Scale:
      tween_ = Tweens::Scale(t, to, duration);
      break;
    case Property::LocalMove:
      tween_ = Tweens::LocalMove(t, to, duration);
      break;
    case Property::LocalRotate:
      tween_ = Tweens::LocalRotate(t, to, duration);
      break;
    case Property::AnchorPos:
      if (auto* rt = dynamic_cast<RectTransform*>(t)) tween_ = Tweens::AnchorPos(rt, {to.x, to.y}, duration);
      break;
    case Property::Fade:
      if (g) tween_ = Tweens::Fade(g, to.x, duration);
      break;
    case Property::Color:
      if (g) tween_ = Tweens::Color(g, toColor, duration);
      break;
  }
  // Rewind emptied the handle, so it is active only if a case above made a tween; AnchorPos
  // without a RectTransform, or Fade without a Graphic, ends up here.
  if (!tween_.IsActive()) {
    Log::Warningf("tween '{}' on {}: nothing to animate (no rect transform or graphic)", id, gameObject()->name());
    return;
  }
  tween_.SetDelay(delay).SetEase(ease);
}

bool TweenAnimation::IsPlaying() const { return tween_.IsPlaying(); }

std::vector<TweenAnimation*> TweenAnimation::FindById(const GameObject* root, std::string_view id) {
  std::vector<TweenAnimation*> found;
  if (!root) return found;
  for (TweenAnimation* a : root->GetComponentsInChildren<TweenAnimation>(true))
    if (a->id == id) found.push_back(a);
  return found;
}

void TweenAnimation::OnEnable() {
  if (autoPlay) Restart();
}

void TweenAnimation::OnDestroy() { tween_.Kill(); }

}  // namespace Engine
