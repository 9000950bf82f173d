/*
 * Completes at once when a login is stored; otherwise OnEnter only notes the need, and OnUpdate
 * polls until the platform services are ready and then opens the login window.
 */
#include "boot/CheckCachedLoginInfo.h"

#include "boot/PlatformManager.h"
#include "boot/UILogin.h"
#include "framework/ui/UIManager.h"
#include "network/state/LastLoginInfo.h"

namespace VantrelPuzzle::Boot {

void CheckCachedLoginInfo::OnEnter() {
  _needLogin = false;
  // Static, so it outlives this step: CheckPrivacyPolicyFsm reads it later.
  foundStoredLogin = LastLoginInfo::GetLastLoginInfo().has_value();
  if (foundStoredLogin) {
    complete.Fire();
    return;
  }
  _needLogin = true;
}

void CheckCachedLoginInfo::OnUpdate() {
  PlatformManager* platform = PlatformManager::Instance.Get();
  if (!_needLogin || !platform || !platform->ServicesInitialized()) return;
  // Cleared before the window is requested, so later frames do not request a second one.
  _needLogin = false;
  if (!Drovane::UIManager::Instance()) return;
  auto entry = EntryToken();
  Drovane::UIManager::Instance()->Show<UILogin>([entry, this](UILogin* window) {
    window->SetLoginCallback([entry, this] {
      if (!entry.expired()) complete.Fire();
    });
  });
}

}  // namespace VantrelPuzzle::Boot
