/*
 * Each volley clones the missile template, aims every clone at the target and waits before the
 * next one. A missile is given a callback that leads back to ShakeTarget, so the target shakes
 * once per arrival and not at launch. The routine reads the template and target afresh for each
 * shot, so changes to either take effect in the middle of a volley.
 */
#include "battle/staging/Shooter.h"

#include "battle/staging/Shake.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/Wait.h"
#include "gameui/presentation/BezierMissile.h"

namespace VantrelPuzzle {

void Shooter::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(missile);
  map.Remap(m_target);
  map.Remap(wayPoint);
}

void Shooter::Update() {
  if (Engine::Input::GetKeyDown(Engine::KeyCode::A)) CreateMissile();
}

void Shooter::CreateMissile() { StartCoroutine(_CreateMissile()); }

Engine::Routine Shooter::_CreateMissile() {
  int remaining = m_shotCount;
  while (remaining >= 1) {
    for (int i = 0; i < m_shotCountEveryInterval && remaining >= 1; ++i) {
      Engine::GameObject* prototype = missile.Get();
      Engine::GameObject* target = m_target.Get();
      // Losing the template ends the whole routine, while a missing target only passes null to
      // Init.
      if (!prototype) co_return;
      Engine::GameObject* shot = Engine::GameObject::Instantiate(prototype);
      if (auto* m = shot ? shot->GetComponent<BezierMissile>() : nullptr)
        m->Init(transform(), wayPoint.Get(), target ? target->transform() : nullptr, m_speed, m_distanceFromStart,
                m_distanceFromEnd, lockAxisZ, [self = Engine::Ref<Shooter>(this)] {
                  if (Shooter* shooter = self.Get()) shooter->ShakeTarget();
                });
      // A clone without a BezierMissile still uses up a shot, which keeps the loop moving towards
      // its end.
      ++_fired;
      --remaining;
    }
    co_await Engine::WaitForSeconds(m_interval);
  }
}

void Shooter::ShakeTarget() {
  // Looked up at the first arrival and kept; an empty reference makes the next arrival search
  // again.
  if (!_targetShake) {
    if (Engine::GameObject* target = m_target.Get()) _targetShake = target->GetComponent<Battle::Shake>();
  }
  if (Battle::Shake* shake = _targetShake.Get()) shake->StartShake();
}

}  // namespace VantrelPuzzle
