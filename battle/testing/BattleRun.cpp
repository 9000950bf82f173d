#include "battle/testing/BattleRun.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "battle/BattleManager.h"
#include "battle/ui/CaptureFail.h"
#include "battle/ui/StageResultUI.h"
#include "boot/BootAutoAnswer.h"
#include "root/FreshProcess.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "framework/scene/BaseSceneManager.h"
#include "framework/ui/UIManager.h"
#include "network/NetworkController.h"
#include "platform/StandInServices.h"
#include "root/GameSceneSetup.h"
#include "root/scene/PuzzleBattleScene.h"
#include "root/scene/VantrelLobbyScene.h"
#include "server/StandInServer.h"

namespace VantrelPuzzle::Battle::Testing {

namespace {

bool InLobby() {
  auto* loader = Drovane::BaseSceneManager::TryInstance();
  // The loading check matters: the current scene alone does not tell that the change to it is
  // complete.
  return loader && !loader->IsLoading() && dynamic_cast<Drovane::VantrelLobbyScene*>(loader->CurrentScene.Get());
}

}  // namespace

BattleRun::BattleRun(Options options) : _options(options) {
  // mkdtemp writes the final name into this array, so it must be writable. If no directory can be
  // made, _dir stays empty and BootToLobby reports it.
  char pattern[] = "/tmp/vantrel-battle-XXXXXX";
  if (!options.directory.empty()) {
    std::error_code made;
    std::filesystem::create_directories(options.directory, made);
    if (!made) _dir = options.directory;
  } else if (::mkdtemp(pattern)) {
    _dir = pattern;
  }
  StandIn::ServerOptions serverOptions{0, 0, _dir + "/standin.sqlite"};
  serverOptions.forceCapture = options.forceCapture;
  serverOptions.captureSeed = options.seed;
  serverOptions.seedLocalPlay = options.seedLocalPlay;
  serverOptions.replayStages = options.replayStages;
  _server = std::make_unique<StandIn::StandInServer>(serverOptions);
  _server->Start();
}

BattleRun::~BattleRun() {
  // Order matters: the client disconnects and its world goes while the platform and the server
  // still exist, and the current platform pointer is cleared before its object is freed.
  if (auto* controller = Network::NetworkController::Instance()) controller->Disconnect();
  Engine::World::Reset();
  Platform::PlatformStandIns::SetCurrent(nullptr);
  _platform.reset();
  if (_server) _server->Stop();
  // The seed is static and would otherwise carry over into a later run in this process.
  Drovane::PuzzleBattleScene::runSeed.reset();
  std::error_code ec;
  // A directory given in the options is kept; just the temporary one is removed. The error code
  // keeps remove_all from throwing in a destructor.
  if (!_dir.empty() && _options.directory.empty()) std::filesystem::remove_all(_dir, ec);
}

void BattleRun::_Frame() {
  Network::LockStep::Step(kFrame);
  // Answering after the step lets it react to what this frame opened, and the log comes last to
  // poll the frame's final values. There is no _answer until BootToLobby creates it.
  if (_answer) _answer->Step();
  log.AfterFrame();
}

void BattleRun::PressBoxes(bool press) {
  // Has no effect before BootToLobby.
  if (_answer) _answer->pressBoxes = press;
}

bool BattleRun::StepUntil(const std::function<bool()>& done, int frames) {
  // Checks before each frame and once more after the last, so a condition that already holds costs
  // no frame. A condition that is always false simply runs `frames` frames, which the callers use
  // to let things settle.
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    _Frame();
  }
  return done();
}

bool BattleRun::BootToLobby() {
  if (_dir.empty()) {
    failure = "no temporary directory";
    return false;
  }
  DevTools::StartFreshProcess(_dir, _server->LobbyPort());
  if (!Engine::AssetCatalog::Load()) {
    failure = "the asset catalog did not load from " + Engine::AssetCatalog::Root();
    return false;
  }
  Platform::StandInConfig config;
  config.servicesReadyAfterFrames = 2;
  config.signInUserId = "battle-run-user";
  config.webClientId = "100000000001-testwebclient000000000000000000000.apps.googleusercontent.com";
  _platform = std::make_unique<Platform::PlatformStandIns>(config, _dir + "/config");
  Platform::PlatformStandIns::SetCurrent(_platform.get());
  _answer = std::make_unique<Boot::BootAutoAnswer>();
  Drovane::PuzzleBattleScene::runSeed = _options.seed;
  Drovane::GameSceneSetup::RegisterAll();
  Engine::Application::SetIsPlaying(true);
  Engine::SceneManager::LoadScene("FirstEmptyScene");
  // Wall-clock time limits the boot, whereas the Play methods count frames.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(_options.lobbyTimeoutSeconds);
  while (!InLobby()) {
    if (std::chrono::steady_clock::now() > deadline) {
      failure = "the lobby was not reached";
      return false;
    }
    _Frame();
  }
  // The lobby's first commands and screens settle before a stage starts.
  StepUntil([] { return false; }, 120);
  // The battle's timed waits are measured on the engine's absolute clock, and
  // the boot's length depends on the state (a returning guest's is shorter): a
  // first stage started at another frame may play a swap a frame later. Every
  // run leaves the lobby at the same frame.
  int origin = kLobbyFrames;
  while (origin <= Engine::Time::frameCount()) origin += kLobbyFrames;
  // origin is the next multiple of kLobbyFrames after the current frame. If that were 1000, a boot
  // settling at frame 700 would leave at 1000, and one at exactly 1000 would leave at 2000. The
  // distance is at most kLobbyFrames, so origin is a large enough frame limit.
  StepUntil([origin] { return Engine::Time::frameCount() >= origin; }, origin);
  return true;
}

// Won or Lost comes back once the end window is open. Running means either that whilePlaying
// returned true, which leaves the battle going and `failure` untouched, or that the limit ran out,
// which sets `failure`.
DevTools::StageAutoRun::Outcome BattleRun::PlayStage(int32_t stageId, int32_t heroId,
                                                     const std::function<bool()>& whilePlaying) {
  DevTools::StageAutoRun run(stageId, heroId);
  // The limit is in simulated seconds, so a slow machine does not cut a battle short.
  const int limit = static_cast<int>(_options.battleLimitSeconds / kFrame);
  log.Start();
  auto windowOpen = [] {
    auto* ui = Drovane::UIManager::TryInstance();
    return ui && (ui->GetUI<StageResultUI>() || ui->GetUI<CaptureFail>());
  };
  int i = 0;
  for (; i < limit; ++i) {
    const DevTools::StageAutoRun::Outcome outcome = run.Step();
    // A refused start opens no window: nothing more will come.
    if (outcome == DevTools::StageAutoRun::Outcome::Failed) {
      failure = run.State();
      return outcome;
    }
    // The outcome can be known before the window exists; frames go on until it opens, since the
    // stage is left through it.
    if (outcome != DevTools::StageAutoRun::Outcome::Running && windowOpen()) break;
    if (whilePlaying) {
      BattleManager* battle = BattleManager::Instance();
      // The callback sees just frames in which the battle is in play and not paused.
      if (battle && battle->State == BattleState::Playing && !battle->GamePaused() && whilePlaying())
        return DevTools::StageAutoRun::Outcome::Running;
    }
    _Frame();
  }
  // A break leaves i below limit, so equality means that the frames ran out.
  if (i == limit) {
    failure = "the battle did not end: " + run.State();
    return DevTools::StageAutoRun::Outcome::Running;
  }
  return run.outcome();
}

bool BattleRun::PlaySearch(const DevTools::SearchAutoRun::Options& search, std::string* result, std::string* report,
                           const std::function<void()>& everyFrame) {
  DevTools::SearchAutoRun run(search);
  const int limit = static_cast<int>(_options.battleLimitSeconds / kFrame);
  log.Start();
  int i = 0;
  for (; i < limit; ++i) {
    if (run.Step() != DevTools::SearchAutoRun::Outcome::Running) break;
    if (everyFrame) everyFrame();
    _Frame();
  }
  // Filled before the outcome check, so a caller gets them for a failed run too; either pointer
  // may be null.
  if (result) *result = run.Result();
  if (report) *report = run.Report();
  // Catches both a run that stopped without being Done and one still Running at the limit.
  if (run.outcome() != DevTools::SearchAutoRun::Outcome::Done) {
    failure = "the search battle did not finish: " + run.State();
    return false;
  }
  StepUntil([] { return false; }, 60);
  return true;
}

bool BattleRun::PlayTotalWar(const DevTools::TotalWarAutoRun::Options& totalWar, std::string* report,
                             std::string* result, const std::function<void()>& everyFrame) {
  DevTools::TotalWarAutoRun run(totalWar);
  const int limit = static_cast<int>(_options.battleLimitSeconds / kFrame);
  log.Start();
  int i = 0;
  for (; i < limit; ++i) {
    // Step comes first in each round, so everyFrame is not called once the run has ended.
    if (run.Step() != DevTools::TotalWarAutoRun::Outcome::Running) break;
    if (everyFrame) everyFrame();
    _Frame();
  }
  if (report) *report = run.Report();
  if (result) *result = run.Result();
  if (run.outcome() != DevTools::TotalWarAutoRun::Outcome::Done) {
    failure = "the total war battle did not finish: " + run.State();
    return false;
  }
  StepUntil([] { return false; }, 60);
  return true;
}

bool BattleRun::ExitToLobby(int32_t stageId, bool toRanch, std::string* report) {
  DevTools::StageExitRun exit(stageId, toRanch);
  // The condition itself drives the exit: each check advances it by one Step, for at most 1920
  // frames.
  const bool done = StepUntil([&] { return exit.Step() == DevTools::StageExitRun::Outcome::Done; }, 64 * 30);
  if (report) *report = exit.Report();
  if (!done) {
    failure = "the stage did not exit: " + exit.State();
    return false;
  }
  // Gives the page reached 60 frames to settle before a caller starts the next battle.
  StepUntil([] { return false; }, 60);
  return true;
}

}  // namespace VantrelPuzzle::Battle::Testing
