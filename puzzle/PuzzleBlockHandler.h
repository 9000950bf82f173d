#pragma once
#include "engine/Ref.h"

namespace VantrelPuzzle::Puzzle {

class PuzzleBlock;

// Remembers one spawn of a block: yields it only while the object exists and
// still carries the id it had when the handler was given out.
class PuzzleBlockHandler {
 public:
  void Init(PuzzleBlock* block);
  void Clear();
  PuzzleBlock* Block() const;
  int BlockId() const { return _blockId; }

 private:
  friend class PuzzleBlockHandlerPool;
  Engine::Ref<PuzzleBlock> _block;
  int _blockId = -1;
  bool inUse_ = false;
};

}  // namespace VantrelPuzzle::Puzzle
