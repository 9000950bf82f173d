/*
 * Fades the ambient light and a main light to a preset's colours, and starts the current preset
 * whenever the manager is enabled.
 */
#include "ranch/world/RanchLightManager.h"

#include "engine/anim/Tweens.h"

namespace VantrelPuzzle::Ranch {

void TimeLight::LightOn() {
  Engine::Tweens::To([] { return Engine::RenderSettings::ambientLight; },
                     [](Engine::Color c) { Engine::RenderSettings::ambientLight = c; }, ambientColor, duration)
      .SetTarget(this);
  if (Engine::Light* light = mainLight.Get()) {
    // The fade holds a Ref, not a pointer, because the light may be destroyed before the fade
    // ends.
    Engine::Ref<Engine::Light> target(light);
    Engine::Tweens::To([target] { return target.IsAssigned() ? target->color : Engine::Color::white(); },
                       [target](Engine::Color c) {
                         if (Engine::Light* l = target.Get()) l->color = c;
                       },
                       lightColor, duration)
        .SetTarget(light);
  }
}

void RanchLightManager::Start() {
  _instance = this;
  _nowLight = afternoon;
}

void RanchLightManager::OnEnable() {
  // Falls back to afternoon here, so enabling does not depend on Start having run.
  if (!_nowLight.IsAssigned()) _nowLight = afternoon;
  if (TimeLight* light = _nowLight.Get()) light->LightOn();
}

void RanchLightManager::OnDestroy() {
  if (_instance.Get() == this) _instance.Reset();
}

}  // namespace VantrelPuzzle::Ranch
