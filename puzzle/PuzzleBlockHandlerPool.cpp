/*
 * Lends handlers from a free list and allocates one only when that list is empty; all_ owns them
 * throughout, so free_ holds plain pointers.
 */
#include "puzzle/PuzzleBlockHandlerPool.h"

namespace VantrelPuzzle::Puzzle {

PuzzleBlockHandlerPool::PuzzleBlockHandlerPool(size_t capacity) {
  all_.reserve(capacity);
  free_.reserve(capacity);
}

PuzzleBlockHandler* PuzzleBlockHandlerPool::Get() {
  PuzzleBlockHandler* h = nullptr;
  if (free_.empty()) {
    all_.push_back(std::make_unique<PuzzleBlockHandler>());
    h = all_.back().get();
  } else {
    h = free_.back();
    free_.pop_back();
  }
  h->inUse_ = true;
  ++active_;
  return h;
}

bool PuzzleBlockHandlerPool::Release(PuzzleBlockHandler* handler) {
  // Get sets inUse_ and this method clears it, so releasing twice cannot list the same pointer
  // twice.
  if (!handler || !handler->inUse_) return false;
  handler->Clear();
  handler->inUse_ = false;
  --active_;
  // Beyond the cap a released handler is simply never reissued.
  if (free_.size() < kMaxKept) free_.push_back(handler);
  return true;
}

}  // namespace VantrelPuzzle::Puzzle
