#pragma once
#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/core/TypeName.h"
#include "engine/navigation/Path.h"

namespace Engine {

class NavGrid;

// Finds paths over the scene's NavGrids. A request is answered on a later
// frame, never inside StartPath; a new request replaces a pending one, whose
// callback never runs.
class PathSeeker : public Component {
 public:
  ENGINE_TYPE_NAME(Engine, PathSeeker)
  ENGINE_COMPONENT(PathSeeker)
  using Callback = std::function<void(std::shared_ptr<Path>)>;

  // Nodes one search may expand before it gives up with an error.
  int nodeBudget = 50000;

  void StartPath(Vector3 from, Vector3 to, Callback callback);
  bool IsDone() const { return !pending_; }

  // The search itself, synchronous: an 8-neighbour A* with octile costs (no
  // diagonal past a blocked cell), reduced to corners by line of sight.
  static std::shared_ptr<Path> FindPath(const NavGrid* grid, Vector3 from, Vector3 to, int nodeBudget);
  // The first grid covering both points, or null.
  static const NavGrid* GridFor(Vector3 from, Vector3 to);

  void Update() override;

 private:
  bool pending_ = false;
  int requestFrame_ = 0;
  Vector3 from_ = Vector3::zero();
  Vector3 to_ = Vector3::zero();
  Callback callback_;
};

}  // namespace Engine
