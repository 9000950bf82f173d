/*
 * Plays one mount-capture search battle through to the search page, one stage of it per Step call.
 * Flags hold the progress: _requested once the start is sent or taken over, _autoPlay once the
 * board plays itself, _pressed once the result window's exit is clicked. Step looks up the battle,
 * the capture UI and the result windows again on each call, and returns after a click so the next
 * frame sees its effect. An outcome other than Running is final. State turns the same flags into a
 * message.
 */
#include "devtools/SearchAutoRun.h"

#include "battle/BattleManager.h"
#include "battle/modes/BattleInfo.h"
#include "battle/modes/BattleMode_MountCapture.h"
#include "battle/modes/BattleStartRequests.h"
#include "battle/ui/CaptureFail.h"
#include "battle/ui/CaptureResultWindows.h"
#include "battle/ui/MountCaptureUI.h"
#include "data/DefsValue.h"
#include "framework/scene/BaseSceneManager.h"
#include "framework/ui/UIInputLockManager.h"
#include "framework/ui/UIManager.h"
#include "network/NetworkController.h"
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

std::optional<Drovane::LobbyPage> LobbyStarted() { return Drovane::SceneNavigation::StartedLobbyPage(); }

// Each id is written with a space before it, so the text can follow "rewards" directly: ids 7 and
// 12 give " 7 12", an empty list gives " none".
std::string Rewards(const Battle::CaptureResultWindow* window) {
  std::string out;
  for (int32_t id : window->ShownRewards()) out += " " + std::to_string(id);
  return out.empty() ? " none" : out;
}

}  // namespace

SearchAutoRun::Outcome SearchAutoRun::Step() {
  if (_outcome != Outcome::Running) return _outcome;
  // A start already sent by the popup counts as the request, and this same call goes on to look
  // for the battle.
  if (!_requested && _options.startedOnScreen) _requested = true;
  if (!_requested) {
    // Set before anything can fail or answer, so the start is sent at most once.
    _requested = true;
    auto* controller = Network::NetworkController::Instance();
    Network::GameSession* session = controller ? controller->GetGameSession() : nullptr;
    if (!session) {
      _failure = "no game session";
      _outcome = Outcome::Failed;
      return _outcome;
    }
    // The callback captures this, so the run must still exist whenever it is called. A refusal
    // sets the outcome there; the next Step then returns it at once.
    Battle::BattleStartRequests::StartBattleSearchMode(*session, _options.mapId, _options.spot, _options.heroId,
                                                       _options.continueBattle, [this](bool started) {
                                                         if (!started) {
                                                           _failure = "the search battle was refused";
                                                           _outcome = Outcome::Failed;
                                                         }
                                                       });
    return _outcome;
  }
  auto* ui = Drovane::UIManager::TryInstance();
  if (_pressed) {
    // An empty optional also differs from the page, so the run waits both while no lobby page has
    // started and while another one has.
    if (LobbyStarted() != Drovane::LobbyPage::WorldMap_Search_Area) return _outcome;
    _report += ", destination the search page";
    _outcome = Outcome::Done;
    return _outcome;
  }
  BattleManager* battle = BattleManager::Instance();
  // For a popup start, only frames with no battle and battleStarted false are counted. The 65th
  // such frame fails the run, which leaves time for the flag and the battle scene to appear.
  if (!battle) {
    // The popup clears the flag when the server refuses its start.
    if (_options.startedOnScreen && !Lobby::DefsValue::battleStarted && ++_framesRefused > kShownAfterFrames) {
      _failure = "the search battle was refused";
      _outcome = Outcome::Failed;
    }
    return _outcome;
  }
  // _autoPlay is set only once a board was there to take the call; without one the next frame
  // tries again.
  if (!_autoPlay && battle->State == BattleState::Playing)
    if (auto* board = Board()) {
      board->AutoPlay();
      _autoPlay = true;
    }
  // AutoPlay works as a switch here: the same call stops and starts the board's own play.
  // IsAutoPlaying is therefore asked first, or every other frame would flip it back.
  if (_autoPlay && battle->State != BattleState::Playing)
    if (auto* board = Board(); board && board->IsAutoPlaying()) board->AutoPlay();
  // Back in the fight after a revival: the board plays on.
  if (_autoPlay && battle->State == BattleState::Playing)
    if (auto* board = Board(); board && !board->IsAutoPlaying()) board->AutoPlay();

  // The cast gives null for any other battle mode; the retry and cage handling is then skipped and
  // only the result windows are watched.
  auto* mode = dynamic_cast<Battle::BattleMode_MountCapture*>(battle->CurrentMode.Get());
  InGameUI::MountCaptureUI* capture = mode ? mode->CaptureUI.Get() : nullptr;
  if (capture) {
    InGameUI::BattleRetry* retry = capture->battleRetry.Get();
    if (retry && retry->gameObject()->activeInHierarchy() && mode->Step == Battle::BattleStep::Retry) {
      // With revives = 2, the first two retry prompts are answered with a revival and the third
      // gives up.
      if (_revived < _options.revives) {
        ++_revived;
        retry->OnClickRevive();
      } else {
        retry->OnClickGiveUp();
      }
      return _outcome;
    }
    InGameUI::CageSelect* cages = capture->cageSelect.Get();
    // While the capture lock is held no pick is made, so an attempt still being handled is not
    // answered twice.
    if (cages && cages->Waiting() &&
        !Drovane::UIInputLockManager::IsLock(Battle::BattleMode_MountCapture::TryCaptureLock)) {
      // The choice back at the same attempt: the pick was refused (full taming
      // slots, an error answer), so the mount is released.
      const int attempt = Battle::BattleInfo::Instance().captureRetryCount;
      // Example: a cage picked at retry count 0 and the choice back with the count still 0 means
      // refused, so the release is taken. Back with count 1, the attempt was used up and a cage
      // may be picked again.
      const bool refused = _lastPickWasCage && attempt == _lastPickAttempt;
      int want = -1;
      // With the release option or after a refusal the loop body never runs, want stays -1 and the
      // search below finds the release entry.
      for (size_t i = 0; i < cages->cageInfos.size() && !_options.release && !refused; ++i)
        if (!cages->cageInfos[i].isRelease && cages->cageInfos[i].Count() > 0) {
          want = static_cast<int>(i);
          break;
        }
      if (want < 0)
        for (size_t i = 0; i < cages->cageInfos.size(); ++i)
          if (cages->cageInfos[i].isRelease) {
            want = static_cast<int>(i);
            break;
          }
      if (want < 0) {
        _failure = "the cage screen has neither a held cage nor the release";
        _outcome = Outcome::Failed;
        return _outcome;
      }
      // The guard allows at most one click per entry, so an index that never reaches want cannot
      // hang the frame.
      for (size_t guard = 0; cages->CageIndex() != want && guard < cages->cageInfos.size(); ++guard) cages->ClickNext();
      ++_picks;
      // What was picked, and at which attempt, is kept for the refusal test when the choice next
      // appears.
      _lastPickWasCage = !cages->cageInfos[static_cast<size_t>(want)].isRelease;
      _lastPickAttempt = attempt;
      cages->ClickSelect();
      return _outcome;
    }
  }
  if (!ui) return _outcome;
  Battle::CaptureSuccess* success = ui->GetUI<Battle::CaptureSuccess>();
  Battle::CaptureRelease* release = ui->GetUI<Battle::CaptureRelease>();
  Battle::CaptureFail* fail = ui->GetUI<Battle::CaptureFail>();
  if (!success && !release && !fail) return _outcome;
  // The window stays up until its 64th counted frame, then its texts are read and its exit is
  // pressed.
  if (++_framesShown < kShownAfterFrames) return _outcome;
  if (success) {
    _window = "CaptureSuccess";
    _result = "captured";
    _report = "window CaptureSuccess, rewards" + Rewards(success);
    success->OnExitButton();
  } else if (release) {
    _window = "CaptureRelease";
    // Any state other than CaptureResult_Release is reported as an escape.
    _result = release->State() == "CaptureResult_Release" ? "released" : "escaped";
    _report = "window CaptureRelease " + release->State() + ", rewards" + Rewards(release);
    release->OnExitButton();
  } else {
    _window = "CaptureFail";
    _result = "lost";
    _report = "window CaptureFail";
    fail->OnExitButton();
  }
  // From here Step only waits for the lobby, so the exit is clicked once.
  _pressed = true;
  return _outcome;
}

// The order matters: a failure hides everything else, and a pressed exit is reported before the
// battle manager is asked for.
std::string SearchAutoRun::State() const {
  if (!_failure.empty()) return _failure;
  if (!_requested) return "not started";
  if (_pressed) return "waiting for the search page after " + _window;
  BattleManager* battle = BattleManager::Instance();
  if (!battle) return "waiting for the battle scene";
  auto* mode = dynamic_cast<Battle::BattleMode_MountCapture*>(battle->CurrentMode.Get());
  // Tested before the battle state, since the capture phase and its pick count say more than the
  // state's name.
  if (mode && mode->Step == Battle::BattleStep::CapturePlay) return "capture (" + std::to_string(_picks) + " picks)";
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
