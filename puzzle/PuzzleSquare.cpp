/*
 * Keeps a square and its block pointing at each other and finds neighbours by grid index.
 * Swapping, spawning and removal all go through SetBlock, which also tells the board when a square
 * is emptied. Init must come first, since these methods use Board without checking it.
 */
#include "puzzle/PuzzleSquare.h"

#include <fmt/format.h>

#include "engine/Transform.h"
#include "engine/core/Log.h"
#include "puzzle/PuzzleBlock.h"
#include "puzzle/PuzzleBoard.h"

namespace VantrelPuzzle::Puzzle {

void PuzzleSquare::Init(PuzzleBoard* board, int indexX, int indexY) {
  Board = board;
  IndexX = indexX;
  IndexY = indexY;
  transform()->SetLocalPosition(board->GetBlockPosition(indexX, indexY));
}

void PuzzleSquare::SetNextSquare(PuzzleSquare* square) {
  NextSquare = square;
  // The back link is set here too, so a pair needs one call, made on the upper square.
  if (square) square->PrevSquare = this;
}

void PuzzleSquare::SetBlock(PuzzleBlock* block) {
  if (!block) {
    // The board is told while Block still holds the old block; the pointer is cleared only further
    // down.
    Board->RegistEmptySquare(this);
    if (Block) Block->SetSquare(nullptr);
  }
  Block = block;
  if (block) block->SetSquare(this);
}

void PuzzleSquare::SwapBlock(PuzzleSquare* otherSquare) {
  if (!otherSquare || !Block || !otherSquare->Block) return;
  // The first SetBlock overwrites Block, so it is saved here. Both blocks are non-null, so a swap
  // never registers an empty square.
  PuzzleBlock* mine = Block;
  SetBlock(otherSquare->Block);
  otherSquare->SetBlock(mine);
}

PuzzleBlock* PuzzleSquare::SpawnBlock() {
  PuzzleBlock* block = Board->CreateBlockOnPlaying(this);
  // If the board yields no block, this registers the square as empty and the caller gets null.
  SetBlock(block);
  return block;
}

void PuzzleSquare::CheckNeighborEffect(PuzzleBlockBreakType breakType) {
  // Diagonals do not count, and a square at the edge contributes null, which the loop skips.
  PuzzleSquare* around[4] = {LeftSquare(), RightSquare(), DownSquare(), UpSquare()};
  for (PuzzleSquare* s : around) {
    if (s && s->Block && s->Block->IsBreakByNeighbor()) s->Block->BreakByNeighbor(breakType);
  }
}

void PuzzleSquare::DebugIndexInfo(std::string_view prefix) const {
  Engine::Log::Info(fmt::format("{0}[{1}:{2}]", prefix, IndexX, IndexY));
}

PuzzleSquare* PuzzleSquare::LeftSquare() const { return IndexX > 0 ? Board->GetSquare(IndexX - 1, IndexY) : nullptr; }
PuzzleSquare* PuzzleSquare::RightSquare() const {
  return IndexX + 1 < Board->horizonCount ? Board->GetSquare(IndexX + 1, IndexY) : nullptr;
}
PuzzleSquare* PuzzleSquare::UpSquare() const {
  return IndexY + 1 < Board->verticalCount ? Board->GetSquare(IndexX, IndexY + 1) : nullptr;
}
PuzzleSquare* PuzzleSquare::DownSquare() const { return IndexY > 0 ? Board->GetSquare(IndexX, IndexY - 1) : nullptr; }

Engine::Vector3 PuzzleSquare::FxPosition() const { return transform()->position() + Engine::Vector3{0, 0, -1}; }
Engine::Vector3 PuzzleSquare::LocalPosition() const { return transform()->localPosition(); }

}  // namespace VantrelPuzzle::Puzzle
