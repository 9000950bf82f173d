#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "framework/ui/RuntimeField.h"

namespace Drovane {

// Base of windows and widgets that place their own rectangle: the rectangle
// and the parent's rectangle, looked up on first use and cached. A later
// change of parent does not refresh the cached parent.
class RectTransformObject : public Engine::Component {
 public:
  Engine::RectTransform* RectTransform() {
    if (!_rectTransform->IsAssigned()) *_rectTransform = gameObject()->rectTransform();
    return _rectTransform->Get();
  }
  Engine::RectTransform* ParentRectTransform() {
    if (!_parentRectTransform->IsAssigned()) {
      Engine::GameObject* parent = gameObject()->parent();
      if (parent) *_parentRectTransform = parent->rectTransform();
    }
    return _parentRectTransform->Get();
  }

 private:
  RuntimeField<Engine::Ref<Engine::RectTransform>> _rectTransform;
  RuntimeField<Engine::Ref<Engine::RectTransform>> _parentRectTransform;
};

}  // namespace Drovane
