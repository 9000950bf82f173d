/*
 * Ties window names to the functions that build the boot's windows, plus the store popup, so that
 * a window can be made from its name on an object handed in by the caller.
 */
#include "boot/BootWindows.h"

#include "boot/UIAccountConnect.h"
#include "boot/UILogin.h"
#include "boot/UIPrivacyPolicy.h"
#include "framework/scene/WindowTemplates.h"
#include "lobby/TitleUI.h"
#include "shop/PopupStoreUI.h"

namespace VantrelPuzzle::Boot {

void BootWindows::Register() {
  using Drovane::WindowTemplates;
  // The JSON argument stays unnamed because this builder needs nothing beyond the object.
  WindowTemplates::Register("TitleUI", [](Engine::GameObject* go, const nlohmann::json&) { return Lobby::TitleUI::Make(go); });
  WindowTemplates::Register("UILogin", [](Engine::GameObject* go, const nlohmann::json&) { return UILogin::Make(go); });
  WindowTemplates::Register("UIPrivacyPolicy",
                            [](Engine::GameObject* go, const nlohmann::json&) { return UIPrivacyPolicy::Make(go); });
  WindowTemplates::Register("UIAccountConnect",
                            [](Engine::GameObject* go, const nlohmann::json&) { return UIAccountConnect::Make(go); });
  // Only the type is given here, so the registration takes no separate name or builder.
  WindowTemplates::Register<Shop::PopupStoreUI>();
}

}  // namespace VantrelPuzzle::Boot
