// The board's hot paths: the possible-move scan, one hypothetical swap, the
// worst scan without movement, whole turns, and a frame at rest. Heap
// allocations are counted by the replaced global operator new below.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/Input.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "puzzle/PuzzleBlock.h"
#include "puzzle/PuzzleBoard.h"
#include "puzzle/PuzzleManager.h"
#include "puzzle/PuzzleMatch.h"
#include "puzzle/PuzzleRandom.h"
#include "puzzle/PuzzleSquare.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Curve.h"
#include "puzzle/PuzzleSpriteRenderer.h"
#include "puzzle/testing/BoardLayout.h"

#include "CountingAllocator.h"

using namespace VantrelPuzzle::Puzzle;
namespace {

constexpr float kFrame = 1.0f / 64.0f;
// Turns played before allocations are counted.
constexpr long long kWarmTurns = 50;

// The board scene with production services but a seeded source and a fall of
// 8 cells/s; no art data (images are skipped when missing).
struct Scene {
  SeededRandom random{7};
  PuzzleManager* manager = nullptr;
  PuzzleBoard* board = nullptr;
  Scene(int w, int h) {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    {
      Engine::DeferAwake defer;
      manager = Engine::GameObject::Create("PuzzleManager")->AddComponent<PuzzleManager>();
    }
    PuzzleServices services;
    services.random = &random;
    manager->SetServices(services);
    manager->blockFallingDistCurve = Engine::AnimationCurve::Linear(0, 0, 1, 8);
    Engine::DeferAwake defer;
    Engine::GameObject* tmpl = Engine::GameObject::Create("Block");
    auto* block = tmpl->AddComponent<PuzzleBlock>();
    Engine::GameObject* image = Engine::GameObject::Create("Image");
    image->transform()->SetParent(tmpl->transform(), false);
    image->AddComponent<PuzzleSpriteRenderer>();
    board = Engine::GameObject::Create("PuzzleBoard")->AddComponent<PuzzleBoard>();
    board->horizonCount = w;
    board->verticalCount = h;
    board->blockPrefab = block;
    manager->mainPuzzleBoard = board;
  }
  ~Scene() { Engine::World::Reset(); }
  template <typename F>
  void Load(F colourAt) {
    board->PrepareBoard();
    for (int x = 0; x < board->horizonCount; ++x)
      for (int y = 0; y < board->verticalCount; ++y) {
        PuzzleBlock* b = board->_CreateBlockInstance();
        b->SetPosition(board->GetBlockPosition(x, y));
        board->GetSquare(x, y)->SetBlock(b);
        b->SetBlockType(colourAt(x, y));
      }
  }
  // Quiet for two frames: a landing check comes a frame after its block is idle.
  int StepUntilRest(int cap = 2000) {
    int quiet = 0, f = 0;
    for (; f < cap && quiet < 2; ++f) {
      Engine::World::Step(kFrame);
      quiet = f > 10 && board->IsStableBoard() && board->EmptySquares().empty() ? quiet + 1 : 0;
    }
    return f;
  }
};

void Drag(PuzzleBlock* block, float dx, float dy) {
  Engine::Input::InjectPointerDown(block->gameObject(), {100, 100});
  Engine::Input::InjectPointerMove({100 + dx, 100 + dy});
  Engine::Input::InjectPointerUp(block->gameObject(), {100 + dx, 100 + dy});
}

// A colour pattern that leaves no move, so every cell is tested.
void LoadNoMove(Scene& scene) {
  for (int a = 1; a < 5; ++a)
    for (int b = 1; b < 5; ++b) {
      scene.Load([&](int x, int y) { return static_cast<PuzzleBlockType>((a * x + b * y) % 5); });
      if (!scene.board->CheckMatchableBlock()) return;
      for (PuzzleSquare* s : scene.board->Squares) s->Block->ReleaseWithoutSquare();
    }
}

void Report(benchmark::State& state, long long allocs, long long calls, const char* name = "allocs_per_call") {
  state.counters[name] = calls ? static_cast<double>(allocs) / static_cast<double>(calls) : 0.0;
}

void BM_CheckMatchableBlock(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  Scene scene(w, h);
  LoadNoMove(scene);
  PuzzleBoard& board = *scene.board;
  board.CheckMatchableBlock();
  long long before = gAllocations.load(), calls = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(board.CheckMatchableBlock());
    ++calls;
  }
  Report(state, gAllocations.load() - before, calls);
}
BENCHMARK(BM_CheckMatchableBlock)->Args({7, 5})->Args({9, 9});

void BM_HypotheticalSwap(benchmark::State& state) {
  Scene scene(7, 5);
  LoadNoMove(scene);
  PuzzleBoard& board = *scene.board;
  PuzzleMatch* m = board._SpawnMatch();
  PuzzleBlock* a = board(3, 2);
  PuzzleBlock* b = board(4, 2);
  long long before = gAllocations.load(), calls = 0;
  for (auto _ : state) {
    m->Reset();
    m->CheckMatch(a, 4, 2, BlockSwapDirection::Right, false);
    m->CheckMatch(b, 3, 2, BlockSwapDirection::Left, false);
    benchmark::DoNotOptimize(m->HasMatchedBlock());
    ++calls;
  }
  Report(state, gAllocations.load() - before, calls);
  board._DepawnMatch(m);
}
BENCHMARK(BM_HypotheticalSwap);

void BM_ProcessMatchNoneOneColour(benchmark::State& state) {
  Scene scene(7, 5);
  scene.Load([](int, int) { return PuzzleBlockType::Red; });
  PuzzleBoard& board = *scene.board;
  PuzzleMatch* m = board._SpawnMatch();
  long long before = gAllocations.load(), calls = 0;
  for (auto _ : state) {
    m->ProcessMatch(board(0, 0), 0, 0, BlockSwapDirection::None, false);
    benchmark::DoNotOptimize(m->GroupCount());
    state.PauseTiming();
    m->Reset();
    for (PuzzleSquare* s : board.Squares) s->Block->UnsetState(BlockState::ALL);
    state.ResumeTiming();
    ++calls;
  }
  Report(state, gAllocations.load() - before, calls);
  board._DepawnMatch(m);
}
BENCHMARK(BM_ProcessMatchNoneOneColour);

// Whole turns on a seeded board: the first possible move, played as a drag,
// stepped to rest with the manual clock.
void BM_Turn(benchmark::State& state) {
  Scene scene(7, 5);
  scene.manager->InitPuzzle();
  scene.manager->StartBattle();
  scene.StepUntilRest();
  long long allocs = 0, turns = 0, frames = 0;
  for (auto _ : state) {
    PuzzleBoard& board = *scene.board;
    int mx = -1, my = -1;
    PuzzleMatch* m = board._SpawnMatch();
    for (int x = 0; x + 1 < 7 && mx < 0; ++x)
      for (int y = 0; y < 5 && mx < 0; ++y) {
        if (board(x, y)->IsSpecial() || board(x + 1, y)->IsSpecial()) continue;
        m->Reset();
        m->CheckMatch(board(x, y), x + 1, y, BlockSwapDirection::Right, false);
        m->CheckMatch(board(x + 1, y), x, y, BlockSwapDirection::Left, false);
        if (m->HasMatchedBlock()) mx = x, my = y;
      }
    board._DepawnMatch(m);
    if (mx < 0) {
      // No move left: a fresh board (the shuffle comes later), not timed.
      state.PauseTiming();
      for (PuzzleSquare* s : board.Squares) s->Block->ReleaseWithoutSquare();
      board.InitBoard();
      scene.StepUntilRest();
      state.ResumeTiming();
      continue;
    }
    long long before = gAllocations.load();
    Drag(board(mx, my), 20, 0);
    frames += scene.StepUntilRest();
    // The first turns grow the pools, frame lists and fall paths to their size.
    if (turns >= kWarmTurns) allocs += gAllocations.load() - before;
    ++turns;
  }
  Report(state, allocs, turns > kWarmTurns ? turns - kWarmTurns : 0, "allocs_per_turn");
  state.counters["frames_per_turn"] = turns ? static_cast<double>(frames) / static_cast<double>(turns) : 0.0;
}
BENCHMARK(BM_Turn);

// One scripted turn replayed on the same board every iteration: the layout and
// its refill colours are loaded untimed, then the move is played to rest with
// its allocations counted after the warm-up turns.
struct ScriptedTurn {
  const char* layout;
  int x, y;
  float dx, dy;  // a drag; (0, 0) taps the block
};

void PlayScripted(benchmark::State& state, int w, int h, const ScriptedTurn& turn) {
  Scene scene(w, h);
  scene.manager->InitPuzzle();
  scene.manager->StartBattle();
  scene.StepUntilRest();
  const auto layout = VantrelPuzzle::Puzzle::Testing::BoardLayout::Parse(turn.layout);
  PuzzleBoard& board = *scene.board;
  int matches = 0;
  board.OnMatch.Add([&](PuzzleMatch*) { ++matches; });
  long long allocs = 0, turns = 0, frames = 0, matched = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (PuzzleSquare* s : board.Squares)
      if (s->Block) s->Block->ReleaseWithoutSquare();
    VantrelPuzzle::Puzzle::Testing::BoardLayout::Load(board, layout);
    for (int i = 0; i < 40; ++i) Engine::World::Step(kFrame);  // specials finish their creation
    matches = 0;
    const long long before = gAllocations.load();
    state.ResumeTiming();
    PuzzleBlock* block = board(turn.x, turn.y);
    if (turn.dx == 0 && turn.dy == 0)
      Engine::Input::InjectClick(block->gameObject(), {100, 100});
    else
      Drag(block, turn.dx, turn.dy);
    const int f = scene.StepUntilRest();
    state.PauseTiming();
    if (turns >= kWarmTurns) allocs += gAllocations.load() - before;
    frames += f;
    matched += matches;
    ++turns;
    state.ResumeTiming();
  }
  Report(state, allocs, turns > kWarmTurns ? turns - kWarmTurns : 0, "allocs_per_turn");
  state.counters["frames_per_turn"] = turns ? static_cast<double>(frames) / static_cast<double>(turns) : 0.0;
  state.counters["matches_per_turn"] = turns ? static_cast<double>(matched) / static_cast<double>(turns) : 0.0;
}

// A run of 3 on the bottom row; the refill colours make nothing more.
void BM_TurnRunOf3(benchmark::State& state) {
  PlayScripted(state, 5, 3,
               {"G Y P G Y\n"
                "Y P G Y P\n"
                "R B R R G\n"
                "next: B Y P G B Y\n",
                0, 0, 20, 0});
}
BENCHMARK(BM_TurnRunOf3)->Unit(benchmark::kMicrosecond);

// A tapped row bomb clears the bottom row; the refilled top row is a run of 3
// that breaks in its turn.
void BM_TurnBombWithCascade(benchmark::State& state) {
  PlayScripted(state, 5, 3,
               {"G Y P G Y\n"
                "Y P G Y P\n"
                "R B- P R G\n"
                "next: B B B Y P G Y P B G Y P B G\n",
                1, 0, 0, 0});
}
BENCHMARK(BM_TurnBombWithCascade)->Unit(benchmark::kMicrosecond);

void BM_FrameAtRest(benchmark::State& state) {
  Scene scene(7, 5);
  scene.manager->InitPuzzle();
  scene.manager->StartBattle();
  scene.StepUntilRest();
  for (int i = 0; i < 64; ++i) Engine::World::Step(kFrame);
  long long before = gAllocations.load(), frames = 0;
  for (auto _ : state) {
    Engine::World::Step(kFrame);
    ++frames;
  }
  Report(state, gAllocations.load() - before, frames, "allocs_per_frame");
}
BENCHMARK(BM_FrameAtRest);

}  // namespace
BENCHMARK_MAIN();
