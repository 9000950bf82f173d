// The 2D runtime's per-frame hot paths: a fixed step of 1,000 playing sprite
// animators, the late rendering-order pass over 500 registers whose order has
// not changed (the insertion sort is then linear), and the bake's Average
// resize of a 1820 x 1024 capture. The first two must not allocate.
#include <benchmark/benchmark.h>

#include "CountingAllocator.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "sprite/RenderingOrderManager.h"
#include "sprite/RenderingOrderRegister.h"
#include "sprite/SpriteAnimator.h"
#include "sprite/UpdateManager.h"
#include "sprite/image/TextureTools.h"

namespace {

using namespace Quill::TwoD;

// Spreads the allocations counted around a loop over its passes and publishes the average. With no
// passes it reports 0 instead of dividing by zero. One allocation in the whole run is enough to
// mark the benchmark as failed, even where the average would round to nothing.
void ReportAllocations(benchmark::State& state, long long allocs, long long iterations) {
  state.counters["allocs_per_iteration"] =
      iterations ? static_cast<double>(allocs) / static_cast<double>(iterations) : 0.0;
  if (allocs != 0) state.SkipWithError("the steady-state pass allocated");
}

void BM_AnimatorFixedStep(benchmark::State& state) {
  Engine::World::Reset();
  Engine::Time::SetFixedDeltaTime(1.0f / 64);
  // One set of eight body, shadow and colour frames, filled in step so the three lists stay
  // equally long. It serves all four directions of all the animators.
  SpriteDirection dir;
  for (int i = 0; i < 8; ++i) {
    dir.body.push_back(Engine::Sprite::Create("b", {0, 0, 4, 4}));
    dir.shadows.push_back(Engine::Sprite::Create("s", {0, 0, 4, 4}));
    dir.colors.push_back(Engine::Sprite::Create("c", {0, 0, 4, 4}));
  }
  for (int i = 0; i < 1000; ++i) {
    auto* go = Engine::GameObject::Create("unit");
    auto* r = go->AddComponent<Engine::SpriteRenderer>();
    auto* a = go->AddComponent<SpriteAnimator>();
    a->m_AnimationName = "Move";
    // The remainders keep the animators out of phase, so their events and frame changes are not
    // bunched in one step. Animator 10, for instance, gets a duration of 1.3, a delay of 0.25 and
    // direction 2.
    a->m_AnimationDuration = 1.0f + static_cast<float>(i % 7) * 0.1f;
    a->m_NextAnimationDelay = (i % 3) * 0.25f;
    a->m_AnimationTimeEvents = {0.25f, 0.5f};
    a->m_AnimationFrameEvents = {2};
    a->directionSprites.assign(4, dir);
    a->SetBodyRenderer(r);
    a->Init();
    a->SetDirection(i % 4);
    a->Play();
  }
  UpdateManager* manager = UpdateManager::instance();
  // Runs 64 steps, one second at the step set above, before the counter is read, so first-use
  // allocations are left out.
  for (int i = 0; i < 64; ++i) manager->FixedUpdate();
  long long before = gAllocations.load();
  long long n = 0;
  for (auto _ : state) {
    manager->FixedUpdate();
    ++n;
  }
  ReportAllocations(state, gAllocations.load() - before, n);
  Engine::World::Reset();
}
BENCHMARK(BM_AnimatorFixedStep)->Unit(benchmark::kMicrosecond);

void BM_RenderingOrderLatePass(benchmark::State& state) {
  Engine::World::Reset();
  for (int i = 0; i < 500; ++i) {
    auto* go = Engine::GameObject::Create("sprite");
    // The pattern of positions repeats after 13 * 37 = 481 objects, so objects 481 to 499 stand
    // exactly where 0 to 18 do, and the pass meets equal positions too.
    go->transform()->SetPosition({static_cast<float>(i % 13), 0.0f, static_cast<float>(i % 37)});
    go->AddComponent<Engine::SpriteRenderer>();
    go->AddComponent<RenderingOrderRegister>();
  }
  RenderingOrderManager* manager = RenderingOrderManager::instance();
  manager->LateUpdateMe();  // sorted once; later passes find the order unchanged
  long long before = gAllocations.load();
  long long n = 0;
  for (auto _ : state) {
    manager->LateUpdateMe();
    ++n;
  }
  ReportAllocations(state, gAllocations.load() - before, n);
  Engine::World::Reset();
}
BENCHMARK(BM_RenderingOrderLatePass)->Unit(benchmark::kMicrosecond);

void BM_ResizeAverage(benchmark::State& state) {
  Engine::Texture2D src(1820, 1024);
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) src.SetPixel(x, y, {x / 1820.0f, y / 1024.0f, 0.5f, 1.0f});
  // Only the resize is timed, since the source gradient is filled beforehand. Creating the output
  // texture belongs to the cost, and allocations are not checked here.
  for (auto _ : state) {
    Engine::Texture2D out =
        Quill::Tools::TextureTools::ResizeTexture(src, Quill::Tools::TextureTools::ImageFilterMode::Average, 0.2f);
    benchmark::DoNotOptimize(out.GetPixels().data());
  }
}
BENCHMARK(BM_ResizeAverage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
