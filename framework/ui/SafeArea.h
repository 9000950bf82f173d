#pragma once
#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/device/Screen.h"
#include "framework/ui/RuntimeField.h"

namespace Drovane {

// Anchors its rectangle to the device's safe area, when enabled.
class SafeArea : public Engine::Component {
 public:
  ENGINE_COMPONENT(SafeArea)

  void OnEnable() override { ApplySafeArea(); }
  // Re-applies only when the device's area changed since the last time.
  void ApplySafeAreaIfNeeded();

  const Engine::ScreenArea& lastSafeArea() const { return m_LastSafeArea; }

 private:
  void ApplySafeArea();

  RuntimeField<Engine::Ref<Engine::RectTransform>> _rectTransform;
  Engine::ScreenArea m_LastSafeArea;
};

}  // namespace Drovane
