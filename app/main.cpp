// The game client: boots from the first scene to the title window on the
// engine's real-time loop and logs each step.
#include <CLI/CLI.hpp>

#include <string>

#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "framework/scene/BootstrapNativeScene.h"
#include "framework/scene/GameSceneSetup.h"
#include "framework/ui/UIManager.h"
#include "lobby/TitleUI.h"

int main(int argc, char** argv) {
  CLI::App app{"Vantrel Puzzle client"};
  int frames = 0;
  bool expectTitle = false;
  std::string assets;
  app.add_option("--frames", frames, "Exit after this many frames (0: run until asked to quit)");
  app.add_flag("--expect-title", expectTitle, "Fail unless the title window is shown by the last frame");
  app.add_option("--assets", assets, "The assets folder (default: $VANTREL_ASSETS, else ./assets)");
  CLI11_PARSE(app, argc, argv);

  if (!assets.empty()) Engine::AssetCatalog::SetRoot(assets);
  Engine::Log::Info("app: assets from " + Engine::AssetCatalog::Root());
  if (!Engine::AssetCatalog::Load()) return 2;

  Drovane::GameSceneSetup::RegisterAll();
  Engine::Application::SetIsPlaying(true);
  Engine::Log::Info("app: loading FirstEmptyScene");
  Engine::SceneManager::LoadScene("FirstEmptyScene");

  bool titleShown = false;
  int frame = 0;
  Engine::World::RunRealtime([&] {
    ++frame;
    if (!titleShown && Drovane::UIManager::IsAssigned() &&
        Drovane::UIManager::Instance()->GetUI<VantrelPuzzle::Lobby::TitleUI>()) {
      titleShown = true;
      Engine::Log::Info("app: title window shown at frame " + std::to_string(frame));
    }
    if (Engine::Application::QuitRequested()) return false;
    return frames <= 0 || frame < frames;
  });
  Engine::World::Quit();

  if (Drovane::BootstrapNativeScene::BootFailed) {
    Engine::Log::Error("app: boot failed");
    return 1;
  }
  if (expectTitle && !titleShown) {
    Engine::Log::Error("app: no title window after " + std::to_string(frame) + " frames");
    return 1;
  }
  Engine::Log::Info("app: exit after " + std::to_string(frame) + " frames");
  return 0;
}
