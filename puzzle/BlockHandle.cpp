/*
 * Resolves a block held across a wait, giving null once it has despawned or carries another
 * BlockID.
 */
#include "puzzle/BlockHandle.h"

#include "puzzle/PuzzleBlock.h"

namespace VantrelPuzzle::Puzzle {

BlockHandle::BlockHandle(PuzzleBlock* block) : block_(block), id_(block ? block->BlockID : -1) {}

PuzzleBlock* BlockHandle::Get() const {
  PuzzleBlock* b = block_.Get();
  if (!b || !b->IsSpawned || b->BlockID != id_) return nullptr;
  return b;
}

}  // namespace VantrelPuzzle::Puzzle
