#include "boot/BootAutoAnswer.h"

#include "boot/UILogin.h"
#include "boot/UIPrivacyPolicy.h"
#include "framework/ui/UIManager.h"
#include "lobby/common/UIMessageBox.h"

namespace VantrelPuzzle::Boot {

bool BootAutoAnswer::Step() {
  if (!Drovane::UIManager::IsAssigned()) return false;
  auto* ui = Drovane::UIManager::Instance();
  auto press = [this](const std::string& what) {
    if (onPress) onPress(what);
    return true;
  };
  if (auto* login = ui->GetUI<UILogin>(); login && login->NowShowing() && login->guestButton) {
    press("UILogin: Guest");
    login->guestButton->Press();
    return true;
  }
  if (auto* consent = ui->GetUI<UIPrivacyPolicy>(); consent && consent->NowShowing() && consent->policyAllButton &&
                                                    consent->disableStateButton) {
    press("UIPrivacyPolicy: policyAll");
    consent->policyAllButton->Press();
    press("UIPrivacyPolicy: OK");
    consent->disableStateButton->OnClickForce();
    return true;
  }
  if (pressBoxes)
    if (auto* box = ui->GetUI<UIMessageBox>(); box && box->NowShowing()) {
      press("UIMessageBox: OK");
      box->OnClickYes();
      return true;
    }
  return false;
}

}  // namespace VantrelPuzzle::Boot
