// A whole headless boot of a new player, frames back to back: first scene,
// sign-in and consent (answered as a new user would), the prologue stand-in,
// then the lobby scene, against the in-process stand-in servers.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "boot/BootAutoAnswer.h"
#include "root/FreshProcess.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "framework/scene/BaseSceneManager.h"
#include "platform/StandInServices.h"
#include "root/GameSceneSetup.h"
#include "root/scene/VantrelLobbyScene.h"
#include "server/StandInServer.h"

namespace {

// A null loader counts as not there yet. The scene type alone is not enough: a load still in
// progress also gives false.
bool InLobby() {
  auto* loader = Drovane::BaseSceneManager::TryInstance();
  return loader && !loader->IsLoading() && dynamic_cast<Drovane::VantrelLobbyScene*>(loader->CurrentScene.Get());
}

void BM_BootToLobby(benchmark::State& state) {
  Engine::Log::SetQuiet(true);
  // One server lives through all the boots, started before the loop because each pass asks it for
  // its lobby port.
  VantrelPuzzle::StandIn::StandInServer server(VantrelPuzzle::StandIn::ServerOptions{0, 0, ":memory:"});
  server.Start();
  VantrelPuzzle::Platform::StandInConfig config;
  config.servicesReadyAfterFrames = 2;
  config.signInUserId = "bench-user";
  int reached = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // mkdtemp overwrites the X characters in place, so the pattern must be a writable array and
    // must be made anew for each pass.
    char pattern[] = "/tmp/vantrel-bench-XXXXXX";
    const std::string dir = ::mkdtemp(pattern) ? pattern : "/tmp/vantrel-bench";
    VantrelPuzzle::DevTools::StartFreshProcess(dir, server.LobbyPort());
    // The fresh state forgets the catalog's folder too.
    Engine::AssetCatalog::SetRoot(VANTREL_ASSETS_DIR);
    if (!Engine::AssetCatalog::Load()) {
      state.SkipWithError("the asset catalog did not load");
      break;
    }
    // SetCurrent gets a plain pointer, so this unique_ptr has to outlive its use; it is cleared
    // below before the object is destroyed.
    auto platform = std::make_unique<VantrelPuzzle::Platform::PlatformStandIns>(config, dir + "/config");
    VantrelPuzzle::Platform::PlatformStandIns::SetCurrent(platform.get());
    Drovane::GameSceneSetup::RegisterAll();
    Engine::Application::SetIsPlaying(true);
    VantrelPuzzle::Boot::BootAutoAnswer answer;
    state.ResumeTiming();

    Engine::SceneManager::LoadScene("FirstEmptyScene");
    // The limit is 30 seconds of real time, independent of the simulated 1/64 second per step, so
    // a stuck boot ends the loop instead of hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!InLobby() && std::chrono::steady_clock::now() < deadline) {
      Engine::World::Step(1.0f / 64.0f);
      answer.Step();
    }
    // Asked again because the loop also ends on the deadline; a timed-out boot adds 0 and is
    // caught by the comparison after the loop.
    reached += InLobby();

    state.PauseTiming();
    // The world goes first, while the platform services are still current for anything that is
    // torn down with it.
    Engine::World::Reset();
    VantrelPuzzle::Platform::PlatformStandIns::SetCurrent(nullptr);
    platform.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    state.ResumeTiming();
  }
  server.Stop();
  state.counters["reached_lobby"] = reached;
  if (reached != static_cast<int>(state.iterations())) state.SkipWithError("a boot did not reach the lobby");
}
// Five boots are run regardless of their length. Real time is reported, so waiting for the server
// counts too.
BENCHMARK(BM_BootToLobby)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
