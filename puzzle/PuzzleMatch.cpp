/*
 * Finds runs of three or more and 2x2 squares of one colour around a cell and files them as
 * groups. A scan fills the row, column and square lists, AnalysisMatch turns those into groups,
 * and the filed blocks also go on the despawn list. Without a swap direction, the scan first
 * floods the connected area of that colour and later repeats the search from the area's remaining
 * blocks. Results add up over calls until Reset.
 */
#include "puzzle/PuzzleMatch.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/core/BasePool.h"
#include "puzzle/PuzzleBlock.h"
#include "puzzle/PuzzleBoard.h"
#include "puzzle/PuzzleSquare.h"

namespace VantrelPuzzle::Puzzle {

namespace {
constexpr size_t kScratchRoom = 96;  // a 9x9 board of one colour fits

// A type numbered between Red and Green passes, so one that is no colour must be numbered outside
// that range.
bool IsColour(PuzzleBlockType t) {
  return static_cast<int>(t) >= static_cast<int>(PuzzleBlockType::Red) &&
         static_cast<int>(t) <= static_cast<int>(PuzzleBlockType::Green);
}

}  // namespace

bool PuzzleMatch::_IsMatchableBlock(const PuzzleBlock* b) {
  return b && b->IsSpawned && !b->IsObstacle() && IsColour(b->BlockType);
}

PuzzleMatch::PuzzleMatch(PuzzleBoard* board) : _board(board) {
  despawnList.reserve(kScratchRoom);
  despawnIds.reserve(kScratchRoom);
  for (auto* l : {&_horizontalMatch, &_verticalMatch, &_rectMatch, &_chainingMatch}) l->reserve(kScratchRoom);
  for (int i = 0; i < 4; ++i) matchingGroups.push_back(std::make_unique<PuzzleMatchGroup>());
}

// Needs a block with no state set, while the two tests below ask only about the ForMatchOwner
// states.
bool PuzzleMatch::IsMatchableBlock(const PuzzleBlock* b) { return _IsMatchableBlock(b) && b->State() == BlockState::None; }
bool PuzzleMatch::IsMatchableBlockForBaseBlock(const PuzzleBlock* b) {
  return _IsMatchableBlock(b) && !b->IsSpecial() && b->IsUnsettedState(BlockState::ForMatchOwner);
}
// Lets a special block through, unlike the base test: a special cannot start a match but may
// occupy the cell the base block is tried in.
bool PuzzleMatch::IsMatchableBlockForTargetBlock(const PuzzleBlock* b) {
  return _IsMatchableBlock(b) && b->IsUnsettedState(BlockState::ForMatchOwner);
}
bool PuzzleMatch::CheckBlockMatch(const PuzzleBlock* t, PuzzleBlockType blockType) {
  return IsMatchableBlock(t) && !t->IsSpecial() && t->BlockType == blockType;
}

int PuzzleMatch::GetObjectID() const { return _board ? _board->GetInstanceID() : 0; }

Drovane::IPoolObject* PuzzleMatch::Allocate(Drovane::BasePool* pool) {
  auto copy = std::make_unique<PuzzleMatch>(_board);
  return pool ? pool->Adopt(std::move(copy)) : nullptr;
}

void PuzzleMatch::OnRemove() {
  Reset();
  _board = nullptr;
}

// Keeps the board, the group objects and the capacity of the lists for the next scan. Block states
// are not rolled back.
void PuzzleMatch::Reset() {
  IsUserControll = false;
  despawnList.clear();
  despawnIds.clear();
  // Non-empty groups form a prefix; the rest are already clear.
  for (auto& g : matchingGroups) {
    if (g->isEmpty) break;
    g->Reset();
  }
  _horizontalMatch.clear();
  _verticalMatch.clear();
  _rectMatch.clear();
}

bool PuzzleMatch::_OnBoard(int x, int y) const {
  return _board && x >= 0 && y >= 0 && x < _board->horizonCount && y < _board->verticalCount;
}

PuzzleBlock* PuzzleMatch::_At(int x, int y) const { return (*_board)(x, y); }

void PuzzleMatch::ProcessMatch(PuzzleBlock* block, int h, int v, BlockSwapDirection dir, bool isUserControl) {
  _Scan(block, h, v, dir, isUserControl, false);
}

// Tries the block at (h, v) without moving it. The cell's present occupant must be matchable too.
// The test flag leaves block states alone, but groups and despawn list are filled as in
// ProcessMatch.
void PuzzleMatch::CheckMatch(PuzzleBlock* block, int h, int v, BlockSwapDirection dir, bool isUserControl) {
  if (!_OnBoard(h, v) || !IsMatchableBlockForBaseBlock(block)) return;
  if (!IsMatchableBlockForTargetBlock(_At(h, v))) return;
  _Scan(block, h, v, dir, isUserControl, true);
}

void PuzzleMatch::_Scan(PuzzleBlock* block, int h, int v, BlockSwapDirection dir, bool isUserControl,
                        bool isMatchTest) {
  if (!_OnBoard(h, v) || !IsMatchableBlockForBaseBlock(block)) return;
  PuzzleSquare* square = _board->GetSquare(h, v);
  if (dir != BlockSwapDirection::None) {
    _CollectMatchInfo(block, h, v, dir, isUserControl, false);
    AnalysisMatch(block, square, isMatchTest, isUserControl);
    return;
  }
  // The flood has to come before AnalysisMatch: outside a test, filing sets blocks to Matching,
  // and CheckBlockMatch, which wants no state, would stop the flood at them.
  CollectNoneDirectionMatch(block);
  _CollectMatchInfo(block, h, v, dir, isUserControl, false);
  AnalysisMatch(block, square, isMatchTest, isUserControl);
  CheckRemainBlock(block, square, isMatchTest, isUserControl);
}

bool PuzzleMatch::_IsInDespawnList(const PuzzleBlock* b) const {
  return std::find(despawnList.begin(), despawnList.end(), b) != despawnList.end();
}

// Off-board cells simply fail, so callers may probe x - 1 or y + 1 without bounds checks. In a
// chaining pass a block on the despawn list also counts, because filing may have set it to
// Matching and the plain test would refuse it.
bool PuzzleMatch::_CheckBlockMatch(int x, int y, PuzzleBlockType blockType, bool isChainingMatch) const {
  if (!_OnBoard(x, y)) return false;
  PuzzleBlock* t = _At(x, y);
  if (CheckBlockMatch(t, blockType)) return true;
  return isChainingMatch && t && _IsInDespawnList(t);
}

void PuzzleMatch::_CollectMatchInfo(PuzzleBlock* block, int h, int v, BlockSwapDirection dir, bool isUserControl,
                                    bool isChainingMatch) {
  _CollectHorizontalMatchInfo(block, h, v, dir, isUserControl, isChainingMatch);
  _CollectVerticalMatchInfo(block, h, v, dir, isUserControl, isChainingMatch);
  _CollectRectMatchInfo(block, h, v, dir, isUserControl, isChainingMatch);
}

void PuzzleMatch::_CollectHorizontalMatchInfo(PuzzleBlock* block, int h, int v, BlockSwapDirection dir, bool,
                                              bool chain) {
  _horizontalMatch.clear();
  // Counted as if it already stood at (h, v), so a run of three needs only two more blocks from
  // the board.
  _horizontalMatch.push_back(block);
  const PuzzleBlockType c = block->BlockType;
  // A sideways move looks only ahead, other directions look both ways. With h = 3, Right probes 4,
  // 5 and on, while Up probes 2, 1, 0 and then 4, 5 and on, each side stopping at its first
  // mismatch.
  if (dir != BlockSwapDirection::Right) {
    for (int x = h - 1; x >= 0 && _CheckBlockMatch(x, v, c, chain); --x) _horizontalMatch.push_back(_At(x, v));
    if (dir == BlockSwapDirection::Left) return;
  }
  for (int x = h + 1; x < _board->horizonCount && _CheckBlockMatch(x, v, c, chain); ++x)
    _horizontalMatch.push_back(_At(x, v));
}

void PuzzleMatch::_CollectVerticalMatchInfo(PuzzleBlock* block, int h, int v, BlockSwapDirection dir, bool,
                                            bool chain) {
  _verticalMatch.clear();
  _verticalMatch.push_back(block);
  const PuzzleBlockType c = block->BlockType;
  if (dir != BlockSwapDirection::Up) {
    for (int y = v - 1; y >= 0 && _CheckBlockMatch(h, y, c, chain); --y) _verticalMatch.push_back(_At(h, y));
    if (dir == BlockSwapDirection::Down) return;
  }
  for (int y = v + 1; y < _board->verticalCount && _CheckBlockMatch(h, y, c, chain); ++y)
    _verticalMatch.push_back(_At(h, y));
}

void PuzzleMatch::_CollectRectMatchInfo(PuzzleBlock* block, int x, int y, BlockSwapDirection dir, bool, bool chain) {
  // Ends up empty or with exactly four blocks: nothing is pushed before a whole square is
  // confirmed, and the first square found ends the search.
  _rectMatch.clear();
  const PuzzleBlockType c = block->BlockType;
  switch (dir) {
    case BlockSwapDirection::Right:
    case BlockSwapDirection::Left: {
      // The move fixes the column ahead, then the upper pair is tried before the lower. Right from
      // (2, 3) needs (3, 3) plus (2, 4) and (3, 4), or else (2, 2) and (3, 2).
      const int x2 = dir == BlockSwapDirection::Right ? x + 1 : x - 1;
      if (!_CheckBlockMatch(x2, y, c, chain)) return;
      int y2;
      if (_CheckBlockMatch(x, y + 1, c, chain) && _CheckBlockMatch(x2, y + 1, c, chain)) y2 = y + 1;
      else if (_CheckBlockMatch(x, y - 1, c, chain) && _CheckBlockMatch(x2, y - 1, c, chain)) y2 = y - 1;
      else return;
      _rectMatch.push_back(block);
      _rectMatch.push_back(_At(x2, y));
      _rectMatch.push_back(_At(x, y2));
      _rectMatch.push_back(_At(x2, y2));
      return;
    }
    case BlockSwapDirection::Up:
    case BlockSwapDirection::Down: {
      const int y2 = dir == BlockSwapDirection::Up ? y + 1 : y - 1;
      if (!_CheckBlockMatch(x, y2, c, chain)) return;
      int x2;
      if (_CheckBlockMatch(x + 1, y, c, chain) && _CheckBlockMatch(x + 1, y2, c, chain)) x2 = x + 1;
      else if (_CheckBlockMatch(x - 1, y, c, chain) && _CheckBlockMatch(x - 1, y2, c, chain)) x2 = x - 1;
      else return;
      _rectMatch.push_back(block);
      _rectMatch.push_back(_At(x, y2));
      _rectMatch.push_back(_At(x2, y));
      _rectMatch.push_back(_At(x2, y2));
      return;
    }
    case BlockSwapDirection::None: {
      // Rules out quadrants that leave the board: at x = 0 both left tries are skipped.
      const bool left = x > 0, right = x + 1 < _board->horizonCount;
      const bool up = y + 1 < _board->verticalCount, down = y > 0;
      const struct {
        RectMatchDirection d;
        bool possible;
      } tries[4] = {{RectMatchDirection::LeftUpper, left && up},
                    {RectMatchDirection::RightUpper, right && up},
                    {RectMatchDirection::LeftLower, left && down},
                    {RectMatchDirection::RightLower, right && down}};
      for (const auto& t : tries) {
        if (t.possible && CheckBlockRectMatch(t.d, x, y, c, chain)) {
          AddRectMatchedBlocks(t.d, x, y);
          return;
        }
      }
      return;
    }
    default:
      return;  // diagonal moves form no square
  }
}

namespace {
void RectOffsets(PuzzleMatch::RectMatchDirection d, int& dx, int& dy) {
  using R = PuzzleMatch::RectMatchDirection;
  dx = (d == R::RightUpper || d == R::RightLower) ? 1 : -1;
  dy = (d == R::RightUpper || d == R::LeftUpper) ? 1 : -1;
}
}  // namespace

bool PuzzleMatch::CheckBlockRectMatch(RectMatchDirection d, int x, int y, PuzzleBlockType c, bool chain) const {
  int dx, dy;
  RectOffsets(d, dx, dy);
  return _CheckBlockMatch(x, y + dy, c, chain) && _CheckBlockMatch(x + dx, y, c, chain) &&
         _CheckBlockMatch(x + dx, y + dy, c, chain);
}

void PuzzleMatch::AddRectMatchedBlocks(RectMatchDirection d, int x, int y) {
  int dx, dy;
  RectOffsets(d, dx, dy);
  // This corner is read from the board, not passed in, so a scan without direction relies on the
  // block already standing in (x, y).
  _rectMatch.push_back(_At(x, y));
  _rectMatch.push_back(_At(x, y + dy));
  _rectMatch.push_back(_At(x + dx, y));
  _rectMatch.push_back(_At(x + dx, y + dy));
}

void PuzzleMatch::CollectNoneDirectionMatch(PuzzleBlock* block) { CollectChainingMatch(block); }

void PuzzleMatch::CollectChainingMatch(PuzzleBlock* block) {
  _chainingMatch.clear();
  _VisitChain(block);
}

// Depth-first flood over the four side neighbours, starting from the square the block occupies
// rather than the scan's cell. The list doubles as the visited set, which ends the recursion. A
// block without a square is listed but not followed.
void PuzzleMatch::_VisitChain(PuzzleBlock* block) {
  if (std::find(_chainingMatch.begin(), _chainingMatch.end(), block) != _chainingMatch.end()) return;
  _chainingMatch.push_back(block);
  PuzzleSquare* s = block->Square;
  if (!s) return;
  const int x = s->IndexX, y = s->IndexY;
  const int around[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
  for (const auto& p : around) {
    if (!_OnBoard(p[0], p[1])) continue;
    PuzzleBlock* n = _At(p[0], p[1]);
    if (CheckBlockMatch(n, block->BlockType)) _VisitChain(n);
  }
}

void PuzzleMatch::CheckRemainBlock(PuzzleBlock* tested, PuzzleSquare* matchSquare, bool isMatchTest,
                                   bool isUserControl) {
  auto inScan = [&](PuzzleBlock* b) {
    auto has = [b](const std::vector<PuzzleBlock*>& l) { return std::find(l.begin(), l.end(), b) != l.end(); };
    return has(_horizontalMatch) || has(_verticalMatch) || has(_rectMatch);
  };
  // Must precede the loop, because _CollectMatchInfo overwrites the three lists. The tested block
  // drops out as well, being the first entry of the row list.
  std::erase_if(_chainingMatch, inScan);
  // Index walk: the chain list is not touched below, but stay safe against growth.
  for (size_t i = 0; i < _chainingMatch.size(); ++i) {
    PuzzleBlock* b = _chainingMatch[i];
    if (!b->Square) {
      Engine::Log::Error(std::string("매칭 체크 중인데 Square가 Null이다 - ") + b->name());
      continue;
    }
    // Chaining is on so that runs crossing already filed blocks are still seen whole.
    _CollectMatchInfo(b, b->Square->IndexX, b->Square->IndexY, BlockSwapDirection::None, isUserControl, true);
    // Filed with the tested block's colour and cell.
    AnalysisMatch(tested, matchSquare, isMatchTest, isUserControl);
  }
}

// Sizes include the starting block. Two equals beside it and two above give a row and a column of
// three: the row is filed first, then the column joins the same group through the shared block,
// where Match3H and Match3V combine to Match3And3.
void PuzzleMatch::AnalysisMatch(PuzzleBlock* block, PuzzleSquare* matchSquare, bool isMatchTest, bool) {
  if (_horizontalMatch.size() >= 3 && !CheckProcessedMatch(MatchType::Horizon, _horizontalMatch))
    AddMatchGroup(MatchType::Horizon, block->BlockType, matchSquare, _horizontalMatch, isMatchTest);
  if (_verticalMatch.size() >= 3 && !CheckProcessedMatch(MatchType::Vertical, _verticalMatch))
    AddMatchGroup(MatchType::Vertical, block->BlockType, matchSquare, _verticalMatch, isMatchTest);
  if (!_rectMatch.empty() && !CheckProcessedMatch(MatchType::Rect, _rectMatch))
    AddMatchGroup(MatchType::Rect, block->BlockType, matchSquare, _rectMatch, isMatchTest);
}

// Stops a run from being filed again when the scan reaches it from another of its blocks. The
// comparison is with a group's whole block set, so a run inside a larger group still goes on to
// AddMatchGroup, where AddMatchBlock drops the repeats.
bool PuzzleMatch::CheckProcessedMatch(MatchType matchType, const std::vector<PuzzleBlock*>& blocks) const {
  for (const auto& g : matchingGroups) {
    if (!g->isEmpty && g->IsSameMatch(matchType, blocks)) return true;
  }
  return false;
}

void PuzzleMatch::AddMatchGroup(MatchType matchType, PuzzleBlockType blockType, PuzzleSquare* matchSquare,
                                const std::vector<PuzzleBlock*>& newMatch, bool isMatchTest) {
  PuzzleMatchGroup* group = nullptr;
  for (auto& g : matchingGroups) {
    // A group of this colour that shares a block with the match is joined; otherwise the first
    // empty one is used. That choice keeps filled groups at the front, which Reset relies on.
    if (g->isEmpty || (g->blockType == blockType && g->IsLinkedMatch(newMatch, nullptr))) {
      group = g.get();
      break;
    }
  }
  if (!group) {
    matchingGroups.push_back(std::make_unique<PuzzleMatchGroup>());
    group = matchingGroups.back().get();
  }
  // A joined group takes over the cell and type of the latest match, while SetGrade may keep the
  // earlier grade.
  group->mainSquare = matchSquare;
  group->matchType = matchType;
  group->blockType = blockType;
  for (PuzzleBlock* b : newMatch) {
    group->AddMatchBlock(b);
    AddToDespawnList(b, isMatchTest);
  }
  // The length of this match counts, not the group's total: a row of four is graded Match4H even
  // if the group already held other blocks.
  const int n = static_cast<int>(newMatch.size());
  switch (matchType) {
    case MatchType::Horizon:
      group->SetGrade(n >= 5 ? MatchGrade::Match5 : n == 4 ? MatchGrade::Match4H : MatchGrade::Match3H);
      break;
    case MatchType::Vertical:
      group->SetGrade(n >= 5 ? MatchGrade::Match5 : n == 4 ? MatchGrade::Match4V : MatchGrade::Match3V);
      break;
    case MatchType::Rect: group->SetGrade(MatchGrade::Rect); break;
    default:
      if (matchType == MatchType::None || static_cast<int>(matchType) >= 11) group->SetGrade(MatchGrade::None);
      break;
  }
}

// A block shared by a row and a column is listed once. Its id goes to the same index, and the two
// lists must stay in step.
void PuzzleMatch::AddToDespawnList(PuzzleBlock* b, bool isMatchTest) {
  if (!b || _IsInDespawnList(b)) return;
  if (!isMatchTest) b->SetState(BlockState::Matching);
  despawnList.push_back(b);
  despawnIds.push_back(b->BlockID);
}

bool PuzzleMatch::HasMatchedBlock() const {
  for (const auto& g : matchingGroups) {
    if (!g->isEmpty) return true;
  }
  return false;
}

int PuzzleMatch::GroupCount() const {
  int n = 0;
  for (const auto& g : matchingGroups) n += !g->isEmpty;
  return n;
}

bool PuzzleMatch::HasFallingDelayMatchType(const PuzzleBlock* block) const {
  for (const auto& g : matchingGroups) {
    if (!g->isEmpty && g->matchType == MatchType::Vertical && g->Contains(block)) return true;
  }
  return false;
}

bool PuzzleMatch::IsMatchingBlock(const PuzzleBlock* block) const {
  for (const auto& g : matchingGroups) {
    if (!g->isEmpty && g->Contains(block)) return true;
  }
  return false;
}

bool PuzzleMatch::HasSameMatchBlock(const std::vector<PuzzleBlock*>& compareList) const {
  for (const auto& g : matchingGroups) {
    if (g->isEmpty || g->blocks.size() != compareList.size()) continue;
    for (const PuzzleBlock* b : compareList) {
      if (!g->Contains(b)) return false;
    }
    return true;
  }
  return false;
}

PuzzleBlock* PuzzleMatch::GetMainBlockInMatchingGroups() const {
  for (const auto& g : matchingGroups) {
    if (!g->isEmpty && g->mainSquare && g->mainSquare->Block) return g->mainSquare->Block;
  }
  return nullptr;
}

// Works on the neighborSquares stored by CalcNeighbor, so that has to run first, while the blocks
// still have their squares. A square bordering two groups is visited once for each.
void PuzzleMatch::PostBreak(PuzzleBlockBreakType breakType) {
  for (const auto& g : matchingGroups) {
    if (g->isEmpty) continue;
    for (PuzzleSquare* s : g->neighborSquares) {
      if (s->Block && s->Block->IsBreakByNeighbor()) s->Block->BreakByNeighbor(breakType);
    }
  }
}

// The caller keeps i below despawnList.size(). A block filed with id 7 that now carries 12 has
// been reused, so its entry is dead.
bool PuzzleMatch::IsDespawnEntryAlive(size_t i) const {
  const PuzzleBlock* b = despawnList[i];
  return b->IsSpawned && i < despawnIds.size() && b->BlockID == despawnIds[i];
}

// Erases the same index in both lists to keep ids paired with blocks. One hit is enough, as
// AddToDespawnList files no block twice. The groups still hold the block.
void PuzzleMatch::RemoveFromDespawnList(PuzzleBlock* block) {
  for (size_t i = 0; i < despawnList.size(); ++i) {
    if (despawnList[i] != block) continue;
    despawnList.erase(despawnList.begin() + static_cast<std::ptrdiff_t>(i));
    despawnIds.erase(despawnIds.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

// A reused block may be breaking in its new life, so dead entries are not asked.
bool PuzzleMatch::NowBreaking() const {
  for (size_t i = 0; i < despawnList.size(); ++i) {
    if (IsDespawnEntryAlive(i) && despawnList[i]->IsSettedState(BlockState::Breaking)) return true;
  }
  return false;
}

}  // namespace VantrelPuzzle::Puzzle
