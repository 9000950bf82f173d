#pragma once
#include <string>
#include <vector>

#include "puzzle/PuzzleMatch.h"
#include "puzzle/speed/SpeedModeTypes.h"

namespace VantrelPuzzle::Puzzle {

class SpeedModePuzzleBlock;

// A speed-mode chain: the runs a swap made, the connected area of that
// colour around the moved block, and the blocks of the area that lie in a
// straight line of three (the ones that break at the end of the phase).
// Blocks are kept with the id they had when filed, so a block handed out
// again meanwhile is never taken for the one filed.
class SpeedModePuzzleMatch : public PuzzleMatch {
 public:
  explicit SpeedModePuzzleMatch(PuzzleBoard* board = nullptr) : PuzzleMatch(board) {}

  void Reset() override;
  void ProcessMatch(PuzzleBlock* block, int indexH, int indexV, BlockSwapDirection swapDirection,
                    bool isUserControl) override;
  void ProcessMatchSpeedMode(PuzzleBlock* block, int indexH, int indexV, BlockSwapDirection swapDirection,
                             bool isMatchTest);
  // True when a matching block of `otherMatch` lies in this record's area.
  bool IsContainsBlock(const SpeedModePuzzleMatch& otherMatch) const;
  // The matching blocks of a dropped chain that this record lacks join it.
  void AdoptMatchingBlocks(const SpeedModePuzzleMatch& dropped);
  void SetBlockChainMatching();
  void AddToDespawnList();
  void AddToBlockChainMatching(PuzzleBlock* block);
  void AddToBlockChainMatching(const std::vector<PuzzleBlock*>& blocks);
  void AddMatchGroup(MatchType matchType, PuzzleBlockType blockType, PuzzleSquare* matchSquare,
                     const std::vector<PuzzleBlock*>& newMatch, bool isMatchTest) override;

  // The board as text, one mark per cell (E_DebugBlockChain), rows from the
  // top, each headed by its row number under a line of column numbers. Built
  // on demand for failure reports rather than after every collection.
  std::string DebugChainMap() const;
  E_DebugBlockChain DebugMarkOf(const PuzzleBlock* block) const;
  const std::vector<PuzzleBlock*>& BlockChaining() const { return _blockChaining; }
  const std::vector<PuzzleBlock*>& BlockChainMatching() const { return _blockChainMatching; }
  const std::vector<PuzzleBlock*>& BlockChainOutline() const { return _blockChainOutline; }
  // Whether the i-th matching block is still the block that was filed.
  bool IsChainMatchingAlive(size_t i) const;
  // Takes blocks handed out again since they were filed out of the groups,
  // so the battle is not given a block of another spawn.
  void DropReusedBlocks();

  int GetObjectID() const override;
  Drovane::IPoolObject* Allocate(Drovane::BasePool* pool) override;

 protected:
  void CollectNoneDirectionMatch(PuzzleBlock* block) override;
  void CollectChainingMatch(PuzzleBlock* block) override;
  void _CollectMatchInfo(PuzzleBlock* block, int indexH, int indexV, BlockSwapDirection swapDirection,
                         bool isUserControl, bool isChainingMatch) override;
  void _CollectHorizontalMatchInfo(PuzzleBlock* block, int indexH, int indexV, BlockSwapDirection swapDirection,
                                   bool isUserControl, bool isChainingMatch) override;
  void _CollectVerticalMatchInfo(PuzzleBlock* block, int indexH, int indexV, BlockSwapDirection swapDirection,
                                 bool isUserControl, bool isChainingMatch) override;
  void AnalysisMatch(PuzzleBlock* block, PuzzleSquare* matchSquare, bool isMatchTest, bool isUserControl) override;

 private:
  void _CollectChainingMatch(PuzzleBlock* block, BlockChainDirection from);
  void _MarkHorizontal(PuzzleBlock* l, PuzzleBlock* b, PuzzleBlock* r);
  void _MarkVertical(PuzzleBlock* d, PuzzleBlock* b, PuzzleBlock* u);
  void _AddToBlockChainOutline(PuzzleBlock* block);
  bool _Passes(int x, int y, PuzzleBlockType c, bool speedTest) const;
  PuzzleBlock* _Cell(int x, int y) const;
  static bool _Contains(const std::vector<PuzzleBlock*>& list, const PuzzleBlock* block);

  std::vector<PuzzleBlock*> _blockChaining;
  std::vector<PuzzleBlock*> _blockChainMatching;
  std::vector<int> _blockChainMatchingIds;
  std::vector<PuzzleBlock*> _blockChainOutline;
  std::vector<PuzzleBlock*> _fillStack;
};

}  // namespace VantrelPuzzle::Puzzle
