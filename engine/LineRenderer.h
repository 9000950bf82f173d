#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector3.h"

namespace Engine {

// A line through points, kept as data (nothing is drawn). Points outside the
// count are ignored on write and read as zero.
class LineRenderer : public Component {
 public:
  ENGINE_TYPE_NAME(Engine, LineRenderer)
  ENGINE_COMPONENT(LineRenderer)

  LineRenderer() = default;
  LineRenderer(const LineRenderer& other)
      : Component(other), useWorldSpace(other.useWorldSpace), points_(other.points_) {}

  bool useWorldSpace = true;

  int positionCount() const { return static_cast<int>(points_.size()); }
  void SetPositionCount(int count);
  void SetPosition(int index, Vector3 position);
  Vector3 GetPosition(int index) const;
  // How many times a point was written: a test reads what was drawn per frame.
  int writeCount() const { return writes_; }

 private:
  std::vector<Vector3> points_ = std::vector<Vector3>(2);
  int writes_ = 0;
};

}  // namespace Engine
