// The game client: boots from the first scene through the login to the lobby
// (on the engine's real-time loop, or in lock-step for a goal) and prints what happens.
#include <poll.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "ClientLogFile.h"
#include "ConsolePresenter.h"
#include "PellowEnums.h"
#include "battle/BattleManager.h"
#include "boot/AttributionCohort.h"
#include "boot/BootAutoAnswer.h"
#include "boot/BootSettings.h"
#include "boot/PlatformManager.h"
#include "devtools/LobbyScript.h"
#include "devtools/SearchAutoRun.h"
#include "devtools/StageAutoRun.h"
#include "devtools/TotalWarAutoRun.h"
#ifdef VANTREL_DEV_TOOLS
#include "devtools/dev/DevTools.h"
#endif
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/settings/PlayerPrefs.h"
#include "framework/scene/BaseSceneManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/TitleUI.h"
#include "network/LockStep.h"
#include "network/NetworkController.h"
#include "platform/OwnerOnlyFile.h"
#include "platform/StandInServices.h"
#include "root/GameSceneSetup.h"
#include "root/scene/BootstrapNativeScene.h"
#include "root/scene/PuzzleBattleScene.h"
#include "root/scene/VantrelLobbyScene.h"

namespace {

std::atomic<bool> gInterrupted{false};
void OnSignal(int) { gInterrupted = true; }

bool InLobby() {
  auto* loader = Drovane::BaseSceneManager::TryInstance();
  return loader && !loader->IsLoading() && dynamic_cast<Drovane::VantrelLobbyScene*>(loader->CurrentScene.Get());
}

bool ParseServerType(const std::string& text, VantrelPuzzle::Network::ServerType& out) {
  using VantrelPuzzle::Network::ServerType;
  const std::pair<const char*, ServerType> names[] = {{"Dev", ServerType::Dev},
                                                      {"QA", ServerType::QA},
                                                      {"Personal1", ServerType::Personal1},
                                                      {"Personal2", ServerType::Personal2},
                                                      {"Personal3", ServerType::Personal3},
                                                      {"LocalHost", ServerType::LocalHost},
                                                      {"Live", ServerType::Live}};
  for (auto& [name, value] : names)
    if (text == name) {
      out = value;
      return true;
    }
  return false;
}

// A line typed on standard input, if any (without blocking the frame loop).
bool LineTyped(std::string& line) {
  pollfd p{STDIN_FILENO, POLLIN, 0};
  if (::poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN)) return false;
  return static_cast<bool>(std::getline(std::cin, line));
}

bool BuiltInGoal(const std::string& goal) {
  return goal == "lobby" || goal == "stage-end" || goal == "stage-exit" || goal == "capture" || goal == "totalwar";
}

std::string DefaultDir(const char* xdgVar, const char* fallback) {
  if (const char* x = std::getenv(xdgVar); x && *x) return std::string(x) + "/" + VANTREL_PRODUCT_NAME;
  const char* home = std::getenv("HOME");
  return std::string(home ? home : ".") + "/" + fallback + "/" + VANTREL_PRODUCT_NAME;
}

}  // namespace

int main(int argc, char** argv) {
  // The product's folder under the user's data and cache directories.
  Engine::Application::SetProductName(VANTREL_PRODUCT_NAME);
  // Named, so the usage line is the same wherever the binary lies (app/vantrel-options.txt holds it).
  CLI::App app{"Vantrel Puzzle client", "vantrel"};
  int frames = 0;
  bool expectTitle = false;
  bool autoAnswer = false;
  std::string until;
  std::string assets;
  std::string configDir = DefaultDir("XDG_CONFIG_HOME", ".config");
  std::string platformConfig;
  std::string serverTypeName = "LocalHost";
  std::string lobby;
  double bootLimit = 60.0;
  int stageId = 1;
  int heroId = 1;
  int64_t seed = -1;
  app.add_option("--frames", frames, "Exit after this many frames (0: run until asked to quit)");
  app.add_flag("--expect-title", expectTitle, "Fail unless the title window is shown by the last frame");
  app.add_flag("--auto-answer", autoAnswer, "Press what a new player would (Guest, agree to all, OK on boxes)");
  std::string exitTo;
  app.add_option(
      "--until", until,
      "Exit 0 as soon as this is reached: lobby, stage-end, stage-exit, capture, totalwar, or a goal script run "
      "in the lobby");
  std::string scriptFile;
  std::string scriptsDir = "app/scripts";
  app.add_option("--script", scriptFile, "Run this lobby script once the lobby is reached; exit with its result");
  app.add_option("--scripts", scriptsDir, "The folder of the goal scripts (default app/scripts)");
  app.add_option("--exit", exitTo, "With --until stage-exit: ranch leaves the result to the ranch")
      ->check(CLI::IsMember({"ranch"}));
  app.add_option("--stage", stageId, "With --until stage-end: the stage to play (default 1)");
  int mapId = 1;
  int spot = 1;
  auto* mapOption = app.add_option("--map", mapId, "With --until capture: the search map (default 1)");
  auto* spotOption =
      app.add_option("--spot", spot, "With --until capture: the search point (default 1)")->check(CLI::Range(0, 255));
  bool releaseMount = false;
  app.add_flag("--release", releaseMount,
               "With --until capture: pick the release, not a cage (the point ends uncaught)");
  int difficulty = 1;
  auto* difficultyOption =
      app.add_option("--difficulty", difficulty,
                     "With --until totalwar: start that difficulty (1 to 3) at once instead of through the screens")
          ->check(CLI::Range(1, 3));
  app.add_option("--hero", heroId, "With --until stage-end: the hero to ride (default 1)");
  app.add_option("--seed", seed, "Seed of every battle's chance (default: the clock)");
  app.add_option("--assets", assets, "The assets folder (default: $VANTREL_ASSETS, else ./assets)");
  app.add_option("--config-dir", configDir,
                 "Client settings and platform state (default: the user's config directory)");
  app.add_option("--platform-config", platformConfig, "The platform stand-ins' config file");
  app.add_option("--server-type", serverTypeName, "Dev, QA, Personal1-3, LocalHost or Live");
  app.add_option("--lobby", lobby, "The lobby server as HOST:PORT (default: that of the server type)");
  app.add_option("--boot-limit", bootLimit, "Seconds the boot may take to reach the lobby (0: no limit)");
  const std::string stateDir = DefaultDir("XDG_STATE_HOME", ".local/state");
  std::string logFile = stateDir + "/client.log";
  bool verbose = false;
  app.add_option("--log-file", logFile, "Every log line goes here (default: client.log in the user's state directory)");
  app.add_flag("--verbose", verbose, "Print the log's info lines on the console too");
  CLI11_PARSE(app, argc, argv);
  VantrelPuzzle::App::ClientLogFile clientLog;
  if (!logFile.empty()) {
    const auto slash = logFile.rfind('/');
    const std::string logDir = slash != std::string::npos && slash > 0 ? logFile.substr(0, slash) : std::string();
    // The state folder is ours whatever an older run left it at; a log
    // named elsewhere (a fresh run's, beside its temporary folder) leaves
    // that folder's mode alone.
    if (logDir == stateDir)
      VantrelPuzzle::Platform::OwnerOnlyFile::MakePrivateDirectory(logDir);
    else if (!logDir.empty())
      VantrelPuzzle::Platform::OwnerOnlyFile::MakeDirectory(logDir);
  }
  clientLog.Open(logFile, verbose);

  using namespace VantrelPuzzle;
  if (!ParseServerType(serverTypeName, Boot::BootSettings::serverType)) {
    std::cerr << "vantrel: unknown server type " << serverTypeName << "\n";
    return 2;
  }
  if (!lobby.empty()) {
    const auto colon = lobby.rfind(':');
    int port = 0;
    try {
      port = colon == std::string::npos ? 0 : std::stoi(lobby.substr(colon + 1));
    } catch (...) {
      port = 0;
    }
    if (colon == std::string::npos || colon == 0 || port < 1 || port > 65535) {
      std::cerr << "vantrel: --lobby needs HOST:PORT\n";
      return 2;
    }
    Boot::BootSettings::lobbyHost = lobby.substr(0, colon);
    Boot::BootSettings::lobbyPort = port;
  }

  // A goal that is not built in is a lobby script. The capture goal walks
  // its screens by the capture script (a new search of the area, its first
  // point, the popup's start) unless a map or point is named; the total-war
  // goal is wholly its script (the battle included) unless a difficulty is.
  DevTools::LobbyScript script;
  // `boxes off` makes the auto-answer leave message boxes to the script (a
  // question it must decline); `boxes on` gives them back.
  bool answerBoxes = true;
  DevTools::LobbyScript::RegisterVerb(
      "boxes", [&answerBoxes](const DevTools::LobbyScript::Command& command, int, double, std::string& why) {
        if (command.argument != "on" && command.argument != "off") {
          why = "boxes takes on or off";
          return false;
        }
        answerBoxes = command.argument == "on";
        return true;
      });
  const bool captureByScreens = until == "capture" && mapOption->count() == 0 && spotOption->count() == 0;
  const bool totalWarByScreens = until == "totalwar" && difficultyOption->count() == 0;
  const bool scripted =
      !scriptFile.empty() || (!until.empty() && !BuiltInGoal(until)) || captureByScreens || totalWarByScreens;
  if (scripted) {
    const std::string path = !scriptFile.empty() ? scriptFile : scriptsDir + "/" + until + ".txt";
    std::vector<DevTools::LobbyScript::Command> commands;
    std::string error;
    if (!DevTools::LoadLobbyScript(path, commands, error)) {
      std::cerr << "vantrel: " << error << "\n";
      return 2;
    }
    // A script that begins with `boxes` has its boxes so from the boot on:
    // a question the lobby asks as it starts comes before the script's first step.
    if (!commands.empty() && commands.front().verb == "boxes") answerBoxes = commands.front().argument == "on";
    script.Add(std::move(commands));
  }
  script.out = [](const std::string& line) { std::printf("%s\n", line.c_str()), std::fflush(stdout); };
  script.err = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };

  if (seed >= 0) Drovane::PuzzleBattleScene::runSeed = static_cast<uint64_t>(seed);
  if (!assets.empty()) Engine::AssetCatalog::SetRoot(assets);
  Engine::Log::Info("app: assets from " + Engine::AssetCatalog::Root());
  if (!Engine::AssetCatalog::Load()) return 2;

  // Settings and the platform state: owner-only, in the config directory.
  if (!Platform::OwnerOnlyFile::MakePrivateDirectory(configDir)) return 2;
  Engine::Application::SetPersistentDataPath(configDir);
  Engine::PlayerPrefs::SetStoragePath(configDir + "/settings.json");
  if (platformConfig.empty())
    if (const char* env = std::getenv("VANTREL_PLATFORM_CONFIG")) platformConfig = env;
  std::unique_ptr<Platform::PlatformStandIns> platform;
  if (!platformConfig.empty()) {
    auto config = Platform::StandInConfig::Load(platformConfig);
    if (!config) return 2;
    Boot::PlatformManager::webClientId = config->webClientId;
    Boot::AttributionCohort::devKey = config->attributionDevKey;
    platform = std::make_unique<Platform::PlatformStandIns>(*config, configDir);
    Platform::PlatformStandIns::SetCurrent(platform.get());
  } else {
    Engine::Log::Warning("app: no platform config; the platform services never become ready");
  }

  App::ConsolePresenter presenter;
  presenter.onLine = [&script](const std::string& line) { script.Heard(line); };
  presenter.Attach();
#ifdef VANTREL_DEV_TOOLS
  DevTools::InstallDevTools(
      [&presenter](const std::string& kind, const std::string& text) { presenter.Print(kind, text); });
#endif
  if (!clientLog.Path().empty()) presenter.Print("log", "info lines in " + clientLog.Path());
  Boot::BootAutoAnswer answer;
  // A goal script drives its own touches.
  answer.touchTriggers = !scripted;
  answer.onPress = [&presenter](const std::string& what) { presenter.Print("press", what); };

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  Drovane::GameSceneSetup::RegisterAll();
  Engine::Application::SetIsPlaying(true);
  Engine::Log::Info("app: loading FirstEmptyScene");
  Engine::SceneManager::LoadScene("FirstEmptyScene");

  // A goal or a script runs in lock-step: frames of 1/64 s back to back, each
  // waiting for the servers' answers on the wall clock, so a run takes no
  // longer than its work and plays the same way every time. An interactive
  // run keeps real time.
  const bool lockStep = !until.empty() || !scriptFile.empty();
  std::optional<Network::LockStep> lockStepRun;
  if (lockStep) lockStepRun.emplace();
  constexpr float kFrame = Network::LockStep::kFrame;

  const auto started = std::chrono::steady_clock::now();
  auto lastStep = started;
  // Seconds since the previous script step: the frame's in lock-step, else the wall clock's.
  const auto sinceLastStep = [&] {
    const auto now = std::chrono::steady_clock::now();
    const double real = std::chrono::duration<double>(now - lastStep).count();
    lastStep = now;
    return lockStep ? static_cast<double>(kFrame) : real;
  };
  bool titleShown = false;
  bool lobbyReached = false;
  bool timedOut = false;
  int frame = 0;
  const auto keepRunning = [&] {
    ++frame;
    presenter.Frame();
    answer.pressBoxes = answerBoxes;
    if (autoAnswer) answer.Step();
    if (!titleShown && Drovane::UIManager::IsAssigned() && Drovane::UIManager::Instance()->GetUI<Lobby::TitleUI>()) {
      titleShown = true;
      Engine::Log::Info("app: title window shown at frame " + std::to_string(frame));
    }
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!lobbyReached && InLobby()) {
      lobbyReached = true;
      presenter.Print("lobby", "reached after " + std::to_string(static_cast<long>(wallSeconds * 1000.0)) + " ms");
      Engine::Log::Info("app: lobby reached at frame " + std::to_string(frame));
      if (BuiltInGoal(until) && !captureByScreens && !totalWarByScreens) return false;
      if (!scripted) {
        // Commands typed at the console run as a script that never ends.
        script.SetEndsWhenEmpty(false);
        presenter.Print("lobby", "running; lobby script commands, or q and Enter (or Ctrl-C) to quit");
      }
    }
    if (lobbyReached) {
      if (script.Step(sinceLastStep()) != DevTools::LobbyScript::Status::Running && scripted) return false;
      if (!lockStep && script.WantsLockStep()) return false;
    }
    // In lock-step the boot's limit counts game time as well: frames outrun the wall clock.
    const double bootSeconds = lockStep ? std::max<double>(wallSeconds, Engine::Time::unscaledTime()) : wallSeconds;
    if (!lobbyReached && bootLimit > 0 && bootSeconds > bootLimit) {
      timedOut = true;
      return false;
    }
    if (gInterrupted || Engine::Application::QuitRequested()) return false;
    if (std::string line; lobbyReached && !scripted && LineTyped(line)) {
      if (line == "q" || line == "quit") return false;
      script.Typed(line);
    }
    return frames <= 0 || frame < frames;
  };
  if (lockStep) {
    while (keepRunning()) Network::LockStep::Step(kFrame);
  } else {
    // A battle typed at the console runs in lock-step until its verb is done;
    // then the real-time loop takes the rest.
    for (;;) {
      Engine::World::RunRealtime(keepRunning);
      if (!script.WantsLockStep() || gInterrupted) break;
      Network::LockStep battle;
      while (script.WantsLockStep() && !gInterrupted && !Engine::Application::QuitRequested()) {
        Network::LockStep::Step(kFrame);
        ++frame;
        presenter.Frame();
        script.Step(sinceLastStep());
      }
      if (gInterrupted || Engine::Application::QuitRequested()) break;
    }
  }
  // The scripted stage battle, frames of 1/64 s back to back in lock-step
  // with the server's answers; 20 minutes of game time at most.
  int battleStatus = 0;
  if ((until == "stage-end" || until == "stage-exit") && lobbyReached && !gInterrupted) {
    DevTools::StageAutoRun run(stageId, heroId, true);
    presenter.Print("battle", "stage " + std::to_string(stageId) + " with hero " + std::to_string(heroId));
    double played = 0.0;
    while (run.Step() == DevTools::StageAutoRun::Outcome::Running && !gInterrupted) {
      if (played > 20.0 * 60.0) break;
      Network::LockStep::Step(kFrame);
      played += kFrame;
      // The battle's skill uses, as the battle log writes them.
      if (auto* battle = Battle::BattleManager::Instance(); battle && !battle->onObserve)
        battle->onObserve = [&presenter](const std::string& line) {
          if (line.rfind("skill ", 0) == 0) presenter.Print("skill", line.substr(6));
        };
      presenter.Frame();
    }
    switch (run.outcome()) {
      case DevTools::StageAutoRun::Outcome::Won:
        presenter.Print("battle", "won; the stage end is applied");
        break;
      case DevTools::StageAutoRun::Outcome::Lost:
        presenter.Print("battle", "lost; the defeat window is open");
        break;
      default:
        if (!run.Refusal().empty())
          std::fprintf(stderr, "vantrel: %s\n", run.Refusal().c_str());
        else
          std::fprintf(stderr, "vantrel: the stage battle did not end; %s\n", run.State().c_str());
        battleStatus = 1;
    }
    // Then out through the result window, back to the lobby.
    if (battleStatus == 0 && until == "stage-exit") {
      DevTools::StageExitRun exit(stageId, exitTo == "ranch");
      double waited = 0.0;
      while (exit.Step() == DevTools::StageExitRun::Outcome::Running && !gInterrupted && waited < 60.0) {
        Network::LockStep::Step(kFrame);
        presenter.Frame();
        waited += kFrame;
      }
      if (exit.Step() == DevTools::StageExitRun::Outcome::Done) {
        presenter.Print("battle", exit.Report());
      } else {
        std::fprintf(stderr, "vantrel: the stage did not exit; %s\n", exit.State().c_str());
        battleStatus = 1;
      }
    }
  }
  // The scripted search battle: fight, capture, result window, back to the
  // map's search page; lock-step frames, 20 minutes of game time at most.
  const bool screensReady = !captureByScreens || script.status() == DevTools::LobbyScript::Status::Done;
  if (until == "capture" && lobbyReached && !gInterrupted && screensReady) {
    DevTools::SearchAutoRun::Options options;
    options.mapId = mapId;
    options.spot = static_cast<uint8_t>(spot);
    options.heroId = heroId;
    options.startedOnScreen = captureByScreens;
    options.release = releaseMount;
    DevTools::SearchAutoRun run(options);
    const std::string where = "search map " + std::to_string(mapId) + " spot " + std::to_string(spot);
    presenter.Print("battle", captureByScreens ? where + " started from its popup"
                                               : where + " with hero " + std::to_string(heroId));
    double played = 0.0;
    while (run.Step() == DevTools::SearchAutoRun::Outcome::Running && !gInterrupted && played <= 20.0 * 60.0) {
      Network::LockStep::Step(kFrame);
      played += kFrame;
      presenter.Frame();
    }
    if (run.outcome() == DevTools::SearchAutoRun::Outcome::Done) {
      presenter.Print("battle", run.Report());
      presenter.Print("battle", where + ": " + run.Result() + "; back on the search page");
    } else {
      std::fprintf(stderr, "vantrel: the search battle did not finish; %s\n", run.State().c_str());
      battleStatus = 1;
    }
  }
  // The scripted total-war attempt: fight until the boss or the time runs
  // out, the result window, back on the total-war screen; lock-step frames.
  if (until == "totalwar" && !totalWarByScreens && lobbyReached && !gInterrupted) {
    DevTools::TotalWarAutoRun::Options options;
    options.difficult = static_cast<PellowBase::TotalWarDifficult>(difficulty);
    options.heroId = heroId;
    DevTools::TotalWarAutoRun run(options);
    presenter.Print("battle", "total war " + std::to_string(difficulty) + " with hero " + std::to_string(heroId));
    double played = 0.0;
    while (run.Step() == DevTools::TotalWarAutoRun::Outcome::Running && !gInterrupted && played <= 20.0 * 60.0) {
      Network::LockStep::Step(kFrame);
      played += kFrame;
      presenter.Frame();
    }
    if (run.outcome() == DevTools::TotalWarAutoRun::Outcome::Done) {
      presenter.Print("battle", run.Report() + "; back on the total-war screen");
    } else {
      std::fprintf(stderr, "vantrel: the total war battle did not finish; %s\n", run.State().c_str());
      battleStatus = 1;
    }
  }
  // A clean stop: the sessions close before the world goes.
  if (auto* controller = Network::NetworkController::Instance()) controller->Disconnect();
  presenter.Detach();
  Engine::World::Quit();
  Platform::PlatformStandIns::SetCurrent(nullptr);

  if (Drovane::BootstrapNativeScene::BootFailed) {
    Engine::Log::Error("app: boot failed");
    return 1;
  }
  if (timedOut) {
    std::fprintf(stderr, "vantrel: the lobby was not reached within %.0f s; last state %s\n", bootLimit,
                 presenter.LastState().c_str());
    return 1;
  }
  if (expectTitle && !titleShown) {
    Engine::Log::Error("app: no title window after " + std::to_string(frame) + " frames");
    return 1;
  }
  if (!until.empty() && !lobbyReached) {
    std::fprintf(stderr, "vantrel: stopped before the lobby; last state %s\n", presenter.LastState().c_str());
    return 1;
  }
  Engine::Log::Info("app: exit after " + std::to_string(frame) + " frames");
  if (scripted && script.status() != DevTools::LobbyScript::Status::Done) return 1;
  return battleStatus;
}
