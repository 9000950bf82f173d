// Heals, hit-damage modifiers, shields, buff removal and damage over time.
#include <gtest/gtest.h>

#include "SkillFixture.h"
#include "battle/AttackInfo.h"
#include "skill/logic/DamageSkills.h"
#include "skill/logic/ModifierSkills.h"

using namespace SkillTesting;

namespace {

class CombatLogicTest : public SkillTest {
 protected:
  void Start() { listener->TriggerEvent(SkillTriggerEventType::GameStart); }
  // A skill hit of `damage` of `element` on `target`; the damage it did.
  float Hit(Team& target, float damage, CharacterElementType element = CharacterElementType::Fire,
            AttackType type = AttackType::Skill) {
    AttackInfo* info = battle->AttackInfoPool.Get();
    info->attacker = target.Enemy;
    info->target = &target;
    info->attackType = type;
    info->skillDamage = damage;
    info->elementType = element;
    AttackResult* result = target.TakeDamage(info);
    const float dealt = result ? result->finalDamage : -1.0f;
    if (result) battle->AttackResultPool.Release(result);
    return dealt;
  }
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 64); ++i) Engine::World::Step(1.0f / 64);
  }
};

TEST_F(CombatLogicTest, HealsAbsorbAndScale) {
  user->SetHP(100);
  Make(
      R"({"components": [{"class": "HealthAbsorption", "fields": {"흡수비율": 5000}}, {"class": "SkillTrigger_Attack"}]})");
  EXPECT_FLOAT_EQ(Hit(*enemy, 800), 800);  // the user's hit raises Attack before the enemy loses HP
  // The trigger fired before the hit landed, so the absorption read the earlier hit.
  Make(
      R"({"components": [{"class": "HealthAbsorption", "fields": {"흡수비율": 5000}}, {"class": "SkillTrigger_GameStart"}]})");
  Start();
  EXPECT_FLOAT_EQ(user->HP(), 500);

  Make(
      R"({"components": [{"class": "ChangeHealAmount", "fields": {"회복비율": 5000}}, {"class": "SkillTrigger_GameStart"}]})",
      enemy.get());
  Start();
  Start();  // two runs: the factors multiply
  enemy->SetHP(0.5f);
  EXPECT_FLOAT_EQ(enemy->TakeHeal(1000), 250);
  user->SetHP(100);
  Make(
      R"({"components": [{"class": "Heal", "fields": {"referenceTarget": "주인", "healRate": 1000}}, {"class": "SkillTrigger_MaxCombo"},
          {"class": "SkillTargetOwner"}, {"class": "SkillTargetEnemy"}]})");
  listener->TriggerEvent(SkillTriggerEventType::MaxCombo, true);
  EXPECT_FLOAT_EQ(user->HP(), 200);
  EXPECT_EQ(Lines("heal user 100.00 hp 200.00"), 1u);
}

TEST_F(CombatLogicTest, HitModifiersCompoundAndANegativeRateStopsTheChain) {
  Make(
      R"({"components": [{"class": "ChangeHitDamage", "fields": {"대미지비율": 5000}}, {"class": "SkillTrigger_GameStart"}]})");
  auto* critical = Make<ChangeHitCriticalDamage>(
      R"({"components": [{"class": "ChangeHitCriticalDamage", "fields": {"대미지비율": 100}}, {"class": "SkillTrigger_GameStart"}]})");
  Make(
      R"({"components": [{"class": "ChangeHitElementalDamage", "fields": {"대미지비율": -1, "속성": "Ice"}}, {"class": "SkillTrigger_GameStart"}]})");
  Start();
  Start();
  EXPECT_FLOAT_EQ(Hit(*user, 1000), 250);
  EXPECT_FLOAT_EQ(Hit(*user, 1000, CharacterElementType::ALL), 250);
  AttackInfo criticalHit;
  criticalHit.attackType = AttackType::Critical;
  EXPECT_TRUE(critical->Scales(criticalHit));
  EXPECT_FLOAT_EQ(Hit(*user, 1000, CharacterElementType::Ice), 0);
}

TEST_F(CombatLogicTest, ShieldTakesOnlyItsElementsAndPassesTheOverflowOn) {
  struct Case {
    float hit;
    CharacterElementType element;
    float through;
    float shieldLeft;
  };
  const Case cases[] = {
      {300, CharacterElementType::Ice, 0, 500},
      {300, CharacterElementType::Fire, 0, 200},
      {200, CharacterElementType::Fire, 0, 0},
      {100, CharacterElementType::Ice, 100, 0},
  };
  user->Stats()[StatOwnerStatType::Hp] = StatData(5000);
  user->SetHP(5000);
  Make(
      R"({"components": [{"class": "ElementalShield", "fields": {"공격가능한속성": ["Fire"], "쉴드량": 1000}}, {"class": "SkillTrigger_GameStart"}]})");
  Start();
  EXPECT_FLOAT_EQ(user->Shield(), 500);
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(Hit(*user, c.hit, c.element), c.through);
    EXPECT_FLOAT_EQ(user->Shield(), c.shieldLeft);
  }
  Start();  // a second, full shield
  EXPECT_FLOAT_EQ(Hit(*user, 450, CharacterElementType::Fire), 0);
  EXPECT_FLOAT_EQ(Hit(*user, 100, CharacterElementType::ALL, AttackType::StackBlock), 50);
  EXPECT_EQ(Lines("shield 500.00"), 2u);
}

TEST_F(CombatLogicTest, RemoveBuffStripsTheKindAsked) {
  Make(
      R"({"components": [{"class": "PassiveStatChange", "fields": {"changeRate": 1000, "해제가능": true}}, {"class": "SkillTrigger_GameStart"}]})");
  Make(
      R"({"components": [{"class": "PassiveStatChange", "fields": {"changeRate": -2000, "해제가능": true}}, {"class": "SkillTrigger_GameStart"}]})");
  Start();
  EXPECT_FLOAT_EQ(user->Stat(StatOwnerStatType::Attack).TotalStat(), 450);
  Make(
      R"({"components": [{"class": "RemoveBuff", "fields": {"removeBuffType": "Bad"}}, {"class": "SkillTrigger_MaxCombo"}]})");
  listener->TriggerEvent(SkillTriggerEventType::MaxCombo, true);
  EXPECT_FLOAT_EQ(user->Stat(StatOwnerStatType::Attack).TotalStat(), 550);
}

TEST_F(CombatLogicTest, DotTicksOnceAPeriodOnlyWhileThePlayGoesOn) {
  enemy->Stats()[StatOwnerStatType::Hp] = StatData(10000);
  enemy->SetHP(10000);
  auto* dot = Make<DotDamage>(
      R"({"components": [{"class": "DotDamage", "fields": {"대미지비율": 100, "시간주기": 1}}, {"class": "SkillTrigger_GameStart"},
          {"class": "SkillTargetEnemy"}]})");
  Start();
  Start();
  EXPECT_TRUE(dot->Ticking());
  Seconds(3.05f);
  EXPECT_FLOAT_EQ(enemy->HP(), 9700);
  EXPECT_EQ(Lines("dot enemy 100.00"), 3u);
  battle->State = BattleState::Death;  // the revive offer
  Seconds(2);
  EXPECT_FLOAT_EQ(enemy->HP(), 9700);
  battle->State = BattleState::Playing;
  Engine::Object::Destroy(dot->gameObject());
  Seconds(2);
  EXPECT_FLOAT_EQ(enemy->HP(), 9700);
}

}  // namespace

namespace {

TEST_F(CombatLogicTest, ShieldEffectsFollowTheElementListOnceEach) {
  auto* shield = Make<ElementalShield>(
      R"({"components": [{"class": "ElementalShield", "fields": {"공격가능한속성": ["Fire", "ALL", "Ice", "Fire"]}},
          {"class": "SkillTrigger_GameStart"}]})");
  using F = VantrelPuzzle::Puzzle::PuzzleFxType;
  using E = CharacterElementType;
  const std::vector<std::pair<E, F>> shown{{E::Fire, F::Shield_Fire}, {E::Ice, F::Shield_Ice}};
  const std::vector<std::pair<E, F>> broken{{E::Fire, F::Shield_Fire_Destroy}, {E::Ice, F::Shield_Ice_Destroy}};
  EXPECT_EQ(shield->shieldFxTypeDic, shown);
  EXPECT_EQ(shield->shieldDestroyFxTypeDic, broken);
  // No enemy model to hang it on: the shield works unseen.
  Start();
  EXPECT_EQ(Lines("shield 100.00"), 1u);
}

}  // namespace
