/*
 * Turns the device's safe area into anchors, and remembers the area so that a later check can skip
 * unchanged ones.
 */
#include "framework/ui/SafeArea.h"

#include "engine/GameObject.h"

namespace Drovane {

void SafeArea::ApplySafeArea() {
  const Engine::ScreenArea area = Engine::Screen::SafeArea();
  // An empty area leaves the anchors and the remembered area as they were.
  if (area.width <= 0.0f || area.height <= 0.0f) return;
  if (!_rectTransform->IsAssigned()) *_rectTransform = gameObject()->rectTransform();
  m_LastSafeArea = area;
  Engine::RectTransform* rt = _rectTransform->Get();
  if (!rt) return;
  const float sw = static_cast<float>(Engine::Screen::Width());
  const float sh = static_cast<float>(Engine::Screen::Height());
  // Anchors are fractions of the screen: on a height of 2400, an area from 100 to 2300 gives about
  // 0.042 and 0.958.
  rt->SetAnchorMin({area.x / sw, area.y / sh});
  rt->SetAnchorMax({(area.x + area.width) / sw, (area.y + area.height) / sh});
}

void SafeArea::ApplySafeAreaIfNeeded() {
  if (!(Engine::Screen::SafeArea() == m_LastSafeArea)) ApplySafeArea();
}

}  // namespace Drovane
