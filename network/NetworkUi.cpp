/*
 * Routes the network code's boxes, toasts, restart and store page through replaceable hooks. A
 * Call function fills in the defaults when its hook is empty, then invokes it; the defaults
 * forward to what InstallGameDefaults stored.
 */
#include "network/NetworkUi.h"

#include "engine/core/Log.h"

namespace VantrelPuzzle::Network {

void NetworkUi::InstallGameDefaults(GameDefaults defaults) { _gameDefaults = std::move(defaults); }

// Assigns all four hooks, replacing any set before. To override a single one, call this first and
// set the hook afterwards.
void NetworkUi::UseDefaults() {
  ShowOK = [](const std::string& text, const std::string* title, std::function<void()> onOk) {
    if (!_gameDefaults.ShowOK) {
      // onOk is not run on this path, so a restart that hangs on the OK button does not happen
      // either.
      Engine::Log::Errorf("network: no message box installed; \"{}\" not shown", text);
      return;
    }
    _gameDefaults.ShowOK(text, title, std::move(onOk));
  };
  ShowToast = [](const std::string& text) {
    if (!_gameDefaults.ShowToast) {
      Engine::Log::Errorf("network: no toast installed; \"{}\" not shown", text);
      return;
    }
    _gameDefaults.ShowToast(text);
  };
  RestartGame = [] {
    if (!_gameDefaults.RestartGame) {
      Engine::Log::Error("network: no restart installed; the game is not restarted");
      return;
    }
    _gameDefaults.RestartGame();
  };
  // GameDefaults has no entry for this, so by default the address is only logged.
  OpenUrl = [](const std::string& url) { Engine::Log::Infof("network: open {}", url); };
}

void NetworkUi::CallShowOK(const std::string& text, const std::string* title, std::function<void()> onOk) {
  if (!ShowOK) UseDefaults();
  ShowOK(text, title, std::move(onOk));
}
void NetworkUi::CallShowToast(const std::string& text) {
  if (!ShowToast) UseDefaults();
  ShowToast(text);
}
void NetworkUi::CallRestartGame() {
  if (!RestartGame) UseDefaults();
  RestartGame();
}
void NetworkUi::CallOpenUrl(const std::string& url) {
  if (!OpenUrl) UseDefaults();
  OpenUrl(url);
}

}  // namespace VantrelPuzzle::Network
