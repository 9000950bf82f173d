#include "root/BootWindows.h"

#include "boot/TempAdUI.h"
#include "boot/UIAccountConnect.h"
#include "boot/UIChangeLanguage.h"
#include "boot/UILogin.h"
#include "boot/UINameChagePopup.h"
#include "boot/UIOption.h"
#include "boot/UIPrivacyPolicy.h"
#include "framework/scene/WindowTemplates.h"
#include "gameui/common/TitleUI.h"
#include "shop/PopupStoreUI.h"

namespace VantrelPuzzle::Boot {

void BootWindows::Register() {
  using Drovane::WindowTemplates;
  WindowTemplates::Register("TitleUI", [](Engine::GameObject* go, const nlohmann::json&) { return Lobby::TitleUI::Make(go); });
  WindowTemplates::Register("UILogin", [](Engine::GameObject* go, const nlohmann::json&) { return UILogin::Make(go); });
  WindowTemplates::Register("UIPrivacyPolicy",
                            [](Engine::GameObject* go, const nlohmann::json&) { return UIPrivacyPolicy::Make(go); });
  WindowTemplates::Register("UIAccountConnect",
                            [](Engine::GameObject* go, const nlohmann::json&) { return UIAccountConnect::Make(go); });
  WindowTemplates::Register("PopupStoreUI", &Shop::PopupStoreUI::Make);
  WindowTemplates::Register("UIOption",
                            [](Engine::GameObject* go, const nlohmann::json&) { return UIOption::Make(go); });
  WindowTemplates::Register("UINameChagePopup",
                            [](Engine::GameObject* go, const nlohmann::json&) { return UINameChagePopup::Make(go); });
  WindowTemplates::Register("UIChangeLanguage",
                            [](Engine::GameObject* go, const nlohmann::json&) { return UIChangeLanguage::Make(go); });
  WindowTemplates::Register("TempAdUI",
                            [](Engine::GameObject* go, const nlohmann::json&) { return TempAdUI::Make(go); });
}

}  // namespace VantrelPuzzle::Boot
