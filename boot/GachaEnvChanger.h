#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Light.h"
#include "engine/Ref.h"
#include "engine/core/Color.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::Boot {

struct LightColor {
  Engine::Ref<Engine::Light> light;
  bool enable = true;
  Engine::Color toColor = Engine::Color::white();
};

// Blends the scene's lighting to its look whenever it is switched on: the
// ambient colour and each listed light move to their targets over `duration`,
// each light switched on or off. A new change starts from the current colours.
class GachaEnvChanger : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Boot, GachaEnvChanger)
  ENGINE_COMPONENT(GachaEnvChanger)

  Engine::Color ambientColor = Engine::Color::black();
  std::vector<LightColor> lightColor;
  float duration = 0.5f;

  void OnEnable() override { OnChange(); }
  void OnChange();

  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::Boot
