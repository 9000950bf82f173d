/*
 * Works out the scroll position from the rectangles of content and viewport, with no stored
 * offset. Reading maps the content's corners into viewport space and compares the minimum edges;
 * writing inverts that formula and shifts the content's world position. Listeners are told after
 * the content has moved.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/core/Mathf.h"

namespace Engine {

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return gameObject() ? gameObject()->rectTransform() : nullptr;
}

Rect ScrollRect::viewRect() const {
  RectTransform* v = View();
  return v ? v->rect() : Rect();
}

Rect ScrollRect::contentRect() const {
  RectTransform* c = content.Get();
  RectTransform* v = View();
  if (!c || !v) return Rect();
  Rect r = c->rect();
  // Corners through world space, so content need not be a direct child.
  Vector3 a = v->InverseTransformPoint(c->TransformPoint({r.xMin(), r.yMin(), 0.0f}));
  Vector3 b = v->InverseTransformPoint(c->TransformPoint({r.xMax(), r.yMax(), 0.0f}));
  // Min and max are taken again because a rotation or a negative scale between the two spaces can
  // swap the corners.
  return Rect::MinMaxRect(Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y));
}

Rect ScrollRect::visibleRect() const {
  RectTransform* c = content.Get();
  RectTransform* v = View();
  if (!c || !v) return Rect();
  Rect r = viewRect();
  Vector3 a = c->InverseTransformPoint(v->TransformPoint({r.xMin(), r.yMin(), 0.0f}));
  Vector3 b = c->InverseTransformPoint(v->TransformPoint({r.xMax(), r.yMax(), 0.0f}));
  return Rect::MinMaxRect(Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y));
}

void ScrollRect::SetViewSize(Vector2 size) {
  if (RectTransform* v = View()) {
    Rect now = v->rect();
    // Adds only the difference, since sizeDelta equals the size only when the anchors coincide: a
    // delta of -20 on a view 180 wide, set to 150, becomes -50.
    v->SetSizeDelta(v->sizeDelta() + (size - now.size()));
  }
}

float ScrollRect::Normalized(int axis) const {
  Rect view = viewRect();
  Rect cont = contentRect();
  float viewMin = axis == 0 ? view.xMin() : view.yMin();
  float contMin = axis == 0 ? cont.xMin() : cont.yMin();
  float hidden = axis == 0 ? cont.width - view.width : cont.height - view.height;
  // With nothing hidden there is no range to divide by, so the answer is 0 or 1 by the side the
  // content's edge lies on.
  if (Mathf::Abs(hidden) < 1e-6f) return viewMin > contMin ? 1.0f : 0.0f;
  return (viewMin - contMin) / hidden;
}

void ScrollRect::SetNormalized(int axis, float value) {
  RectTransform* c = content.Get();
  RectTransform* v = View();
  if (!c || !v) return;
  Rect view = viewRect();
  Rect cont = contentRect();
  float viewMin = axis == 0 ? view.xMin() : view.yMin();
  float contMin = axis == 0 ? cont.xMin() : cont.yMin();
  float hidden = axis == 0 ? cont.width - view.width : cont.height - view.height;
  // For a view 100 wide starting at 0, content 300 wide and value 0.25, the content's left edge
  // belongs at 0 - 0.25 * 200 = -50; from -10 the shift is -40.
  float shift = (viewMin - value * hidden) - contMin;  // in viewport space
  if (Mathf::Abs(shift) < 1e-6f) return;
  Vector3 delta = axis == 0 ? Vector3{shift, 0, 0} : Vector3{0, shift, 0};
  // Move the content's world position by the viewport-space shift.
  Vector3 worldDelta = v->TransformVector(delta);
  c->SetPosition(c->position() + worldDelta);
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  SetNormalized(0, p.x);
  SetNormalized(1, p.y);
}

void ScrollRect::RemapReferences(const CloneMap& map) {
  map.Remap(content);
  map.Remap(viewport);
}

}  // namespace Engine
