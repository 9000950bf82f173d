#pragma once
#include <utility>
#include <vector>

#include "engine/Transform.h"
#include "engine/core/Vector3.h"

namespace Quill::TwoD {

// The world axis used as the depth key.
enum class SortBy { Y = 0, Z = 1 };

// A stable in-place sort of components by world position, from the largest
// depth to the smallest (ties: the largest x first). Linear when the order
// has not changed since the last sort; never allocates.
template <typename T>
struct InsertionSort {
  static bool NeedSwap(Engine::Vector3 a, Engine::Vector3 b, SortBy sortBy) {
    switch (sortBy) {
      case SortBy::Z:
        return a.z < b.z || (a.z == b.z && a.x < b.x);
      case SortBy::Y:
        return a.y < b.y || (a.y == b.y && a.x < b.x);
    }
    return false;
  }

  static void Sort(std::vector<T*>& input, SortBy sortBy) {
    for (size_t i = 0; i + 1 < input.size(); ++i) {
      for (size_t j = i + 1; j-- > 0;) {
        if (!NeedSwap(input[j]->transform()->position(), input[j + 1]->transform()->position(), sortBy)) break;
        std::swap(input[j], input[j + 1]);
      }
    }
  }
};

}  // namespace Quill::TwoD
