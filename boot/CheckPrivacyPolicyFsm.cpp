/*
 * Completes the step when consent is already settled, otherwise shows the consent window and
 * completes from its callback.
 */
#include "boot/CheckPrivacyPolicyFsm.h"

#include "boot/CheckCachedLoginInfo.h"
#include "boot/CheckPrivacyPolicyState.h"
#include "boot/UIPrivacyPolicy.h"
#include "framework/ui/UIManager.h"
#include "network/state/LastLoginInfo.h"

namespace VantrelPuzzle::Boot {

void CheckPrivacyPolicyFsm::OnEnter() {
  // The stored login is read again because the flag only tells what was found when
  // CheckCachedLoginInfo was entered.
  if (CheckCachedLoginInfo::foundStoredLogin && LastLoginInfo::GetLastLoginInfo() &&
      CheckPrivacyPolicyState::GetPrivacyPolicyState()) {
    complete.Fire();
    return;
  }
  if (!Drovane::UIManager::Instance()) return;
  auto entry = EntryToken();
  Drovane::UIManager::Instance()->Show<UIPrivacyPolicy>([entry, this](UIPrivacyPolicy* window) {
    window->SetLoginCallback([entry, this] {
      if (!entry.expired()) complete.Fire();
    });
  });
}

}  // namespace VantrelPuzzle::Boot
