/*
 * Turns a button press into a stored login and one completion. Guest login stores the device's id
 * at once, while Google login waits for the sign-in to return a user id. Both paths end in
 * _Complete, which runs the callback and then asks the UI manager to close the window.
 */
#include "boot/UILogin.h"

#include "PellowEnums.h"
#include "boot/PlatformManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/core/Log.h"
#include "framework/ui/UIManager.h"
#include "network/state/LastLoginInfo.h"

namespace VantrelPuzzle::Boot {

namespace {
Engine::Button* MakeButton(Engine::GameObject* parent, const char* name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  go->transform()->SetParent(parent->transform(), false);
  return go->AddComponent<Engine::Button>();
}
}  // namespace

Drovane::BaseUI* UILogin::Make(Engine::GameObject* go) {
  auto* window = go->AddComponent<UILogin>();
  window->guestButton = MakeButton(go, "GuestButton");
  window->googleButton = MakeButton(go, "GoogleButton");
  window->appleButton = MakeButton(go, "AppleButton");
  // The listeners hold a Ref instead of the raw pointer and do nothing once the window is gone.
  Engine::Ref<UILogin> self(window);
  window->guestButton->onClick.AddListener([self] {
    if (self) self->OnGuest();
  });
  window->googleButton->onClick.AddListener([self] {
    if (self) self->OnSingGoogle();
  });
  window->appleButton->onClick.AddListener([self] {
    if (self) self->OnSignApple();
  });
  return window;
}

void UILogin::OnGuest() {
  auto* device = PlatformManager::Device();
  // Without a device there is no id to store. The window stays open and uncompleted, so another
  // login can still be chosen.
  if (!device) {
    Engine::Log::Error("boot: no device service; guest login impossible");
    return;
  }
  LastLoginInfo::SetLastLoginInfo(LoginPlatformType::Guest, device->UniqueId());
  _Complete();
}

void UILogin::OnSingGoogle() {
  PlatformManager* platform = PlatformManager::Instance.Get();
  if (!platform) return;
  Engine::Ref<UILogin> self(this);
  platform->SignInGoogle([self](const std::string& userId) {
    // Stored even if the window has gone in the meantime; just the completion depends on the
    // window.
    LastLoginInfo::SetLastLoginInfo(LoginPlatformType::Google, userId);
    if (self) self->_Complete();
  });
}

void UILogin::OnClickPrivacy_Policy() { PlatformManager::OpenLocalizedUrl("SystemInfo/Privacy_Policy_URL"); }

void UILogin::OnClickPurpose_of_Collection_and_Use() {
  PlatformManager::OpenLocalizedUrl("SystemInfo/Purpose_of_Collection_and_Use_URL");
}

void UILogin::_Complete() {
  // A second press before the window is gone completes nothing more.
  if (_completed) return;
  // Set before the callback, so a call that comes back here from inside it returns at the check
  // above.
  _completed = true;
  if (_OnLoginComplete) _OnLoginComplete();
  if (Drovane::UIManager::IsAssigned()) Drovane::UIManager::Instance()->CloseUI(this);
}

}  // namespace VantrelPuzzle::Boot
