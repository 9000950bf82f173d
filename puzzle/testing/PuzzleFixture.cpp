/*
 * Builds a board under its manager, drives it with synthetic input and world steps, and checks its
 * bookkeeping once it has settled. The usual path is Load, then Drag or Tap, then StepUntilRest,
 * then CheckRest, whose conditions need not hold while blocks are still moving. Input only takes
 * effect in a later Step. The services and the fixture's own event handlers write to the same log,
 * so their lines stand in the order things happened.
 */
#include "puzzle/testing/PuzzleFixture.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "framework/core/BasePool.h"
#include "puzzle/PuzzleBoardTemplate.h"
#include "puzzle/PuzzleBlock.h"
#include "puzzle/PuzzleBlockParam.h"
#include "puzzle/PuzzleBlockText.h"
#include "puzzle/PuzzleBoard.h"
#include "puzzle/PuzzleManager.h"
#include "puzzle/PuzzleMatch.h"
#include "puzzle/PuzzleSpriteRenderer.h"
#include "puzzle/PuzzleSquare.h"

namespace VantrelPuzzle::Puzzle::Testing {

PuzzleFixture::PuzzleFixture(int width, int height, IPuzzleRandom* random) {
  {
    // The inner braces end `defer` before the services are set and the board is built.
    Engine::DeferAwake defer;
    Engine::GameObject* mgo = Engine::GameObject::Create("PuzzleManager");
    manager = mgo->AddComponent<PuzzleManager>();
  }
  manager->SetServices(fakes.Services(random));
  board = PuzzleBoardTemplate::Build(manager, width, height);
  boardLock = board->boardLock.Get();
  touchLockObject = board->touchLockObject.Get();
}

// The handlers hold `this`, so the fixture must outlive every event the board raises. A null block
// is logged as id 0.
void PuzzleFixture::RecordEvents() {
  board->OnTurnUpdated.Add([this](int n) { log.Add(fmt::format("OnTurnUpdated({})", n)); });
  board->OnTurnMoveEnd.Add([this](int n) { log.Add(fmt::format("OnTurnMoveEnd({})", n)); });
  board->OnUserControledBlock.Add(
      [this](PuzzleBlock* b, int d) { log.Add(fmt::format("OnUserControledBlock({}, {})", b ? b->BlockID : 0, d)); });
  board->OnBlockHit.Add([this](PuzzleBlock* b, MatchType t) {
    log.Add(fmt::format("OnBlockHit({}, {})", b ? b->BlockID : 0, static_cast<int>(t)));
  });
}

void PuzzleFixture::Load(std::string_view text) { Load(BoardLayout::Parse(text)); }
void PuzzleFixture::Load(const BoardLayout& layout) { BoardLayout::Load(*board, layout, timeBombDamage); }
std::string PuzzleFixture::Text() const { return BoardLayout::Print(*board); }

PuzzleBlock* PuzzleFixture::At(int x, int y) const { return (*board)(x, y); }

void PuzzleFixture::Step(int frames) {
  for (int i = 0; i < frames; ++i) Engine::World::Step(kFrame);
}

void PuzzleFixture::Drag(PuzzleBlock* block, float dx, float dy) {
  const Engine::Vector2 start{100.0f, 100.0f};
  Engine::Input::InjectPointerDown(block->gameObject(), start);
  Engine::Input::InjectPointerMove(start + Engine::Vector2{dx, dy});
  Engine::Input::InjectPointerUp(block->gameObject(), start + Engine::Vector2{dx, dy});
}

void PuzzleFixture::Tap(PuzzleBlock* block) { Engine::Input::InjectClick(block->gameObject(), {100.0f, 100.0f}); }

bool PuzzleFixture::StepUntilRest(int cap) {
  // Two quiet frames: a landing check comes one frame after the block is idle.
  int quiet = 0;
  // A busy frame sets the count back to 0: quiet, busy, quiet, quiet returns true on the fourth
  // frame. A cap below 2 can therefore never succeed.
  for (int i = 0; i < cap; ++i) {
    Step();
    quiet = board->IsStableBoard() && board->EmptySquares().empty() ? quiet + 1 : 0;
    if (quiet == 2) return true;
  }
  return false;
}

// Stops at the first failure, and the order matters: the first loop proves that every square holds
// a block, so the later scans use blocks without a null test.
std::string PuzzleFixture::CheckRest(int acceptedSwaps) const {
  const int w = board->horizonCount, h = board->verticalCount;
  std::set<int> ids;
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) {
      PuzzleSquare* s = board->GetSquare(x, y);
      PuzzleBlock* b = s->Block;
      if (!b) return fmt::format("square {}_{} holds no block", x, y);
      if (b->Square != s) return fmt::format("the block in {}_{} names another square", x, y);
      if (b->State() != BlockState::None) return fmt::format("the block in {}_{} has state {}", x, y, static_cast<int>(b->State()));
      // insert reports false in `second` when the id is already in the set. The filled set is used
      // again below for the registered records.
      if (!ids.insert(b->BlockID).second) return fmt::format("block id {} is not unique", b->BlockID);
    }
  }
  Drovane::BasePool* blocks = board->BlockPool();
  // One spawned block per square: a 7x5 board needs exactly 35, so a block that left the board
  // without going back to its pool shows up here. A missing pool is reported as -1.
  if (!blocks || blocks->SpawnedCount() != w * h)
    return fmt::format("{} blocks are spawned, not {}", blocks ? blocks->SpawnedCount() : -1, w * h);
  if (static_cast<int>(board->BlockHandlerPool().CountActive()) != w * h)
    return fmt::format("{} handlers are handed out, not {}", board->BlockHandlerPool().CountActive(), w * h);
  if (!board->MatchingDatas().empty()) return "_matchingDatas is not empty";
  if (board->MovingBlockCount()) return "_movingBlocks is not empty";
  if (board->LandingCheckCount()) return "a landing check is still due";
  if (board->ChainedBlockCount()) return "_chainedBlocks is not empty";
  if (!board->EmptySquares().empty()) return "_emptySquare is not empty";
  // The auto match record keeps one match object out of the pool, so the expected count is 1 while
  // it exists and 0 otherwise.
  const int kept = board->HasAutoMatchRecord() ? 1 : 0;
  if (Drovane::BasePool* m = board->MatchPool(); !m || m->SpawnedCount() != kept) return "a match record is out of its pool";
  for (int id : board->RegisteredParamIds())
    if (!ids.count(id)) return fmt::format("a record is registered under id {}, which no block carries", id);
  if (acceptedSwaps >= 0 && board->TurnCount() != acceptedSwaps)
    return fmt::format("TurnCount {} differs from {} accepted swaps", board->TurnCount(), acceptedSwaps);
  // Special blocks and obstacles never count towards a run, even when their colour fits.
  auto plain = [&](int x, int y, PuzzleBlockType c) {
    PuzzleBlock* b = (*board)(x, y);
    return !b->IsSpecial() && !b->IsObstacle() && b->BlockType == c;
  };
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) {
      PuzzleBlock* b = (*board)(x, y);
      if (b->IsSpecial() || b->IsObstacle()) continue;
      const PuzzleBlockType c = b->BlockType;
      // Looking only right and up is enough, since a run is found from its lowest cell. With width
      // 7 the last start is x = 4, covering 4, 5 and 6.
      if (x + 2 < w && plain(x + 1, y, c) && plain(x + 2, y, c)) return fmt::format("a run of 3 at {}_{}", x, y);
      if (y + 2 < h && plain(x, y + 1, c) && plain(x, y + 2, c)) return fmt::format("a run of 3 at {}_{}", x, y);
      if (x + 1 < w && y + 1 < h && plain(x + 1, y, c) && plain(x, y + 1, c) && plain(x + 1, y + 1, c))
        return fmt::format("a one-colour square at {}_{}", x, y);
    }
  }
  return {};
}

}  // namespace VantrelPuzzle::Puzzle::Testing
