#pragma once
#include <iterator>
#include <stdexcept>
#include <vector>

#include "puzzle/PuzzleServices.h"

namespace VantrelPuzzle::Puzzle {

class IRandomRatio {
 public:
  virtual ~IRandomRatio() = default;
  virtual float Ratio() const = 0;
};

// Weighted choice: a draw in [0, sum] walked down the list.
class RandomRatio {
 public:
  template <typename T>
  static T& Select(std::vector<T>& list, IPuzzleRandom& random) {
    if (list.empty()) throw std::out_of_range("RandomRatio.Select: empty list");
    float total = 0.0f;
    for (const T& item : list) total += item.Ratio();
    float r = random.Float(0.0f, total);
    for (T& item : list) {
      r -= item.Ratio();
      if (r <= 0.0f) return item;
    }
    return list.back();
  }

  // The same over any sequence, walked twice; without a pick it falls back to
  // the last item that weighs something, or none.
  template <typename Range>
  static auto EnumerableSelect(Range& items, IPuzzleRandom& random) -> decltype(&*std::begin(items)) {
    float total = 0.0f;
    for (const auto& item : items) total += item.Ratio();
    float r = random.Float(0.0f, total);
    decltype(&*std::begin(items)) fallback = nullptr;
    for (auto& item : items) {
      r -= item.Ratio();
      if (r <= 0.0f) return &item;
      if (item.Ratio() > 0.0f) fallback = &item;
    }
    return fallback;
  }
};

}  // namespace VantrelPuzzle::Puzzle
