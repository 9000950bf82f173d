/*
 * Stands in for an advert with a countdown: ShowRewardAd keeps the two callbacks, holds the time
 * scale at 0 and starts the coroutine that uncovers the reward button. A click handler runs its
 * own callback and then closes the window, and OnClose gives the time scale back.
 */
#include "boot/TempAdUI.h"

#include "engine/CloneMap.h"
#include "engine/Time.h"
#include "engine/Wait.h"
#include "engine/ui/Button.h"
#include "framework/ui/ButtonBinding.h"

namespace VantrelPuzzle::Boot {

void TempAdUI::Start() {
  if (Engine::GameObject* button = rewardButton.Get()) button->SetActive(false);
}

void TempAdUI::ShowRewardAd(std::function<void()> onReward, std::function<void()> onCancel) {
  _rewardCallback = std::move(onReward);
  _cancelCallback = std::move(onCancel);
  // Saved just once per hold. A second call before the window closes would otherwise save the 0
  // set below, and OnClose would restore a stopped game.
  if (!_timeScaleHeld) {
    _prevTimeScale = Engine::Time::timeScale();
    _timeScaleHeld = true;
  }
  Engine::Time::SetTimeScale(0.0f);
  StartCoroutine(_CountDown());
}

Engine::Routine TempAdUI::_CountDown() {
  int count = CountFrom;
  if (Engine::Text* text = countDown.Get()) text->SetText(std::to_string(count));
  while (count >= 1) {
    // Waits in real time because scaled time stands still at scale 0. With CountFrom 10 the text
    // shows 10 at once, then 9 down to 0 after ten waits.
    co_yield Engine::WaitForSecondsRealtime(1.0f);
    --count;
    if (Engine::Text* text = countDown.Get()) text->SetText(std::to_string(count));
  }
  if (Engine::GameObject* button = rewardButton.Get()) button->SetActive(true);
}

void TempAdUI::ClickReward() {
  // Both members are emptied before the call, so a click made from inside the callback finds
  // nothing to run and one showing cannot give both outcomes.
  std::function<void()> reward = std::move(_rewardCallback);
  _rewardCallback = nullptr;
  _cancelCallback = nullptr;
  if (reward) reward();
  Close();
}

void TempAdUI::ClickCancel() {
  std::function<void()> cancel = std::move(_cancelCallback);
  _rewardCallback = nullptr;
  _cancelCallback = nullptr;
  if (cancel) cancel();
  Close();
}

bool TempAdUI::OnBackButton() {
  if (!gameObject()->activeInHierarchy()) return false;
  ClickCancel();
  return true;
}

void TempAdUI::OnClose() {
  // A window closed without ShowRewardAd holds nothing and leaves the time scale alone.
  if (_timeScaleHeld) {
    _timeScaleHeld = false;
    Engine::Time::SetTimeScale(_prevTimeScale);
  }
  BaseUI::OnClose();
}

void TempAdUI::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(countDown);
  map.Remap(rewardButton);
}

Drovane::BaseUI* TempAdUI::Make(Engine::GameObject* go) {
  auto* ui = go->AddComponent<TempAdUI>();
  Engine::Ref<TempAdUI> self(ui);
  Engine::GameObject* text = Engine::GameObject::CreateUI("countDown");
  text->transform()->SetParent(go->transform(), false);
  ui->countDown = text->AddComponent<Engine::Text>();
  Engine::GameObject* reward = Engine::GameObject::CreateUI("rewardButton");
  reward->transform()->SetParent(go->transform(), false);
  ui->rewardButton = reward;
  Drovane::ButtonBinding::Bind(reward->AddComponent<Engine::Button>(), "ClickReward", [self] {
    if (TempAdUI* w = self.Get()) w->ClickReward();
  });
  Engine::GameObject* cancel = Engine::GameObject::CreateUI("cancelButton");
  cancel->transform()->SetParent(go->transform(), false);
  Drovane::ButtonBinding::Bind(cancel->AddComponent<Engine::Button>(), "ClickCancel", [self] {
    if (TempAdUI* w = self.Get()) w->ClickCancel();
  });
  return ui;
}

}  // namespace VantrelPuzzle::Boot
