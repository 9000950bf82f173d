// The board's slower routines, one step each: a deadlock frame, a colour
// bomb's first step, a speed chain over a one-colour board, and auto-played
// turns with specials, skill changes and cascades. Heap allocations are
// counted by the replaced global operator new below.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Curve.h"
#include "engine/core/Log.h"
#include "framework/core/BasePool.h"
#include "puzzle/BlockEnhancer.h"
#include "puzzle/PuzzleBlock.h"
#include "puzzle/PuzzleBoard.h"
#include "puzzle/PuzzleManager.h"
#include "puzzle/PuzzleMatch.h"
#include "puzzle/PuzzleRandom.h"
#include "puzzle/PuzzleSpriteRenderer.h"
#include "puzzle/PuzzleSquare.h"
#include "puzzle/speed/SpeedModePuzzleBlock.h"
#include "puzzle/speed/SpeedModePuzzleBlockChain.h"
#include "puzzle/speed/SpeedModePuzzleBoard.h"
#include "puzzle/speed/SpeedModePuzzleMatch.h"

#include "CountingAllocator.h"

using namespace VantrelPuzzle::Puzzle;
namespace {

constexpr float kFrame = 1.0f / 64.0f;

// A 7x5 board (ordinary or speed) with production services but seeded chance.
template <typename Board, typename Block>
struct Scene {
  SeededRandom random{11};
  PuzzleManager* manager = nullptr;
  Board* board = nullptr;
  Scene() {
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
    auto* block = tmpl->AddComponent<Block>();
    tmpl->AddComponent<Engine::Animator>();
    Engine::GameObject* image = Engine::GameObject::Create("Image");
    image->transform()->SetParent(tmpl->transform(), false);
    image->AddComponent<PuzzleSpriteRenderer>();
    if constexpr (std::is_same_v<Block, SpeedModePuzzleBlock>) {
      Engine::GameObject* links = Engine::GameObject::Create("Chain");
      links->transform()->SetParent(tmpl->transform(), false);
      auto* chain = links->AddComponent<SpeedModePuzzleBlockChain>();
      for (auto& r : chain->LinkSpriteRLUD) {
        Engine::GameObject* link = Engine::GameObject::Create("Link");
        link->transform()->SetParent(links->transform(), false);
        r = link->AddComponent<PuzzleSpriteRenderer>();
      }
    }
    board = Engine::GameObject::Create("PuzzleBoard")->AddComponent<Board>();
    board->horizonCount = 7;
    board->verticalCount = 5;
    board->blockPrefab = block;
    manager->mainPuzzleBoard = board;
  }
  ~Scene() { Engine::World::Reset(); }
  template <typename F>
  void Load(F colourAt) {
    board->PrepareBoard();
    for (int x = 0; x < 7; ++x)
      for (int y = 0; y < 5; ++y) {
        PuzzleBlock* b = board->_CreateBlockInstance();
        b->SetPosition(board->GetBlockPosition(x, y));
        board->GetSquare(x, y)->SetBlock(b);
        b->SetBlockType(colourAt(x, y));
      }
  }
};
using Plain = Scene<PuzzleBoard, PuzzleBlock>;
using Speed = Scene<SpeedModePuzzleBoard, SpeedModePuzzleBlock>;

void Report(benchmark::State& state, long long allocs, long long calls, const char* name) {
  state.counters[name] = calls ? static_cast<double>(allocs) / static_cast<double>(calls) : 0.0;
}

// What the deadlock routine does in each of its shuffling frames.
void BM_DeadlockFrame(benchmark::State& state) {
  Plain scene;
  scene.Load([](int x, int y) { return static_cast<PuzzleBlockType>((x + 2 * y) % 5); });
  PuzzleBoard& board = *scene.board;
  board._ShuffleBoard();
  board.CheckMatchableBlock();
  long long before = gAllocations.load(), calls = 0;
  for (auto _ : state) {
    board._ShuffleBoard();
    benchmark::DoNotOptimize(board.CheckMatchableBlock());
    ++calls;
  }
  Report(state, gAllocations.load() - before, calls, "allocs_per_frame");
}
BENCHMARK(BM_DeadlockFrame)->Unit(benchmark::kMicrosecond);

// A tapped colour bomb up to its first wait: colour choice, victims, filing.
// Between runs (untimed) the board plays the bomb out and comes to rest, so
// the pools are warm as in a battle; the first launches, which grow them, are
// not counted.
void BM_ColorBombFirstStep(benchmark::State& state) {
  constexpr long long kWarmCalls = 20;
  Plain scene;
  scene.manager->InitPuzzle();
  scene.manager->StartBattle();
  PuzzleBoard& board = *scene.board;
  auto settle = [&] {
    for (int quiet = 0, f = 0; quiet < 2 && f < 3000; ++f) {
      Engine::World::Step(kFrame);
      quiet = board.IsStableBoard() && board.EmptySquares().empty() && board.RunningColorBombs() == 0 ? quiet + 1 : 0;
    }
  };
  settle();
  long long allocs = 0, calls = 0;
  for (auto _ : state) {
    state.PauseTiming();
    PuzzleBlock* bomb = board(3, 2);
    bomb->ChangeNormalToSpecial(PuzzleSpecialBlockType::ColorBomb, false);
    for (int i = 0; i < 40; ++i) Engine::World::Step(kFrame);  // its creation frames
    const long long before = gAllocations.load();
    state.ResumeTiming();
    board.LaunchSpecialBlock(bomb, PuzzleBlockBreakType::SpecialBlockUse);
    state.PauseTiming();
    if (calls >= kWarmCalls) allocs += gAllocations.load() - before;
    ++calls;
    settle();
    state.ResumeTiming();
  }
  Report(state, allocs, calls > kWarmCalls ? calls - kWarmCalls : 0, "allocs_per_call");
}
BENCHMARK(BM_ColorBombFirstStep)->Unit(benchmark::kMicrosecond)->Iterations(1500);

// The worst chain: every block of the board one colour.
void BM_ProcessMatchSpeedModeOneColour(benchmark::State& state) {
  Speed scene;
  scene.Load([](int, int) { return PuzzleBlockType::Red; });
  SpeedModePuzzleBoard& board = *scene.board;
  auto* m = board.SpeedMatchPool()->Spawn<SpeedModePuzzleMatch>();
  PuzzleBlock* start = board(3, 2);
  m->ProcessMatchSpeedMode(start, 3, 2, BlockSwapDirection::None, false);
  long long before = gAllocations.load(), calls = 0;
  for (auto _ : state) {
    m->Reset();
    m->ProcessMatchSpeedMode(start, 3, 2, BlockSwapDirection::None, false);
    benchmark::DoNotOptimize(m->BlockChainMatching().size());
    ++calls;
  }
  Report(state, gAllocations.load() - before, calls, "allocs_per_call");
}
BENCHMARK(BM_ProcessMatchSpeedModeOneColour)->Unit(benchmark::kMicrosecond);

// Auto play with a seeded skill change or special tap every 20 frames: one
// iteration is one more counted turn.
void BM_AutoPlayedTurn(benchmark::State& state) {
  Plain scene;
  scene.manager->InitPuzzle();
  scene.manager->StartBattle();
  PuzzleBoard& board = *scene.board;
  SeededRandom pick(5);
  int turns = 0;
  board.OnTurnUpdated.Add([&](int) { ++turns; });
  board.AutoPlay();
  long long frames = 0;
  auto skill = [&] {
    PuzzleBlock* k = board(pick.Int(0, 7), pick.Int(0, 5));
    if (!k || k->State() != BlockState::None || k->IsSpecial() || k->IsObstacle()) return;
    switch (pick.Int(0, 8)) {
      case 0:
      case 1: k->ChangeNormalToSpecial(static_cast<PuzzleSpecialBlockType>(pick.Int(1, 6)), true); break;
      case 2: k->SetObstacleBlock(static_cast<ObstacleBlockType>(pick.Int(1, 4))); break;
      case 3:
        k->ChangeToStackBlock();
        k->AddStack(pick.Int(0, 12));
        break;
      default: board.BlockHit(k, MatchType::Skill_GuidedMissile); break;
    }
  };
  // The player's taps keep the specials the skills and matches make from
  // piling up into a board without plain moves.
  auto tap = [&] {
    for (int tries = 0; tries < 8; ++tries) {
      PuzzleBlock* k = board(pick.Int(0, 7), pick.Int(0, 5));
      if (k && k->IsSpecial() && k->State() == BlockState::None) {
        board.LaunchSpecialBlock(k, PuzzleBlockBreakType::SpecialBlockUse);
        return;
      }
    }
  };
  for (auto _ : state) {
    const int target = turns + 1;
    for (int guard = 0; turns < target && guard < 20000; ++guard) {
      if (++frames % 20 == 0) {
        if (pick.Int(0, 3) == 0) skill();
        else tap();
      }
      Engine::World::Step(kFrame);
    }
  }
  state.counters["frames_per_turn"] =
      state.iterations() ? static_cast<double>(frames) / static_cast<double>(state.iterations()) : 0.0;
}
BENCHMARK(BM_AutoPlayedTurn)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
