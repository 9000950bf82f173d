#include "network/NetworkUi.h"

#include "engine/core/Log.h"
#include "lobby/common/UIMessageBox.h"
#include "lobby/common/UIToastMessage.h"
#include "scene/GameSceneShotCut.h"

namespace VantrelPuzzle::Network {

void NetworkUi::UseDefaults() {
  ShowOK = [](const std::string& text, const std::string* title, std::function<void()> onOk) {
    UIMessageBox::ShowOK(text, title, std::move(onOk));
  };
  ShowToast = [](const std::string& text) { UIToastMessage::Show(text); };
  RestartGame = [] { Drovane::GameSceneShotCut::RestartGame(); };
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
