/*
 * Init stores a block reference together with the id it has then, and Block() compares the two, so
 * an object carrying a different id reads as null.
 */
#include "puzzle/PuzzleBlockHandler.h"

#include "puzzle/PuzzleBlock.h"

namespace VantrelPuzzle::Puzzle {

void PuzzleBlockHandler::Init(PuzzleBlock* block) {
  _block = block;
  _blockId = block ? block->BlockID : -1;
}

void PuzzleBlockHandler::Clear() {
  _block.Reset();
  _blockId = -1;
}

PuzzleBlock* PuzzleBlockHandler::Block() const {
  if (_blockId == -1) return nullptr;
  PuzzleBlock* block = _block.Get();
  if (!block || block->BlockID != _blockId) return nullptr;
  return block;
}

}  // namespace VantrelPuzzle::Puzzle
