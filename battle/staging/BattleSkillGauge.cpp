/*
 * Drives a gauge whose fill is stored only as the sprite's x scale. The controller forwards
 * capture events to its view: the start locks the view and tweens it full, the end unlocks it,
 * then hides and empties it after a delay.
 */
#include "battle/staging/BattleSkillGauge.h"

#include "engine/CloneMap.h"
#include "engine/anim/Tweens.h"
#include "framework/core/TimerManager.h"

namespace VantrelPuzzle::Battle {

void BattleSkillGaugeView::Awake() {
  if (auto* animator = gaugeAnimator.Get()) animator->SetEnabled(false);
  _SetFill(0.0f);
  _ShowThings(false);
}

// Changes x alone, so the sprite keeps its authored y and z scale.
void BattleSkillGaugeView::_SetFill(float x) {
  if (Engine::Transform* sprite = gaugeSprite.Get()) {
    Engine::Vector3 s = sprite->localScale();
    s.x = x;
    sprite->SetLocalScale(s);
  }
}

float BattleSkillGaugeView::Fill() const {
  const Engine::Transform* sprite = gaugeSprite.Get();
  return sprite ? sprite->localScale().x : 0.0f;
}

void BattleSkillGaugeView::_ShowThings(bool show) {
  for (auto& thing : gaugeThings)
    if (Engine::GameObject* go = thing.Get()) go->SetActive(show);
}

void BattleSkillGaugeView::AnimStart() {
  _ShowThings(true);
  if (auto* animator = gaugeAnimator.Get()) {
    animator->SetEnabled(true);
    animator->Play(AnimationKeyStart, -1, 0.0f);
  }
  // The tween can outlive this component, so its callbacks hold a Ref and check it instead of
  // using a raw pointer.
  Engine::Ref<BattleSkillGaugeView> self(this);
  Engine::Tweens::To([self] { return self ? self->Fill() : 0.0f; },
                     [self](float v) {
                       if (self) self->_SetFill(v);
                     },
                     1.0f, 1.0f);
}

void BattleSkillGaugeView::AnimEnd() {
  if (auto* animator = gaugeAnimator.Get()) animator->Play(AnimationKeyEnd);
  Engine::Ref<BattleSkillGaugeView> self(this);
  // The decorations stay up for EndSeconds after the end animation starts; without a timer manager
  // they are neither hidden nor emptied.
  if (auto* timers = Drovane::TimerManager::Instance())
    timers->CallAfterDelay(EndSeconds, [self] {
      if (!self) return;
      self->_ShowThings(false);
      self->_SetFill(0.0f);
    });
}

void BattleSkillGaugeView::SetGauge(float value, float max, bool manual) {
  if (Lock && !manual) return;
  // Testing zero and max first keeps the ratio within 0 to 1 and avoids dividing by a zero max.
  // For example, 30 of 120 gives 0.25, which the two factors then scale.
  const float ratio = value <= 0.0f ? 0.0f : value >= max ? 1.0f : value / max;
  _SetFill(ratio * gaugeRatio * gaugeFactor);
}

void BattleSkillGaugeView::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(gaugeAnimator);
  map.Remap(gaugeGlowAnimator);
  map.Remap(gaugeSprite);
  map.Remap(iconSprite);
  for (auto& thing : gaugeThings) map.Remap(thing);
}

void BattleSkillGaugeController::OnStartCapture() {
  BattleSkillGaugeView* view = rider.Get();
  if (!view) return;
  view->gameObject()->SetActive(true);
  // Locked before the tween starts, so non-manual updates cannot overwrite the fill; the tween
  // writes through _SetFill, which ignores Lock.
  view->Lock = true;
  view->AnimStart();
}

void BattleSkillGaugeController::OnEndCapture() {
  BattleSkillGaugeView* view = rider.Get();
  if (!view) return;
  view->Lock = false;
  view->AnimEnd();
}

void BattleSkillGaugeController::SetGauge(float value, float max, bool manual) {
  if (BattleSkillGaugeView* view = rider.Get()) view->SetGauge(value, max, manual);
}

}  // namespace VantrelPuzzle::Battle
