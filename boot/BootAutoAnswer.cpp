/*
 * Answers the prompts of the first start without a player, at most one prompt for each call of
 * Step. Step tries them in a fixed order: dialogue, touch trigger, guest login, privacy consent,
 * prologue battle and last the message box. The first that can act ends the call with true; false
 * means nothing was answered. It has to be called again and again, because a touch trigger must
 * stay on show for a while before it is tapped. Between calls it remembers the trigger last seen,
 * when it was seen, and the battle it has already put on auto play.
 */
#include "boot/BootAutoAnswer.h"

#include "battle/BattleManager.h"
#include "battle/modes/BattleMode_MountCapture.h"
#include "battle/modes/BattleMode_Prologue.h"
#include "battle/ui/CageSelect.h"
#include "battle/ui/MountCaptureUI.h"
#include "boot/UILogin.h"
#include "boot/UIPrivacyPolicy.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/UIMessageBox.h"
#include "puzzle/PuzzleBoard.h"
#include "puzzle/PuzzleManager.h"
#include "story/DialogueManager.h"
#include "story/trigger/TriggerManager.h"
#include "story/trigger/TriggerTouchButton.h"

namespace VantrelPuzzle::Boot {

// Taps the focus of the first enabled touch trigger, but only after it has been on show for
// TouchDelaySeconds. Returns true only on the call that taps.
bool BootAutoAnswer::_TouchTrigger() {
  auto* manager = Trigger::TriggerManager::TryInstance();
  Trigger::TriggerTouchButton* shown = nullptr;
  Engine::GameObject* focus = nullptr;
  for (Trigger::TriggerObjectBase* o :
       manager ? manager->EnabledObjects() : std::vector<Trigger::TriggerObjectBase*>{}) {
    auto* touch = dynamic_cast<Trigger::TriggerTouchButton*>(o);
    Engine::GameObject* f = touch ? touch->focusObject.Get() : nullptr;
    // The focus must be active and have a rect, since the tap position is worked out from its
    // corners.
    if (touch && touch->enableTrigger() && f && f->activeInHierarchy() && f->rectTransform()) {
      shown = touch;
      focus = f;
      break;
    }
  }
  const float now = Engine::Time::realtimeSinceStartup();
  if (!shown) {
    // Forgets the trigger, so one that goes away and comes back waits the full delay again.
    _touchSeen.Reset();
    return false;
  }
  // A trigger seen for the first time only starts the clock, so the tap comes on a later call at
  // the earliest.
  if (_touchSeen.Get() != shown) {
    _touchSeen = shown;
    _touchSeenAt = now;
    return false;
  }
  if (now - _touchSeenAt < TouchDelaySeconds) return false;
  // A new user taps the highlight: down and up at its centre, hit-tested.
  Engine::Vector2 centre{0.0f, 0.0f};
  // Adding a quarter of each corner gives the centre: corners at x 100, 100, 300 and 300 add 25,
  // 25, 75 and 75, which makes 200.
  for (const auto& c : focus->rectTransform()->GetWorldCorners()) centre += Engine::Vector2{c.x / 4.0f, c.y / 4.0f};
  Engine::Input::InjectPointerDown(centre);
  Engine::Input::InjectPointerUp(centre);
  // Touched once: a focus still shown next time waits its delay again.
  _touchSeenAt = now;
  return true;
}

bool BootAutoAnswer::Step() {
  if (!Drovane::UIManager::IsAssigned()) return false;
  auto* ui = Drovane::UIManager::Instance();
  // Despite its name this only reports the action to onPress; the button itself is pressed by the
  // caller. It returns true so that a branch can return it directly.
  auto press = [this](const std::string& what) {
    if (onPress) onPress(what);
    return true;
  };
  if (auto* dialogue = Dialogue::DialogueManager::TryInstance(); dialogue && dialogue->AutoContinue())
    return press("dialogue: continue");
  if (touchTriggers && _TouchTrigger())
    return press("trigger: touch " + (_touchSeen ? _touchSeen.Get()->name() : std::string()));
  if (auto* login = ui->GetUI<UILogin>(); login && login->NowShowing() && login->guestButton) {
    press("UILogin: Guest");
    login->guestButton->Press();
    return true;
  }
  // Needs both buttons, because accepting all policies and confirming happen in the same step.
  if (auto* consent = ui->GetUI<UIPrivacyPolicy>(); consent && consent->NowShowing() && consent->policyAllButton &&
                                                    consent->disableStateButton) {
    press("UIPrivacyPolicy: policyAll");
    consent->policyAllButton->Press();
    press("UIPrivacyPolicy: OK");
    consent->disableStateButton->OnClickForce();
    return true;
  }
  // The prologue battle: auto play once the fight starts, then the first cage.
  if (auto* battle = Battle::BattleManager::Instance();
      battle && battle->ModeType == Puzzle::BattleModeType::Prologue) {
    auto* puzzle = Puzzle::PuzzleManager::Instance();
    Puzzle::PuzzleBoard* board = puzzle ? puzzle->mainPuzzleBoard.Get() : nullptr;
    // Null when the current mode is of another class, which makes fighting false below.
    auto* prologue = dynamic_cast<Battle::BattleMode_Prologue*>(battle->CurrentMode.Get());
    // The fight starts once the prologue's first step shows it.
    const bool fighting = prologue && !prologue->PrologueShown() && battle->State == Battle::BattleState::Playing;
    // The instance id limits this to once per battle: auto play that stops later is not started
    // again, while a battle with another id gets its own start.
    if (_autoPlayedBattle != battle->GetInstanceID() && board && fighting) {
      _autoPlayedBattle = battle->GetInstanceID();
      press("prologue: auto play");
      if (!board->IsAutoPlaying()) board->AutoPlay();
      return true;
    }
    // AutoPlay is used as a switch: the call above turns it on, this one turns it off once the
    // battle has left Playing. The IsAutoPlaying tests keep either call from flipping it the wrong
    // way. There is no return here, so the cage is still looked at in the same step.
    if (board && board->IsAutoPlaying() && battle->State != Battle::BattleState::Playing) board->AutoPlay();
    auto* mode = dynamic_cast<Battle::BattleMode_MountCapture*>(battle->CurrentMode.Get());
    InGameUI::MountCaptureUI* capture = mode ? mode->CaptureUI.Get() : nullptr;
    InGameUI::CageSelect* cages = capture ? capture->cageSelect.Get() : nullptr;
    if (cages && cages->Waiting() && cages->gameObject()->activeInHierarchy()) {
      press("prologue: first cage");
      cages->ClickSelect();
      return true;
    }
  }
  // Comes last, so a message box is answered only in a step where nothing above acted, and only
  // while pressBoxes is set.
  if (pressBoxes)
    if (auto* box = ui->GetUI<UIMessageBox>(); box && box->NowShowing()) {
      press("UIMessageBox: OK");
      box->OnClickYes();
      return true;
    }
  return false;
}

}  // namespace VantrelPuzzle::Boot
