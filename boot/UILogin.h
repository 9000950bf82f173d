#pragma once
#include <functional>

#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Button.h"
#include "framework/ui/BaseUI.h"

namespace VantrelPuzzle::Boot {

// The first-run window: guest or Google login. It stores the chosen login
// before it calls back, then closes.
class UILogin : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Boot, UILogin)
  ENGINE_COMPONENT(UILogin)

  Engine::Ref<Engine::Button> guestButton;
  Engine::Ref<Engine::Button> googleButton;
  Engine::Ref<Engine::Button> appleButton;

  void SetLoginCallback(std::function<void()> callback) { _OnLoginComplete = std::move(callback); }
  void OnGuest();
  void OnSingGoogle();
  void OnSignApple() {}
  void OnClickPrivacy_Policy();
  void OnClickPurpose_of_Collection_and_Use();
  // Not used by this window: the key passes to the windows beneath.
  bool OnBackButton() override { return false; }

  // Layout: the three buttons wired to the handlers.
  static Drovane::BaseUI* Make(Engine::GameObject* go);

 private:
  void _Complete();
  std::function<void()> _OnLoginComplete;
  bool _completed = false;
};

}  // namespace VantrelPuzzle::Boot
