/*
 * Places the element beside a measured text. Each LateUpdate measures first, because Place depends
 * on the width and the _changed flag, then moves the element only on a change.
 */
#include "framework/ui/PositionByRealPreferredSize.h"

namespace Drovane {

void PositionByRealPreferredSize::Awake() {
  BasicPreferredSizeUI::Awake();
  if (!changeAnchors) return;
  if (Engine::RectTransform* rt = RectTransform()) {
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
  }
}

void PositionByRealPreferredSize::LateUpdate() {
  if (!isUpdateOn) return;
  Measure();
  if (targetText.IsAssigned() && _changed) Place();
}

void PositionByRealPreferredSize::Place() {
  Engine::RectTransform* rt = RectTransform();
  Engine::Text* text = targetText.Get();
  if (!rt || !text) return;
  // Starting again from the text's own position keeps the shifts below from adding up over
  // repeated calls.
  rt->SetPosition(text->transform()->position());
  if (isMiddleOn) {
    rt->SetAnchoredPosition(rt->anchoredPosition() + Engine::Vector2{offSet, offSetY});
    return;
  }
  const float W = _prevW;
  const float s = rt->sizeDelta().x;
  const float p = rt->pivot().x;
  // The column of the alignment decides; the screens use the middle row.
  const int column = static_cast<int>(text->alignment) % 3;
  // The shift runs from the text's position to the outer edge of its letters, plus the element's
  // own part. With W 200, s 40 and p 0.5, the right side gives 220, 120 or 20 for columns 0, 1 and
  // 2; the left side gives -20, -120 or -220.
  float shift = 0.0f;
  if (column == 0)
    shift = isLeft ? -s * p : W + s * p;
  else if (column == 1)
    shift = isLeft ? -(W + s) * p : (W + s) * p;
  else
    shift = isLeft ? -W - s * p : s * p;
  rt->SetAnchoredPosition(rt->anchoredPosition() + Engine::Vector2{shift + offSet, offSetY});
}

}  // namespace Drovane
