/*
 * Gathers the blocks of linked matches, sorts them by colour and keeps the grade they earn
 * together. AddMatchBlock and SetGrade build a group up, while IsLinkedMatch and IsSameMatch let
 * the match record decide where a new match belongs. CalcNeighbor is a separate step over the
 * finished block list.
 */
#include "puzzle/PuzzleMatchGroup.h"

#include <algorithm>

#include "puzzle/PuzzleBlock.h"
#include "puzzle/PuzzleSquare.h"

namespace VantrelPuzzle::Puzzle {

namespace {
// Groups are scanned for every hypothetical swap; room up front keeps that
// free of allocation.
constexpr size_t kGroupRoom = 16;

bool Has(const std::vector<PuzzleBlock*>& list, const PuzzleBlock* b) {
  return std::find(list.begin(), list.end(), b) != list.end();
}
}  // namespace

PuzzleMatchGroup::PuzzleMatchGroup() {
  for (auto* l : {&blocks, &blocksRed, &blocksBlue, &blocksYellow, &blocksPurple, &blocksGreen, &blocksSpecial})
    l->reserve(kGroupRoom);
  neighborSquares.reserve(kGroupRoom * 2);
}

// Special blocks are left out: three red blocks and one special give 3, while blocks.size() is 4.
int PuzzleMatchGroup::TotalBlockCount() const {
  return static_cast<int>(blocksRed.size() + blocksBlue.size() + blocksYellow.size() + blocksPurple.size() +
                          blocksGreen.size());
}

const std::vector<PuzzleBlock*>* PuzzleMatchGroup::ColorList(PuzzleBlockType type) const {
  switch (type) {
    case PuzzleBlockType::Red: return &blocksRed;
    case PuzzleBlockType::Blue: return &blocksBlue;
    case PuzzleBlockType::Yellow: return &blocksYellow;
    case PuzzleBlockType::Purple: return &blocksPurple;
    case PuzzleBlockType::Green: return &blocksGreen;
    default: return nullptr;
  }
}

void PuzzleMatchGroup::AddMatchBlock(PuzzleBlock* block) {
  isEmpty = false;
  if (!block || Has(blocks, block)) return;
  blocks.push_back(block);
  if (block->IsSpecial()) {
    blocksSpecial.push_back(block);
    return;
  }
  // A type outside the five colours has no list and stays in blocks alone.
  if (auto* list = const_cast<std::vector<PuzzleBlock*>*>(ColorList(block->BlockType))) list->push_back(block);
}

// Holds for a row crossed with a column, each of three or four, in either order; two rows do not
// pair.
bool PuzzleMatchGroup::_IsMatch3And3(MatchGrade a, MatchGrade b) {
  auto pair = [&](MatchGrade x, MatchGrade y) { return (a == x && b == y) || (a == y && b == x); };
  return pair(MatchGrade::Match3H, MatchGrade::Match3V) || pair(MatchGrade::Match3V, MatchGrade::Match4H) ||
         pair(MatchGrade::Match3H, MatchGrade::Match4V) || pair(MatchGrade::Match4H, MatchGrade::Match4V);
}

// Crossed grades combine; otherwise the higher enum number wins and a lower one is ignored.
void PuzzleMatchGroup::SetGrade(MatchGrade value) {
  if (_IsMatch3And3(grade, value)) {
    grade = MatchGrade::Match3And3;
  } else if (static_cast<int>(value) > static_cast<int>(grade)) {
    grade = value;
  }
}

bool PuzzleMatchGroup::IsSameMatch(MatchType type, const std::vector<PuzzleBlock*>& compareBlocks) const {
  // Equal sizes plus containment mean equal sets in whatever order, provided compareBlocks repeats
  // no block.
  if (matchType != type || blocks.size() != compareBlocks.size()) return false;
  for (const PuzzleBlock* b : compareBlocks) {
    if (!Has(blocks, b)) return false;
  }
  return true;
}

bool PuzzleMatchGroup::IsLinkedMatch(const std::vector<PuzzleBlock*>& otherBlocks, PuzzleBlock** linkedBlock) const {
  for (PuzzleBlock* b : blocks) {
    if (Has(otherBlocks, b)) {
      if (linkedBlock) *linkedBlock = b;
      return true;
    }
  }
  if (linkedBlock) *linkedBlock = nullptr;
  return false;
}

bool PuzzleMatchGroup::Contains(const PuzzleBlock* block) const { return Has(blocks, block); }

// Reads each block's current square, so call it before the blocks leave the board. The group's own
// squares are included where its blocks touch: a row of three away from the edges gives 8 outer
// squares and its own 3, so 11.
void PuzzleMatchGroup::CalcNeighbor() {
  neighborSquares.clear();
  for (PuzzleBlock* b : blocks) {
    PuzzleSquare* s = b ? b->Square : nullptr;
    if (!s) continue;
    PuzzleSquare* around[4] = {s->LeftSquare(), s->RightSquare(), s->UpSquare(), s->DownSquare()};
    for (PuzzleSquare* n : around) {
      if (n && std::find(neighborSquares.begin(), neighborSquares.end(), n) == neighborSquares.end())
        neighborSquares.push_back(n);
    }
  }
}

void PuzzleMatchGroup::Reset() {
  mainSquare = nullptr;
  isEmpty = true;
  // Without this the next match would be graded against the old one.
  grade = MatchGrade::None;
  matchType = MatchType::None;
  blockType = PuzzleBlockType::None;
  for (auto* l : {&blocks, &blocksRed, &blocksBlue, &blocksYellow, &blocksPurple, &blocksGreen, &blocksSpecial})
    l->clear();
  neighborSquares.clear();
}

}  // namespace VantrelPuzzle::Puzzle
