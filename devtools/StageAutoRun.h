#pragma once
#include <functional>

#include "PellowEnums.h"
#include <cstdint>
#include <string>

namespace VantrelPuzzle::DevTools {

// A scripted stage battle from the lobby: starts the stage, lets the board
// play itself from the fight's start, and reports when the battle's end has
// been applied (a won stage's answer, or the end of the losing cutscene).
class StageAutoRun {
 public:
  enum class Outcome { Running, Won, Lost, Failed };

  // Through screens, the run starts as a player does: the mode choice, the
  // stage page, the stage's slot and the entry popup's start; otherwise it
  // asks the server at once.
  StageAutoRun(int32_t stageId, int32_t heroId, bool throughScreens = false)
      : _stageId(stageId), _heroId(heroId), _throughScreens(throughScreens) {}
  ~StageAutoRun();
  StageAutoRun(const StageAutoRun&) = delete;
  StageAutoRun& operator=(const StageAutoRun&) = delete;

  // Once per frame; the start request goes out at the first step.
  Outcome Step();
  Outcome outcome() const { return _outcome; }
  // What the run waits for, for time-out messages.
  std::string State() const;
  // Game seconds since the battle began.
  double BattleSeconds() const { return _battleSeconds; }
  // Set when the server refused the start (the outcome is Failed): the error
  // code by name and the box the player was shown.
  const std::string& Refusal() const { return _refusal; }

 private:
  int32_t _stageId;
  int32_t _heroId;
  bool _throughScreens = false;
  bool _requested = false;
  // The step of the player's road last taken, so each is taken once.
  int _screenStep = 0;
  // Returns true once the start went out (or the run failed).
  bool _StepScreens(const std::function<void(PellowBase::ContentsErrorCode)>& refused);
  bool _autoPlay = false;
  double _battleSeconds = 0.0;
  Outcome _outcome = Outcome::Running;
  std::string _refusal;
  std::string _lastBox;
  bool _boxHooked = false;
};

// After a stage battle's end: waits until its window has shown (a star
// trigger, or 1 s after it opened), presses its exit (or the ranch shortcut)
// and reports once the lobby has started on the stage page or the ranch.
class StageExitRun {
 public:
  enum class Outcome { Running, Done };

  StageExitRun(int32_t stageId, bool toRanch) : _stageId(stageId), _toRanch(toRanch) {}
  Outcome Step();
  // What it waits for, for time-out messages.
  std::string State() const;
  // The window, its stars, the reward slots and the destination.
  const std::string& Report() const { return _report; }

 private:
  int32_t _stageId;
  bool _toRanch;
  int _framesShown = 0;
  bool _pressed = false;
  std::string _window;
  std::string _report;
  Outcome _outcome = Outcome::Running;
};

}  // namespace VantrelPuzzle::DevTools
