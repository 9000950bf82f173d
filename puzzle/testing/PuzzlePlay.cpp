// puzzle_play: plays N turns on a seeded board and checks it at every rest.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/World.h"
#include "engine/core/Log.h"
#include "puzzle/PuzzleBlock.h"
#include "puzzle/PuzzleBoard.h"
#include "puzzle/PuzzleManager.h"
#include "puzzle/PuzzleMatch.h"
#include "puzzle/PuzzleRandom.h"
#include "puzzle/testing/PuzzleFixture.h"
#include "puzzle/testing/SoakDriver.h"

using namespace VantrelPuzzle::Puzzle;
using namespace VantrelPuzzle::Puzzle::Testing;

namespace {

// The square the drag starts from and the way it goes; the swap partner is the neighbour on that
// side.
struct Move {
  int x, y;
  BlockSwapDirection dir;
};

// The swaps to drag. Matching moves follow the board's own rule (its
// possible-move test, special blocks' cells included) and are dragged from a
// block that accepts the drag; refused swaps keep to plain blocks, since a
// swap with a bomb always counts.
std::vector<Move> FindMoves(PuzzleBoard& board, bool matching) {
  std::vector<Move> moves;
  // One scratch record serves all pairs and has to go back through _DepawnMatch below. If it
  // stayed out, CheckRest would count it and report a match record out of its pool.
  PuzzleMatch* m = board._SpawnMatch();
  const int w = board.horizonCount, h = board.verticalCount;
  auto test = [&](int x, int y, int x2, int y2, BlockSwapDirection d) {
    PuzzleBlock* a = board(x, y);
    PuzzleBlock* b = board(x2, y2);
    if (!a || !b) return;
    if (!matching && (a->IsSpecial() || b->IsSpecial())) return;
    // Without the reset, a match found for an earlier pair would still be in the record and count
    // for this one.
    m->Reset();
    // Each block is tested at the square it would move to, and both results gather in the same
    // record, so a match on either side makes the swap a matching one.
    m->CheckMatch(a, x2, y2, d, false);
    m->CheckMatch(b, x, y, PuzzleBlock::ReversDirection(d), false);
    if (m->HasMatchedBlock() != matching) return;
    // The first block is preferred as the one to drag. If it cannot be, the same swap is written
    // from the other end: 2_1 Right becomes 3_1 Left. When neither block accepts the drag, the
    // pair is left out.
    if (!a->IsObstacle() && a->IsSwapable(b))
      moves.push_back({x, y, d});
    else if (!b->IsObstacle() && b->IsSwapable(a))
      moves.push_back({x2, y2, PuzzleBlock::ReversDirection(d)});
  };
  // Testing only the right and upper neighbour visits each pair once: a 7x5 board has 30 sideways
  // and 28 upright pairs, 58 in all.
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) {
      if (x + 1 < w) test(x, y, x + 1, y, BlockSwapDirection::Right);
      if (y + 1 < h) test(x, y, x, y + 1, BlockSwapDirection::Up);
    }
  }
  board._DepawnMatch(m);
  return moves;
}

Engine::Vector2 DragOf(BlockSwapDirection d) {
  switch (d) {
    case BlockSwapDirection::Right: return {20, 0};
    case BlockSwapDirection::Left: return {-20, 0};
    case BlockSwapDirection::Up: return {0, 20};
    default: return {0, -20};
  }
}

}  // namespace

namespace {

struct PlainRun {
  std::string failure;  // empty when every rest held
  int accepted = 0;
  int giveUps = 0;
  bool stuck = false;  // no move left after the board gave up
  int turn = 0;
};

// Seeded drags of moves the board accepts, checked at every rest; prints
// every K-th turn when `every` is above 0.
PlainRun RunPlain(uint64_t seed, int turns, int w, int h, const BoardLayout* layout, int every, int refuseEvery,
                  bool eager) {
  PlainRun run;
  // The reset comes before the fixture, whose constructor already creates objects in the world.
  Engine::World::Reset();
  // Declared before the fixture because the fixture passes on a pointer to it; locals are
  // destroyed in reverse order, so it outlives `fx`.
  SeededRandom random(seed);
  // Moves are picked from a second generator, so picking does not use up draws from the board's
  // own sequence. Both derive from `seed`, which makes a run repeatable.
  SeededRandom picker(seed ^ 0x9e3779b97f4a7c15ull);
  PuzzleFixture fx(w, h, &random);
  int moveEnds = 0;
  fx.board->OnTurnMoveEnd.Add([&](int) { ++moveEnds; });
  if (!layout)
    fx.manager->InitPuzzle();
  else
    fx.Load(*layout);
  fx.manager->StartBattle();
  if (!fx.StepUntilRest()) {
    run.failure = "the first board never came to rest";
    return run;
  }

  size_t turnLogStart = 0;
  const bool verbose = std::getenv("PUZZLE_PLAY_VERBOSE") != nullptr;
  // Fills in the result and returns it, so a failing check can leave RunPlain in one statement. In
  // verbose mode the log lines from turnLogStart on come before the message. When no move is
  // found, that start still belongs to the last turn that was dragged, so its lines are the ones
  // shown.
  auto fail = [&](int turn, const std::string& check) {
    if (verbose)
      for (size_t i = turnLogStart; i < fx.log.Lines().size(); ++i) run.failure += fx.log.Lines()[i] + "\n";
    run.failure += fmt::format("turn {}: {}\n{}", turn, check, fx.Text());
    run.turn = turn;
    return run;
  };

  for (int turn = 1; turn <= turns; ++turn) {
    run.turn = turn;
    // With refuseEvery 3, turns 3, 6, 9 and so on play a swap that must not match.
    const bool refuse = refuseEvery > 0 && turn % refuseEvery == 0;
    std::vector<Move> moves = FindMoves(*fx.board, !refuse);
    if (moves.empty()) {
      // A refusal turn without a candidate is skipped but still uses up its turn number.
      if (refuse) continue;
      // Only a board that gave up may rest without a move.
      if (!fx.board->ShuffleGaveUp()) return fail(turn, "no move at a rest that handed the turn back");
      run.stuck = true;
      break;
    }
    // The draw is used directly as an index, so this relies on Int leaving out its upper bound.
    // The list is known not to be empty here.
    const Move mv = moves[static_cast<size_t>(picker.Int(0, static_cast<int>(moves.size())))];
    // Taken before the drag, so that the turn end, the accepted swap and the log lines of this
    // turn can be told from earlier ones.
    const int endsBefore = moveEnds;
    const int turnBefore = fx.board->TurnCount();
    const size_t logBefore = fx.log.Lines().size();
    turnLogStart = logBefore;
    const Engine::Vector2 d = DragOf(mv.dir);
    fx.Drag(fx.At(mv.x, mv.y), d.x, d.y);
    bool rested = false;
    bool draggedAgain = false;
    int quiet = 0;
    for (int frame = 0; frame < 3000; ++frame) {
      PuzzleFixture::Step();
      // Tried at most once per turn, on the first frame with moving blocks; the flag is set even
      // when no move was found.
      if (eager && !draggedAgain && fx.board->MovingBlockCount() > 0) {
        // A second drag while blocks fall: idle blocks may swap, busy ones refuse.
        std::vector<Move> more = FindMoves(*fx.board, true);
        if (!more.empty()) {
          const Move m2 = more[static_cast<size_t>(picker.Int(0, static_cast<int>(more.size())))];
          const Engine::Vector2 d2 = DragOf(m2.dir);
          fx.Drag(fx.At(m2.x, m2.y), d2.x, d2.y);
        }
        draggedAgain = true;
      }
      // At rest: quiet for two frames (a landing check runs one frame after
      // its block is idle), the turn handed back, and no lock left.
      quiet = fx.board->IsStableBoard() && fx.board->EmptySquares().empty() ? quiet + 1 : 0;
      // The board is still quiet just after the drag, so quiet frames alone prove nothing: a new
      // OnTurnMoveEnd must have come as well. Refused swaps wait for that event too. The frame
      // test puts the earliest exit at the twelfth step.
      if (frame > 10 && quiet >= 2 && moveEnds > endsBefore && !fx.board->IsLock() &&
          !fx.board->IsDeadlockRoutineRunning()) {
        rested = true;
        break;
      }
    }
    if (!rested) return fail(turn, "the board did not come to rest within 3000 frames");
    run.accepted = fx.board->TurnCount();
    // Counted by log text, so the wording of that note must stay the same as the one searched for
    // here.
    run.giveUps = static_cast<int>(fx.log.Count("shuffle gave up"));
    if (std::string check = fx.CheckRest(run.accepted); !check.empty()) return fail(turn, check);
    if (every > 0 && turn % every == 0) {
      std::printf("turn %d: swap %d_%d %s -> %s\n", turn, mv.x, mv.y, ToString(mv.dir),
                  fx.board->TurnCount() > turnBefore ? "accepted" : "refused");
      for (size_t i = logBefore; i < fx.log.Lines().size(); ++i) {
        const std::string& line = fx.log.Lines()[i];
        // The blank before OnMatch is the one that follows the frame number, as in "f12 OnMatch
        // ...".
        if (line.find(" OnMatch ") != std::string::npos) std::printf("  %s\n", line.c_str());
      }
      std::printf("%s", fx.Text().c_str());
    }
  }
  return run;
}

// Trailing line ends are dropped first so that no separator is left at the end: "a\nb\n" becomes
// "a / b". The search goes on from the replaced spot and ends because the replacement holds no
// line end.
std::string OneLine(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  for (size_t i = 0; (i = text.find('\n', i)) != std::string::npos;) text.replace(i, 1, " / ");
  return text;
}

// Seeds first..last in the four modes, `rests` rests (or speed phases) each;
// one line per failing seed and mode, one per seed whose board gave up.
int Soak(uint64_t first, uint64_t last, int rests) {
  Engine::Log::SetQuiet(true);
  int failures = 0, giveUps = 0;
  for (uint64_t seed = first; seed <= last; ++seed) {
    // A failure and a give-up are reported separately, so one run may print both. The giveUps
    // total counts runs that had at least one, not the single shuffles.
    auto report = [&](const char* mode, const std::string& failure, int gaveUp) {
      if (!failure.empty()) {
        ++failures;
        std::printf("FAIL %s seed %llu: %s\n", mode, static_cast<unsigned long long>(seed), OneLine(failure).c_str());
      }
      if (gaveUp > 0) {
        ++giveUps;
        std::printf("give-up %s seed %llu: %d shuffle give-ups, rules checked on\n", mode,
                    static_cast<unsigned long long>(seed), gaveUp);
      }
      // Flushed after each report so that progress shows during a long soak, even when the output
      // goes to a file or pipe.
      std::fflush(stdout);
    };
    const PlainRun plain = RunPlain(seed, rests, 7, 5, nullptr, 0, 0, false);
    report("plain", plain.failure, plain.giveUps);
    const SoakResult autoPlay = RunSoak(seed, rests, false);
    report("auto", autoPlay.failure, autoPlay.giveUps);
    const SoakResult skills = RunSoak(seed, rests, true);
    report("skills", skills.failure, skills.giveUps);
    const SoakResult speed = RunSpeedSoak(seed, rests);
    report("speed", speed.failure, 0);
  }
  std::printf("soak seeds %llu-%llu, 4 modes, %d rests: %d failures, %d give-ups\n",
              static_cast<unsigned long long>(first), static_cast<unsigned long long>(last), rests, failures, giveUps);
  // Give-ups do not change the exit code; only failures do.
  return failures == 0 ? 0 : 1;
}

// Runs the first mode that applies: soak, speed, auto play, then plain turns. Past the option
// parser, it returns 0 when the checks held, 1 when one failed and 2 for a bad --soak or --size.
int Play(int argc, char** argv) {
  CLI::App app{"Plays turns on a seeded puzzle board and checks it at every rest."};
  uint64_t seed = 1;
  int turns = 100, every = 1, refuseEvery = 0;
  std::string layoutFile, size = "7x5", soakSeeds;
  bool eager = false, autoPlay = false, skills = false;
  int speedPhases = 0;
  app.add_option("--seed", seed, "seed of the board's chance");
  app.add_option("--turns", turns, "turns to play");
  app.add_option("--layout", layoutFile, "start from this layout file");
  app.add_option("--size", size, "board size WxH");
  app.add_option("--every", every, "print every K turns (0: never)");
  app.add_option("--refuse-every", refuseEvery, "every M-th turn plays a non-matching swap");
  app.add_flag("--eager", eager, "drag again while blocks still fall");
  app.add_flag("--auto", autoPlay, "auto play with seeded drags and taps, checked at every rest");
  app.add_flag("--skills", skills, "with --auto: seeded skill scripts as well");
  app.add_option("--speed", speedPhases, "P phases of seeded swaps on the speed board");
  app.add_option("--soak", soakSeeds, "FIRST-LAST: every seed in the four modes, --turns rests each");
  CLI11_PARSE(app, argc, argv);
  if (!soakSeeds.empty()) {
    unsigned long long a = 0, b = 0;
    // Both numbers are required and must be in order: "5" and "9-3" are refused, while "4-4" runs
    // a single seed.
    if (std::sscanf(soakSeeds.c_str(), "%llu-%llu", &a, &b) != 2 || a > b) {
      std::fprintf(stderr, "puzzle_play: bad --soak %s (FIRST-LAST)\n", soakSeeds.c_str());
      return 2;
    }
    return Soak(a, b, turns);
  }
  if (speedPhases > 0) {
    Engine::Log::SetQuiet(true);
    const SoakResult r = RunSpeedSoak(seed, speedPhases);
    if (std::getenv("PUZZLE_PLAY_VERBOSE")) std::printf("%s\n", r.log.c_str());
    if (!r.failure.empty()) {
      std::printf("FAIL seed %llu: %s\n", static_cast<unsigned long long>(seed), r.failure.c_str());
      return 1;
    }
    std::printf("%sseed %llu: %d speed phases checked\n", r.board.c_str(), static_cast<unsigned long long>(seed),
                r.rests);
    return 0;
  }
  // --skills is enough to start auto play, with or without --auto.
  if (autoPlay || skills) {
    Engine::Log::SetQuiet(true);
    const SoakResult r = RunSoak(seed, turns, skills);
    if (!r.failure.empty()) {
      if (std::getenv("PUZZLE_PLAY_VERBOSE")) std::printf("%s\n", r.log.c_str());
      std::printf("FAIL seed %llu: %s\n", static_cast<unsigned long long>(seed), r.failure.c_str());
      return 1;
    }
    std::printf("%sseed %llu: %d rests checked%s\n", r.board.c_str(), static_cast<unsigned long long>(seed), r.rests,
                r.giveUps > 0 ? fmt::format(", {} shuffle give-ups", r.giveUps).c_str() : "");
    return 0;
  }

  int w = 7, h = 5;
  // The size is checked even when a layout is given, whose own width and height then replace it.
  if (std::sscanf(size.c_str(), "%dx%d", &w, &h) != 2 || w < 2 || h < 2) {
    std::fprintf(stderr, "puzzle_play: bad --size %s\n", size.c_str());
    return 2;
  }
  BoardLayout layout;
  if (!layoutFile.empty()) {
    std::ifstream in(layoutFile);
    std::stringstream text;
    text << in.rdbuf();
    layout = BoardLayout::Parse(text.str());
    w = layout.width;
    h = layout.height;
  }
  Engine::Log::SetQuiet(true);
  // A null layout makes RunPlain fill the board through InitPuzzle instead of loading one.
  const PlainRun run = RunPlain(seed, turns, w, h, layoutFile.empty() ? nullptr : &layout, every, refuseEvery, eager);
  if (!run.failure.empty()) {
    std::printf("FAIL seed %llu %s", static_cast<unsigned long long>(seed), run.failure.c_str());
    return 1;
  }
  std::printf("seed %llu: %d accepted swaps%s\n", static_cast<unsigned long long>(seed), run.accepted,
              run.stuck ? ", stopped: no move left after the shuffle gave up" : "");
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  const int rc = Play(argc, argv);
  // The world goes before the engine's static tables do.
  Engine::World::Reset();
  return rc;
}
