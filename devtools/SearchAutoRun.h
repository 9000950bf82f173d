#pragma once
#include <cstdint>
#include <string>

namespace VantrelPuzzle::DevTools {

// A scripted search battle from the lobby: starts the search point's battle
// (or takes over one its popup started),
// lets the board play itself, gives up when the rider falls (after
// `revives` revivals), picks the first held cage (else the release, and the
// release after a refused pick), presses
// the result window's exit and reports once the lobby has started on the
// map's search page.
class SearchAutoRun {
 public:
  enum class Outcome { Running, Done, Failed };

  struct Options {
    int32_t mapId = 1;
    uint8_t spot = 1;
    int32_t heroId = 1;
    // Revivals asked for before giving up.
    int revives = 0;
    // Always the release choice.
    bool release = false;
    // Resume the battle left in progress.
    bool continueBattle = false;
    // The search point popup already sent the start: the run only waits for
    // the battle (and fails when the start was refused).
    bool startedOnScreen = false;
  };

  explicit SearchAutoRun(Options options) : _options(options) {}

  // Once per frame; the start request goes out at the first step.
  Outcome Step();
  Outcome outcome() const { return _outcome; }
  // What the run waits for, for time-out messages.
  std::string State() const;
  // "captured", "released", "escaped" or "lost" once a result window opened.
  const std::string& Result() const { return _result; }
  // The result window, the rewards it showed and where it went.
  const std::string& Report() const { return _report; }
  int Picks() const { return _picks; }

 private:
  Options _options;
  bool _requested = false;
  bool _autoPlay = false;
  bool _pressed = false;
  int _revived = 0;
  int _picks = 0;
  bool _lastPickWasCage = false;
  int _lastPickAttempt = -1;
  int _framesShown = 0;
  int _framesRefused = 0;
  std::string _window;
  std::string _result;
  std::string _report;
  std::string _failure;
  Outcome _outcome = Outcome::Running;
};

}  // namespace VantrelPuzzle::DevTools
