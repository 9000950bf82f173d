#pragma once
#include <array>

#include "engine/Transform.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace Engine {

// Transform of a UI object: a rectangle placed by anchors in its parent's
// rectangle. A root (or a child of a plain Transform) has no parent rectangle:
// its size is its sizeDelta; canvases set that to their screen size.
class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  RectTransform() = default;
  RectTransform(const RectTransform&) = default;

  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
  Vector2 pivot() const { return pivot_; }
  // Changing the pivot keeps the anchored position (the rectangle moves), as the engine does.
  void SetPivot(Vector2 v) { pivot_ = v; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
  Vector3 anchoredPosition3D() const { return {anchoredPosition_.x, anchoredPosition_.y, localPosition_.z}; }
  void SetAnchoredPosition3D(Vector3 v) {
    anchoredPosition_ = {v.x, v.y};
    localPosition_.z = v.z;
  }
  Vector2 offsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }
  void SetOffsetMin(Vector2 v);
  Vector2 offsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
  }
  void SetOffsetMax(Vector2 v);
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rectangle in local space (pivot at the origin).
  Rect rect() const;
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetWorldCorners() const;
  std::array<Vector3, 4> GetLocalCorners() const;

  Vector3 localPosition() const override;
  void SetLocalPosition(Vector3 p) override;

  // Layout has no solver here; rebuild requests are counted for tests.
  void ForceRebuildLayoutImmediate() { ++layoutRebuilds_; ++totalLayoutRebuilds_; }
  int layoutRebuildCount() const { return layoutRebuilds_; }
  static int totalLayoutRebuildCount() { return totalLayoutRebuilds_; }
  static void ResetLayoutRebuildCount() { totalLayoutRebuilds_ = 0; }

  std::unique_ptr<Component> Clone() const override { return std::make_unique<RectTransform>(*this); }

 private:
  Rect ParentRect(bool* has) const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  Vector2 anchoredPosition_{0.0f, 0.0f};
  int layoutRebuilds_ = 0;
  static inline int totalLayoutRebuilds_ = 0;
};

}  // namespace Engine
