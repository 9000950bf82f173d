#include "puzzle/speed/SpeedModePuzzleMatch.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "framework/core/BasePool.h"
#include "puzzle/PuzzleBlock.h"
#include "puzzle/PuzzleBoard.h"
#include "puzzle/PuzzleSquare.h"
#include "puzzle/speed/SpeedModePuzzleBlock.h"
#include "puzzle/speed/SpeedModePuzzleBlockChain.h"

namespace VantrelPuzzle::Puzzle {

namespace {
SpeedModePuzzleBlockChain* ChainOf(PuzzleBlock* b) {
  auto* s = dynamic_cast<SpeedModePuzzleBlock*>(b);
  return s ? s->speedModePuzzleBlockChain.Get() : nullptr;
}
void AddChain(PuzzleBlock* b, BlockChainDirection d) {
  if (SpeedModePuzzleBlockChain* c = ChainOf(b)) c->AddBlockChain(d);
}
}  // namespace

int SpeedModePuzzleMatch::GetObjectID() const {
  // Its own identity, never the board's: the two record pools stay apart.
  return static_cast<int>(reinterpret_cast<std::uintptr_t>(this) & 0x7fffffff);
}

Drovane::IPoolObject* SpeedModePuzzleMatch::Allocate(Drovane::BasePool* pool) {
  auto copy = std::make_unique<SpeedModePuzzleMatch>(Board());
  return pool ? pool->Adopt(std::move(copy)) : nullptr;
}

void SpeedModePuzzleMatch::Reset() {
  PuzzleMatch::Reset();
  // A record back in its pool keeps no block of a finished phase.
  _blockChaining.clear();
  _blockChainMatching.clear();
  _blockChainMatchingIds.clear();
  _blockChainOutline.clear();
}

bool SpeedModePuzzleMatch::_Contains(const std::vector<PuzzleBlock*>& list, const PuzzleBlock* block) {
  return std::find(list.begin(), list.end(), block) != list.end();
}

PuzzleBlock* SpeedModePuzzleMatch::_Cell(int x, int y) const {
  PuzzleBoard* b = Board();
  if (!b || x < 0 || y < 0 || x >= b->horizonCount || y >= b->verticalCount) return nullptr;
  return (*b)(x, y);
}

bool SpeedModePuzzleMatch::_Passes(int x, int y, PuzzleBlockType c, bool speedTest) const {
  PuzzleBlock* t = _Cell(x, y);
  return speedTest ? SpeedModePuzzleBlock::CheckBlockMatch(t, c) : PuzzleMatch::CheckBlockMatch(t, c);
}

// ---- runs at a swap ----

void SpeedModePuzzleMatch::ProcessMatch(PuzzleBlock* block, int h, int v, BlockSwapDirection dir, bool isUserControl) {
  if (h < 0 || v < 0 || !block || !Board()) return;
  _CollectMatchInfo(block, h, v, dir, isUserControl, false);
  PuzzleSquare* square = h < Board()->horizonCount && v < Board()->verticalCount ? Board()->GetSquare(h, v) : nullptr;
  AnalysisMatch(block, square, false, isUserControl);
}

void SpeedModePuzzleMatch::_CollectMatchInfo(PuzzleBlock* block, int h, int v, BlockSwapDirection dir,
                                             bool isUserControl, bool chain) {
  _horizontalMatch.clear();
  _verticalMatch.clear();
  _rectMatch.clear();
  if (!block || static_cast<int>(block->BlockType) > 4 || static_cast<int>(block->BlockType) < 0 || !_Cell(h, v)) return;
  _CollectHorizontalMatchInfo(block, h, v, dir, isUserControl, chain);
  _CollectVerticalMatchInfo(block, h, v, dir, isUserControl, chain);
}

void SpeedModePuzzleMatch::_CollectHorizontalMatchInfo(PuzzleBlock* block, int h, int v, BlockSwapDirection dir,
                                                       bool isUserControl, bool) {
  _horizontalMatch.clear();
  _horizontalMatch.push_back(block);
  const PuzzleBlockType c = block->BlockType;
  if (dir != BlockSwapDirection::Right) {
    for (int x = h - 1; x >= 0 && _Passes(x, v, c, isUserControl); --x) _horizontalMatch.push_back(_Cell(x, v));
    if (dir == BlockSwapDirection::Left) return;
  }
  for (int x = h + 1; x < Board()->horizonCount && _Passes(x, v, c, isUserControl); ++x)
    _horizontalMatch.push_back(_Cell(x, v));
}

void SpeedModePuzzleMatch::_CollectVerticalMatchInfo(PuzzleBlock* block, int h, int v, BlockSwapDirection dir,
                                                     bool isUserControl, bool) {
  _verticalMatch.clear();
  _verticalMatch.push_back(block);
  const PuzzleBlockType c = block->BlockType;
  if (dir != BlockSwapDirection::Up) {
    for (int y = v - 1; y >= 0 && _Passes(h, y, c, isUserControl); --y) _verticalMatch.push_back(_Cell(h, y));
    if (dir == BlockSwapDirection::Down) return;
  }
  for (int y = v + 1; y < Board()->verticalCount && _Passes(h, y, c, isUserControl); ++y)
    _verticalMatch.push_back(_Cell(h, y));
}

void SpeedModePuzzleMatch::AnalysisMatch(PuzzleBlock* block, PuzzleSquare* square, bool isMatchTest, bool) {
  if (_horizontalMatch.size() > 2 && !CheckProcessedMatch(MatchType::Horizon, _horizontalMatch))
    AddMatchGroup(MatchType::Horizon, block->BlockType, square, _horizontalMatch, isMatchTest);
  if (_verticalMatch.size() > 2 && !CheckProcessedMatch(MatchType::Vertical, _verticalMatch))
    AddMatchGroup(MatchType::Vertical, block->BlockType, square, _verticalMatch, isMatchTest);
}

void SpeedModePuzzleMatch::AddMatchGroup(MatchType matchType, PuzzleBlockType, PuzzleSquare*,
                                         const std::vector<PuzzleBlock*>& newMatch, bool isMatchTest) {
  PuzzleMatchGroup* group = nullptr;
  for (auto& g : matchingGroups) {
    if (g->isEmpty) {
      group = g.get();
      break;
    }
  }
  if (!group) {
    matchingGroups.push_back(std::make_unique<PuzzleMatchGroup>());
    group = matchingGroups.back().get();
  }
  group->matchType = matchType;
  for (PuzzleBlock* b : newMatch) {
    group->AddMatchBlock(b);
    PuzzleMatch::AddToDespawnList(b, isMatchTest);
  }
  group->SetGrade(MatchGrade::None);
}

// ---- the chain ----

void SpeedModePuzzleMatch::ProcessMatchSpeedMode(PuzzleBlock* block, int h, int v, BlockSwapDirection, bool) {
  if (h < 0 || v < 0 || !block) return;
  CollectNoneDirectionMatch(block);
}

void SpeedModePuzzleMatch::CollectNoneDirectionMatch(PuzzleBlock* block) {
  if (!block) return;
  _blockChainMatching.clear();
  _blockChainMatchingIds.clear();
  _blockChaining.clear();
  _blockChainOutline.clear();
  CollectChainingMatch(block);
  AddToDespawnList();
  for (PuzzleBlock* b : _blockChainMatching) {
    SpeedModePuzzleBlockChain* c = ChainOf(b);
    if (!c) continue;
    c->Refresh();
    if (c->Direction() != BlockChainDirection::None) b->StartGlow();
  }
}

void SpeedModePuzzleMatch::CollectChainingMatch(PuzzleBlock* block) { _CollectChainingMatch(block, BlockChainDirection::None); }

void SpeedModePuzzleMatch::_MarkHorizontal(PuzzleBlock* l, PuzzleBlock* b, PuzzleBlock* r) {
  AddChain(b, BlockChainDirection::Right | BlockChainDirection::Left);
  AddChain(l, BlockChainDirection::Right);
  AddChain(r, BlockChainDirection::Left);
  AddToBlockChainMatching(b);
  AddToBlockChainMatching(l);
  AddToBlockChainMatching(r);
}

void SpeedModePuzzleMatch::_MarkVertical(PuzzleBlock* d, PuzzleBlock* b, PuzzleBlock* u) {
  AddChain(b, BlockChainDirection::Up | BlockChainDirection::Down);
  AddChain(d, BlockChainDirection::Up);
  AddChain(u, BlockChainDirection::Down);
  AddToBlockChainMatching(b);
  AddToBlockChainMatching(d);
  AddToBlockChainMatching(u);
}

void SpeedModePuzzleMatch::_CollectChainingMatch(PuzzleBlock* block, BlockChainDirection from) {
  PuzzleBoard* board = Board();
  while (block && board && block->Square) {
    if (_Contains(_blockChaining, block)) return;
    _blockChaining.push_back(block);
    const int x = block->Square->IndexX, y = block->Square->IndexY;
    const int W = board->horizonCount, H = board->verticalCount;
    const PuzzleBlockType c = block->BlockType;
    auto pass = [&](PuzzleBlock* t) { return SpeedModePuzzleBlock::CheckBlockMatch(t, c); };
    if (from != BlockChainDirection::Left && x - 1 >= 0) {
      PuzzleBlock* l = _Cell(x - 1, y);
      if (pass(l)) {
        if (x + 1 < W && pass(_Cell(x + 1, y))) _MarkHorizontal(l, block, _Cell(x + 1, y));
        _CollectChainingMatch(l, BlockChainDirection::Right);
      } else {
        _AddToBlockChainOutline(l);
      }
    }
    if (from != BlockChainDirection::Right && x + 1 < W) {
      PuzzleBlock* r = _Cell(x + 1, y);
      if (pass(r)) {
        if (x - 1 >= 0 && pass(_Cell(x - 1, y))) _MarkHorizontal(_Cell(x - 1, y), block, r);
        _CollectChainingMatch(r, BlockChainDirection::Left);
      } else {
        _AddToBlockChainOutline(r);
      }
    }
    if (from != BlockChainDirection::Down && y - 1 >= 0) {
      PuzzleBlock* d = _Cell(x, y - 1);
      if (pass(d)) {
        if (y + 1 < H && pass(_Cell(x, y + 1))) _MarkVertical(d, block, _Cell(x, y + 1));
        _CollectChainingMatch(d, BlockChainDirection::Up);
      } else {
        _AddToBlockChainOutline(d);
      }
    }
    if (from == BlockChainDirection::Up || y + 1 >= H) return;
    PuzzleBlock* u = _Cell(x, y + 1);
    if (!pass(u)) {
      _AddToBlockChainOutline(u);
      return;
    }
    if (y - 1 >= 0 && pass(_Cell(x, y - 1))) _MarkVertical(_Cell(x, y - 1), block, u);
    block = u;
    from = BlockChainDirection::Down;
  }
}

void SpeedModePuzzleMatch::_AddToBlockChainOutline(PuzzleBlock* block) {
  if (block && !_Contains(_blockChainOutline, block)) _blockChainOutline.push_back(block);
}

void SpeedModePuzzleMatch::AddToBlockChainMatching(PuzzleBlock* block) {
  if (!block || _Contains(_blockChainMatching, block)) return;
  _blockChainMatching.push_back(block);
  _blockChainMatchingIds.push_back(block->BlockID);
}

void SpeedModePuzzleMatch::AddToBlockChainMatching(const std::vector<PuzzleBlock*>& blocks) {
  for (PuzzleBlock* b : blocks) {
    if (!b) continue;
    b->SetState(BlockState::Matching);
    AddToBlockChainMatching(b);
  }
}

bool SpeedModePuzzleMatch::IsChainMatchingAlive(size_t i) const {
  const PuzzleBlock* b = _blockChainMatching[i];
  return b->IsSpawned && i < _blockChainMatchingIds.size() && b->BlockID == _blockChainMatchingIds[i];
}

void SpeedModePuzzleMatch::DropReusedBlocks() {
  std::vector<PuzzleBlock*>& alive = _fillStack;
  for (auto& g : matchingGroups) {
    if (g->isEmpty) continue;
    alive.clear();
    for (PuzzleBlock* b : g->blocks) {
      for (size_t i = 0; i < despawnList.size(); ++i)
        if (despawnList[i] == b) {
          if (IsDespawnEntryAlive(i)) alive.push_back(b);
          break;
        }
    }
    if (alive.size() == g->blocks.size()) continue;
    const MatchType type = g->matchType;
    const MatchGrade grade = g->grade;
    g->Reset();
    g->matchType = type;
    g->grade = grade;
    g->isEmpty = false;
    for (PuzzleBlock* b : alive) g->AddMatchBlock(b);
  }
  alive.clear();
}

void SpeedModePuzzleMatch::AddToDespawnList() {
  for (size_t i = 0; i < _blockChainMatching.size(); ++i)
    if (IsChainMatchingAlive(i)) PuzzleMatch::AddToDespawnList(_blockChainMatching[i], false);
}

void SpeedModePuzzleMatch::SetBlockChainMatching() {
  for (size_t i = 0; i < _blockChainMatching.size(); ++i)
    if (IsChainMatchingAlive(i)) _blockChainMatching[i]->SetState(BlockState::Matching);
}

bool SpeedModePuzzleMatch::IsContainsBlock(const SpeedModePuzzleMatch& other) const {
  for (size_t i = 0; i < other._blockChainMatching.size(); ++i)
    if (other.IsChainMatchingAlive(i) && _Contains(_blockChaining, other._blockChainMatching[i])) return true;
  return false;
}

void SpeedModePuzzleMatch::AdoptMatchingBlocks(const SpeedModePuzzleMatch& dropped) {
  for (size_t i = 0; i < dropped._blockChainMatching.size(); ++i) {
    if (!dropped.IsChainMatchingAlive(i)) continue;
    PuzzleBlock* b = dropped._blockChainMatching[i];
    if (_Contains(_blockChainMatching, b)) continue;
    AddToBlockChainMatching(b);
    PuzzleMatch::AddToDespawnList(b, false);
  }
}

E_DebugBlockChain SpeedModePuzzleMatch::DebugMarkOf(const PuzzleBlock* block) const {
  auto has = [block](const std::vector<PuzzleBlock*>& list) {
    return std::find(list.begin(), list.end(), block) != list.end();
  };
  if (!block) return E_DebugBlockChain::None;
  if (has(_blockChainMatching)) return E_DebugBlockChain::Matched;
  if (has(_blockChaining)) return E_DebugBlockChain::Chaining;
  if (has(_blockChainOutline)) return E_DebugBlockChain::Outline;
  return E_DebugBlockChain::None;
}

std::string SpeedModePuzzleMatch::DebugChainMap() const {
  const PuzzleBoard* board = Board();
  if (!board) return {};
  std::string out = "  ";
  for (int x = 0; x < board->horizonCount; ++x) out += fmt::format(" {}", x % 10);
  out += '\n';
  for (int y = board->verticalCount - 1; y >= 0; --y) {
    out += fmt::format("{:2}", y);
    for (int x = 0; x < board->horizonCount; ++x) {
      const PuzzleSquare* square = board->GetSquare(x, y);
      out += fmt::format(" {}", static_cast<int>(DebugMarkOf(square ? square->Block : nullptr)));
    }
    out += '\n';
  }
  return out;
}

}  // namespace VantrelPuzzle::Puzzle
