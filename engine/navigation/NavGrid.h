#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector3.h"

namespace Engine {

// An axis-aligned rectangle on the ground plane (x-z), in world space.
struct NavRect {
  float minX = 0.0f;
  float minZ = 0.0f;
  float maxX = 0.0f;
  float maxZ = 0.0f;
  bool Contains(float x, float z) const { return x >= minX && x <= maxX && z >= minZ && z <= maxZ; }
};

// A walkable grid on the x-z plane: `columns` x `rows` square cells of
// `cellSize` from `origin` (the corner of cell 0, 0). A cell is blocked when
// its centre lies in one of the blocked rectangles.
class NavGrid : public Component {
 public:
  ENGINE_TYPE_NAME(Engine, NavGrid)
  ENGINE_COMPONENT(NavGrid)

  Vector3 origin = Vector3::zero();
  float cellSize = 1.0f;
  int columns = 0;
  int rows = 0;
  std::vector<NavRect> blocked;

  // False for a point outside the grid.
  bool CellOf(Vector3 p, int& column, int& row) const;
  bool Covers(Vector3 p) const {
    int c = 0, r = 0;
    return CellOf(p, c, r);
  }
  // Cells outside the grid count as blocked.
  bool IsBlocked(int column, int row) const;
  Vector3 CellCentre(int column, int row) const;
  // One flag per cell, row after row; built again only when the grid's shape
  // or its rectangles change, so path queries need not test every rectangle.
  const std::vector<uint8_t>& BlockedMask() const;

 private:
  mutable std::vector<uint8_t> _mask;
  mutable std::vector<NavRect> _maskRects;
  mutable Vector3 _maskOrigin = Vector3::zero();
  mutable float _maskCellSize = 0.0f;
  mutable int _maskColumns = -1, _maskRows = -1;
};

}  // namespace Engine
