#pragma once
#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Text.h"

namespace VantrelPuzzle::Trigger {

// A speech balloon that grows with its text: on every enable the parent's
// rectangle takes the text's preferred height plus the padding above and
// below; its width stays.
class ExpandableBalloon : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Trigger, ExpandableBalloon)
  ENGINE_COMPONENT(ExpandableBalloon)

  float paddingY = 0.0f;
  Engine::Ref<Engine::Text> text;
  Engine::Ref<Engine::RectTransform> balloonRectTransform;

  void ResizeBalloon();
  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void Awake() override;
  void OnEnable() override { ResizeBalloon(); }
};

}  // namespace VantrelPuzzle::Trigger
