#include "engine/navigation/NavGrid.h"

#include <cmath>

namespace Engine {

bool NavGrid::CellOf(Vector3 p, int& column, int& row) const {
  if (cellSize <= 0.0f || columns <= 0 || rows <= 0) return false;
  const float fx = (p.x - origin.x) / cellSize;
  const float fz = (p.z - origin.z) / cellSize;
  if (!(fx >= 0.0f) || !(fz >= 0.0f)) return false;
  column = static_cast<int>(std::floor(fx));
  row = static_cast<int>(std::floor(fz));
  // The far edges belong to the last cells.
  if (column == columns && fx <= static_cast<float>(columns)) column = columns - 1;
  if (row == rows && fz <= static_cast<float>(rows)) row = rows - 1;
  return column < columns && row < rows;
}

bool NavGrid::IsBlocked(int column, int row) const {
  if (column < 0 || row < 0 || column >= columns || row >= rows) return true;
  const Vector3 c = CellCentre(column, row);
  for (const NavRect& r : blocked)
    if (r.Contains(c.x, c.z)) return true;
  return false;
}

Vector3 NavGrid::CellCentre(int column, int row) const {
  return {origin.x + (static_cast<float>(column) + 0.5f) * cellSize, origin.y,
          origin.z + (static_cast<float>(row) + 0.5f) * cellSize};
}

}  // namespace Engine
