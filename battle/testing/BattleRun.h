#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "battle/testing/BattleLog.h"
#include "devtools/SearchAutoRun.h"
#include "devtools/StageAutoRun.h"
#include "devtools/TotalWarAutoRun.h"
#include "network/LockStep.h"

namespace VantrelPuzzle::StandIn {
class StandInServer;
}
namespace VantrelPuzzle::Platform {
class PlatformStandIns;
}
namespace VantrelPuzzle::Boot {
class BootAutoAnswer;
}

namespace VantrelPuzzle::Battle::Testing {

// One whole run in this process: the stand-in servers on ephemeral ports over
// a fresh temporary directory, the platform stand-ins, a boot to the lobby as
// a new guest, then stage battles on auto play in lock-step 1/64 s frames,
// everything from the battle's start written to the battle log.
class BattleRun {
 public:
  static constexpr float kFrame = Network::LockStep::kFrame;
  // The engine frame every run starts its first stage from (a boot slower
  // than this waits for the next multiple).
  static constexpr int kLobbyFrames = 64 * 150;

  struct Options {
    uint64_t seed = 7;
    double lobbyTimeoutSeconds = 60.0;
    double battleLimitSeconds = 20.0 * 60.0;
    // The stand-in's capture decision: forced success or failure, else rolled.
    std::optional<bool> forceCapture;
    // The run's directory (database, settings, platform state); empty: a fresh
    // temporary one, removed afterwards. A given one is kept, so a later run
    // over it restarts the stand-in on the same database and boots the same guest.
    std::string directory;
    // The stand-in's local-play seeds: ranked players, an attendance event,
    // quests and boxes ready to collect, a pass at level 3.
    bool seedLocalPlay = false;
    // The stand-in lets a stage be played again and again (no tickets, three stars no bar).
    bool replayStages = false;
  };

  explicit BattleRun(Options options);
  BattleRun() : BattleRun(Options{}) {}
  ~BattleRun();
  BattleRun(const BattleRun&) = delete;
  BattleRun& operator=(const BattleRun&) = delete;

  // False with `failure` set when the lobby is not reached in time.
  bool BootToLobby();
  // Plays one stage from the lobby until its result or defeat window is open;
  // Running when it hit the limit. `whilePlaying`, when given, is called on
  // each frame of the running, unpaused fight; once it returns true the play
  // stops there (Running, without a failure).
  DevTools::StageAutoRun::Outcome PlayStage(int32_t stageId, int32_t heroId = 1,
                                            const std::function<bool()>& whilePlaying = nullptr);
  // Plays a search point's battle from the lobby through its capture, result
  // window and exit until the lobby is back on the map's search page; false
  // with `failure` naming the step at the limit. `whilePlaying` as for PlayStage
  // (true only pauses the script's check for that frame).
  bool PlaySearch(const DevTools::SearchAutoRun::Options& search, std::string* result = nullptr,
                  std::string* report = nullptr, const std::function<void()>& everyFrame = nullptr);
  // Plays a total-war attempt from the lobby through its result window until
  // the total-war scene has started; false with `failure` naming the step at
  // the limit. `report` gets the run's summary line.
  bool PlayTotalWar(const DevTools::TotalWarAutoRun::Options& totalWar, std::string* report = nullptr,
                    std::string* result = nullptr, const std::function<void()>& everyFrame = nullptr);
  // Waits for the open result window to show, presses its exit (or the ranch
  // shortcut) and steps until the lobby has started there; `report` gets what
  // the window showed and where it went.
  bool ExitToLobby(int32_t stageId = 1, bool toRanch = false, std::string* report = nullptr);
  // Whether message boxes are answered OK (as during the boot) or left open.
  void PressBoxes(bool press);
  // Frames until `done` or `frames` frames have passed; true when done.
  bool StepUntil(const std::function<bool()>& done, int frames);

  BattleLog log;
  std::string failure;
  StandIn::StandInServer& server() { return *_server; }
  Platform::PlatformStandIns& platform() { return *_platform; }

 private:
  void _Frame();

  // Deadlines on the wall clock and frames that wait for every answer, for the run's whole life.
  Network::LockStep _lockStep;
  Options _options;
  std::string _dir;
  std::unique_ptr<StandIn::StandInServer> _server;
  std::unique_ptr<Platform::PlatformStandIns> _platform;
  std::unique_ptr<Boot::BootAutoAnswer> _answer;
};

}  // namespace VantrelPuzzle::Battle::Testing
