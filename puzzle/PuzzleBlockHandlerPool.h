#pragma once
#include <memory>
#include <vector>

#include "puzzle/PuzzleBlockHandler.h"

namespace VantrelPuzzle::Puzzle {

// Handlers for live blocks. Released handlers are cleared; a second release
// is refused; addresses stay stable for the pool's life.
class PuzzleBlockHandlerPool {
 public:
  static constexpr size_t kMaxKept = 10000;
  explicit PuzzleBlockHandlerPool(size_t capacity);
  PuzzleBlockHandler* Get();
  // False when the handler is not out of this pool.
  bool Release(PuzzleBlockHandler* handler);
  size_t CountActive() const { return active_; }
  size_t CountInactive() const { return free_.size(); }

 private:
  std::vector<std::unique_ptr<PuzzleBlockHandler>> all_;
  std::vector<PuzzleBlockHandler*> free_;
  size_t active_ = 0;
};

}  // namespace VantrelPuzzle::Puzzle
