/*
 * Declares the match record that a scan fills: public lists and groups hold the result, protected
 * lists hold the search in progress. Most collecting steps and AddMatchGroup are virtual, so a
 * subclass can change how matches are found or filed. Blocks, squares and the board are plain
 * pointers the record does not delete; it owns only the groups.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/core/IPoolObject.h"
#include "puzzle/PuzzleEnums.h"
#include "puzzle/PuzzleMatchGroup.h"

namespace VantrelPuzzle::Puzzle {

class PuzzleBoard;
class PuzzleBlock;
class PuzzleSquare;

// A match record: finds the runs and squares around one cell, files them into
// groups and keeps the blocks that are to break. Pooled per board.
class PuzzleMatch : public Drovane::IPoolObject {
 public:
  // Quadrant of a 2x2 square seen from its starting cell: Upper is y + 1, Right is x + 1.
  enum class RectMatchDirection : int { RightUpper = 0, RightLower = 1, LeftUpper = 2, LeftLower = 3 };

  // A record may start without a board; _OnBoard then refuses each cell and scans return with
  // nothing filed.
  explicit PuzzleMatch(PuzzleBoard* board = nullptr);
  // Also gives a record its board again after OnRemove has dropped it.
  void Init(PuzzleBoard* board) { _board = board; }
  PuzzleBoard* Board() const { return _board; }

  // Blocks to break, in filing order and without duplicates. Entries are paired by index with
  // despawnIds, so add and remove them through AddToDespawnList and RemoveFromDespawnList.
  std::vector<PuzzleBlock*> despawnList;
  // The id each despawn entry had when filed: a block handed out again since
  // is another block, and the record leaves it alone.
  std::vector<int> despawnIds;
  bool IsDespawnEntryAlive(size_t i) const;
  void RemoveFromDespawnList(PuzzleBlock* block);
  // Starts with four groups and grows on demand. Reset empties groups without deleting them, and
  // as each is allocated on its own, its address stays valid when the vector grows.
  std::vector<std::unique_ptr<PuzzleMatchGroup>> matchingGroups;
  bool IsUserControll = false;

  // Block tests.
  static bool IsMatchableBlock(const PuzzleBlock* block);
  static bool IsMatchableBlockForBaseBlock(const PuzzleBlock* block);
  static bool IsMatchableBlockForTargetBlock(const PuzzleBlock* block);
  static bool CheckBlockMatch(const PuzzleBlock* targetBlock, PuzzleBlockType blockType);

  virtual void Reset();
  virtual void ProcessMatch(PuzzleBlock* block, int indexH, int indexV, BlockSwapDirection swapDirection,
                            bool isUserControl);
  virtual void CheckMatch(PuzzleBlock* block, int indexH, int indexV, BlockSwapDirection swapDirection,
                          bool isUserControl);
  bool HasMatchedBlock() const;
  bool HasFallingDelayMatchType(const PuzzleBlock* block) const;
  bool IsMatchingBlock(const PuzzleBlock* block) const;
  bool HasSameMatchBlock(const std::vector<PuzzleBlock*>& compareList) const;
  PuzzleBlock* GetMainBlockInMatchingGroups() const;
  void PostBreak(PuzzleBlockBreakType breakType);
  bool NowBreaking() const;
  void AddToDespawnList(PuzzleBlock* despawnBlock, bool isMatchTest);
  virtual void AddMatchGroup(MatchType matchType, PuzzleBlockType blockType, PuzzleSquare* matchSquare,
                             const std::vector<PuzzleBlock*>& newMatch, bool isMatchTest);
  // Non-empty groups, which form a prefix of matchingGroups.
  int GroupCount() const;

  // Pool contract.
  int GetObjectID() const override;
  // The name is the same for each board; GetObjectID tells records of different boards apart.
  std::string GetPoolName() const override { return "PuzzleMatchData"; }
  void OnRegist(Drovane::BasePool*) override {}
  Drovane::IPoolObject* Allocate(Drovane::BasePool* pool) override;
  void OnRemove() override;
  void OnSpawn(Drovane::BasePool*) override {}
  // Unlike OnRemove this keeps _board, so a record spawned again still knows its board.
  void OnDespawn(Drovane::BasePool*) override { Reset(); }

 protected:
  virtual void CollectNoneDirectionMatch(PuzzleBlock* block);
  virtual void CollectChainingMatch(PuzzleBlock* block);
  // Runs after CollectNoneDirectionMatch and a first AnalysisMatch, since it works on the chain
  // and on the lists that scan left behind.
  void CheckRemainBlock(PuzzleBlock* testedBlock, PuzzleSquare* matchSquare, bool isMatchTest, bool isUserControl);
  virtual void _CollectMatchInfo(PuzzleBlock* block, int indexH, int indexV, BlockSwapDirection swapDirection,
                                 bool isUserControl, bool isChainingMatch);
  virtual void _CollectHorizontalMatchInfo(PuzzleBlock* block, int indexH, int indexV,
                                           BlockSwapDirection swapDirection, bool isUserControl,
                                           bool isChainingMatch);
  virtual void _CollectVerticalMatchInfo(PuzzleBlock* block, int indexH, int indexV, BlockSwapDirection swapDirection,
                                         bool isUserControl, bool isChainingMatch);
  virtual void AnalysisMatch(PuzzleBlock* block, PuzzleSquare* matchSquare, bool isMatchTest, bool isUserControl);
  bool CheckProcessedMatch(MatchType matchType, const std::vector<PuzzleBlock*>& blocks) const;

  // Overwritten by each _CollectMatchInfo. A row or column list with a single block means the
  // start block found no equal beside it.
  std::vector<PuzzleBlock*> _horizontalMatch;
  std::vector<PuzzleBlock*> _verticalMatch;
  std::vector<PuzzleBlock*> _rectMatch;
  // Filled once per scan without direction and kept through the repeated collecting in
  // CheckRemainBlock.
  std::vector<PuzzleBlock*> _chainingMatch;

 private:
  // Spawned, no obstacle, a colour from Red to Green; the state is each caller's own test.
  static bool _IsMatchableBlock(const PuzzleBlock* block);
  void _Scan(PuzzleBlock* block, int indexH, int indexV, BlockSwapDirection swapDirection, bool isUserControl,
             bool isMatchTest);
  void _CollectRectMatchInfo(PuzzleBlock* block, int indexH, int indexV, BlockSwapDirection swapDirection,
                             bool isUserControl, bool isChainingMatch);
  bool CheckBlockRectMatch(RectMatchDirection rectMatchDirection, int indexH, int indexV, PuzzleBlockType blockType,
                           bool isChainingMatch) const;
  void AddRectMatchedBlocks(RectMatchDirection rectMatchDirection, int indexH, int indexV);
  bool _IsInDespawnList(const PuzzleBlock* block) const;
  bool _CheckBlockMatch(int x, int y, PuzzleBlockType blockType, bool isChainingMatch) const;
  void _VisitChain(PuzzleBlock* block);
  // Does no range or null-board test of its own; check the cell with _OnBoard or _CheckBlockMatch
  // first.
  PuzzleBlock* _At(int x, int y) const;
  bool _OnBoard(int x, int y) const;

  PuzzleBoard* _board = nullptr;
};

}  // namespace VantrelPuzzle::Puzzle
