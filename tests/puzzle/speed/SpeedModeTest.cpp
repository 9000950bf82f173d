// The speed board through its host: drags, chains, phases and the faults of
// its chain bookkeeping.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "puzzle/PuzzleBlock.h"
#include "puzzle/PuzzleRandom.h"
#include "puzzle/PuzzleSquare.h"
#include "puzzle/speed/SpeedModePuzzleBlock.h"
#include "puzzle/speed/SpeedModePuzzleBoard.h"
#include "puzzle/speed/SpeedModePuzzleMatch.h"
#include "puzzle/testing/SoakDriver.h"
#include "puzzle/testing/SpeedHost.h"

using namespace VantrelPuzzle::Puzzle;
using VantrelPuzzle::Puzzle::Testing::SpeedHost;

namespace {

class SpeedModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    token_ = Engine::Log::AddListener([this](Engine::LogType type, std::string_view msg, std::string_view) {
      if (type == Engine::LogType::Error || type == Engine::LogType::Exception) errors.emplace_back(msg);
    });
  }
  void TearDown() override {
    host.reset();
    Engine::World::Reset();
    Engine::Log::RemoveListener(token_);
    EXPECT_TRUE(errors.empty()) << errors.front();
  }
  SpeedHost& Make(std::string_view layout) {
    const auto parsed = VantrelPuzzle::Puzzle::Testing::BoardLayout::Parse(layout);
    host = std::make_unique<SpeedHost>(parsed.width, parsed.height, &random);
    host->Load(layout);
    host->OpenPhase();
    return *host;
  }
  // A drag, then frames until the swap has been judged.
  void Swap(int x, int y, float dx, float dy) {
    SpeedHost::Drag(host->At(x, y), dx, dy);
    SpeedHost::Step(12);
  }
  bool Matching(int x, int y) const { return host->At(x, y)->IsSettedState(BlockState::Matching); }
  // The ids of every block the kept chains will break.
  std::vector<int> ChainIds() const {
    std::vector<int> ids;
    for (const SpeedModePuzzleMatch* m : host->board->MatchedBlockChains())
      for (const PuzzleBlock* b : m->BlockChainMatching()) ids.push_back(b->BlockID);
    return ids;
  }
  int Despawns(int id) const {
    const std::string tail = "BlockDespawn block " + std::to_string(id);
    int n = 0;
    for (const std::string& line : host->log.Lines())
      n += line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
    return n;
  }
  // Chain reports carry no grade and no colour; cascades of the refill do.
  int ChainReports() const { return host->log.Count(" None None main"); }
  void ExpectEachBrokenOnce(const std::vector<int>& ids) const {
    for (int id : ids) EXPECT_EQ(Despawns(id), 1) << "block " << id;
  }

  SeededRandom random{1};
  std::unique_ptr<SpeedHost> host;
  std::vector<std::string> errors;
  int token_ = 0;
};

// One red row of three, touching a red above that is in no line.
const char* kRow =
    "R G Y B P\n"
    "R R B Y Y\n"
    "P G R P G\n";

}  // namespace

TEST_F(SpeedModeTest, DragPicksTheLongerAxisFromTwentyUnits) {
  struct Case {
    float dx, dy;
    int toX, toY;  // where the dragged block ends, or its own cell
  } cases[] = {{30, 25, 2, 1}, {25, 30, 1, 2}, {19, 0, 1, 1}, {-20, 0, 0, 1}, {0, -20, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    Make("G B Y\nY P G\nB Y P\n");
    PuzzleBlock* dragged = host->At(1, 1);
    Swap(1, 1, c.dx, c.dy);
    EXPECT_EQ(host->At(c.toX, c.toY), dragged);
    EXPECT_FALSE(host->board->IsLock());
    host.reset();
    Engine::World::Reset();
  }
}

TEST_F(SpeedModeTest, SwapWithoutALineStillExchangesAndOnlyStartsInput) {
  Make("G B Y\nY P G\nB Y P\n");
  PuzzleBlock* a = host->At(0, 0);
  PuzzleBlock* b = host->At(1, 0);
  Swap(0, 0, 25, 0);
  EXPECT_EQ(host->At(1, 0), a);
  EXPECT_EQ(host->At(0, 0), b);
  EXPECT_EQ(host->inputStarts, 1);
  EXPECT_EQ(host->swaps, 0);
  EXPECT_EQ(host->log.Count("sfx combo"), 0);
  EXPECT_EQ(host->board->TurnCount(), 0);
  Swap(0, 0, 25, 0);
  EXPECT_EQ(host->inputStarts, 1);  // once per phase
}

TEST_F(SpeedModeTest, OnlyTheLineOfAChainGlowsMatchesAndBreaksAtTheEnd) {
  Make(kRow);
  Swap(2, 0, 0, 25);  // the red below moves up: R R R in the middle row
  EXPECT_EQ(host->swaps, 1);
  EXPECT_EQ(host->log.Count("sfx combo0"), 1);
  for (int x = 0; x < 3; ++x) {
    EXPECT_TRUE(Matching(x, 1)) << x;
    EXPECT_TRUE(host->At(x, 1)->IsGlowing()) << x;
  }
  EXPECT_FALSE(Matching(0, 2));  // in the area, in no line
  EXPECT_FALSE(host->At(0, 2)->IsGlowing());
  ASSERT_EQ(host->board->MatchedBlockChains().size(), 1u);
  const auto& chain = *host->board->MatchedBlockChains()[0];
  EXPECT_EQ(chain.BlockChaining().size(), 4u);
  EXPECT_EQ(chain.BlockChainMatching().size(), 3u);
  // Links drawn once, by the left block of each pair.
  auto* left = dynamic_cast<SpeedModePuzzleBlock*>(host->At(0, 1));
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->speedModePuzzleBlockChain->Direction(), BlockChainDirection::Right);
  EXPECT_EQ(host->log.Count("OnMatch"), 0);

  const std::vector<int> ids = ChainIds();
  const int spare = host->At(0, 2)->BlockID;
  host->ClosePhase();
  ASSERT_TRUE(host->StepUntilPhaseEnd());
  EXPECT_EQ(host->log.Count("OnMatch Horizon None None"), 1) << host->log.Text();
  EXPECT_EQ(ChainReports(), 1);
  ExpectEachBrokenOnce(ids);
  EXPECT_EQ(Despawns(spare), 0);
  EXPECT_TRUE(host->board->IsSettedLock(PuzzleBoardLockType::Lock));  // until the next phase
  host->OpenPhase();
  EXPECT_FALSE(host->board->IsLock());
}

TEST_F(SpeedModeTest, VerticalFourIsOneGroupOfFourWithoutGrade) {
  Make("R G Y\nB R P\nR G B\nR Y G\n");
  Swap(1, 2, -25, 0);
  ASSERT_EQ(host->board->MatchedBlockChains().size(), 1u);
  const auto& chain = *host->board->MatchedBlockChains()[0];
  ASSERT_EQ(chain.GroupCount(), 1);
  EXPECT_EQ(chain.matchingGroups[0]->matchType, MatchType::Vertical);
  EXPECT_EQ(chain.matchingGroups[0]->blocks.size(), 4u);
  EXPECT_EQ(chain.matchingGroups[0]->grade, MatchGrade::None);
}

TEST_F(SpeedModeTest, TwoChainsJoinedByALaterSwapAreReportedOnce) {
  Make(
      "G B Y R B Y\n"
      "P Y R B R P\n"
      "B R B Y G R\n"
      "Y P R G R B\n");
  Swap(1, 1, 25, 0);   // column 2
  Swap(5, 1, -25, 0);  // column 4
  ASSERT_EQ(host->board->MatchedBlockChains().size(), 2u);
  Swap(3, 3, 0, -25);  // the middle row joins them
  ASSERT_EQ(host->board->MatchedBlockChains().size(), 1u);
  EXPECT_EQ(host->board->MatchedBlockChains()[0]->BlockChainMatching().size(), 7u);
  const std::vector<int> ids = ChainIds();
  host->ClosePhase();
  ASSERT_TRUE(host->StepUntilPhaseEnd());
  EXPECT_EQ(ChainReports(), 1);
  ExpectEachBrokenOnce(ids);
}

// A plain block of an old chain's area moves away and makes a chain of its
// own elsewhere. Judged by areas the old chain would be dropped and its line
// left Matching for good, so the phase would never end; judged by the old
// chain's matching blocks both chains are kept and both break.
TEST_F(SpeedModeTest, AChainSharingOnlyAMovedPlainBlockKeepsTheOldChain) {
  Make(
      "B Y G B Y\n"
      "G B Y R R\n"
      "R G B Y G\n"
      "R R B G P\n"
      "G Y R P B\n");
  Swap(2, 0, 0, 25);  // R R R in row 1; the red at 0_2 joins the area only
  ASSERT_EQ(host->board->MatchedBlockChains().size(), 1u);
  Swap(0, 2, 0, 25);
  Swap(0, 3, 25, 0);
  Swap(1, 3, 25, 0);  // the moved red completes row 3
  EXPECT_EQ(host->board->MatchedBlockChains().size(), 2u);
  const std::vector<int> ids = ChainIds();
  EXPECT_EQ(ids.size(), 6u);
  host->ClosePhase();
  ASSERT_TRUE(host->StepUntilPhaseEnd(2000)) << host->Text();
  EXPECT_EQ(ChainReports(), 2);
  ExpectEachBrokenOnce(ids);
  for (PuzzleSquare* s : host->board->Squares) EXPECT_FALSE(s->Block->IsSettedState(BlockState::Matching));
}

// A skill takes a chain block during the phase; the pool may hand the same
// object out again as a new block, which the chain must leave alone.
TEST_F(SpeedModeTest, AChainSkipsABlockTakenAndHandedOutAgain) {
  Make(kRow);
  Swap(2, 0, 0, 25);
  PuzzleBlock* hit = host->At(1, 1);
  const int oldId = hit->BlockID;
  host->board->BlockHit(hit, MatchType::Skill_GuidedMissile);
  SpeedHost::Step(120);  // broken, refilled
  ASSERT_FALSE(hit->IsSpawned && hit->BlockID == oldId);
  const bool reused = hit->IsSpawned;
  const int newId = reused ? hit->BlockID : -1;
  const std::vector<int> ids = {host->At(0, 1)->BlockID, host->At(2, 1)->BlockID};
  host->ClosePhase();
  ASSERT_TRUE(host->StepUntilPhaseEnd());
  ExpectEachBrokenOnce(ids);
  EXPECT_EQ(Despawns(oldId), 1);
  // Neither reported nor broken with the chain (a later cascade may take it).
  const int report = host->log.Find(" None None main");
  ASSERT_GE(report, 0);
  const std::string& line = host->log.Lines()[static_cast<size_t>(report)];
  EXPECT_NE(line.find("blocks [" + std::to_string(ids[1]) + " " + std::to_string(ids[0]) + "]"), std::string::npos)
      << line;
  if (reused) {
    const std::string frame = line.substr(0, line.find(' '));
    EXPECT_LT(host->log.Find(frame + " anim " + std::to_string(newId) + " disappear"), 0);
  }
  for (PuzzleSquare* s : host->board->Squares) ASSERT_NE(s->Block, nullptr);
}

TEST_F(SpeedModeTest, ASwapStillMovingAtTheEndNeitherUnlocksNorAddsAChain) {
  Make(kRow);
  SpeedHost::Drag(host->At(2, 0), 0, 25);
  SpeedHost::Step(2);  // the swap moves
  host->ClosePhase();
  SpeedHost::Step(12);  // the swap has ended and been judged
  EXPECT_TRUE(host->board->IsSettedLock(PuzzleBoardLockType::Lock));
  ASSERT_TRUE(host->StepUntilPhaseEnd());
  EXPECT_TRUE(host->board->IsSettedLock(PuzzleBoardLockType::Lock));
  for (PuzzleSquare* s : host->board->Squares) EXPECT_EQ(s->Block->State(), BlockState::None);
  EXPECT_EQ(host->board->SpeedMatchPool()->SpawnedCount(), 0);
}

TEST_F(SpeedModeTest, PhaseWithoutAChainEndsOneSecondAfterTheBoardSettles) {
  Make("G B Y\nY P G\nB Y P\n");
  host->ClosePhase();
  int frames = 0;
  while (host->everyMatchEnds == 0 && frames < 200) {
    SpeedHost::Step();
    ++frames;
  }
  EXPECT_EQ(host->log.Count("OnMatch"), 0);
  EXPECT_GE(frames, 64);
  EXPECT_LE(frames, 70);
}

TEST_F(SpeedModeTest, PauseHoldsTheBreakingAfterTheReport) {
  Make(kRow);
  Swap(2, 0, 0, 25);
  host->board->SetPause(true);
  host->ClosePhase();
  const std::vector<int> ids = ChainIds();
  SpeedHost::Step(60);
  EXPECT_EQ(ChainReports(), 1);
  EXPECT_EQ(host->log.Count("board event BlockDespawn"), 0);
  host->board->SetPause(false);
  ASSERT_TRUE(host->StepUntilPhaseEnd());
  ExpectEachBrokenOnce(ids);
}

TEST_F(SpeedModeTest, RisingComboCyclesAndRestartsWithAPhase) {
  Make(kRow);
  SpeedModeAudioClips& clips = host->board->AudioClips;
  for (int i = 0; i < 5; ++i) clips.PlayRisingCombo(*host->fakes.Services(&random).sound);
  const std::string text = host->log.Text();
  const size_t last = text.rfind("sfx combo");
  ASSERT_NE(last, std::string::npos);
  EXPECT_EQ(text.substr(last, 10), "sfx combo0");
  EXPECT_EQ(host->log.Count("sfx combo0"), 2);
  host->OpenPhase();
  EXPECT_EQ(clips.RisingComboIndex, 0);
  clips.RisingCombo.clear();
  clips.PlayRisingCombo(*host->fakes.Services(&random).sound);  // nothing to play, nothing breaks
  EXPECT_EQ(host->log.Count("sfx combo"), 5);
}

// Art missing for a colour and no rising-combo clips: each problem is logged
// once, the blocks keep the image they have, and swaps still work.
TEST_F(SpeedModeTest, MissingArtAndClipsAreLoggedOnceAndPlayOn) {
  host = std::make_unique<SpeedHost>(5, 3, &random);
  host->board->speedBlockDatas.erase(PuzzleBlockType::Red);
  host->board->blockChainDatas.erase(PuzzleBlockType::Red);
  host->board->AudioClips.RisingCombo.clear();
  host->Load(kRow);
  host->OpenPhase();
  host->OpenPhase();
  EXPECT_EQ(host->board->SpeedConfigProblems().size(), 3u);
  EXPECT_EQ(host->At(0, 1)->CurrentSprite(), nullptr);
  Swap(2, 0, 0, 25);
  EXPECT_EQ(host->swaps, 1);
  EXPECT_EQ(host->log.Count("sfx combo"), 0);
  host->ClosePhase();
  EXPECT_TRUE(host->StepUntilPhaseEnd());
}

TEST_F(SpeedModeTest, SeededPhasesEachEndCleanly) {
  for (uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    const auto r = VantrelPuzzle::Puzzle::Testing::RunSpeedSoak(seed, 15);
    EXPECT_EQ(r.failure, "");
    EXPECT_EQ(r.rests, 15);
  }
}

TEST_F(SpeedModeTest, SeededPhasesReplayByteForByte) {
  const auto a = VantrelPuzzle::Puzzle::Testing::RunSpeedSoak(9, 8);
  const auto b = VantrelPuzzle::Puzzle::Testing::RunSpeedSoak(9, 8);
  ASSERT_EQ(a.failure, "");
  EXPECT_EQ(a.log, b.log);
  EXPECT_NE(a.log.find("OnMatch"), std::string::npos);
}

TEST_F(SpeedModeTest, TheChainMapMarksMatchedAndChainedCellsRowsFromTheTop) {
  Make(kRow);
  Swap(2, 0, 0, 25);
  ASSERT_EQ(host->board->MatchedBlockChains().size(), 1u);
  const auto& chain = *host->board->MatchedBlockChains()[0];
  EXPECT_EQ(chain.DebugMarkOf(host->At(1, 1)), E_DebugBlockChain::Matched);
  EXPECT_EQ(chain.DebugMarkOf(host->At(0, 2)), E_DebugBlockChain::Chaining);
  EXPECT_EQ(chain.DebugMarkOf(nullptr), E_DebugBlockChain::None);
  const std::string map = chain.DebugChainMap();
  std::vector<std::string> lines;
  for (size_t at = 0, next; (next = map.find('\n', at)) != std::string::npos; at = next + 1)
    lines.push_back(map.substr(at, next - at));
  ASSERT_EQ(lines.size(), 4u) << map;
  EXPECT_EQ(lines[0], "   0 1 2 3 4");
  EXPECT_EQ(lines[1].substr(0, 4), " 2 2") << map;      // the red above the line: chained only
  EXPECT_EQ(lines[2].substr(0, 8), " 1 3 3 3") << map;  // the line of three
  EXPECT_EQ(lines[3].substr(0, 2), " 0") << map;
}

namespace {
struct ScaleProbe : SpeedModePuzzleBoard {
  using SpeedModePuzzleBoard::SetSpriteScaleX;
};
}  // namespace

TEST_F(SpeedModeTest, SpriteScaleXChangesOnlyTheHorizontalScale) {
  auto* r = Engine::GameObject::Create("Sprite")->AddComponent<PuzzleSpriteRenderer>();
  r->transform()->SetLocalScale({2.0f, 3.0f, 4.0f});
  ScaleProbe::SetSpriteScaleX(r, -1.0f);
  EXPECT_EQ(r->transform()->localScale(), (Engine::Vector3{-1.0f, 3.0f, 4.0f}));
  ScaleProbe::SetSpriteScaleX(nullptr, 1.0f);  // no renderer: nothing
}
