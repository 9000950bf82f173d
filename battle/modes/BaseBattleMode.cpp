/*
 * Carries the battle flow that modes share: music and intro at the start, slow motion and winner
 * pose at the end, and the choice of scene on leaving. StartBattle is a coroutine that ends by
 * starting the board and the battle, whether the intro was skipped, played or absent. Because it
 * and _PlayCommonEnd suspend, both hold a reference to the mode and stop if it has been destroyed
 * meanwhile.
 */
#include "battle/modes/BaseBattleMode.h"

#include <memory>

#include "battle/BattleManager.h"
#include "battle/modes/BattleInfo.h"
#include "battle/staging/BattleBGM.h"
#include "battle/staging/StageIntro.h"
#include "engine/Time.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/presentation/UICutsceneSkip.h"
#include "puzzle/PuzzleManager.h"
#include "scenenav/GameSceneShotCut.h"

namespace VantrelPuzzle::Battle {

namespace {

void StartBoardAndBattle() {
  if (auto* puzzle = Puzzle::PuzzleManager::Instance()) puzzle->StartBattle();
  if (auto* battle = BattleManager::Instance()) battle->StartBattle();
}

}  // namespace

// The scene's own music player wins if there is one; otherwise sound event 5 plays for a boss
// stage and 6 for other stages.
void BaseBattleMode::_PlayBGM() {
  if (BattleBGM* bgm = BattleBGM::Instance.Get()) {
    bgm->StartBGM();
    return;
  }
  auto* sound = Drovane::SoundManager::Instance.Get();
  if (!sound) return;
  const int event = BattleInfo::Instance().isBossStage ? 5 : 6;
  sound->PlaySound(event, Drovane::AssetCacheType::Ingame, 0.0f, 1.0f, false);
}

// StartBattle waits on the loaded flag, so every path, including no UI manager and a failed open,
// must set it or the battle would never start.
void BaseBattleMode::_OpenIntroSkip(Engine::PlayableDirector* director, std::shared_ptr<bool> loaded) {
  auto* ui = Drovane::UIManager::Instance();
  if (!ui) {
    *loaded = true;
    return;
  }
  // The window opens later, so the callback holds a reference and not a raw pointer to a director
  // that may be gone by then.
  const Engine::Ref<Engine::PlayableDirector> directorRef(director);
  ui->Show<UICutsceneSkip>(
      [directorRef, loaded](UICutsceneSkip* window) {
        window->SetDirector(directorRef.Get(), {});
        *loaded = true;
      },
      {}, false,
      [loaded] {
        // The intro still plays, only without its skip button.
        Engine::Log::Warning("battle: the cut-scene skip window did not open; the total-war intro plays without it");
        *loaded = true;
      });
}

Engine::Routine BaseBattleMode::StartBattle(IPuzzleBattleScene* puzzleBattleScene) {
  Engine::Ref<BaseBattleMode> self(this);
  OnBattleEvent(BattleEventType::PrepareIntro);
  co_yield nullptr;
  if (!self) co_return;
  _PlayBGM();
  // Skipping leaves out the appearance and its wait, but the mode still gets ProcessIntroSkip
  // before the board starts.
  if (IsIntroSkipMode()) {
    if (auto* battle = BattleManager::Instance(); battle && battle->CurrentMode) battle->CurrentMode->ProcessIntroSkip();
    StartBoardAndBattle();
    co_return;
  }
  StageIntroTimeline* intro = nullptr;
  if (puzzleBattleScene)
    if (auto* selector = puzzleBattleScene->IntroSelector())
      intro = selector->GetIntro(BattleInfo::Instance().battleMode);
  if (intro && intro->IsPlayable()) {
    const Engine::Ref<StageIntroTimeline> introRef(intro);
    if (BattleInfo::Instance().battleMode == Puzzle::BattleModeType::TotalWar) {
      // The skip window holds the intro's director before the intro runs.
      auto loaded = std::make_shared<bool>(false);
      _OpenIntroSkip(intro->Director.Get(), loaded);
      while (!*loaded) {
        co_yield nullptr;
        if (!self) co_return;
      }
    }
    // The intro may have been destroyed while the skip window loaded, so it is fetched again
    // before use.
    intro = introRef.Get();
    if (!intro) {
      Engine::Log::Warning("battle: the intro went away before it played");
    } else {
      intro->gameObject()->SetActive(true);
      co_await StartCoroutine(intro->Play());
    }
  } else {
    // With no intro to play, a total war still sends its full-screen end event before the
    // characters appear.
    if (BattleInfo::Instance().battleMode == Puzzle::BattleModeType::TotalWar)
      OnBattleEvent(BattleEventType::TotalWarFullScreenEnd);
    if (auto* battle = BattleManager::Instance()) battle->CharacterAppearance();
    co_yield Engine::WaitForSeconds(3.0f);
  }
  if (!self) co_return;
  StartBoardAndBattle();
}

Engine::Task<> BaseBattleMode::_PlayCommonEnd(bool userWin) {
  Engine::Ref<BaseBattleMode> self(this);
  // Slows the game to a tenth of its speed over 0.2 seconds. The tween runs on unscaled time, so
  // it is not slowed by the very value it changes.
  Engine::Tweens::To([] { return Engine::Time::timeScale(); }, [](float v) { Engine::Time::SetTimeScale(v); }, 0.1f,
                     0.2f)
      .SetEase(Engine::Ease::InQuad)
      .SetUpdate(true);
  // Counted in real time: at a time scale of 0.1, three seconds of game time would last thirty.
  auto wait = Engine::Task<>::DelayRealtime(3.0f);
  co_await wait;
  if (!self) co_return;
  // Normal speed returns before the winner pose, which would otherwise play in slow motion.
  Engine::Time::SetTimeScale(1.0f);
  if (auto* battle = BattleManager::Instance()) battle->PlayWinnerPose(userWin);
  if (auto* puzzle = Puzzle::PuzzleManager::Instance()) puzzle->EndPuzzle();
}

void BaseBattleMode::_ExitBattleScene(const std::any& eventParam, void (*ownScene)()) {
  // Setting Step first makes a second exit request do nothing, so two scene changes cannot be
  // started.
  if (Step == BattleStep::Exit) return;
  Step = BattleStep::Exit;
  BattleExitType exitType = BattleExitType::None;
  // The pointer form of any_cast gives null for an empty or differently typed parameter, which
  // leaves None and so leads to the mode's own scene.
  if (const auto* type = std::any_cast<BattleExitType>(&eventParam)) exitType = *type;
  switch (exitType) {
    case BattleExitType::CharacterGrowth:
      Drovane::GameSceneShotCut::EnterTeamManage(Drovane::SceneLoadingUIType::Loading);
      return;
    case BattleExitType::CharacterGacha:
      Drovane::GameSceneShotCut::EnterCharacterGachaScene();
      return;
    case BattleExitType::Ranch:
      Drovane::GameSceneShotCut::EnterRanch(Drovane::SceneLoadingUIType::Loading);
      return;
    case BattleExitType::None:
      break;
    default:
      // An unknown target would otherwise leave a battle nobody can exit.
      Engine::Log::Errorf("battle: unknown exit target {}; leaving to the mode's own scene",
                          static_cast<int32_t>(exitType));
      break;
  }
  if (ownScene) ownScene();
}

}  // namespace VantrelPuzzle::Battle
