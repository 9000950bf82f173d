// The HUDs' hot paths: a battle frame with both HUDs, the HP lead indicator
// fading its colours onto two renderers and both damage shakes running, and
// the indicator's rule on an HP change.
#include <benchmark/benchmark.h>

#include <memory>

#include "CountingAllocator.h"
#include "battle/BattleManager.h"
#include "battle/BattleTeamBase.h"
#include "battle/ui/CharacterHud.h"
#include "battle/ui/HPIndicator.h"
#include "battle/ui/HPIndicatorColor.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/ui/Slider.h"

using namespace VantrelPuzzle::Battle;
using VantrelPuzzle::InGameUI::HPIndicator;
using VantrelPuzzle::InGameUI::HPIndicatorColor;

namespace {

// The least a team needs to drive a HUD: no character, no animator, and each stat 0 except Hp.
// Both teams of the scene use it, so which one is the enemy is told by the indicator's two
// pointers, not by IsEnemySide.
class Side final : public BattleTeamBase {
 public:
  Side(CharacterHud* hud, float maxHp) : BattleTeamBase(hud) {
    for (int t = 0; t < Skill::StatOwnerStatTypeCount; ++t)
      Stats().insert_or_assign(static_cast<Skill::StatOwnerStatType>(t), Skill::StatData(0));
    Stats().insert_or_assign(Skill::StatOwnerStatType::Hp, Skill::StatData(maxHp));
  }
  bool IsEnemySide() const override { return false; }
  VantrelPuzzle::GameItem::CharacterBase* CharacterBase() const override { return nullptr; }
  VantrelPuzzle::Data::TotalCharacterType CharacterType() const override {
    return VantrelPuzzle::Data::TotalCharacterType::MuscleMan;
  }
  void OnBattleStart() override {}
  Engine::Animator* Animator() const override { return nullptr; }
};

// Builds a HUD with just the parts this benchmark moves: the two sliders and the rectangle that
// shakes on damage.
CharacterHud* Hud(const char* name) {
  auto* hud = Engine::GameObject::CreateUI(name)->AddComponent<CharacterHud>();
  hud->hpSlider = Engine::GameObject::CreateUI("HP")->AddComponent<Engine::Slider>();
  hud->shieldSlider = Engine::GameObject::CreateUI("Shield")->AddComponent<Engine::Slider>();
  // The cast relies on CreateUI giving its object a RectTransform.
  hud->hpDamageAniRectTr = static_cast<Engine::RectTransform*>(Engine::GameObject::CreateUI("Shake")->transform());
  hud->hpDamageAniRectTr->transform()->SetParent(hud->transform(), false);
  return hud;
}

struct Scene {
  BattleManager* battle = nullptr;
  HPIndicator* indicator = nullptr;
  std::unique_ptr<Side> user, enemy;

  Scene() {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    battle = Engine::GameObject::Create("Battle")->AddComponent<BattleManager>();
    battle->State = BattleState::Playing;
    Engine::GameObject* go = Engine::GameObject::Create("HPIndicator");
    {
      // Lives to the end of this block, so the indicator's references are filled in before its
      // Awake runs.
      Engine::DeferAwake defer;
      indicator = go->AddComponent<HPIndicator>();
      indicator->root = Engine::GameObject::Create("Root");
      auto* colors = Engine::GameObject::Create("Colors")->AddComponent<HPIndicatorColor>();
      colors->enemySignificantLead = {1, 0, 0, 1};
      for (int i = 0; i < 2; ++i) {
        Engine::GameObject* model = Engine::GameObject::Create("Model");
        model->transform()->SetParent(colors->transform(), false);
        model->AddComponent<Engine::Renderer>();
      }
      indicator->colorSets = {colors};
    }
    CharacterHud* userHud = Hud("UserHud");
    CharacterHud* enemyHud = Hud("EnemyHud");
    user = std::make_unique<Side>(userHud, 1000);
    enemy = std::make_unique<Side>(enemyHud, 1000);
    // The HUDs, the indicator and both teams are linked before the first SetHP, so that the first
    // HP change already finds both sides.
    for (CharacterHud* hud : {userHud, enemyHud}) hud->hpIndicator = indicator;
    indicator->Player = user.get();
    indicator->Enemy = enemy.get();
    user->SetHP(1000);
    enemy->SetHP(1000);
  }
  ~Scene() {
    // The teams hold pointers to HUDs that belong to the world, so they are released before the
    // reset destroys those.
    user.reset();
    enemy.reset();
    Engine::World::Reset();
    Engine::Log::SetQuiet(false);
  }
  // Both sides lose HP (two shakes) and the lead flips (a colour fade).
  void Hit(bool behind) {
    // With true the HP become 300 against 900, with false 600 against 800: the enemy is ahead in
    // both, by 600 or by 200 points.
    user->SetHP(behind ? 300.0f : 600.0f);
    enemy->SetHP(behind ? 900.0f : 800.0f);
    // The first pair of calls can raise HP, as when the user goes from 299 to 600. Taking one more
    // point off each side makes the last change a loss every time, which is what starts a shake.
    user->SetHP(behind ? 299.0f : 599.0f);
    enemy->SetHP(behind ? 899.0f : 799.0f);
  }
};

void BM_BattleFrameHudsShakingAndFading(benchmark::State& state) {
  Scene scene;
  bool behind = false;
  for (int i = 0; i < 8; ++i) {  // warm the tweens up
    // The assignment in the argument alternates the two states. Eight hits end on false, so the
    // first timed hit passes true and changes the gap again.
    scene.Hit(behind = !behind);
    // 40 frames are 0.625 seconds, longer than both the shake and the fade, so each warm-up hit
    // runs to its end.
    Engine::World::StepFrames(40, 1.0f / 64.0f);
  }
  long long frames = 0, allocs = 0;
  int sinceHit = 0;
  for (auto _ : state) {
    // The first iteration hits at once. Sixteen frames are 0.25 seconds, so the next hit comes
    // before a 0.3 second shake is over.
    if (sinceHit == 0) {
      state.PauseTiming();
      scene.Hit(behind = !behind);
      state.ResumeTiming();
    }
    // Read after the hit, so allocations made by starting the tweens are left out and only those
    // of the frame count.
    const long long before = gAllocations.load();
    Engine::World::Step(1.0f / 64.0f);
    allocs += gAllocations.load() - before;
    ++frames;
    // A new hit every 16 frames: the shakes (0.3 s) and the fade (0.5 s) stay running.
    sinceHit = (sinceHit + 1) % 16;
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(frames));
}
BENCHMARK(BM_BattleFrameHudsShakingAndFading);

void BM_HPIndicatorOnHpChanged(benchmark::State& state) {
  Scene scene;
  long long calls = 0, allocs = 0;
  for (auto _ : state) {
    const long long before = gAllocations.load();
    // HP stays at 1000 on both sides and the world is not stepped, so each call judges the same
    // even state; this measures the rule itself, not a change of lead.
    scene.indicator->OnHpChanged();
    allocs += gAllocations.load() - before;
    ++calls;
  }
  state.counters["allocs/call"] = benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(calls));
}
BENCHMARK(BM_HPIndicatorOnHpChanged);

}  // namespace

BENCHMARK_MAIN();
