/*
 * Answers path requests with an A* search over a grid's blocked mask, then thins the chain of
 * cells to corners. StartPath only stores the request; Update takes it up once the frame count has
 * moved on, picks a grid with GridFor and passes the result of FindPath to the callback. When no
 * grid covers both points the answer is a straight two-point path, and a failed search gives a
 * path with its error flag set, not a null pointer.
 */
#include "engine/navigation/PathSeeker.h"

#include <cmath>
#include <queue>
#include <tuple>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/navigation/NavGrid.h"

namespace Engine {

namespace {

constexpr float kDiagonal = 1.41421356f;

struct Open {
  float f;
  float h;
  uint32_t seq;
  int cell;
  // Lowest f first, then lowest h, then the first pushed.
  bool operator>(const Open& o) const { return std::tie(f, h, seq) > std::tie(o.f, o.h, o.seq); }
};

// Length of the shortest 8-neighbour walk if nothing were blocked: 5 by 2 cells gives 3 straight
// and 2 diagonal steps, about 5.83. It must use the same step costs as FindPath, because an
// estimate above the real cost could close cells before their best route is known.
float Octile(int dx, int dz) {
  dx = std::abs(dx);
  dz = std::abs(dz);
  const int lo = std::min(dx, dz), hi = std::max(dx, dz);
  return static_cast<float>(hi - lo) + kDiagonal * static_cast<float>(lo);
}

// Whether the straight line between two points crosses only free cells,
// sampled at a quarter of a cell.
bool LineOfSight(const NavGrid& grid, const std::vector<uint8_t>& blocked, Vector3 a, Vector3 b) {
  const float dx = b.x - a.x, dz = b.z - a.z;
  const float len = std::sqrt(dx * dx + dz * dz);
  // At least one step, so two equal points still test a cell and t never divides by zero. With
  // cells of 1 and a length of 2.1 this gives 9 steps, so 10 samples.
  const int steps = std::max(1, static_cast<int>(std::ceil(len / (grid.cellSize * 0.25f))));
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    int c = 0, r = 0;
    if (!grid.CellOf({a.x + dx * t, a.y, a.z + dz * t}, c, r)) return false;
    if (blocked[static_cast<size_t>(r * grid.columns + c)]) return false;
  }
  return true;
}

}  // namespace

const NavGrid* PathSeeker::GridFor(Vector3 from, Vector3 to) {
  for (NavGrid* grid : FindObjectsOfType<NavGrid>(false))
    if (grid->isActiveAndEnabled() && grid->Covers(from) && grid->Covers(to)) return grid;
  return nullptr;
}

std::shared_ptr<Path> PathSeeker::FindPath(const NavGrid* grid, Vector3 from, Vector3 to, int nodeBudget) {
  auto path = std::make_shared<Path>();
  path->startPoint = from;
  path->endPoint = to;
  if (!grid) {
    path->vectorPath = {from, to};
    return path;
  }
  const int cols = grid->columns, rows = grid->rows;
  const std::vector<uint8_t>& blocked = grid->BlockedMask();
  int sc = 0, sr = 0, tc = 0, tr = 0;
  // CellOf comes first in the chain, so the mask is indexed only with cells it has accepted.
  if (!grid->CellOf(from, sc, sr) || !grid->CellOf(to, tc, tr) || blocked[static_cast<size_t>(sr * cols + sc)] ||
      blocked[static_cast<size_t>(tr * cols + tc)]) {
    path->error = true;
    return path;
  }
  const int start = sr * cols + sc, goal = tr * cols + tc;
  const size_t n = blocked.size();
  std::vector<float> g(n, INFINITY);
  std::vector<int> parent(n, -1);
  std::vector<uint8_t> closed(n, 0);
  std::priority_queue<Open, std::vector<Open>, std::greater<>> open;
  uint32_t seq = 0;
  g[static_cast<size_t>(start)] = 0.0f;
  open.push({Octile(tc - sc, tr - sr), Octile(tc - sc, tr - sr), seq++, start});
  int expanded = 0;
  bool found = false;
  while (!open.empty()) {
    const Open top = open.top();
    open.pop();
    const auto cell = static_cast<size_t>(top.cell);
    // A cheaper route pushes the cell again instead of changing its queued entry, so outdated
    // entries surface later and are dropped here.
    if (closed[cell]) continue;
    closed[cell] = 1;
    if (top.cell == goal) {
      found = true;
      break;
    }
    // The goal test stands before this count, so popping the goal uses no budget. A budget of 0
    // succeeds only when start and goal share a cell.
    if (++expanded > nodeBudget) break;
    const int c = top.cell % cols, r = top.cell / cols;
    for (int dz = -1; dz <= 1; ++dz) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (dx == 0 && dz == 0) continue;
        const int nc = c + dx, nr = r + dz;
        if (nc < 0 || nr < 0 || nc >= cols || nr >= rows) continue;
        const int next = nr * cols + nc;
        if (blocked[static_cast<size_t>(next)] || closed[static_cast<size_t>(next)]) continue;
        // No corner cutting: both cells beside a diagonal step must be free.
        if (dx != 0 && dz != 0 &&
            (blocked[static_cast<size_t>(r * cols + nc)] || blocked[static_cast<size_t>(nr * cols + c)]))
          continue;
        const float cost = g[cell] + (dx != 0 && dz != 0 ? kDiagonal : 1.0f);
        if (cost >= g[static_cast<size_t>(next)]) continue;
        g[static_cast<size_t>(next)] = cost;
        parent[static_cast<size_t>(next)] = top.cell;
        const float h = Octile(tc - nc, tr - nr);
        open.push({cost + h, h, seq++, next});
      }
    }
  }
  if (!found) {
    path->error = true;
    return path;
  }
  std::vector<int> cells;
  // The start is closed first and so never gets a parent; its -1 ends the walk.
  for (int at = goal; at != -1; at = parent[static_cast<size_t>(at)]) cells.push_back(at);
  std::reverse(cells.begin(), cells.end());
  auto centre = [&](int cell) { return grid->CellCentre(cell % cols, cell / cols); };
  // Corners: keep a cell only where the line of sight from the last corner breaks.
  path->vectorPath.push_back(from);
  Vector3 anchor = from;
  for (size_t i = 1; i + 1 < cells.size(); ++i) {
    // The last cell is replaced by the exact target, so the final check follows the line that will
    // be walked.
    const Vector3 next = i + 2 < cells.size() ? centre(cells[i + 1]) : to;
    if (!LineOfSight(*grid, blocked, anchor, next)) {
      Vector3 corner = centre(cells[i]);
      corner.y = from.y;
      path->vectorPath.push_back(corner);
      anchor = corner;
    }
  }
  path->vectorPath.push_back(to);
  return path;
}

void PathSeeker::StartPath(Vector3 from, Vector3 to, Callback callback) {
  pending_ = true;
  requestFrame_ = Time::frameCount();
  from_ = from;
  to_ = to;
  callback_ = std::move(callback);
}

void PathSeeker::Update() {
  if (!pending_ || Time::frameCount() <= requestFrame_) return;
  pending_ = false;
  // The request is cleared and its callback moved out before the call, so a callback may use
  // StartPath without its new request being overwritten.
  Callback callback = std::move(callback_);
  callback_ = nullptr;
  std::shared_ptr<Path> path = FindPath(GridFor(from_, to_), from_, to_, nodeBudget);
  if (callback) callback(std::move(path));
}

}  // namespace Engine
