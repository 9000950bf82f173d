/*
 * Runs a battle against a clock. Load builds the screen and the picture used for the full-screen
 * intro, and the Start event starts the timer that feeds the on-screen counter. A death and the
 * end of the time both lead to _BattleEnd, which stores the elapsed time and either plays the
 * battle's end or, if the UTC day has changed since the start, drops the result and leaves. Load
 * has to finish before the intro event, because it makes the picture and saves the camera target
 * that _SetFullScreenVirtualCamera switches between.
 */
#include "battle/modes/BattleMode_TotalWar.h"

#include "battle/BattleManager.h"
#include "battle/modes/BattleInfo.h"
#include "battle/ui/FullScreenRenderTargetUI.h"
#include "battle/ui/PuzzleUIManager.h"
#include "battle/ui/TotalWarModeUI.h"
#include "battle/ui/UIBattleExit.h"
#include "data/localization/Localization.h"
#include "engine/Camera.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "framework/core/TimerManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/FadeOutUI.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/UIMessageBox.h"
#include "puzzle/PuzzleBoard.h"
#include "puzzle/PuzzleManager.h"
#include "scenenav/GameSceneShotCut.h"

namespace VantrelPuzzle::Battle {

namespace {

constexpr int TotalWarBGM = 7;  // BGM_전투_총력전

void FadeIn() {
  if (!Drovane::UIManager::IsAssigned()) return;
  if (auto* fade = Drovane::UIManager::Instance()->fadeOutUI.Get())
    fade->StartFadeIn(BattleMode_TotalWar::ResultFadeSeconds);
}

void EnterTotalWarScene() { Drovane::GameSceneShotCut::EnterTotalWarScene(); }

void SetActive(Engine::Component* c, bool value) {
  if (c) c->gameObject()->SetActive(value);
}

float LimitTime() {
  const auto& row = BattleInfo::Instance().TotalWarBattleData;
  return row ? static_cast<float>(row->LimitTime) : 0.0f;
}

}  // namespace

bool BattleMode_TotalWar::IsDayChanged(Engine::DateTime start, Engine::DateTime now) {
  // Compares calendar days, not elapsed hours: a start at 23:58 and an end at 00:03 differ after
  // five minutes. Across New Year the day number falls back to 1, which is why the test is for
  // inequality and not for a larger number.
  return start.DayOfYear() != now.DayOfYear();
}

Engine::Task<> BattleMode_TotalWar::Load() {
  Engine::Ref<BattleMode_TotalWar> self(this);
  auto handle = Engine::Assets::InstantiateAsync(uiPrefab);
  Engine::GameObject* go = co_await handle;
  if (!self) co_return;
  // A missing screen or component stops the load with an exception, whereas a missing intro
  // template further down is replaced.
  if (!go) throw Engine::Error("the total war screen " + uiPrefab + " did not load");
  UI = go->GetComponent<InGameUI::TotalWarModeUI>();
  if (!UI) throw Engine::Error("the total war screen " + uiPrefab + " has no TotalWarModeUI");
  if (auto* ui = PuzzleUIManager::Instance())
    if (auto* root = ui->upperCanvasRoot.Get()) go->transform()->SetParent(root, false);
  auto next = Engine::Task<>::NextFrame();
  co_await next;
  // Tested after each wait, since the mode can be destroyed during either; no member may be
  // touched before the test.
  if (!self) co_return;
  Engine::GameObject* parent = nullptr;
  if (Drovane::UIManager::IsAssigned())
    if (auto* root = Drovane::UIManager::Instance()->uiRoot.Get()) parent = root->gameObject();
  // Without a UI root the picture gets a holder of its own, so there is always a parent to create
  // it under.
  Engine::GameObject* holder = parent ? parent : Engine::GameObject::CreateUI("TotalWarIntro");
  _introRenderTarget = Engine::Instantiate(introRenderTarget.Get(), holder->transform(), false);
  if (!_introRenderTarget) {
    // The intro needs its picture: one is made when the template is missing.
    Engine::Log::Error("battle: the total war mode has no intro render target template; one is made");
    _introRenderTarget = FullScreenRenderTargetUI::Build(holder, "TotalWarIntroRenderTarget");
  }
  _introRenderTarget->CreateRenderTarget();
  // Hidden until PrepareIntro switches the full-screen view on.
  _introRenderTarget->gameObject()->SetActive(false);
  BattleManager* battle = BattleManager::Instance();
  // Read while the camera still has its own target. _SetFullScreenVirtualCamera(false) puts this
  // one back, so reading it after the switch would save the intro picture instead.
  if (Engine::Camera* camera = battle ? battle->worldCamera.Get() : nullptr)
    _originRenderTexture = Engine::RenderTexture::CameraTarget(*camera);
}

void BattleMode_TotalWar::RemapReferences(const Engine::CloneMap& map) {
  BaseBattleMode::RemapReferences(map);
  map.Remap(introRenderTarget);
}

void BattleMode_TotalWar::OnDestroy() {
  // The picture hangs under the UI root or its own holder, not under the mode, so it has to be
  // destroyed separately. The timer comes from the timer manager and is handed back for the same
  // reason.
  if (FullScreenRenderTargetUI* target = _introRenderTarget.Get()) Engine::Object::Destroy(target->gameObject());
  if (Drovane::BaseTimer* timer = Timer.Get()) timer->Despawn();
}

// Turns the intro picture on and the canvases and board off, or the reverse. The camera comes
// last: without one the return below skips just its target, and the views have already switched.
void BattleMode_TotalWar::_SetFullScreenVirtualCamera(bool value) {
  _fullScreen = value;
  SetActive(_introRenderTarget.Get(), value);
  if (PuzzleUIManager* ui = PuzzleUIManager::Instance()) {
    SetActive(ui->lowerCanvasRoot.Get(), !value);
    SetActive(ui->upperCanvasRoot.Get(), !value);
  }
  if (auto* puzzle = Puzzle::PuzzleManager::Instance()) SetActive(puzzle->mainPuzzleBoard.Get(), !value);
  BattleManager* battle = BattleManager::Instance();
  Engine::Camera* camera = battle ? battle->worldCamera.Get() : nullptr;
  if (!camera) return;
  if (value) {
    if (FullScreenRenderTargetUI* target = _introRenderTarget.Get()) target->TargetWorldCamera();
  } else {
    Engine::RenderTexture::SetCameraTarget(*camera, _originRenderTexture);
  }
}

void BattleMode_TotalWar::OnBattleEvent(BattleEventType battleEvent, const std::any& eventParam) {
  Engine::Ref<BattleMode_TotalWar> self(this);
  switch (battleEvent) {
    case BattleEventType::PrepareIntro:
      _SetFullScreenVirtualCamera(true);
      break;
    case BattleEventType::TotalWarFullScreenEnd:
      _SetFullScreenVirtualCamera(false);
      break;
    case BattleEventType::Start: {
      const float limit = LimitTime();
      if (InGameUI::TotalWarModeUI* ui = UI.Get())
        if (InGameUI::TimeCounter* counter = ui->timeCounter.Get()) {
          counter->gameObject()->SetActive(true);
          // With a counter present, this callback is what sets Step to GameOver; without one,
          // _OnTimeEnd does it directly.
          counter->Init(limit, [self] {
            if (self) self->_OnBattleLimitEnd();
          });
        }
      if (auto* timers = Drovane::TimerManager::Instance())
        Timer = timers->Spawn(
            limit,
            [self] {
              if (self) self->_OnTimeEnd();
            },
            [self](Drovane::BaseTimer* timer) {
              if (self && timer) self->_OnTimeUpdate(timer->RemainTime());
            });
      break;
    }
    case BattleEventType::UserDeath:
      Step = BattleStep::Result;
      _BattleEnd(false);
      break;
    case BattleEventType::EnemyDeath:
      Step = BattleStep::Result;
      _BattleEnd(true);
      break;
    case BattleEventType::BattleWinCutsceneEnd:
    case BattleEventType::BattleLoseCutsceneEnd:
      _ShowResult(battleEvent == BattleEventType::BattleWinCutsceneEnd);
      break;
    case BattleEventType::StopGame: {
      if (!_CanPause() || !Drovane::UIManager::Instance()) break;
      Drovane::UIManager::Instance()->Show<UIBattleExit>([](UIBattleExit* window) {
        if (auto* text = window->desc.Get()) text->SetText(Localization::GetLocalString(GiveUpKey));
        // The first callback is left empty; the second resumes the paused game.
        window->SetCallback(nullptr, [] {
          if (auto* manager = BattleManager::Instance()) manager->ResumeGame();
        });
      });
      break;
    }
    case BattleEventType::ExitBattleScene:
      _ExitBattleScene(eventParam, &EnterTotalWarScene);
      break;
    case BattleEventType::SystemStopGame:
      break;
  }
}

void BattleMode_TotalWar::_ShowResult(bool win) {
  if (auto* battle = BattleManager::Instance()) battle->ProcessResult();
  InGameUI::TotalWarModeUI* ui = UI.Get();
  // With no screen there is nothing from which the player could leave, so the mode fades in and
  // exits by itself.
  if (!ui) {
    Engine::Log::Error("battle: the total war screen is gone; leaving the battle");
    FadeIn();
    if (auto* battle = BattleManager::Instance()) battle->ExitGame();
    return;
  }
  if (win)
    ui->ShowWin(_battleElapsedTime, [] { FadeIn(); });
  else
    ui->ShowLose(_battleElapsedTime, [] { FadeIn(); });
}

void BattleMode_TotalWar::_OnTimeUpdate(double remainTime) {
  if (InGameUI::TotalWarModeUI* ui = UI.Get())
    if (InGameUI::TimeCounter* counter = ui->timeCounter.Get()) counter->OnTimeUpdate(remainTime);
  // Holds for every update from the threshold down to zero, so ShowDanger(true) is called
  // repeatedly and has to bear that.
  if (remainTime <= BattleManager::DangerTime)
    if (auto* battle = BattleManager::Instance()) battle->ShowDanger(true);
}

// Time running out counts as a loss. The counter is told first, so that the end of the limit is
// handled before _BattleEnd starts the ending.
void BattleMode_TotalWar::_OnTimeEnd() {
  InGameUI::TotalWarModeUI* ui = UI.Get();
  InGameUI::TimeCounter* counter = ui ? ui->timeCounter.Get() : nullptr;
  if (counter)
    counter->OnTimeEnd();
  else
    _OnBattleLimitEnd();
  _BattleEnd(false);
}

void BattleMode_TotalWar::_OnBattleLimitEnd() { Step = BattleStep::GameOver; }

void BattleMode_TotalWar::_BattleEnd(bool win) {
  // Read before the day is checked, so the time is kept on both paths; without a timer the earlier
  // value stays.
  if (Drovane::BaseTimer* timer = Timer.Get()) _battleElapsedTime = timer->ElapsedTime();
  BattleManager* battle = BattleManager::Instance();
  if (!battle) return;
  // Both times must be in UTC, or the day would appear to change at the wrong hour.
  if (!IsDayChanged(BattleInfo::Instance().battleStartTime, Engine::DateTime::UtcNow())) {
    battle->PlayBattleEnd(win);
    return;
  }
  // The result of another day is not counted; nothing is reported. A time-out
  // leaves the fight running behind the box: ended, a death there cannot end
  // the battle a second time (a second box and a second exit).
  battle->State = BattleState::Ended;
  _dayChanged = true;
  const std::string title = Localization::GetLocalString(NotificationKey);
  VantrelPuzzle::UIMessageBox::ShowOK(Localization::GetLocalString(DayChangeKey), &title, [] {
    if (auto* manager = BattleManager::Instance()) manager->ExitGame();
  });
}

// Adds nothing to the common end; the day check has already been made in _BattleEnd.
Engine::Task<> BattleMode_TotalWar::PlayEndBattleAsync(bool userWin) {
  auto end = _PlayCommonEnd(userWin);
  co_await end;
}

void BattleMode_TotalWar::_PlayBGM() {
  auto* sound = Drovane::SoundManager::Instance.Get();
  if (!sound) return;
  sound->PlaySound(TotalWarBGM, Drovane::AUDIO_GROUP::BGM, Drovane::AssetCacheType::Ingame, 0.0f, 1.0f, false);
}

}  // namespace VantrelPuzzle::Battle
