#pragma once
#include <vector>

#include "puzzle/PuzzleEnums.h"

namespace VantrelPuzzle::Puzzle {

class PuzzleBlock;
class PuzzleSquare;

// One group of a match record: the contract with the battle and the skills.
class PuzzleMatchGroup {
 public:
  PuzzleMatchGroup();

  bool isEmpty = true;
  PuzzleSquare* mainSquare = nullptr;
  MatchGrade grade = MatchGrade::None;
  MatchType matchType = MatchType::None;
  PuzzleBlockType blockType = PuzzleBlockType::None;
  std::vector<PuzzleBlock*> blocks;
  std::vector<PuzzleBlock*> blocksRed;
  std::vector<PuzzleBlock*> blocksBlue;
  std::vector<PuzzleBlock*> blocksYellow;
  std::vector<PuzzleBlock*> blocksPurple;
  std::vector<PuzzleBlock*> blocksGreen;
  std::vector<PuzzleBlock*> blocksSpecial;
  std::vector<PuzzleSquare*> neighborSquares;

  int TotalBlockCount() const;
  void AddMatchBlock(PuzzleBlock* block);
  void SetGrade(MatchGrade value);
  bool IsSameMatch(MatchType type, const std::vector<PuzzleBlock*>& compareBlocks) const;
  bool IsLinkedMatch(const std::vector<PuzzleBlock*>& otherBlocks, PuzzleBlock** linkedBlock) const;
  bool Contains(const PuzzleBlock* block) const;
  void CalcNeighbor();
  void Reset();
  // The colour list of a colour from Red to Green, else none.
  const std::vector<PuzzleBlock*>* ColorList(PuzzleBlockType type) const;

 private:
  static bool _IsMatch3And3(MatchGrade prevGrade, MatchGrade newGrade);
};

}  // namespace VantrelPuzzle::Puzzle
