/*
 * Plays whole boards from a seed and reports the first broken rule as text. Each run resets the
 * world, builds a host, feeds it random input frame by frame and checks the board whenever it
 * comes to rest or a phase ends. Two generators are used: one serves the board, the other picks
 * the driver's input. The log and board text are copied into the result before the host is
 * destroyed, and the world is reset again at the end.
 */
#include "puzzle/testing/SoakDriver.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "framework/core/BasePool.h"
#include "puzzle/BlockEnhancer.h"
#include "puzzle/PuzzleBlock.h"
#include "puzzle/PuzzleBoard.h"
#include "puzzle/PuzzleManager.h"
#include "puzzle/PuzzleRandom.h"
#include "puzzle/PuzzleSquare.h"
#include "puzzle/speed/SpeedModePuzzleBlock.h"
#include "puzzle/speed/SpeedModePuzzleBoard.h"
#include "puzzle/testing/PuzzleFixture.h"
#include "puzzle/testing/SpeedHost.h"

namespace VantrelPuzzle::Puzzle::Testing {

namespace {

// Searched for inside logged messages, so it must stay a literal part of the board's give-up text;
// otherwise a give-up would be collected as an error.
constexpr std::string_view kGiveUp = "no arrangement of the board has a move";

// Collects the candidates first and draws afterwards, so no draw is used when nothing fits and
// null is returned. With `plain`, special and obstacle blocks are left out too.
PuzzleBlock* PickIdle(PuzzleBoard& b, SeededRandom& pick, bool plain) {
  std::vector<PuzzleBlock*> out;
  for (PuzzleSquare* s : b.Squares) {
    PuzzleBlock* k = s->Block;
    if (!k || k->State() != BlockState::None) continue;
    if (plain && (k->IsSpecial() || k->IsObstacle())) continue;
    out.push_back(k);
  }
  // The upper bound is exclusive: 3 candidates ask for Int(0, 3) and get index 0, 1 or 2.
  return out.empty() ? nullptr : out[static_cast<size_t>(pick.Int(0, static_cast<int>(out.size())))];
}

// One skill-facing operation on a block its rules allow.
void SkillScript(PuzzleBoard& b, SeededRandom& pick) {
  // Gives 0 to 8; 0 to 7 have their own case and 8 falls to the spawn rate change. An operation
  // whose block cannot be found is skipped, and the turn is spent.
  switch (pick.Int(0, 9)) {
    case 0:
      if (PuzzleBlock* k = PickIdle(b, pick, false); k && !k->IsObstacle())
        k->SetObstacleBlock(static_cast<ObstacleBlockType>(pick.Int(1, 4)));
      break;
    case 1:
      if (PuzzleBlock* k = PickIdle(b, pick, true)) k->CreateTimeBomb(100.0f, pick.Int(1, 4));
      break;
    case 2:
      if (PuzzleBlock* k = PickIdle(b, pick, true)) {
        k->ChangeToStackBlock();
        k->AddStack(pick.Int(0, 12));
      }
      break;
    case 3:
      // A block that already has an enhancer is left as it is, so an existing one is not replaced.
      if (PuzzleBlock* k = PickIdle(b, pick, true); k && !k->Enhancer)
        k->SetEnahnce(std::make_shared<BlockEnhancer>(static_cast<BlockEnhanceType>(pick.Int(1, 6))));
      break;
    case 4:
      if (PuzzleBlock* k = PickIdle(b, pick, false)) k->SetCrack();
      break;
    case 5:
      if (PuzzleBlock* k = PickIdle(b, pick, true))
        k->ChangeNormalToSpecial(static_cast<PuzzleSpecialBlockType>(pick.Int(1, 6)), true);
      break;
    case 6:
      if (PuzzleBlock* k = PickIdle(b, pick, true)) {
        // Recolouring in place can complete a run without a swap, so the match check is asked for
        // directly afterwards.
        k->SetBlockType(static_cast<PuzzleBlockType>(pick.Int(0, 5)));
        b.CheckMatchForSpecificBlocks({k});
      }
      break;
    case 7:
      if (PuzzleBlock* k = PickIdle(b, pick, false)) b.BlockHit(k, MatchType::Skill_GuidedMissile);
      break;
    default:
      b.SetBlockSpawnRate(static_cast<PuzzleBlockType>(pick.Int(0, 5)), static_cast<float>(pick.Int(2000, 20000)));
      break;
  }
}

void PlayerAction(PuzzleFixture& fx, SeededRandom& pick) {
  PuzzleBoard& b = *fx.board;
  // One value in three means a tap on a special block. The return below applies even when there is
  // none, so such a turn does nothing instead of becoming a drag.
  if (pick.Int(0, 3) == 0) {
    std::vector<PuzzleBlock*> specials;
    for (PuzzleSquare* s : b.Squares)
      if (s->Block && s->Block->IsSpecial() && s->Block->State() == BlockState::None) specials.push_back(s->Block);
    if (!specials.empty()) PuzzleFixture::Tap(specials[static_cast<size_t>(pick.Int(0, static_cast<int>(specials.size())))]);
    return;
  }
  if (PuzzleBlock* k = PickIdle(b, pick, false)) {
    // One axis is zero in each entry, so the drag points clearly at one neighbour. The neighbour
    // may lie off the board when the block is at an edge.
    static constexpr float d[4][2] = {{20, 0}, {-20, 0}, {0, 20}, {0, -20}};
    const int i = pick.Int(0, 4);
    PuzzleFixture::Drag(k, d[i][0], d[i][1]);
  }
}

}  // namespace

// Runs in three parts: setup, a loop that ends at the wanted number of rests or at the first
// failure, and a play-out with auto play off. The checks live in the event handlers, so the loop
// itself mostly supplies input and watches for a stall.
SoakResult RunSoak(uint64_t seed, int rests, bool skills, std::string_view layout) {
  SoakResult r;
  Engine::World::Reset();
  SeededRandom random(seed);
  // A separate generator, so the driver's choices take no draws from the board's sequence. The
  // arithmetic is unsigned and wraps for large seeds; seed 1 gives 7932.
  SeededRandom pick(seed * 7919u + 13u);
  auto fx = std::make_unique<PuzzleFixture>(7, 5, &random);
  PuzzleBoard& b = *fx->board;
  if (layout.empty())
    fx->manager->InitPuzzle();
  else
    fx->Load(layout);
  fx->manager->StartBattle();
  std::vector<std::string> errors;
  // Added after the setup, so messages from the first fill are not collected. The lambda refers to
  // locals of this function, so the listener has to be removed before they go away. Plain log
  // lines are ignored, and at most 3 other messages are kept.
  const int token = Engine::Log::AddListener([&](Engine::LogType type, std::string_view msg, std::string_view) {
    if (type == Engine::LogType::Log) return;
    // A board of stack blocks, time bombs and obstacles may have no
    // arrangement with a move; the board says so and plays on.
    if (msg.find(kGiveUp) != std::string_view::npos)
      ++r.giveUps;
    else if (errors.size() < 3)
      errors.emplace_back(msg);
  });
  int restCount = 0;
  // The count goes up even after a failure, but the checks stop, so the text describes the first
  // bad rest and not its consequences.
  b.OnTurnMoveEnd.Add([&](int) {
    ++restCount;
    if (!r.failure.empty()) return;
    if (std::string c = fx->CheckRest(-1); !c.empty()) r.failure = fmt::format("rest {}: {}", restCount, c);
    else if (!b.ShuffleGaveUp() && !b.CheckMatchableBlock()) r.failure = fmt::format("rest {}: no move", restCount);
    if (!r.failure.empty()) {
      r.failure += "\n" + fx->Text();
      // The id grid is printed from the highest y down, so the top row comes first; "c" marks a
      // block flagged as chained falling.
      if (std::getenv("PUZZLE_PLAY_VERBOSE"))
        for (int y = b.verticalCount - 1; y >= 0; --y) {
          for (int x = 0; x < b.horizonCount; ++x) r.failure += fmt::format(" {:6}{}", b(x, y)->BlockID, b(x, y)->IsChainedFalling ? "c" : " ");
          r.failure += "\n";
        }
    }
  });
  // Auto play starts a swap whenever two idle blocks make one, so the board
  // seldom rests while it runs: after a few turns without a rest the driver
  // pauses it (and its own input) until the board rests and is checked.
  int turnsSinceRest = 0;
  b.OnTurnUpdated.Add([&](int) { ++turnsSinceRest; });
  b.AutoPlay();
  bool paused = false;
  int sinceRest = 0, lastRests = 0;
  for (int frame = 0; restCount < rests && r.failure.empty(); ++frame) {
    // AutoPlay() acts as a switch here, so `paused` has to follow every call: an extra one would
    // turn auto play back on.
    if (!paused && turnsSinceRest >= 6) {
      b.AutoPlay();
      paused = true;
    }
    if (!paused && frame % 5 == 0) {
      // `skills` is tested first, so without it no number is drawn here. The same seed therefore
      // gives different input with skills on and off.
      if (skills && pick.Int(0, 4) == 0) SkillScript(b, pick);
      else PlayerAction(*fx, pick);
    }
    PuzzleFixture::Step();
    // Counts frames in a row without a new rest. A step that brings one sets it to 0, and the
    // stall report below starts when it reaches 4001.
    sinceRest = restCount == lastRests ? sinceRest + 1 : 0;
    if (restCount != lastRests) {
      turnsSinceRest = 0;
      if (paused) {
        b.AutoPlay();
        paused = false;
      }
    }
    lastRests = restCount;
    if (sinceRest > 4000) {
      // Setting the failure also ends the loop, so the details that follow are gathered once.
      r.failure = fmt::format("no rest for 4000 frames after rest {}\n{}", restCount, fx->Text());
      for (PuzzleSquare* s : b.Squares) {
        const bool queued = std::find(b.EmptySquares().begin(), b.EmptySquares().end(), s) != b.EmptySquares().end();
        // Squares with an idle block that are not queued as empty are normal and left out. An
        // entry such as "3_2:-1q" is square 3_2 with no block, waiting in the queue.
        if (s->Block && s->Block->State() == BlockState::None && !queued) continue;
        r.failure += fmt::format(" {}_{}:{}{}{}", s->IndexX, s->IndexY,
                                 s->Block ? static_cast<int>(s->Block->State()) : -1, queued ? "q" : "",
                                 s->Block && !s->Block->gameObject()->activeSelf() ? "INACTIVE" : "");
        if (s->Block && s->Block->Square != s) r.failure += "WRONGSQ";
        if (s->Block && !s->Block->IsSpawned) r.failure += "NOTSPAWNED";
      }
      for (PuzzleSquare* s : b.Squares)
        if (s->Block && s->Block->IsSettedState(BlockState::Swapping)) {
          // The spaces keep id 12 from matching inside 112; the search adds a space to each line
          // so that an id at its end is found too.
          const std::string id = fmt::format(" {} ", s->Block->BlockID);
          r.failure += fmt::format("\nstuck block {}:\n", s->Block->BlockID);
          int shown = 0;
          // Walks back from the newest line and stops after 25 hits, so the lines appear newest
          // first. Only the first swapping block found is traced.
          for (auto it = fx->log.Lines().rbegin(); it != fx->log.Lines().rend() && shown < 25; ++it)
            if ((*it + " ").find(id) != std::string::npos) r.failure += *it + "\n", ++shown;
          break;
        }
      r.failure += fmt::format(" time {} matching {} moving {} lock {}", Engine::Time::time(), b.MatchingDatas().size(), b.MovingBlockCount(),
                               static_cast<int>(b.LockState()));
    }
  }
  // Auto play is already off while paused, and switching it again would start it.
  if (!paused) b.AutoPlay();
  // Gives falls, timers and queued squares up to 3000 frames to finish. Stability alone is not
  // enough to stop: a pending timer, an empty square or a lock could still change the board.
  for (int i = 0; i < 3000 && r.failure.empty(); ++i) {
    PuzzleFixture::Step();
    if (b.IsStableBoard() && b.PendingTimerCount() == 0 && b.EmptySquares().empty() && b.LockState() == PuzzleBoardLockType::None)
      break;
  }
  if (r.failure.empty() && b.LockState() != PuzzleBoardLockType::None)
    r.failure = fmt::format("lock {} still set at the end", static_cast<int>(b.LockState()));
  Engine::Log::RemoveListener(token);
  // Collected messages are added whether or not a check failed, so a single logged warning makes
  // the run fail.
  for (const std::string& e : errors) r.failure += (r.failure.empty() ? "" : "\n") + std::string("logged: ") + e;
  r.rests = restCount;
  r.log = fx->log.Text();
  r.board = fx->Text();
  fx.reset();
  Engine::World::Reset();
  return r;
}

namespace {
// Returns the first broken rule, or an empty string when all hold. The loop over the squares must
// come first: it rules out empty squares, which the run search below reads without a null test.
std::string CheckPhaseEnd(SpeedHost& host) {
  SpeedModePuzzleBoard& b = *host.board;
  for (PuzzleSquare* s : b.Squares) {
    PuzzleBlock* k = s->Block;
    if (!k) return fmt::format("square {}_{} holds no block", s->IndexX, s->IndexY);
    if (k->IsSettedState(BlockState::Matching)) return fmt::format("the block in {}_{} is still Matching", s->IndexX, s->IndexY);
    if (k->IsGlowing()) return fmt::format("the block in {}_{} still glows", s->IndexX, s->IndexY);
    auto* sk = dynamic_cast<SpeedModePuzzleBlock*>(k);
    if (!sk) return fmt::format("the block in {}_{} is not a speed block", s->IndexX, s->IndexY);
    if (auto* c = sk->speedModePuzzleBlockChain.Get(); c && c->Direction() != BlockChainDirection::None)
      return fmt::format("the block in {}_{} keeps a link flag", s->IndexX, s->IndexY);
  }
  // A special or obstacle block breaks a run even when its colour is the same.
  auto plain = [&](int x, int y, PuzzleBlockType c) {
    PuzzleBlock* k = b(x, y);
    return !k->IsSpecial() && !k->IsObstacle() && k->BlockType == c;
  };
  for (int x = 0; x < b.horizonCount; ++x)
    for (int y = 0; y < b.verticalCount; ++y) {
      const PuzzleBlockType c = b(x, y)->BlockType;
      if (!plain(x, y, c)) continue;
      // Looking right and up is enough, as a run is found from its leftmost or lowest block. The
      // bound is tested before the neighbours are read: on 7 columns a row search starts at x = 4
      // at the latest.
      if ((x + 2 < b.horizonCount && plain(x + 1, y, c) && plain(x + 2, y, c)) ||
          (y + 2 < b.verticalCount && plain(x, y + 1, c) && plain(x, y + 2, c)))
        return fmt::format("a run of 3 at {}_{}", x, y);
    }
  if (!b.MatchedBlockChains().empty()) return "a chain record is still kept";
  // A pool that does not exist is skipped; an existing one must have every record back.
  if (Drovane::BasePool* p = b.SpeedMatchPool(); p && p->SpawnedCount() != 0) return "a chain record is out of its pool";
  if (Drovane::BasePool* p = b.MatchPool(); p && p->SpawnedCount() != 0) return "a match record is out of its pool";
  if (!b.MatchingDatas().empty()) return "_matchingDatas is not empty";
  return {};
}
}  // namespace

SoakResult RunSpeedSoak(uint64_t seed, int phases) {
  SoakResult r;
  Engine::World::Reset();
  SeededRandom random(seed);
  SeededRandom pick(seed * 104729u + 7u);
  auto host = std::make_unique<SpeedHost>(7, 5, &random);
  host->Fill();
  for (int phase = 0; phase < phases && r.failure.empty(); ++phase) {
    // Phases alternate, starting with a user phase: index 0 passes true, 1 false, 2 true.
    host->OpenPhase(phase % 2 == 0);
    // 0 to 11 drags, so a phase may also close without any input.
    const int drags = pick.Int(0, 12);
    for (int d = 0; d < drags; ++d) {
      // Wait for the previous swap to be judged.
      for (int i = 0; i < 30 && host->board->IsLock(); ++i) SpeedHost::Step();
      // Built anew for each drag, since the steps in between can move, remove or start blocks.
      std::vector<PuzzleBlock*> idle;
      for (PuzzleSquare* s : host->board->Squares)
        if (s->Block && s->Block->State() == BlockState::None) idle.push_back(s->Block);
      if (idle.empty()) break;
      static constexpr float dirs[4][2] = {{25, 0}, {-25, 0}, {0, 25}, {0, -25}};
      const int k = pick.Int(0, 4);
      SpeedHost::Drag(idle[static_cast<size_t>(pick.Int(0, static_cast<int>(idle.size())))], dirs[k][0], dirs[k][1]);
      SpeedHost::Step(pick.Int(1, 12));  // sometimes the time ends mid-swap
    }
    host->ClosePhase();
    if (!host->StepUntilPhaseEnd(4000)) {
      r.failure = fmt::format("phase {}: no OnEveryMatchEnd within 4000 frames\n{}", phase + 1, host->Text());
      break;
    }
    if (std::string c = CheckPhaseEnd(*host); !c.empty()) r.failure = fmt::format("phase {}: {}\n{}", phase + 1, c, host->Text());
    // A phase that ended but failed its check is still counted; one that never ended leaves the
    // loop above and is not.
    ++r.rests;
  }
  r.log = host->log.Text();
  r.board = host->Text();
  host.reset();
  Engine::World::Reset();
  return r;
}

}  // namespace VantrelPuzzle::Puzzle::Testing
