#pragma once
#include "engine/Ref.h"

namespace VantrelPuzzle::Puzzle {

class PuzzleBlock;

// A value handle for holding a block across a wait: the engine handle plus the
// id of the spawn it was taken from. Unlike a pooled handler, it can never
// come to name a later spawn.
class BlockHandle {
 public:
  BlockHandle() = default;
  explicit BlockHandle(PuzzleBlock* block);
  PuzzleBlock* Get() const;
  explicit operator bool() const { return Get() != nullptr; }
  int Id() const { return id_; }

 private:
  Engine::Ref<PuzzleBlock> block_;
  int id_ = -1;
};

}  // namespace VantrelPuzzle::Puzzle
