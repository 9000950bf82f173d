/*
 * Collects the object's tweens on Awake; each Show then sets the name, restarts them and schedules
 * the return to the pool.
 */
#include "battle/ui/SkillUseIndicator.h"

#include <algorithm>
#include <cmath>

namespace VantrelPuzzle::InGameUI {

void SkillUseIndicator::Awake() {
  _animations.clear();
  _duration = 0.0f;
  for (Engine::TweenAnimation* animation : GetComponents<Engine::TweenAnimation>()) {
    _animations.emplace_back(animation);
    _duration = std::max(_duration, animation->duration);
  }
}

void SkillUseIndicator::Show(const std::string& name) {
  gameObject()->SetActive(true);
  if (Engine::Text* text = skillName.Get()) text->SetText(name);
  for (const auto& animation : _animations)
    if (Engine::TweenAnimation* a = animation.Get()) a->Restart();
  // The delay is in whole milliseconds: 0.35 seconds becomes 350, rounded rather than cut off.
  Despawn(static_cast<int>(std::lround(_duration * 1000.0f)));
}

}  // namespace VantrelPuzzle::InGameUI
