#pragma once
#include <string>
#include <vector>

#include "PellowEnums.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/GameObjectSelector.h"

namespace VantrelPuzzle::Boot {

class UIAccountConnect;

// One platform's link state in the account link window (index 1 of the
// selector: linked). Only Google starts a link.
class PlatformConnectionState : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Boot, PlatformConnectionState)
  ENGINE_COMPONENT(PlatformConnectionState)
  PellowBase::LoginPlatformType platformType = PellowBase::LoginPlatformType::None;
  Engine::Ref<Drovane::GameObjectSelector> emptyOrConnect;
  Engine::Ref<UIAccountConnect> window;

  void UpdateUI();
  // The stored login becomes (Google, id) only when the server accepted the
  // link, which also ends the window's linking state; a cancelled or failed
  // sign-in and an error answer leave it set.
  void ClickConnect();

 protected:
  void OnEnable() override { UpdateUI(); }
};

// The one-time reward for linking a non-guest platform.
class PlatformReward : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Boot, PlatformReward)
  ENGINE_COMPONENT(PlatformReward)
  Engine::Ref<Drovane::DisableStateButton> rewardButton;
  Engine::Ref<Engine::GameObject> rewardRoot;
  Engine::Ref<Engine::Text> rewardAmount;
  Engine::Ref<UIAccountConnect> window;

  void UpdateUI();
  void ClickReward();
  void ClickRewardDisable();

 protected:
  void OnEnable() override { UpdateUI(); }
};

// The account link window of the options screen.
class UIAccountConnect : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Boot, UIAccountConnect)
  ENGINE_COMPONENT(UIAccountConnect)
  std::vector<Engine::Ref<PlatformConnectionState>> platforms;
  Engine::Ref<PlatformReward> platformReward;

  void OnPlatformConnectStart() { _platformConnecting = true; }
  void OnPlatformConnectEnd();
  bool PlatformConnecting() const { return _platformConnecting; }
  // While linking the key passes to the windows beneath.
  bool OnBackButton() override;

  // Layout: entries for Guest, Google and Apple, and the reward panel.
  static Drovane::BaseUI* Make(Engine::GameObject* go);

 private:
  bool _platformConnecting = false;
};

}  // namespace VantrelPuzzle::Boot
