/*
 * Runs a stage battle from the lobby to its result, then leaves the result window for the lobby,
 * as two separate state machines stepped once per frame. StageAutoRun starts the battle directly
 * or by clicking through the screens, lets the board play itself and ends as Won, Lost or Failed.
 * It also wraps the global ShowOK hook, so the last box text can go into a refusal message.
 * StageExitRun then takes over: it finds the open result window, reports on it, presses an exit
 * and waits for the wanted lobby page.
 */
#include "devtools/StageAutoRun.h"

#include "battle/BattleManager.h"
#include "battle/modes/BattleInfo.h"
#include "battle/modes/BattleMode_Stage.h"
#include "battle/modes/StageConditions.h"
#include "battle/ui/CaptureFail.h"
#include "battle/ui/StageResultUI.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/LoopGridView.h"
#include "framework/scene/BaseSceneManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/item/RewardItemComponent.h"
#include "network/NetworkController.h"
#include "network/NetworkUi.h"
#include "network/state/ServerDataContainer.h"
#include "puzzle/PuzzleBoard.h"
#include "puzzle/PuzzleManager.h"
#include "scenenav/GameSceneShotCut.h"
#include "scenenav/ISceneNavigator.h"
#include "stage/StageMap.h"
#include "stage/StageSlot.h"
#include "stage/UIStageEnterPop.h"
#include "stage/UIStagePage.h"
#include "stage/search/UIWorldMapSelect.h"

namespace VantrelPuzzle::DevTools {

using Battle::BattleManager;
using Battle::BattleState;

namespace {
// The box hook in place before the run: a run's boxes are noted, then shown
// as before.
Network::NetworkUi::ShowOKFn gShowOKBefore;
}  // namespace

// The hook installed by Step captures this, so it must be replaced before the object goes;
// otherwise the next box would write into a destroyed run.
StageAutoRun::~StageAutoRun() {
  if (_boxHooked) Network::NetworkUi::ShowOK = std::move(gShowOKBefore);
}

StageAutoRun::Outcome StageAutoRun::Step() {
  if (_outcome != Outcome::Running) return _outcome;
  if (!_requested) {
    // Through the screens this block is entered on many frames. Without the flag, the second pass
    // would save the run's own hook as the earlier one, and showing a box would then call itself
    // without end.
    if (!_boxHooked) {
      _boxHooked = true;
      if (!Network::NetworkUi::ShowOK) {
        // The default box, without touching the other hooks.
        using Ui = Network::NetworkUi;
        // UseDefaults sets these hooks too, so the ones already set are kept aside and put back.
        // One that was empty keeps its default.
        auto toast = Ui::ShowToast;
        auto restart = Ui::RestartGame;
        auto url = Ui::OpenUrl;
        Ui::UseDefaults();
        if (toast) Ui::ShowToast = std::move(toast);
        if (restart) Ui::RestartGame = std::move(restart);
        if (url) Ui::OpenUrl = std::move(url);
      }
      gShowOKBefore = Network::NetworkUi::ShowOK;
      // Notes the text, then passes the box on with its onOk, so what the player sees and what the
      // OK button does stay the same.
      Network::NetworkUi::ShowOK = [this](const std::string& text, const std::string* title,
                                          std::function<void()> onOk) {
        _lastBox = text;
        if (gShowOKBefore) gShowOKBefore(text, title, std::move(onOk));
      };
    }
    auto refused = [this](PellowBase::ContentsErrorCode code) {
      // The common error boxes have run by now.
      _refusal = "the server refused stage " + std::to_string(_stageId) + ": " + PellowBase::ToString(code) + " (" +
                 std::to_string(static_cast<int>(code)) +
                 "); box: " + (_lastBox.empty() ? std::string("none") : "\"" + _lastBox + "\"");
      _outcome = Outcome::Failed;
    };
    // A stage the client holds closed never reaches the popup: the server is asked, so its refusal is named.
    if (_throughScreens && Battle::StageConditionCheck::CheckStageOpenCondition(_stageId)) {
      // False means the road through the screens goes on next frame. Once true, later steps only
      // watch the battle.
      if (_StepScreens(refused)) _requested = true;
      return _outcome;
    }
    _requested = true;
    if (!Stage::UIStageEnterPop::_StartStageBattle(_stageId, _heroId, refused)) _outcome = Outcome::Failed;
    return _outcome;
  }
  BattleManager* battle = BattleManager::Instance();
  if (!battle) return _outcome;
  // Counts every frame after the battle has left None, including those in Death and Ended, not
  // just the time spent playing.
  if (battle->State != BattleState::None) _battleSeconds += Engine::Time::deltaTime();
  // Tried again each frame until the board exists; after that _autoPlay prevents a second call,
  // which would switch the play off.
  if (!_autoPlay && battle->State == BattleState::Playing) {
    if (auto* puzzle = Puzzle::PuzzleManager::Instance())
      if (auto* board = puzzle->mainPuzzleBoard.Get()) {
        board->AutoPlay();
        _autoPlay = true;
      }
  }
  // Hands off the board once the fight is over, as a player would.
  if (_autoPlay && battle->State != BattleState::Playing && battle->State != BattleState::None)
    if (auto* puzzle = Puzzle::PuzzleManager::Instance())
      if (auto* board = puzzle->mainPuzzleBoard.Get(); board && board->IsAutoPlaying()) board->AutoPlay();
  auto* mode = dynamic_cast<Battle::BattleMode_Stage*>(battle->CurrentMode.Get());
  // InitRewards is asked before any window, so a win is reported even if its window is not open
  // yet. Failing that, a StageResultUI counts as a win only when stageClearConditionResult is 0.
  if (mode && mode->InitRewards()) {
    _outcome = Outcome::Won;
  } else if (auto* ui = Drovane::UIManager::TryInstance()) {
    // A win that sent nothing, or a loss: the result window is the end.
    if (ui->GetUI<Battle::CaptureFail>()) _outcome = Outcome::Lost;
    else if (ui->GetUI<Battle::StageResultUI>() && Battle::BattleInfo::Instance().stageClearConditionResult == 0)
      _outcome = Outcome::Won;
  }
  return _outcome;
}

// Looks for the screens from the last one back to the first, because an earlier one may still be
// found once a later one is open. _screenStep goes from 0 to -1 (map select asked for), 1 (mode
// chosen), 2 (slot clicked) and 3 (start pressed).
bool StageAutoRun::_StepScreens(const std::function<void(PellowBase::ContentsErrorCode)>& refused) {
  auto* ui = Drovane::UIManager::TryInstance();
  auto* loader = Drovane::BaseSceneManager::TryInstance();
  // Nothing is clicked while a scene loads.
  if (!ui || (loader && loader->IsLoading())) return false;
  if (auto* popup = ui->GetUI<Stage::UIStageEnterPop>()) {
    // Waits until the popup has its stage data; step 3 keeps the start from being pressed twice.
    if (_screenStep >= 3 || !popup->stageItemData()) return false;
    _screenStep = 3;
    // Set before the click, so a refusal that arrives during OnClickStart is caught as well.
    popup->onStartRefused = refused;
    popup->SelectRider(_heroId);
    popup->OnClickStart();
    return true;
  }
  if (auto* page = ui->GetUI<Stage::UIStagePage>()) {
    if (_screenStep >= 3 || !page->stageMapListScroll) return false;
    Engine::LoopGridView* list = page->stageMapListScroll.Get();
    for (Engine::LoopGridViewItem* item : list->ShownItems()) {
      auto* map = item->gameObject()->GetComponent<Stage::StageMap>();
      // A null map gets an empty iterator just to give the expression a type; the test below
      // checks map first, so that iterator is never compared.
      auto it = map ? map->stageSlotDic.find(_stageId) : decltype(map->stageSlotDic.end()){};
      if (!map || it == map->stageSlotDic.end() || !it->second) continue;
      _screenStep = 2;
      it->second->OnClickStartStage();
      return false;
    }
    // The slot is not among the shown items, so the list is moved to the item that should hold it,
    // at ten stages each: stage 10 gives index 0, stage 11 index 1, stage 23 index 2. The slot is
    // then looked for on the next frame.
    if (_screenStep < 2) list->MovePanelToItemIndex((_stageId - 1) / 10, 0.0f);
    return false;
  }
  if (auto* select = ui->GetUI<Stage::UIWorldMapSelect>()) {
    if (_screenStep >= 1) return false;
    _screenStep = 1;
    select->ClickStage();
    return false;
  }
  if (_screenStep == 0) {
    // The value -1 stops a second request while the window opens, yet is still below 1, so the
    // mode choice can be clicked.
    _screenStep = -1;
    Drovane::GameSceneShotCut::EnterMapSelectWindow();
  }
  return false;
}

std::string StageAutoRun::State() const {
  BattleManager* battle = BattleManager::Instance();
  if (!_refusal.empty()) return _refusal;
  if (!_requested) {
    static const char* const steps[] = {"not started", "on the mode choice", "on the stage page",
                                        "on the entry popup"};
    // The test for a positive step also keeps -1 from being used as an index.
    return _throughScreens && _screenStep > 0 ? steps[_screenStep] : "not started";
  }
  if (!battle) return "waiting for the battle scene";
  switch (battle->State) {
    case BattleState::None: return "battle state None";
    case BattleState::Playing: return "battle state Playing";
    case BattleState::Death: return "battle state Death";
    case BattleState::Ended: return "battle state Ended";
  }
  return "unknown";
}

namespace {

constexpr int kShownAfterFrames = 64;  // 1 s at 1/64 s frames

std::optional<Drovane::LobbyPage> LobbyStarted() { return Drovane::SceneNavigation::StartedLobbyPage(); }

}  // namespace

// Has two phases split by _pressed: first wait for a window and press its exit, then wait for the
// lobby.
StageExitRun::Outcome StageExitRun::Step() {
  if (_outcome == Outcome::Done) return _outcome;
  auto* ui = Drovane::UIManager::TryInstance();
  if (!_pressed) {
    Battle::StageResultUI* result = ui ? ui->GetUI<Battle::StageResultUI>() : nullptr;
    Battle::CaptureFail* fail = ui ? ui->GetUI<Battle::CaptureFail>() : nullptr;
    if (!result && !fail) return _outcome;
    // The name is kept because the window is gone by the time the second phase and State need it.
    _window = result ? "StageResultUI" : "CaptureFail";
    ++_framesShown;
    std::string stars;
    // A later star trigger replaces an earlier one, so the report names the last.
    if (result)
      for (const std::string& trigger : result->Triggers())
        if (trigger.find("Star") != std::string::npos) stars = trigger;
    // A star trigger ends the wait at once. CaptureFail never supplies one, so it is left on its
    // 64th counted frame.
    if (stars.empty() && _framesShown < kShownAfterFrames) return _outcome;
    _report = "window " + _window;
    if (result) {
      _report += ", stars " + (stars.empty() ? std::string("none") : stars) + ", slots";
      for (const auto& slot : result->rewardItems) {
        GameItem::RewardItemComponent* item = slot.Get();
        // A slot that is null or inactive is written as " -", so the positions of the others can
        // still be read from the report.
        const bool shown = item && item->gameObject()->activeInHierarchy();
        _report += shown ? " " + std::to_string(item->ItemId()) : std::string(" -");
      }
    }
    _pressed = true;
    if (result && _toRanch) result->ClickGotoRanch();
    else if (result) result->ClickExit();
    else fail->OnExitButton();
    return _outcome;
  }
  const std::optional<Drovane::LobbyPage> lobbyPage = LobbyStarted();
  if (!lobbyPage) return _outcome;
  // After a StageResultUI the run also waits until the server data holds a clear entry for this
  // stage; after CaptureFail there is none to wait for.
  const bool cleared = _window != "StageResultUI" ||
                       (Network::ServerDataContainer::IsAssigned() &&
                        Network::ServerDataContainer::Instance()->GetClearData(_stageId));
  if (!cleared) return _outcome;
  const Drovane::LobbyPage page = *lobbyPage;
  // Either of the two stage pages counts as the stage destination.
  const bool stagePage = page == Drovane::LobbyPage::WorldMap_Stage || page == Drovane::LobbyPage::WorldMap_Stage_Chapter;
  // The lobby may still be settling on its page: wait for the one asked for.
  if (_toRanch ? page != Drovane::LobbyPage::Ranch : !stagePage) return _outcome;
  _report += _toRanch ? ", destination the ranch" : ", destination the stage page";
  _outcome = Outcome::Done;
  return _outcome;
}

std::string StageExitRun::State() const {
  // _window is filled as soon as a window is found, so it tells "not open yet" from "open but
  // still being shown".
  if (!_pressed) return _window.empty() ? "waiting for the result window" : "waiting for " + _window + " to show";
  return "waiting for the lobby after " + _window;
}

}  // namespace VantrelPuzzle::DevTools
