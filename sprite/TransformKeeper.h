#pragma once
#include "engine/Component.h"
#include "engine/Transform.h"
#include "engine/core/TypeName.h"

namespace Quill::TwoD {

// Pins an object's local scale (and, if asked, its local position) after all
// other per-frame work, to what it was at creation.
class TransformKeeper : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(Quill::TwoD, TransformKeeper)
  ENGINE_COMPONENT(TransformKeeper)

  bool m_KeepScale = true;
  bool m_KeepPosition = false;
  Engine::Vector3 scale;
  Engine::Vector3 position;

  void Awake() override {
    scale = transform()->localScale();
    position = transform()->localPosition();
  }
  void LateUpdate() override {
    if (m_KeepScale) transform()->SetLocalScale(scale);
    if (m_KeepPosition) transform()->SetLocalPosition(position);
  }
};

}  // namespace Quill::TwoD
