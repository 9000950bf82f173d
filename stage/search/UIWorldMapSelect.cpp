/*
 * Builds the battle mode window, whose mode buttons hand over to GameSceneShotCut. Start hides the
 * lobby UI and Close brings it back, so the two must stay a pair. The exit button goes through
 * Close, while the mode buttons do not call it themselves.
 */
#include "stage/search/UIWorldMapSelect.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/UIManager.h"
#include "lobby/VantrelLobbyUI.h"
#include "network/state/ServerDataContainer.h"
#include "scenenav/GameSceneShotCut.h"
#include "story/DialogueManager.h"

namespace VantrelPuzzle::Stage {

using Drovane::GameSceneShotCut;
using Drovane::SceneLoadingUIType;

Drovane::BaseUI* UIWorldMapSelect::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<UIWorldMapSelect>();
  Engine::Ref<UIWorldMapSelect> self(ui);
  struct Entry {
    const char* handler;
    void (UIWorldMapSelect::*call)();
  };
  for (const Entry& e :
       {Entry{"ClickStage", &UIWorldMapSelect::ClickStage}, Entry{"ClickSearch", &UIWorldMapSelect::ClickSearch},
        Entry{"ClickTotalWar", &UIWorldMapSelect::ClickTotalWar},
        Entry{"ExitMapSelect", &UIWorldMapSelect::ExitMapSelect}}) {
    Engine::GameObject* child = Engine::GameObject::CreateUI(e.handler);
    child->transform()->SetParent(go->transform(), false);
    // The pointer is copied because the entry list ends with the loop, while the click handler
    // stays. The handler asks the reference first, so a click after the window is gone does
    // nothing.
    auto call = e.call;
    Drovane::ButtonBinding::Bind(child->AddComponent<Engine::Button>(), e.handler, [self, call] {
      if (UIWorldMapSelect* window = self.Get()) (window->*call)();
    });
  }
  return ui;
}

void UIWorldMapSelect::Start() {
  if (Drovane::UIManager* manager = Drovane::UIManager::TryInstance()) manager->Hide<Lobby::VantrelLobbyUI>();
}

void UIWorldMapSelect::OnEnable() {
  if (auto* dialogue = Story::DialogueManager::TryInstance()) dialogue->Trigger("시작_배틀");
  if (auto* sound = Drovane::SoundManager::Instance.Get())
    sound->PlaySound(EnableSound, Drovane::AssetCacheType::OutGame, 0.0f, 1.0f, false);
  // Runs at each enabling, not just at the first, and is skipped while no mirror is assigned.
  if (Network::ServerDataContainer::IsAssigned()) Network::ServerDataContainer::Instance()->CheckSearchMapDotAlarm();
}

void UIWorldMapSelect::ClickStage() { GameSceneShotCut::EnterStage(SceneLoadingUIType::Loading); }

void UIWorldMapSelect::ClickSearch() { GameSceneShotCut::EnterSearchMap(-1, SceneLoadingUIType::Loading); }

void UIWorldMapSelect::ClickTotalWar() { GameSceneShotCut::EnterTotalWarScene(); }

void UIWorldMapSelect::ExitMapSelect() { Close(); }

// The work sits in the override and not in ExitMapSelect, so the lobby returns and the ranch is
// entered whether the button or another caller closes the window.
void UIWorldMapSelect::Close() {
  BaseUI::Close();
  // The ranch shows the lobby's heads-up display this window hid.
  if (Drovane::UIManager* manager = Drovane::UIManager::TryInstance()) manager->UnHide<Lobby::VantrelLobbyUI>();
  GameSceneShotCut::EnterRanch(SceneLoadingUIType::None);
}

}  // namespace VantrelPuzzle::Stage
