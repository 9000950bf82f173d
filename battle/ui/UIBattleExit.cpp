#include "battle/ui/UIBattleExit.h"

#include "battle/ui/BattleWindows.h"
#include "engine/CloneMap.h"
#include "gameui/common/WindowParts.h"

namespace VantrelPuzzle::Battle {

void UIBattleExit::SetCallback(std::function<void()> onExit, std::function<void()> onCancel) {
  _onExit = std::move(onExit);
  _onCancel = std::move(onCancel);
}

void UIBattleExit::ClickResumeGame() {
  _isExiting = false;
  Close();
}

void UIBattleExit::ClickExitGame() {
  _isExiting = true;
  Close();
  // Leaving does not depend on the window, which may be gone by now.
  BattleWindows::ExitGame(BattleExitType::None);
}

void UIBattleExit::OnClose() {
  BaseUI::OnClose();
  // Taken out first: a callback may close or reopen windows.
  std::function<void()> callback = _isExiting ? _onExit : _onCancel;
  if (callback) callback();
}

Drovane::BaseUI* UIBattleExit::Build(Engine::GameObject* go, const nlohmann::json&) {
  auto* window = go->AddComponent<UIBattleExit>();
  window->desc = WindowParts::AddText(go, "Desc");
  return window;
}

void UIBattleExit::RemapReferences(const Engine::CloneMap& map) { map.Remap(desc); }

}  // namespace VantrelPuzzle::Battle
