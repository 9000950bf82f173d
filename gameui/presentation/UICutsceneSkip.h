#pragma once
#include <functional>

#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/timeline/Director.h"
#include "framework/ui/BaseUI.h"

namespace VantrelPuzzle {

// One skip button over a cut scene: skipping jumps it to just before its end,
// so its own end handling still runs; the window closes when it stops.
class UICutsceneSkip : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, UICutsceneSkip)
  ENGINE_COMPONENT(UICutsceneSkip)

  static constexpr float SkipBeforeEnd = 0.1f;

  static void Show(Engine::PlayableDirector* playableDirector, std::function<void()> onSkip = {});
  void SetDirector(Engine::PlayableDirector* cutsceneDirector, std::function<void()> onSkip);
  void ClickSkip();
  // The back key is swallowed while the cut scene runs.
  bool OnBackButton() override { return true; }
  void OnClose() override;

  Engine::PlayableDirector* Director() const { return _director.Get(); }

 private:
  void _Unsubscribe();

  Engine::Ref<Engine::PlayableDirector> _director;
  std::function<void()> _onSkip;
  int _stoppedToken = -1;
};

}  // namespace VantrelPuzzle
