#pragma once
#include "engine/Component.h"
#include "engine/EventHandlers.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Button.h"
#include "framework/ui/RuntimeField.h"

namespace Drovane {

// A press animation for any object: snaps to `start` on press and tweens to
// `end`, back to `start` on release. A disabled button on the object still
// snaps but does not animate.
class UIButtonScale : public Engine::Component, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
 public:
  ENGINE_COMPONENT(UIButtonScale)

  Engine::Vector3 start{1.0f, 1.0f, 1.0f};
  Engine::Vector3 end{0.96f, 0.96f, 0.96f};
  Engine::Ease easeType = Engine::Ease::OutCirc;
  float duration = 0.1f;
  float delay = 0.0f;
  Engine::Ref<Engine::Transform> scaleTarget;

  void Awake() override;
  void OnPointerDown(Engine::PointerEventData& data) override;
  void OnPointerUp(Engine::PointerEventData& data) override;
  void OnDestroy() override { _sequence->Kill(); }
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Engine::Transform* Target() const;
  bool CanAnimate() const;
  void TweenTo(Engine::Vector3 to);

  RuntimeField<Engine::Ref<Engine::Button>> _connectedBtn;
  RuntimeField<Engine::Tween> _sequence;
};

}  // namespace Drovane
