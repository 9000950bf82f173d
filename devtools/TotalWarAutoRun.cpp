/*
 * Runs one total-war battle from its start to the return to the total-war scene, advanced by one
 * Step per frame. The start is either sent here or taken over from the screens; after that the
 * board plays itself until a result window or a day change appears. The report text doubles as
 * state: once it is filled, Step only deals with leaving. The chosen difficulty is shared through
 * the server data container, which has to hold it before the start request goes out.
 */
#include "devtools/TotalWarAutoRun.h"

#include "battle/BattleManager.h"
#include "battle/EnemyTeam.h"
#include "battle/modes/BattleInfo.h"
#include "battle/modes/BattleMode_TotalWar.h"
#include "battle/modes/BattleStartRequests.h"
#include "battle/ui/TotalWarModeUI.h"
#include "battle/ui/TotalWarResultUI.h"
#include "framework/scene/BaseSceneManager.h"
#include "framework/ui/UIManager.h"
#include "network/NetworkController.h"
#include "network/state/ServerDataContainer.h"
#include "puzzle/PuzzleBoard.h"
#include "puzzle/PuzzleManager.h"
#include "scenenav/ISceneNavigator.h"

namespace VantrelPuzzle::DevTools {

using Battle::BattleManager;
using Battle::BattleState;

namespace {

constexpr int kShownAfterFrames = 64;  // 1 s at 1/64 s frames

Puzzle::PuzzleBoard* Board() {
  auto* puzzle = Puzzle::PuzzleManager::Instance();
  return puzzle ? puzzle->mainPuzzleBoard.Get() : nullptr;
}

bool TotalWarSceneStarted() { return Drovane::SceneNavigation::TotalWarSceneStarted(); }

// Null both without a battle manager and in any other battle mode, so callers need a single test.
Battle::BattleMode_TotalWar* Mode() {
  BattleManager* battle = BattleManager::Instance();
  return battle ? dynamic_cast<Battle::BattleMode_TotalWar*>(battle->CurrentMode.Get()) : nullptr;
}

}  // namespace

TotalWarAutoRun::Outcome TotalWarAutoRun::Step() {
  if (_outcome != Outcome::Running) return _outcome;
  if (!_requested) {
    _requested = true;
    auto* mirror = Network::ServerDataContainer::TryInstance();
    // Nothing is sent in this case; the battle is watched from the next call on.
    if (_options.startedOnScreen) {
      // The screens chose the difficulty; the report names it.
      if (mirror) _options.difficult = mirror->TotalWarDifficultForLocalSelect;
      return _outcome;
    }
    auto* controller = Network::NetworkController::Instance();
    Network::GameSession* session = controller ? controller->GetGameSession() : nullptr;
    if (!session || !mirror) {
      _failure = "no game session";
      _outcome = Outcome::Failed;
      return _outcome;
    }
    // The start answer picks the battle row by the difficulty chosen here.
    mirror->TotalWarDifficultForLocalSelect = _options.difficult;
    Battle::BattleStartRequests::StartTotalWarBattle(*session, _options.difficult, _options.heroId);
    return _outcome;
  }
  if (_pressed) {
    if (TotalWarSceneStarted()) _outcome = Outcome::Done;
    return _outcome;
  }
  BattleManager* battle = BattleManager::Instance();
  Battle::BattleMode_TotalWar* mode = Mode();
  InGameUI::TotalWarModeUI* ui = mode ? mode->UI.Get() : nullptr;
  InGameUI::TotalWarResultUI* result = ui ? ui->ResultUI() : nullptr;
  // With holdExit the run stays here, report ready, until _exitReleased is set.
  if (!_report.empty()) {
    // Shown: the exit is pressed once released.
    if (_options.holdExit && !_exitReleased) return _outcome;
    // A day change has no result window to close, so the run goes straight on to waiting for the
    // scene.
    if (!_dayChanged) {
      if (!result) {
        _failure = "the result window went away before its exit";
        _outcome = Outcome::Failed;
        return _outcome;
      }
      result->ClickExit();
    }
    _pressed = true;
    return _outcome;
  }
  if (!battle || !mode) return _outcome;
  _begun = true;
  // Zero stands for "not read yet": the boss HP is taken from the first nonzero reading and then
  // kept as the report's starting value.
  if (_startHp == 0) _startHp = Battle::BattleInfo::Instance().totalWarRemainBossHP;
  if (!_autoPlay && battle->State == BattleState::Playing)
    if (auto* board = Board()) {
      board->AutoPlay();
      _autoPlay = true;
    }
  // Decided once, when the state has left Playing and the mode has left its Play step. GameOver is
  // tested first, so a time-out is named as such even if the boss is nearly down. HP below 1
  // counts as down: 0.4 does, 1.0 does not.
  if (_result.empty() && battle->State != BattleState::Playing && mode->Step != Battle::BattleStep::Play) {
    if (mode->Step == Battle::BattleStep::GameOver)
      _result = "time out";
    else if (battle->enemyTeam && battle->enemyTeam->HP() < 1.0f)
      _result = "boss down";
    else
      _result = "lost";
  }
  const std::string where = "total war " + std::to_string(static_cast<int>(_options.difficult));
  // Without a result window only a day change can end the wait; its report sends the next Step
  // into the leaving branch.
  if (!result) {
    // The day-change box: its OK leaves for the total-war scene.
    if (mode->DayChanged()) {
      _report = where + ": the day changed";
      _dayChanged = true;
    }
    return _outcome;
  }
  // The frame count starts only when the result is completed or refused, so the time spent waiting
  // for the answer does not shorten the showing.
  if (!result->Completed() && !result->Refused()) return _outcome;
  if (++_framesShown < kShownAfterFrames) return _outcome;
  _sentHp = result->SentBossHP();
  // A refused result is reported without points or rank.
  if (result->Refused())
    _report = where + ": boss HP " + std::to_string(_startHp) + " -> " + std::to_string(_sentHp) + ", refused";
  else
    _report = where + ": boss HP " + std::to_string(_startHp) + " -> " + std::to_string(_sentHp) + ", +" +
              std::to_string(result->GainPoint()) + " points, rank " + std::to_string(result->Rank());
  // The report is now filled, so this nested call enters the leaving branch and returns from
  // there; it goes one level deep and lets the exit be pressed on this same frame.
  return Step();
}

// Tests the latest phase first: _pressed comes before the report because the report stays filled
// after the exit.
std::string TotalWarAutoRun::State() const {
  if (!_failure.empty()) return _failure;
  if (!_requested) return "not started";
  if (_pressed) return "waiting for the total-war scene";
  if (!_report.empty()) return "the result has shown; its exit waits";
  BattleManager* battle = BattleManager::Instance();
  Battle::BattleMode_TotalWar* mode = Mode();
  if (!battle || !mode) return "waiting for the battle scene";
  InGameUI::TotalWarModeUI* ui = mode->UI.Get();
  if (ui && ui->ResultUI()) return "waiting for the result window to complete";
  switch (battle->State) {
    case BattleState::None:
      return "battle state None";
    case BattleState::Playing:
      return "battle state Playing";
    case BattleState::Death:
      return "battle state Death";
    case BattleState::Ended:
      return "battle state Ended";
  }
  return "unknown";
}

}  // namespace VantrelPuzzle::DevTools
