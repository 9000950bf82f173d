/*
 * Opens the defeat window over a picture of the battle world and ends it through _Leave, where the
 * three exits differ only in the BattleExitType they pass on. Build makes the render target that
 * OnOpen later uses, and RemapReferences points a copied window at its own.
 */
#include "battle/ui/CaptureFail.h"

#include "battle/ui/BattleWindows.h"
#include "engine/CloneMap.h"
#include "engine/core/Log.h"
#include "framework/ui/UIManager.h"
#include "story/DialogueManager.h"

namespace VantrelPuzzle::Battle {

void CaptureFail::OnOpen() {
  if (FullScreenRenderTargetUI* target = fullScreenRenderTarget.Get()) {
    target->CreateRenderTarget();
    // Comes after CreateRenderTarget because the camera is only redirected when a texture exists.
    target->TargetWorldCamera();
  } else {
    Engine::Log::Warning("battle: the defeat window has no full-screen render target", name());
  }
  if (auto* dialogue = Story::DialogueManager::Instance()) dialogue->Trigger("열림_탐색_결과팝업");
}

void CaptureFail::OnExitButton() { _Leave(BattleExitType::None); }

void CaptureFail::ClickCharacterGrowth() { _Leave(BattleExitType::CharacterGrowth); }

void CaptureFail::ClickCharacterGacha() { _Leave(BattleExitType::CharacterGacha); }

bool CaptureFail::OnBackButton() {
  OnExitButton();
  return true;
}

void CaptureFail::_Leave(BattleExitType exitType) {
  // The window stays over the battle until the loading screen covers it.
  if (auto* ui = Drovane::UIManager::Instance()) ui->ReserveCloseOnLoading(this);
  // Without a running battle the hook leaves nothing.
  BattleWindows::ExitGame(exitType);
}

Drovane::BaseUI* CaptureFail::Build(Engine::GameObject* go, const nlohmann::json&) {
  auto* window = go->AddComponent<CaptureFail>();
  // Made under the window's own object and kept, so OnOpen needs no lookup.
  window->fullScreenRenderTarget = FullScreenRenderTargetUI::Build(go, "FullScreenRenderTarget");
  return window;
}

void CaptureFail::RemapReferences(const Engine::CloneMap& map) { map.Remap(fullScreenRenderTarget); }

}  // namespace VantrelPuzzle::Battle
