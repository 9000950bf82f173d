/*
 * Compares the two sides' HP shares and shows a lead with a timed colour change. OnHpChanged picks
 * a state, _Apply switches the objects and stamps the start time, and Update drives the colours
 * until the time is up. The root starts hidden, appears on a change of state and is hidden again
 * once a change to Balanced has run out.
 */
#include "battle/ui/HPIndicator.h"

#include "battle/BattleManager.h"
#include "battle/BattleTeamBase.h"
#include "engine/CloneMap.h"
#include "engine/Time.h"

namespace VantrelPuzzle::InGameUI {

namespace {

void ShowAll(const std::vector<Engine::Ref<Engine::GameObject>>& objects, bool shown) {
  for (const auto& go : objects)
    if (Engine::GameObject* g = go.Get()) g->SetActive(shown);
}

float Share(const Battle::BattleTeamBase* team) {
  const float max = team->MaxHP();
  // A maximum of 0 counts as no HP, which avoids the division.
  return max > 0.0f ? team->HP() / max : 0.0f;
}

}  // namespace

void HPIndicator::Awake() {
  if (Engine::GameObject* r = root.Get()) r->SetActive(false);
  for (const auto& set : colorSets)
    if (HPIndicatorColor* c = set.Get()) c->Init();
}

HPIndicator::State HPIndicator::StateOf(float playerRatio, float enemyRatio) {
  // Only a player at half HP or less can be behind.
  const float difference = playerRatio > 0.5f ? 0.0f : playerRatio - enemyRatio;
  // Player 0.4 against enemy 0.75 gives -0.35, a significant lead; 0.6 against 1.0 is Balanced by
  // the rule above.
  if (difference <= -0.3f) return State::EnemySignificantLead;
  if (difference <= -0.1f) return State::EnemySlightLead;
  return State::Balanced;
}

void HPIndicator::OnHpChanged() {
  Battle::BattleManager* battle = Battle::BattleManager::Instance();
  if (!battle || battle->State != Battle::BattleState::Playing || !Player || !Enemy) return;
  _Apply(StateOf(Share(Player), Share(Enemy)));
}

void HPIndicator::_Apply(State newState) {
  // An unchanged state must not restart a running fade.
  if (newState == _state) return;
  const int s = static_cast<int>(newState);
  ShowAll(playerLead, s == 1 || s == 2);
  ShowAll(enemyLead, s == 3 || s == 4);
  for (const auto& set : colorSets)
    if (HPIndicatorColor* c = set.Get()) c->SetState(newState);
  _changeStartTime = Engine::Time::time();
  _state = newState;
  // Shown for Balanced too, so that its fade can be seen.
  if (Engine::GameObject* r = root.Get()) r->SetActive(true);
}

void HPIndicator::Update() {
  // -1 when no fade runs; a change at game time 0 still fades.
  if (_changeStartTime < 0.0f) return;
  const float elapsed = Engine::Time::time() - _changeStartTime;
  if (elapsed >= _ColorChangeTime) {
    _changeStartTime = -1.0f;
    if (_state == State::Balanced)
      if (Engine::GameObject* r = root.Get()) r->SetActive(false);
  }
  // Also runs in the frame that ends the fade, as elapsed was taken before the reset; 0.25 seconds
  // gives a ratio of 0.5.
  for (const auto& set : colorSets)
    if (HPIndicatorColor* c = set.Get()) c->SetColorRatio(elapsed * 2.0f);
}

void HPIndicator::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(root);
  for (auto& set : colorSets) map.Remap(set);
  for (auto& go : playerLead) map.Remap(go);
  for (auto& go : enemyLead) map.Remap(go);
  // A copy needs its own teams set; until then OnHpChanged returns early.
  Player = Enemy = nullptr;
}

}  // namespace VantrelPuzzle::InGameUI
