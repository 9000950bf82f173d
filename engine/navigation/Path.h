#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/Vector3.h"

namespace Engine {

// A point-to-point path: its corners from the requested start to the target,
// or the error flag. Owners mark a path they hold and release it when done.
class Path {
 public:
  std::vector<Vector3> vectorPath;
  bool error = false;
  Vector3 startPoint = Vector3::zero();
  Vector3 endPoint = Vector3::zero();

  void Claim(const void* owner) {
    if (std::find(owners_.begin(), owners_.end(), owner) == owners_.end()) owners_.push_back(owner);
  }
  void Release(const void* owner) { std::erase(owners_, owner); }
  bool IsClaimedBy(const void* owner) const {
    return std::find(owners_.begin(), owners_.end(), owner) != owners_.end();
  }
  size_t ClaimCount() const { return owners_.size(); }

 private:
  std::vector<const void*> owners_;
};

}  // namespace Engine
