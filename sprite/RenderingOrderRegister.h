#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SpriteRenderer.h"
#include "engine/core/TypeName.h"

namespace Quill::TwoD {

// Marks a sprite object that is drawn back to front with the others; its
// renderers get consecutive sorting orders from the RenderingOrderManager.
class RenderingOrderRegister : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(Quill::TwoD, RenderingOrderRegister)
  ENGINE_COMPONENT(RenderingOrderRegister)

  // Authored: the renderers of this object ordered together (may be empty).
  std::vector<Engine::Ref<Engine::SpriteRenderer>> m_SpriteRenderers;

  Engine::SpriteRenderer* spriteRenderer() const { return spriteRenderer_.Get(); }
  void SetSpriteRenderer(Engine::SpriteRenderer* r) { spriteRenderer_ = r; }
  const std::vector<Engine::Ref<Engine::SpriteRenderer>>& spriteRenderers() const { return m_SpriteRenderers; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Engine::Ref<Engine::SpriteRenderer> spriteRenderer_;
};

}  // namespace Quill::TwoD
