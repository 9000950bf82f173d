/*
 * Pins down the board's model one rule at a time: where squares lie and how they link, how a text
 * layout fills and prints, how locks are owned and what they put off, how block records are
 * stored, and what references to a removed block yield. Most tests build a board from text, whose
 * bottom row is y 0, and call board or block methods directly, without stepping the game. The
 * shake test instead puts bare boards on objects of its own.
 */
#include "PuzzleTestFixture.h"
#include "puzzle/IBoardShake.h"
#include "puzzle/PuzzleBlockHandler.h"
#include "puzzle/testing/BoardLayout.h"

using namespace VantrelPuzzle::Puzzle;
using Testing::BoardLayout;

TEST_F(PuzzleTest, DefaultGridHangsBelowTheRootWithNamedChainedSquares) {
  Make(7, 5);
  fx->manager->InitPuzzle();
  PuzzleBoard& b = *fx->board;
  // Cells are one unit wide, centred in x, with the top edge at y 0. For 7 by 5, column 0 lies at
  // 0 - 3 = -3 and row 0 at 0 - 5 + 0.5 = -4.5.
  EXPECT_EQ(b.GetBlockPosition(0, 0), (Engine::Vector3{-3.0f, -4.5f, 0.0f}));
  EXPECT_EQ(b.GetBlockPosition(6, 4), (Engine::Vector3{3.0f, -0.5f, 0.0f}));
  for (int x = 0; x < 7; ++x) {
    // NextSquare leads down and PrevSquare up, so the chain of a column ends with null at row 0
    // and at the top row, 4.
    EXPECT_EQ(b.GetSquare(x, 0)->NextSquare, nullptr);
    EXPECT_EQ(b.GetSquare(x, 4)->PrevSquare, nullptr);
    EXPECT_EQ(b.GetSquare(x, 2)->NextSquare, b.GetSquare(x, 1));
    EXPECT_EQ(b.GetSquare(x, 1)->PrevSquare, b.GetSquare(x, 2));
  }
  EXPECT_EQ(b.GetSquare(3, 2)->name(), "3_2");
  EXPECT_EQ(b.GetSquare(0, 0)->LeftSquare(), nullptr);
  EXPECT_EQ(b.GetSquare(6, 0)->RightSquare(), nullptr);
  EXPECT_EQ(b.GetSquare(3, 2)->FxPosition(), (b.GetSquare(3, 2)->transform()->position() + Engine::Vector3{0, 0, -1}));
  // A block created while playing starts one cell above its square.
  PuzzleBlock* fresh = b.CreateBlockOnPlaying(b.GetSquare(2, 4));
  // The top row's centre is at -0.5, and one cell higher is 0.5.
  EXPECT_FLOAT_EQ(fresh->Position().y, 0.5f);
}

TEST_F(PuzzleTest, LayoutPrintsBackToItself) {
  const char* text = "R B+ Y\n. P* G|\nG- R# B\nnext: R B Y\n";
  MakeLayout(text);
  EXPECT_EQ(fx->Text(), text);
  EXPECT_EQ(BoardLayout::Parse(fx->Text()), BoardLayout::Parse(text));
  EXPECT_EQ(fx->board->EmptySquares().size(), 1u);
  // Nine cells less the empty one; the blocks listed after "next:" are not counted as spawned.
  EXPECT_EQ(fx->board->BlockSpawnCount(), 8);
  // Column 0 takes IDs 1 and 2 because its middle cell is empty, then column 1 takes 3, 4 and 5
  // from the bottom up.
  EXPECT_EQ(fx->At(1, 2)->BlockID, 5);  // fill order: x outer, y inner, empty cells skipped
  EXPECT_THROW(BoardLayout::Parse("R X\n"), std::invalid_argument);
  // Rows of different lengths are refused, just like the unknown letter above.
  EXPECT_THROW(BoardLayout::Parse("R B\nR\n"), std::invalid_argument);
}

TEST_F(PuzzleTest, LockBitsOverlaysAndOwners) {
  MakeLayout("R B\nB R\n");
  PuzzleBoard& b = *fx->board;
  b.SetLock(PuzzleBoardLockType::Lock | PuzzleBoardLockType::TouchLock);
  EXPECT_TRUE(b.IsSettedLock(PuzzleBoardLockType::Lock));
  EXPECT_TRUE(b.IsSettedLock(PuzzleBoardLockType::TouchLock));
  // Set together, the two bits show neither overlay; Lock set alone, further down, does show the
  // board's.
  EXPECT_FALSE(fx->boardLock->activeSelf());
  EXPECT_FALSE(fx->touchLockObject->activeSelf());
  // None never counts as set, even while other bits are.
  EXPECT_FALSE(b.IsSettedLock(PuzzleBoardLockType::None));
  b.UnsetLock(PuzzleBoardLockType::Lock | PuzzleBoardLockType::TouchLock);
  EXPECT_FALSE(b.IsLock());

  b.SetLock(PuzzleBoardLockType::Lock);
  EXPECT_TRUE(fx->boardLock->activeSelf());
  b.UnsetLock(PuzzleBoardLockType::Lock);
  EXPECT_FALSE(fx->boardLock->activeSelf());

  // EndPuzzle holds Lock as its own owner: an outside unlock cannot lift it.
  b.EndPuzzle();
  b.UnsetLock(PuzzleBoardLockType::Lock);
  EXPECT_TRUE(b.IsSettedLock(PuzzleBoardLockType::Lock));
  EXPECT_TRUE(fx->boardLock->activeSelf());
  EXPECT_FALSE(b.IsPlaying());
  // Until the next fill.
  fx->Load("R B\nB R\n");
  // Loading a layout also releases the lock EndPuzzle held, which UnsetLock could not.
  EXPECT_FALSE(b.IsLock());
}

TEST_F(PuzzleTest, ModeLockDefersChecksOnceAndDisableLockObjectsDropsThem) {
  MakeLayout("Y P G\nR R R\nB Y P\n");
  PuzzleBoard& b = *fx->board;
  b.SetLock(PuzzleBoardLockType::ModeLock);
  // Under ModeLock the check is only queued: the block is counted as waiting, and the run of three
  // reds in the middle row is not matched yet.
  b.CheckBlockMatch(fx->At(0, 1), false);
  EXPECT_EQ(b.ModeLockBlockCount(), 1u);
  EXPECT_TRUE(b.MatchingDatas().empty());
  b.UnsetLock(PuzzleBoardLockType::ModeLock);
  EXPECT_EQ(b.ModeLockBlockCount(), 0u);
  EXPECT_EQ(b.MatchingDatas().size(), 1u);  // the deferred check ran, and found the run
  // The queue was emptied by the first unlock, so a second one must not match the same run again.
  b.UnsetLock(PuzzleBoardLockType::ModeLock);
  EXPECT_EQ(b.MatchingDatas().size(), 1u);  // and only once

  b.SetLock(PuzzleBoardLockType::ModeLock);
  b.CheckBlockMatch(fx->At(0, 2), false);
  b.DisableLockObjects();
  EXPECT_EQ(b.ModeLockBlockCount(), 0u);
  // Only the waiting checks are dropped; the lock itself stays set.
  EXPECT_TRUE(b.IsSettedLock(PuzzleBoardLockType::ModeLock));
}

TEST_F(PuzzleTest, RegistryIsByExactClass) {
  MakeLayout("R B\nB R\n");
  PuzzleBoard& b = *fx->board;
  b.RegistPuzzleBlockParam(3, std::make_unique<TimeBombParam>());
  EXPECT_NE(b.GetPuzzleBlockParam<TimeBombParam>(3), nullptr);
  // Records are looked up by block ID and class together, so another class under the same ID
  // yields null.
  EXPECT_EQ(b.GetPuzzleBlockParam<ObstacleParam>(3), nullptr);
  auto replacement = std::make_unique<TimeBombParam>();
  replacement->turn = 9;
  // Registering the same class again for an ID replaces the old record, which the turn of 9
  // proves.
  b.RegistPuzzleBlockParam(3, std::move(replacement));
  EXPECT_EQ(b.GetPuzzleBlockParam<TimeBombParam>(3)->turn, 9);
  b.RegistPuzzleBlockParam(3, std::make_unique<StackBlockParam>());
  // Takes no class: both records kept under ID 3 go at once.
  b.UnRegistPuzzleBlockParam(3);
  EXPECT_EQ(b.GetPuzzleBlockParam<TimeBombParam>(3), nullptr);
  EXPECT_EQ(b.GetPuzzleBlockParam<StackBlockParam>(3), nullptr);
}

TEST_F(PuzzleTest, DespawnedBlockHandlerYieldsNoneEvenAfterReuse) {
  MakeLayout("R B\nB R\n");
  PuzzleBlock* block = fx->At(0, 0);
  // Fetched while the block is alive, so the checks below ask the same handler after the removal.
  PuzzleBlockHandler* handler = block->Handler;
  BlockHandle value(block);
  ASSERT_EQ(handler->Block(), block);
  block->BlockRemove(PuzzleBlockBreakType::Hit);
  EXPECT_EQ(handler->Block(), nullptr);
  EXPECT_FALSE(value);
  // The pool hands the object and the handler out again for a new block.
  PuzzleBlock* again = nullptr;
  // The pool need not return this object first, so up to eight instances are taken until it turns
  // up.
  for (int i = 0; i < 8 && again != block; ++i) again = fx->board->_CreateBlockInstance();
  ASSERT_EQ(again, block);
  EXPECT_FALSE(value);  // the value handle never names the new spawn
  // The instances made above were never placed on a square, so the removed block's square is still
  // the one empty cell.
  EXPECT_EQ(fx->board->EmptySquares().size(), 1u);
}

TEST_F(PuzzleTest, BlockHitSkipsABlockTurningSpecial) {
  MakeLayout("R B\nB R\n");
  fx->RecordEvents();
  PuzzleBlock* block = fx->At(0, 0);
  block->SetState(BlockState::SpecialBlockChanging);
  // Dropped, not put off: the count is exactly 1 after the second hit, so clearing the state does
  // not replay this one.
  fx->board->BlockHit(block, MatchType::Skill_GuidedMissile);
  EXPECT_EQ(fx->log.Count("OnBlockHit"), 0);
  block->UnsetState(BlockState::SpecialBlockChanging);
  fx->board->BlockHit(block, MatchType::Skill_GuidedMissile);
  EXPECT_EQ(fx->log.Count("OnBlockHit"), 1);
  EXPECT_TRUE(block->IsSettedState(BlockState::Breaking));
}

TEST_F(PuzzleTest, ReversDirectionPairsOpposites) {
  EXPECT_EQ(PuzzleBlock::ReversDirection(BlockSwapDirection::RightUp), BlockSwapDirection::LeftDown);
  EXPECT_EQ(PuzzleBlock::ReversDirection(BlockSwapDirection::Up), BlockSwapDirection::Down);
  EXPECT_EQ(PuzzleBlock::ReversDirection(BlockSwapDirection::None), BlockSwapDirection::None);
  // A value without an opposite falls back to None.
  EXPECT_EQ(PuzzleBlock::ReversDirection(static_cast<BlockSwapDirection>(9)), BlockSwapDirection::None);
}

namespace {
// Counts the board's shakes.
class CountingShake : public Engine::Component, public IBoardShake {
 public:
  // Implements the interface as a component, so that a board can find it among the components of
  // its own object.
  ENGINE_COMPONENT(CountingShake)
  void StartShake() override { ++count; }
  int count = 0;
};
}  // namespace

TEST_F(PuzzleTest, TheBoardShakesTheShakeOnItsOwnObjectOnly) {
  Engine::GameObject* shaken = Engine::GameObject::Create("ShakenBoard");
  auto* shake = shaken->AddComponent<CountingShake>();
  PuzzleBoard* board = shaken->AddComponent<PuzzleBoard>();
  board->ShakeBoard();
  board->ShakeBoard();
  EXPECT_EQ(shake->count, 2);

  Engine::GameObject* still = Engine::GameObject::Create("StillBoard");
  // This shake exists before the board is asked to shake, so a search beyond the board's own
  // object would find it and raise the count.
  auto* elsewhere = Engine::GameObject::Create("Elsewhere")->AddComponent<CountingShake>();
  still->AddComponent<PuzzleBoard>()->ShakeBoard();  // no shake of its own: nothing
  EXPECT_EQ(elsewhere->count, 0);
}
