/*
 * Derives a UI rectangle's size and local position from its anchors, pivot, sizeDelta and anchored
 * position on each call, without caching. A stretched rectangle asks its parent for the parent's
 * own, so the walk climbs until it meets point anchors or a parent without a rectangle. The
 * setters work backwards, turning a wanted position, edge or size into the stored values.
 */
#include "engine/RectTransform.h"

#include "engine/GameObject.h"

namespace Engine {

Rect RectTransform::ParentRect(bool* has) const {
  Transform* p = parent();
  auto* rp = dynamic_cast<RectTransform*>(p);
  *has = rp != nullptr;
  return rp ? rp->rect() : Rect();
}

Rect RectTransform::rect() const {
  Vector2 size = sizeDelta_;
  // Point anchors: the size is sizeDelta alone, so the parent's rectangle (a
  // walk up the hierarchy) is not needed.
  if (anchorMin_.x != anchorMax_.x || anchorMin_.y != anchorMax_.y) {
    bool has = false;
    Rect pr = ParentRect(&has);
    // Anchors 0 to 1 across a parent 200 wide, with a sizeDelta of -20, give a width of 180.
    if (has) size += Vector2::Scale(anchorMax_ - anchorMin_, pr.size());
  }
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector3 RectTransform::localPosition() const {
  bool has = false;
  Rect pr = ParentRect(&has);
  if (!has) return {anchoredPosition_.x, anchoredPosition_.y, localPosition_.z};
  // The anchor reference point, where the pivot sits in the anchor rectangle.
  Vector2 anchorRef = pr.position() + Vector2::Scale(pr.size(), anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_));
  Vector2 p = anchorRef + anchoredPosition_;
  return {p.x, p.y, localPosition_.z};
}

void RectTransform::SetLocalPosition(Vector3 p) {
  Vector3 current = localPosition();
  // Only the difference is added, so the anchor reference cancels out and need not be worked out
  // here.
  anchoredPosition_ += Vector2(p.x - current.x, p.y - current.y);
  localPosition_.z = p.z;
}

void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 offset = v - offsetMin();
  sizeDelta_ -= offset;
  // The size shrank by the offset; shifting the position by the 1 - pivot share of it keeps
  // offsetMax where it was.
  anchoredPosition_ += Vector2::Scale(offset, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 offset = v - offsetMax();
  sizeDelta_ += offset;
  // The mirror case: the pivot share of the growth keeps offsetMin in place.
  anchoredPosition_ += Vector2::Scale(offset, pivot_);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  bool has = false;
  Rect pr = ParentRect(&has);
  int i = static_cast<int>(axis);
  float parentSize = has ? (i == 0 ? pr.width : pr.height) : 0.0f;
  float span = i == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
  // Solves rect() for sizeDelta: size 150 with anchors spanning half of a parent 200 wide stores
  // 50.
  float v = size - parentSize * span;
  if (i == 0) sizeDelta_.x = v;
  else sizeDelta_.y = v;
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  Rect r = rect();
  return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
          Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  auto c = GetLocalCorners();
  for (auto& v : c) v = TransformPoint(v);
  return c;
}

}  // namespace Engine
