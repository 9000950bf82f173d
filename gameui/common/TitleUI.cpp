/*
 * Builds the title window and sends each status line to the label, the log and an optional
 * listener. The developer buttons store the prologue flag in the player preferences.
 */
#include "gameui/common/TitleUI.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/core/Log.h"
#include "engine/settings/PlayerPrefs.h"

namespace VantrelPuzzle::Lobby {

Drovane::BaseUI* TitleUI::Make(Engine::GameObject* go) {
  auto* window = go->AddComponent<TitleUI>();
  Engine::GameObject* text = Engine::GameObject::CreateUI("StateDesc");
  text->transform()->SetParent(go->transform(), false);
  window->stateDesc = text->AddComponent<Engine::Text>();
  return window;
}

void TitleUI::OnOpen() { Engine::Log::Info("title: shown"); }

void TitleUI::SetDesc(const std::string& desc) {
  // Stored before the label is tested, so Desc() is right even without a label, and the listener
  // below already sees the new line.
  _desc = desc;
  if (stateDesc) stateDesc->SetText(desc);
  Engine::Log::Info("title: " + desc);
  if (OnDescChanged) OnDescChanged(desc);
}

void TitleUI::TEST_프롤로그재생() {
  Engine::PlayerPrefs::SetInt("PlayPrologueBattle", 1);
  Engine::PlayerPrefs::Save();
}

void TitleUI::TEST_프롤로그끄기() {
  Engine::PlayerPrefs::SetInt("PlayPrologueBattle", 0);
  Engine::PlayerPrefs::Save();
}

}  // namespace VantrelPuzzle::Lobby
