#pragma once
#include "engine/Component.h"
#include "engine/core/Color.h"
#include "engine/core/TypeName.h"

namespace Engine {

// A light as data: nothing is lit, scenes switch lights by their objects.
class Light : public Component {
 public:
  ENGINE_TYPE_NAME(Engine, Light)
  ENGINE_COMPONENT(Light)

  Color color = Color::white();
  float intensity = 1.0f;
};

// The scene-wide lighting settings, as data.
struct RenderSettings {
  enum class AmbientMode { Skybox, Trilight, Flat };
  static inline AmbientMode ambientMode = AmbientMode::Skybox;
  static inline Color ambientLight = Color::black();
  static inline bool fog = false;
};

}  // namespace Engine
