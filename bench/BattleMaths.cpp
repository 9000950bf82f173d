/*
 * Times two parts of the damage calculation apart from the rest of a battle: the final damage
 * formula, and the rates that blocks and the match type put on an attack. The inputs are set up
 * once, but a fresh AttackInfo is built inside each timed pass, so nothing written to it carries
 * over to the next. DoNotOptimize keeps the compiler from dropping results that nothing else
 * reads.
 */
#include <benchmark/benchmark.h>

#include "PellowEnums.h"
#include "battle/AttackInfo.h"
#include "battle/BattleRandom.h"

using namespace VantrelPuzzle::Battle;

namespace {

// Constant stats, so one type can stand on both sides of a hit. DoAttack and TakeDamage return
// null, which suits the bare formula but not a full attack.
struct Fighter final : Skill::IAttackable, Skill::IHitable {
  float Attack() const override { return 1200; }
  float DefenseBreak() const override { return 50; }
  float CriticalRate() const override { return 2500; }
  float CriticalDamageRate() const override { return 1.5f; }
  AttackResult* DoAttack(AttackInfo*) override { return nullptr; }
  float GetElementAttack(CharacterElementType) const override { return 3000; }
  float HP() const override { return 1; }
  float MaxHP() const override { return 1; }
  float CriticalResist() const override { return 500; }
  float TakeHeal(float) override { return 0; }
  AttackResult* TakeDamage(AttackInfo*) override { return nullptr; }
  float GetDefenseRate(float db) const override { return DefenseRate(800, db, 1000, 50000); }
  float GetElementResist(CharacterElementType) const override { return 1000; }
};

// One formula hit with a critical roll from the battle's seeded source.
void BM_GetFinalDamage(benchmark::State& state) {
  // Seeding outside the loop restarts the same sequence of rolls on each entry, while the rolls
  // within a run still follow one another.
  BattleRandom::Seed(7);
  Fighter user, enemy;
  for (auto _ : state) {
    AttackInfo info;
    info.elementType = CharacterElementType::Fire;
    info.attacker = &user;
    info.target = &enemy;
    info.blockCount = 5;
    benchmark::DoNotOptimize(info.GetFinalDamage());
  }
}
BENCHMARK(BM_GetFinalDamage);

// The block part of one six-block attack.
void BM_ApplyBlockRates(benchmark::State& state) {
  AttackBlock blocks[6] = {};
  blocks[2].enhanced = true;
  blocks[2].enhanceType = VantrelPuzzle::Puzzle::BlockEnhanceType::Power;
  blocks[2].enhanceValue = 0.2f;
  for (auto _ : state) {
    AttackInfo info;
    ApplyBlockRates(info, blocks);
    ApplyMatchTypeRate(info, VantrelPuzzle::Puzzle::MatchType::Bomb_Color, {});
    benchmark::DoNotOptimize(info.damageRate);
  }
}
BENCHMARK(BM_ApplyBlockRates);

}  // namespace

BENCHMARK_MAIN();
