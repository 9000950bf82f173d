/*
 * Hides the countdown when a total-war battle ends and loads the result window in its place.
 * ShowWin and ShowLose both start _ShowResult, which places the window under the UI root, passes
 * it the boss's HP and the battle time, and calls onEnd after the window's own sequence. The
 * loaded window is remembered so that it is destroyed together with this screen.
 */
#include "battle/ui/TotalWarModeUI.h"

#include "battle/BattleManager.h"
#include "battle/EnemyTeam.h"
#include "battle/ui/BattleRetry.h"
#include "battle/ui/BattleWindows.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TemplateBuilders.h"
#include "engine/core/Log.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/WindowParts.h"

namespace VantrelPuzzle::InGameUI {

int32_t TotalWarModeUI::ToInt(float hp) { return BattleRetry::RemainBossHP(hp); }

void TotalWarModeUI::Awake() {
  if (TimeCounter* counter = timeCounter.Get()) counter->gameObject()->SetActive(false);
}

void TotalWarModeUI::OnDestroy() {
  // The window is moved under the UI root, outside this object's hierarchy, so it has to be
  // destroyed explicitly.
  if (TotalWarResultUI* result = _totalWarResultUI.Get()) Engine::Object::Destroy(result->gameObject());
}

void TotalWarModeUI::ShowWin(double battleElapseTime, std::function<void()> onEnd) {
  _ShowResult(battleElapseTime, std::move(onEnd)).Forget();
}

// Same sequence as a win: the outcome is not passed on, and the window judges by the boss's
// remaining HP.
void TotalWarModeUI::ShowLose(double battleElapseTime, std::function<void()> onEnd) {
  _ShowResult(battleElapseTime, std::move(onEnd)).Forget();
}

Engine::Task<> TotalWarModeUI::_ShowResult(double battleElapseTime, std::function<void()> onEnd) {
  // Guards the steps after each await, during which this screen may be destroyed.
  Engine::Ref<TotalWarModeUI> self(this);
  if (TimeCounter* counter = timeCounter.Get()) counter->gameObject()->SetActive(false);
  auto handle = Engine::Assets::InstantiateAsync(resultUIAsset);
  Engine::GameObject* go = co_await handle;
  if (!self) co_return;
  TotalWarResultUI* window = go ? go->GetComponent<TotalWarResultUI>() : nullptr;
  if (!window) {
    // Without its window the battle would have no way out.
    Engine::Log::Errorf("battle: the total war result window {} did not load; leaving the battle", resultUIAsset);
    // An instance can load and still lack the component; it is removed before the battle is left.
    if (go) Engine::Object::Destroy(go);
    if (onEnd) onEnd();
    Battle::BattleWindows::ExitGame(Battle::BattleExitType::None);
    co_return;
  }
  // Stored before the next await, so that OnDestroy can find the window while its sequence is
  // still running.
  _totalWarResultUI = window;
  if (Drovane::UIManager::IsAssigned())
    if (auto* root = Drovane::UIManager::Instance()->uiRoot.Get()) go->transform()->SetParent(root, false);
  // HP is read after the load, and both values stay 0 when there is no battle or enemy team.
  float maxHp = 0.0f, hp = 0.0f;
  if (Battle::BattleManager* battle = Battle::BattleManager::Instance(); battle && battle->enemyTeam) {
    maxHp = battle->enemyTeam->MaxHP();
    hp = battle->enemyTeam->HP();
  }
  auto show = window->ShowResult(ToInt(maxHp), ToInt(hp), battleElapseTime);
  co_await show;
  if (!self) co_return;
  if (onEnd) onEnd();
}

Engine::GameObject* TotalWarModeUI::Build() {
  using namespace WindowParts;
  // Holds back Awake until timeCounter is assigned; run earlier, it would find no counter to hide.
  Engine::DeferAwake defer;
  Engine::GameObject* go = Engine::GameObject::CreateUI("TotalWarModeUI");
  auto* ui = go->AddComponent<TotalWarModeUI>();
  Engine::GameObject* counter = Child(go, "TimeCounter");
  ui->timeCounter = counter->AddComponent<TimeCounter>();
  ui->timeCounter->timeText = AddText(counter, "TimeText");
  return go;
}

void TotalWarModeUI::RegisterTemplateKind() {
  TotalWarResultUI::RegisterTemplateKind();
  if (Engine::TemplateBuilders::Has(TemplateKind)) return;
  Engine::TemplateBuilders::Register(TemplateKind, [](const Engine::TemplateSpec&) { return Build(); });
}

void TotalWarModeUI::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(timeCounter);
  // A copy has opened no window, and a kept reference would let its OnDestroy destroy another
  // screen's window.
  _totalWarResultUI.Reset();
}

}  // namespace VantrelPuzzle::InGameUI
