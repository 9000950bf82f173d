#pragma once
#include <cstdint>
#include <string>

#include "PellowEnums.h"

namespace VantrelPuzzle::DevTools {

// A scripted total-war attempt from the lobby: picks the difficulty in the
// mirror, asks for the start, lets the board play itself from the fight's
// start, waits for the result window to complete (or to show the refused
// report, or the day-change box), presses its exit and reports once the
// total-war scene has started.
class TotalWarAutoRun {
 public:
  enum class Outcome { Running, Done, Failed };

  struct Options {
    PellowBase::TotalWarDifficult difficult = PellowBase::TotalWarDifficult::Normal;
    int32_t heroId = 1;
    // The entry popup already sent the start: the run only plays the battle
    // it started, with the difficulty the screens chose.
    bool startedOnScreen = false;
    // Wait at the shown result (or the day-change box) until ReleaseExit().
    bool holdExit = false;
  };

  explicit TotalWarAutoRun(Options options) : _options(options) {}

  // Once per frame; the start request goes out at the first step.
  Outcome Step();
  Outcome outcome() const { return _outcome; }
  // The result window (or the day-change box) has shown and, with
  // `holdExit`, waits for ReleaseExit() to press its exit.
  bool ResultShown() const { return !_report.empty(); }
  // The total-war battle has been seen running.
  bool BattleBegun() const { return _begun; }
  void ReleaseExit() { _exitReleased = true; }
  // What the run waits for, for time-out messages.
  std::string State() const;
  // "total war D: boss HP H -> N, +G points, rank R" once the window completed.
  const std::string& Report() const { return _report; }
  // "time out", "boss down" or "lost" once the battle ended.
  const std::string& Result() const { return _result; }
  int32_t StartBossHP() const { return _startHp; }
  int32_t SentBossHP() const { return _sentHp; }

 private:
  Options _options;
  bool _requested = false;
  bool _autoPlay = false;
  bool _pressed = false;
  bool _exitReleased = false;
  bool _dayChanged = false;
  bool _begun = false;
  int _framesShown = 0;
  int32_t _startHp = 0;
  int32_t _sentHp = 0;
  std::string _report;
  std::string _result;
  std::string _failure;
  Outcome _outcome = Outcome::Running;
};

}  // namespace VantrelPuzzle::DevTools
