/*
 * Runs a battle's intro as a coroutine that waits for a named signal from its own timeline, and
 * picks which intro and scene decoration fit the battle. Awake connects the signals and the
 * director's stop event to the component; Play then polls the two flags they set, once per frame.
 * Other signals are passed on to the battle manager, the current mode or the UI, and are dropped
 * when that receiver is absent.
 */
#include "battle/staging/StageIntro.h"

#include "battle/BattleManager.h"
#include "battle/modes/BaseBattleMode.h"
#include "battle/modes/BattleInfo.h"
#include "engine/Wait.h"
#include "engine/core/Log.h"
#include "framework/core/Utils.h"
#include "framework/ui/UIManager.h"
#include "gameui/presentation/UICutsceneSkip.h"

namespace VantrelPuzzle::Battle {

void StageIntroTimeline::Awake() {
  if (!Director.IsAssigned()) Director = GetComponent<Engine::PlayableDirector>();
  auto* receiver = GetComponent<Engine::SignalReceiver>();
  // Added when missing, so that the signals below always have somewhere to be registered.
  if (!receiver) receiver = gameObject()->AddComponent<Engine::SignalReceiver>();
  const Engine::Ref<StageIntroTimeline> self(this);
  // Turns a member function into a handler that does nothing once this component is gone.
  auto relay = [self](void (StageIntroTimeline::*op)()) {
    return [self, op] {
      if (StageIntroTimeline* t = self.Get()) (t->*op)();
    };
  };
  receiver->On("OnCharacterAppearance", relay(&StageIntroTimeline::OnCharacterAppearance));
  receiver->On("OnIntroComplete", relay(&StageIntroTimeline::OnIntroComplete));
  receiver->On("MountRoar", relay(&StageIntroTimeline::MountRoar));
  receiver->On("TotalWarFullScreenEnd", relay(&StageIntroTimeline::TotalWarFullScreenEnd));
  receiver->On("TotalWarCloseSkipUI", relay(&StageIntroTimeline::TotalWarCloseSkipUI));
  if (Director.IsAssigned())
    Director->stopped.AddListener([self](Engine::PlayableDirector*) {
      // Only sets a flag; Play decides what the stop means when it next resumes.
      if (StageIntroTimeline* t = self.Get()) t->_directorStopped = true;
    });
}

Engine::Routine StageIntroTimeline::Play() {
  if (BattleManager* battle = BattleManager::Instance()) battle->CharacterReadyIntro();
  // Both flags are set before the director starts, so a signal or stop raised while it starts is
  // not overwritten.
  _waitingComplete = true;
  _directorStopped = false;
  if (Director.IsAssigned()) Director->Play();
  co_yield nullptr;
  // Completion is tested first: if the signal and the stop both arrive between two frames, the
  // loop ends without the warning.
  while (_waitingComplete) {
    // An intro without its completion signal would hold the battle for good;
    // its director's end stands in for the signal.
    if (_directorStopped || !Director.IsAssigned()) {
      Engine::Log::Warning("intro " + gameObject()->name() + ": the timeline ended without its completion signal");
      _waitingComplete = false;
      break;
    }
    co_yield nullptr;
  }
}

void StageIntroTimeline::OnCharacterAppearance() {
  if (BattleManager* battle = BattleManager::Instance()) battle->CharacterAppearance();
}

void StageIntroTimeline::MountRoar() {
  if (BattleManager* battle = BattleManager::Instance()) battle->MountRoar();
}

void StageIntroTimeline::TotalWarFullScreenEnd() {
  BattleManager* battle = BattleManager::Instance();
  if (battle && battle->CurrentMode) battle->CurrentMode->OnBattleEvent(BattleEventType::TotalWarFullScreenEnd);
}

void StageIntroTimeline::TotalWarCloseSkipUI() {
  if (auto* ui = Drovane::UIManager::Instance()) ui->CloseUI<UICutsceneSkip>();
}

StageIntroTimeline* StageIntroSelector::GetIntro(Puzzle::BattleModeType modeType) {
  const auto& stage = BattleInfo::Instance().StageBattleData;
  const int n = static_cast<int>(selectObjs.size());
  // With three objects, stage 4 gives (4 - 1) % 3 = 0 and shows the first, stage 5 the second.
  // Without stage data the decorations stay as they are.
  if (stage && n > 0) {
    // The remainder keeps the dividend's sign: stage 0 shows none.
    const int k = (stage->Id - 1) % n;
    for (int i = 0; i < n; ++i)
      if (Engine::GameObject* go = selectObjs[static_cast<size_t>(i)].Get()) Drovane::Utils::SetObjectActive(go, i == k);
  }
  // Turns off all three intros, including the one about to be returned, so the caller must
  // activate its choice before playing it.
  for (auto* intro : {&captureModeIntro, &stageIntro, &totalwarIntro})
    if (intro->IsAssigned()) Drovane::Utils::SetObjectActive((*intro)->gameObject(), false);
  switch (modeType) {
    case Puzzle::BattleModeType::MountCapture: return captureModeIntro.Get();
    case Puzzle::BattleModeType::Stage: return stageIntro.Get();
    case Puzzle::BattleModeType::TotalWar: return totalwarIntro.Get();
    default: return nullptr;
  }
}

}  // namespace VantrelPuzzle::Battle
