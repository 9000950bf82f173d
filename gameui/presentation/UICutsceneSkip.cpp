/*
 * Opens a skip window over a cut scene and closes it when the director stops. Show passes the
 * director and callback to SetDirector, which listens for the stop; closing the window removes
 * that listener.
 */
#include "gameui/presentation/UICutsceneSkip.h"

#include <algorithm>
#include <utility>

#include "framework/sound/SoundManager.h"
#include "framework/ui/UIManager.h"

namespace VantrelPuzzle {

void UICutsceneSkip::Show(Engine::PlayableDirector* playableDirector, std::function<void()> onSkip) {
  auto* ui = Drovane::UIManager::Instance();
  if (!ui) return;
  Engine::Ref<Engine::PlayableDirector> director(playableDirector);
  ui->Show<UICutsceneSkip>([director, onSkip = std::move(onSkip)](UICutsceneSkip* window) mutable {
    window->SetDirector(director.Get(), std::move(onSkip));
  });
}

void UICutsceneSkip::SetDirector(Engine::PlayableDirector* cutsceneDirector, std::function<void()> onSkip) {
  // Must run before _director changes, because the token belongs to the old director.
  _Unsubscribe();
  _director = cutsceneDirector;
  _onSkip = std::move(onSkip);
  if (!cutsceneDirector) return;
  Engine::Ref<UICutsceneSkip> self(this);
  _stoppedToken = cutsceneDirector->stopped.AddListener([self](Engine::PlayableDirector*) {
    if (auto* window = self.Get()) window->Close();
  });
}

void UICutsceneSkip::ClickSkip() {
  // A 5 second scene jumps to 4.9; one shorter than 0.1 seconds goes to 0 instead of a negative
  // time.
  if (Engine::PlayableDirector* director = _director.Get())
    director->SetTime(std::max(0.0f, director->duration() - SkipBeforeEnd));
  // Calls a copy, so the callback may replace _onSkip while it runs.
  if (auto onSkip = _onSkip) onSkip();
  Close();
}

void UICutsceneSkip::OnClose() {
  if (auto* sound = Drovane::SoundManager::Instance.Get()) sound->StopEffectSounds(false);
  BaseUI::OnClose();
  _Unsubscribe();
}

void UICutsceneSkip::_Unsubscribe() {
  if (Engine::PlayableDirector* director = _director.Get())
    if (_stoppedToken >= 0) director->stopped.RemoveListener(_stoppedToken);
  _stoppedToken = -1;
}

}  // namespace VantrelPuzzle
