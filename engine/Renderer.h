#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Material.h"

namespace Engine {

// How a renderer takes part in shadows; `ShadowsOnly` draws nothing but the
// shadow it casts.
enum class ShadowCastingMode : int { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

// A mesh renderer as data: its material slots and shadow casting. `material()`
// is the first slot; setting the array replaces every slot at once.
class Renderer : public Component {
 public:
  ENGINE_TYPE_NAME(Engine, Renderer)
  ENGINE_COMPONENT(Renderer)

  ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;

  const std::vector<MaterialPtr>& materials() const { return materials_; }
  void SetMaterials(std::vector<MaterialPtr> materials) { materials_ = std::move(materials); }
  Material* material() const { return materials_.empty() ? nullptr : materials_.front().get(); }

 private:
  std::vector<MaterialPtr> materials_;
};

}  // namespace Engine
