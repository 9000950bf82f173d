/*
 * Maps points on the x-z plane to grid cells and tells which cells are blocked, meaning that their
 * centre lies in one of the rectangles. IsBlocked tests a single cell, while BlockedMask keeps the
 * same answers for the whole grid, row by row, and rebuilds them only when the grid or its
 * rectangles differ from the copies saved at the last build.
 */
#include "engine/navigation/NavGrid.h"

#include <algorithm>
#include <cmath>

namespace Engine {

bool NavGrid::CellOf(Vector3 p, int& column, int& row) const {
  if (cellSize <= 0.0f || columns <= 0 || rows <= 0) return false;
  const float fx = (p.x - origin.x) / cellSize;
  const float fz = (p.z - origin.z) / cellSize;
  // Written with a negation so that NaN is refused too, before the casts.
  if (!(fx >= 0.0f) || !(fz >= 0.0f)) return false;
  column = static_cast<int>(std::floor(fx));
  row = static_cast<int>(std::floor(fz));
  // The far edges belong to the last cells.
  if (column == columns && fx <= static_cast<float>(columns)) column = columns - 1;
  if (row == rows && fz <= static_cast<float>(rows)) row = rows - 1;
  return column < columns && row < rows;
}

bool NavGrid::IsBlocked(int column, int row) const {
  // Cells outside the grid count as blocked, so a caller may ask about neighbours of edge cells.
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

namespace {
// Compares in order, so the same rectangles in another order only cause a rebuild.
bool SameRects(const std::vector<NavRect>& a, const std::vector<NavRect>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].minX != b[i].minX || a[i].minZ != b[i].minZ || a[i].maxX != b[i].maxX || a[i].maxZ != b[i].maxZ)
      return false;
  return true;
}
}  // namespace

const std::vector<uint8_t>& NavGrid::BlockedMask() const {
  if (_maskColumns == columns && _maskRows == rows && _maskCellSize == cellSize && _maskOrigin.x == origin.x &&
      _maskOrigin.y == origin.y && _maskOrigin.z == origin.z && SameRects(_maskRects, blocked))
    return _mask;
  const int cols = std::max(columns, 0), rws = std::max(rows, 0);
  _mask.assign(static_cast<size_t>(cols) * static_cast<size_t>(rws), 0);
  if (cellSize > 0.0f) {
    for (const NavRect& r : blocked) {
      // The cells whose centre may lie in the rectangle, one cell of margin
      // each way; the centre test decides, as IsBlocked does.
      const int c0 = std::max(static_cast<int>(std::floor((r.minX - origin.x) / cellSize - 0.5f)) - 1, 0);
      const int c1 = std::min(static_cast<int>(std::ceil((r.maxX - origin.x) / cellSize - 0.5f)) + 1, cols - 1);
      const int r0 = std::max(static_cast<int>(std::floor((r.minZ - origin.z) / cellSize - 0.5f)) - 1, 0);
      const int r1 = std::min(static_cast<int>(std::ceil((r.maxZ - origin.z) / cellSize - 0.5f)) + 1, rws - 1);
      for (int row = r0; row <= r1; ++row)
        for (int c = c0; c <= c1; ++c) {
          const Vector3 centre = CellCentre(c, row);
          if (r.Contains(centre.x, centre.z)) _mask[static_cast<size_t>(row * cols + c)] = 1;
        }
    }
  } else {
    // Without a positive cell size the divisions above cannot be used, so each cell is asked in
    // turn.
    for (int row = 0; row < rws; ++row)
      for (int c = 0; c < cols; ++c) _mask[static_cast<size_t>(row * cols + c)] = IsBlocked(c, row) ? 1 : 0;
  }
  _maskRects = blocked;
  _maskOrigin = origin;
  _maskCellSize = cellSize;
  _maskColumns = columns;
  _maskRows = rows;
  return _mask;
}

}  // namespace Engine
