#pragma once
#include <functional>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUI.h"

namespace VantrelPuzzle::Boot {

// A placeholder advert: the game stops (time scale 0) and the reward button
// shows after ten seconds of real time. However the window closes (its two
// buttons or the back key, which counts as Cancel) the time scale comes back
// once, in OnClose.
class TempAdUI : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Boot, TempAdUI)
  ENGINE_COMPONENT(TempAdUI)

  static constexpr int CountFrom = 10;

  Engine::Ref<Engine::Text> countDown;
  Engine::Ref<Engine::GameObject> rewardButton;

  void ShowRewardAd(std::function<void()> onReward, std::function<void()> onCancel);
  void ClickReward();
  void ClickCancel();
  bool OnBackButton() override;
  void OnClose() override;

  static Drovane::BaseUI* Make(Engine::GameObject* go);

 protected:
  void Start() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Engine::Routine _CountDown();

  std::function<void()> _rewardCallback;
  std::function<void()> _cancelCallback;
  float _prevTimeScale = 1.0f;
  bool _timeScaleHeld = false;
};

}  // namespace VantrelPuzzle::Boot
