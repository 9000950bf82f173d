/*
 * Hands the network layer three callbacks, for an OK box, a toast and a game restart, so that it
 * can reach the game's interface without naming those classes itself.
 */
#include "root/NetworkUiDefaults.h"

#include "gameui/common/UIMessageBox.h"
#include "gameui/common/UIToastMessage.h"
#include "network/NetworkUi.h"
#include "scenenav/GameSceneShotCut.h"

namespace VantrelPuzzle {

void NetworkUiDefaults::Install() {
  Network::NetworkUi::InstallGameDefaults({
      [](const std::string& text, const std::string* title, std::function<void()> onOk) {
        UIMessageBox::ShowOK(text, title, std::move(onOk));
      },
      [](const std::string& text) { UIToastMessage::Show(text); },
      [] { Drovane::GameSceneShotCut::RestartGame(); },
  });
}

}  // namespace VantrelPuzzle
