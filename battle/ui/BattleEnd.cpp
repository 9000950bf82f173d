/*
 * Switches one panel between its win and lose halves and routes its two buttons: retry reloads the
 * scene named in the shared battle info, and exit goes through BattleWindows, which does nothing
 * while its hook is unset.
 */
#include "battle/ui/BattleEnd.h"

#include "battle/modes/BattleInfo.h"
#include "battle/ui/BattleWindows.h"
#include "engine/CloneMap.h"
#include "framework/scene/BaseSceneManager.h"

namespace VantrelPuzzle::InGameUI {

namespace {

// A reference that resolves to nothing is skipped, so a panel may carry just one half.
void Show(const Engine::Ref<Engine::GameObject>& go, bool shown) {
  if (Engine::GameObject* g = go.Get()) g->SetActive(shown);
}

}  // namespace

void BattleEnd::ShowWin() {
  gameObject()->SetActive(true);
  Show(win, true);
  Show(lose, false);
}

void BattleEnd::ShowLose() {
  gameObject()->SetActive(true);
  Show(win, false);
  Show(lose, true);
}

void BattleEnd::OnRetryButton() {
  const Battle::BattleInfo& info = Battle::BattleInfo::Instance();
  if (info.IsTestBattle) return;
  if (auto* loader = Drovane::BaseSceneManager::TryInstance())
    loader->LoadScene(info.sceneName, nullptr, Drovane::SceneLoadingUIType::Loading, Drovane::AssetCacheType::Ingame);
}

void BattleEnd::OnExitButton() { Battle::BattleWindows::ExitGame(Battle::BattleExitType::None); }

void BattleEnd::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(win);
  map.Remap(lose);
}

}  // namespace VantrelPuzzle::InGameUI
