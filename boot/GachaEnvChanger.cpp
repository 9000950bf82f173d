/*
 * Fades the ambient light and a list of lights to their set colours over one shared duration.
 */
#include "boot/GachaEnvChanger.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/anim/Tweens.h"

namespace VantrelPuzzle::Boot {

void GachaEnvChanger::OnChange() {
  Engine::Tweens::To([] { return Engine::RenderSettings::ambientLight; },
                     [](Engine::Color c) { Engine::RenderSettings::ambientLight = c; }, ambientColor, duration)
      .SetTarget(this);
  for (const LightColor& entry : lightColor) {
    Engine::Light* light = entry.light.Get();
    if (!light) continue;
    // Switched at once, not at the end of the fade.
    light->gameObject()->SetActive(entry.enable);
    // The tween may outlive the light, so it holds a Ref: once the light is gone, reads give white
    // and writes do nothing.
    Engine::Ref<Engine::Light> ref(light);
    Engine::Tweens::To([ref] { return ref ? ref->color : Engine::Color::white(); },
                       [ref](Engine::Color c) {
                         if (ref) ref->color = c;
                       },
                       entry.toColor, duration)
        .SetTarget(light);
  }
}

void GachaEnvChanger::RemapReferences(const Engine::CloneMap& map) {
  // Points a clone's entries at the lights the map gives for them.
  for (LightColor& entry : lightColor) map.Remap(entry.light);
}

}  // namespace VantrelPuzzle::Boot
