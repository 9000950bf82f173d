// Heals, hit-damage modifiers, shields, buff removal and damage over time.
#include <gtest/gtest.h>

#include "SkillFixture.h"
#include "battle/AttackInfo.h"
#include "battle/EnemyTeam.h"
#include "battle/ui/EnemyHud.h"
#include "engine/ui/Slider.h"
#include "framework/sound/SoundManager.h"
#include "gameui/character/CharacterTransformHolder.h"
#include "gameui/character/MountBase.h"
#include "skill/ComboManager.h"
#include "skill/logic/DamageSkills.h"
#include "skill/logic/ModifierSkills.h"

using namespace SkillTesting;

namespace {

// Fixture for the battle side of skills. The tests build a skill with Make, raise an event through
// the listener so that it runs, then strike with Hit or let time pass with Seconds and read HP,
// shields, log lines or sound requests.
class CombatLogicTest : public SkillTest {
 protected:
  void Start() { listener->TriggerEvent(SkillTriggerEventType::GameStart); }
  // A skill hit of `damage` of `element` on `target`; the damage it did.
  float Hit(Team& target, float damage, CharacterElementType element = CharacterElementType::Fire,
            AttackType type = AttackType::Skill) {
    // The attacker is the target's own Enemy, so a hit on the enemy counts as the user's and a hit
    // on the user as the enemy's. Attack triggers depend on this. The damage is copied out before
    // the result goes back to its pool, because a pooled record may be reused. A return of -1
    // means that TakeDamage gave no result, which keeps that case apart from a hit of 0.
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
  // Time moves in steps of 1/64 s, which a float holds exactly, so the steps add up without
  // rounding drift. The cast drops a part step: Seconds(3.05f) makes 195 steps, or 3.046875 s.
  // Tests that wait for a moment therefore ask for slightly more than they need.
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 64); ++i) Engine::World::Step(1.0f / 64);
  }
  // The monster's model with a chest under its body, and the enemy's HUD
  // with a fire shield bar, hidden.
  void GiveTheMonsterAChest() {
    using VantrelPuzzle::GameItem::CharacterTransformHolder;
    // Three nested objects stand in for the model: Monster, then Body, then CHEST. The chest is
    // found through the holder's CHEST entry, which the mount points to and the enemy team reaches
    // through its Avatar.
    Engine::GameObject* model = Engine::GameObject::Create("Monster");
    Engine::GameObject* body = Engine::GameObject::Create("Body");
    body->transform()->SetParent(model->transform());
    Engine::GameObject* chest = Engine::GameObject::Create("CHEST");
    chest->transform()->SetParent(body->transform());
    auto* holder = model->AddComponent<CharacterTransformHolder>();
    VantrelPuzzle::GameItem::CharacterTransformData data;
    data.type = VantrelPuzzle::Data::CHARACTER_TRANSFORM_TYPE::CHEST;
    data.targetTransforms.emplace_back(chest->transform());
    holder->transformData.push_back(std::move(data));
    auto* mount = model->AddComponent<VantrelPuzzle::GameItem::MountBase>();
    mount->characterTransformHolder = holder;
    battle->enemyTeam = std::make_unique<EnemyTeam>(nullptr);
    battle->enemyTeam->Avatar = mount;
    auto* hud = Engine::GameObject::Create("EnemyHud")->AddComponent<EnemyHud>();
    hud->shieldSlider = Engine::GameObject::Create("ShieldBar")->AddComponent<Engine::Slider>();
    // The Fire key is present with no image behind it. The bar starts inactive, so a test can tell
    // whether a shield switched it on.
    hud->shieldBarImgDic[CharacterElementType::Fire] = nullptr;
    hud->shieldSlider->gameObject()->SetActive(false);
    battle->enemyHud = hud;
  }
  // Counts the requests for one audio event; the comparison adds 1 for a match and 0 otherwise.
  int Sounds(int audioEventNum) const {
    int n = 0;
    for (const auto& r : sound->requests) n += r.audioEventNum == audioEventNum;
    return n;
  }
  // gtest constructs a new fixture for each test, so CreateInstance runs once per test, before the
  // test body.
  Drovane::SoundManager* sound = Drovane::SoundManager::CreateInstance();
};

// The skills of this test stay alive to its end, so a later Start also runs the earlier ones that
// listen to GameStart. HP is set again before a check that depends on it.
TEST_F(CombatLogicTest, HealsAbsorbAndScale) {
  user->SetHP(100);
  Make(
      R"({"components": [{"class": "HealthAbsorption", "fields": {"흡수비율": 5000}}, {"class": "SkillTrigger_Attack"}]})");
  EXPECT_FLOAT_EQ(Hit(*enemy, 800), 800);  // the user's hit raises Attack before the enemy loses HP
  // The trigger fired before the hit landed, so the absorption read the earlier hit.
  Make(
      R"({"components": [{"class": "HealthAbsorption", "fields": {"흡수비율": 5000}}, {"class": "SkillTrigger_GameStart"}]})");
  Start();
  // Half of the 800 hit on top of 100 gives 500. Had the skill on the Attack trigger absorbed this
  // hit as well, the user would stand at 900.
  EXPECT_FLOAT_EQ(user->HP(), 500);

  Make(
      R"({"components": [{"class": "ChangeHealAmount", "fields": {"회복비율": 5000}}, {"class": "SkillTrigger_GameStart"}]})",
      enemy.get());
  Start();
  Start();  // two runs: the factors multiply
  enemy->SetHP(0.5f);
  // Two runs at 5000 of 10000 give 0.5 * 0.5 = 0.25, so a heal of 1000 becomes 250. The enemy's HP
  // was set close to 0 first, which leaves room for the heal, so the 250 comes from the factors
  // and not from a full HP bar.
  EXPECT_FLOAT_EQ(enemy->TakeHeal(1000), 250);
  // The two starts above also ran the absorption that listens to GameStart, which healed the user
  // again. Resetting to 100 gives the next heal a known base.
  user->SetHP(100);
  Make(
      R"({"components": [{"class": "Heal", "fields": {"referenceTarget": "주인", "healRate": 1000}}, {"class": "SkillTrigger_MaxCombo"},
          {"class": "SkillTargetOwner"}, {"class": "SkillTargetEnemy"}]})");
  listener->TriggerEvent(SkillTriggerEventType::MaxCombo, true);
  // healRate 1000 is a tenth of a reference of 1000, so 100 HP is added to the 100 set above.
  EXPECT_FLOAT_EQ(user->HP(), 200);
  EXPECT_EQ(Lines("heal user 100.00 hp 200.00"), 1u);
}

TEST_F(CombatLogicTest, HitModifiersCompoundAndANegativeRateStopsTheChain) {
  // The hits below do 1500 damage in all. The large HP keeps the user alive through them and keeps
  // the damage from being bounded by the HP left.
  user->Stats()[StatOwnerStatType::Hp] = StatData(100000);
  user->SetHP(100000);
  auto* halving = Make(
      R"({"components": [{"class": "ChangeHitDamage", "fields": {"대미지비율": 5000}}, {"class": "SkillTrigger_GameStart"}]})");
  // Its rate is 100 of 10000, a hundredth, but Hit sends AttackType::Skill by default, so this
  // modifier must leave the numbers alone. If it took part, the 250 below would shrink to almost
  // nothing.
  Make(
      R"({"components": [{"class": "ChangeHitCriticalDamage", "fields": {"대미지비율": 100}}, {"class": "SkillTrigger_GameStart"}]})");
  Make(
      R"({"components": [{"class": "ChangeHitElementalDamage", "fields": {"대미지비율": -1, "속성": "Ice"}}, {"class": "SkillTrigger_GameStart"}]})");
  Start();
  // The second start adds the modifiers again, so the halving applies twice: 1000 to 500 to 250.
  Start();
  EXPECT_FLOAT_EQ(Hit(*user, 1000), 250);
  // A hit of element ALL does not count as Ice, so the modifier with the rate of -1 does not stop
  // it. The Ice hit below is cut to 0.
  EXPECT_FLOAT_EQ(Hit(*user, 1000, CharacterElementType::ALL), 250);
  EXPECT_FLOAT_EQ(Hit(*user, 1000, CharacterElementType::Ice), 0);
  // The modifiers go with their skill: the hit is whole again.
  Engine::Object::DestroyImmediate(halving->gameObject());
  EXPECT_FLOAT_EQ(Hit(*user, 1000), 1000);
  // Destroying the halving skill removed its own modifiers and no others, so Ice is still stopped.
  EXPECT_FLOAT_EQ(Hit(*user, 1000, CharacterElementType::Ice), 0);
}

// Calls CalcDamage directly on modifiers made by hand. The skills serve as activators that supply
// rate and element; GameStart is not raised, so they do not add modifiers of their own to a team.
TEST_F(CombatLogicTest, EachScalingModifierScalesOnlyItsOwnHitsAtItsActivatorsRate) {
  auto* all = Make<ChangeHitDamage>(
      R"({"components": [{"class": "ChangeHitDamage", "fields": {"대미지비율": 5000}}, {"class": "SkillTrigger_GameStart"}]})");
  auto* critical = Make<ChangeHitCriticalDamage>(
      R"({"components": [{"class": "ChangeHitCriticalDamage", "fields": {"대미지비율": 20000}}, {"class": "SkillTrigger_GameStart"}]})");
  auto* fire = Make<ChangeHitElementalDamage>(
      R"({"components": [{"class": "ChangeHitElementalDamage", "fields": {"대미지비율": 3000, "속성": "Fire"}}, {"class": "SkillTrigger_GameStart"}]})");
  ChangeHitDamageModifier allModifier;
  ChangeHitCriticalDamageModifier criticalModifier;
  ChangeHitElementalDamageModifier fireModifier;
  allModifier.SetActivator(all);
  criticalModifier.SetActivator(critical);
  fireModifier.SetActivator(fire);
  IHitDamageModifier* modifiers[] = {&allModifier, &criticalModifier, &fireModifier};
  struct Case {
    // Index into the modifiers array above: 0 for hits of every kind, 1 for criticals, 2 for Fire.
    int modifier;
    float damage;
    AttackType type;
    CharacterElementType element;
    float result;
  };
  // Rates are parts of 10000: 5000 halves, 20000 doubles and 3000 turns 1000 into 300. Damage of 0
  // or below comes back unchanged, so -10 stays -10 even for a critical. The Fire modifier looks
  // at the element and not at the attack type, and a hit of element ALL is not Fire to it.
  const Case cases[] = {
      {0, 1000, AttackType::Skill, CharacterElementType::Ice, 500},
      {0, 0, AttackType::Skill, CharacterElementType::Ice, 0},
      {0, -10, AttackType::Skill, CharacterElementType::Ice, -10},
      {1, 1000, AttackType::Critical, CharacterElementType::Ice, 2000},
      {1, 1000, AttackType::Normal, CharacterElementType::Ice, 1000},
      {1, -10, AttackType::Critical, CharacterElementType::Ice, -10},
      {2, 1000, AttackType::Normal, CharacterElementType::Fire, 300},
      {2, 1000, AttackType::Critical, CharacterElementType::Fire, 300},
      {2, 1000, AttackType::Normal, CharacterElementType::ALL, 1000},
      {2, 1000, AttackType::Normal, CharacterElementType::Ice, 1000},
  };
  for (const Case& c : cases) {
    AttackInfo attack;
    attack.attackType = c.type;
    attack.elementType = c.element;
    EXPECT_FLOAT_EQ(modifiers[c.modifier]->CalcDamage(c.damage, attack), c.result)
        << "modifier " << c.modifier << " damage " << c.damage;
  }
  // The rate is read at each hit, not when the modifier was made.
  all->DamageRate = 0.25f;
  AttackInfo attack;
  // DamageRate holds the fraction, not the parts of 10000, so 0.25 gives 250.
  EXPECT_FLOAT_EQ(allModifier.CalcDamage(1000, attack), 250);
  // Without an activator nothing changes.
  ChangeHitDamageModifier unset;
  EXPECT_FLOAT_EQ(unset.CalcDamage(1000, attack), 1000);
}

// The rows run in order against one shield, so each depends on what the row before it left. The
// shield is 1000 of 10000 of the user's 5000 HP, which is 500.
TEST_F(CombatLogicTest, ShieldTakesOnlyItsElementsAndPassesTheOverflowOn) {
  struct Case {
    float hit;
    CharacterElementType element;
    float through;
    float shieldLeft;
  };
  // Ice neither wears the Fire shield nor gets through while it stands. Fire takes it from 500 to
  // 200 and then to exactly 0 with nothing left over. Once it is gone, the same Ice hit does its
  // full 100.
  const Case cases[] = {
      {300, CharacterElementType::Ice, 0, 500},
      {300, CharacterElementType::Fire, 0, 200},
      {200, CharacterElementType::Fire, 0, 0},
      {100, CharacterElementType::Ice, 100, 0},
  };
  user->Stats()[StatOwnerStatType::Hp] = StatData(5000);
  user->SetHP(5000);
  // Shield() reports the amount here because the shield can be shown. Without a chest it would
  // stay 0 although the shield still took hits.
  GiveTheMonsterAChest();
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
  // The Fire hit left 50 of the shield. A stack block wears it although its element ALL is not on
  // the list, and the 50 that the shield could not take comes through.
  EXPECT_FLOAT_EQ(Hit(*user, 100, CharacterElementType::ALL, AttackType::StackBlock), 50);
  EXPECT_EQ(Lines("shield 500.00"), 2u);
}

TEST_F(CombatLogicTest, RemoveBuffStripsTheKindAsked) {
  Make(
      R"({"components": [{"class": "PassiveStatChange", "fields": {"changeRate": 1000, "해제가능": true}}, {"class": "SkillTrigger_GameStart"}]})");
  Make(
      R"({"components": [{"class": "PassiveStatChange", "fields": {"changeRate": -2000, "해제가능": true}}, {"class": "SkillTrigger_GameStart"}]})");
  Start();
  // The changes are summed before they apply: 500 * (1 + 0.1 - 0.2) = 450. Applied one after the
  // other they would give 440.
  EXPECT_FLOAT_EQ(user->Stat(StatOwnerStatType::Attack).TotalStat(), 450);
  // This skill listens to MaxCombo because another GameStart would run the two stat changes again.
  // Once the negative change is stripped, the remaining tenth gives 550.
  Make(
      R"({"components": [{"class": "RemoveBuff", "fields": {"removeBuffType": "Bad"}}, {"class": "SkillTrigger_MaxCombo"}]})");
  listener->TriggerEvent(SkillTriggerEventType::MaxCombo, true);
  EXPECT_FLOAT_EQ(user->Stat(StatOwnerStatType::Attack).TotalStat(), 550);
}

// A tick takes 100 of 10000 of the target's full HP, here 100. It does not shrink with the HP
// left, since three ticks of 100.00 are expected.
TEST_F(CombatLogicTest, DotTicksOnceAPeriodOnlyWhileThePlayGoesOn) {
  enemy->Stats()[StatOwnerStatType::Hp] = StatData(10000);
  enemy->SetHP(10000);
  auto* dot = Make<DotDamage>(
      R"({"components": [{"class": "DotDamage", "fields": {"대미지비율": 100, "시간주기": 1}}, {"class": "SkillTrigger_GameStart"},
          {"class": "SkillTargetEnemy"}]})");
  Start();
  // A second run while the first is still ticking must not double the rate; two tickers would
  // leave 9400 instead of 9700.
  Start();
  EXPECT_TRUE(dot->Ticking());
  Seconds(3.05f);
  EXPECT_FLOAT_EQ(enemy->HP(), 9700);
  EXPECT_EQ(Lines("dot enemy 100.00"), 3u);
  battle->State = BattleState::Death;  // the revive offer
  Seconds(2);
  EXPECT_FLOAT_EQ(enemy->HP(), 9700);
  // Play is on again before the skill is destroyed, so the missing ticks below come from the
  // destruction and not from the state.
  battle->State = BattleState::Playing;
  Engine::Object::Destroy(dot->gameObject());
  Seconds(2);
  EXPECT_FLOAT_EQ(enemy->HP(), 9700);
}

// Each tick is a skill attack of no element by the owner on every target,
// with one sound a tick; an owner that cannot attack never ticks.
TEST_F(CombatLogicTest, DotTicksAreTheOwnersSkillAttacksWithOneSoundATick) {
  // A modifier that changes nothing: it sits in the team's damage path, checks the type and
  // element of each attack and notes who made it.
  struct Seen final : IHitDamageModifier {
    float CalcDamage(float damage, const AttackInfo& info) override {
      EXPECT_EQ(info.attackType, AttackType::Skill);
      EXPECT_EQ(info.elementType, CharacterElementType::ALL);
      attackers.push_back(info.attacker);
      return damage;
    }
    std::vector<IAttackable*> attackers;
  };
  auto seenByUser = std::make_shared<Seen>();
  auto seenByEnemy = std::make_shared<Seen>();
  user->AddHitDamageModifier(seenByUser);
  enemy->AddHitDamageModifier(seenByEnemy);
  const char* both =
      R"({"components": [{"class": "DotDamage", "fields": {"대미지비율": 500, "시간주기": 0.5}}, {"class": "SkillTrigger_GameStart"},
          {"class": "SkillTargetEnemy"}, {"class": "SkillTargetOwner"}]})";
  auto* dot = Make<DotDamage>(both);
  EXPECT_FLOAT_EQ(dot->DamageRate, 0.05f);
  Start();
  Seconds(0.45f);
  EXPECT_TRUE(seenByEnemy->attackers.empty());  // the first tick is one period after the run
  // The 0.45 s above made 28 steps, or 0.4375 s. Six more make 0.53125 s, just past the first
  // period of 0.5 s. One tick takes 5 percent of 1000, which leaves 950 on both sides.
  Seconds(0.1f);
  EXPECT_FLOAT_EQ(enemy->HP(), 950);
  EXPECT_FLOAT_EQ(user->HP(), 950);
  Seconds(0.5f);
  // Two ticks on two targets are four hits but two sounds.
  EXPECT_EQ(Sounds(6015), 2);
  EXPECT_EQ(seenByEnemy->attackers, (std::vector<IAttackable*>{user.get(), user.get()}));
  EXPECT_EQ(seenByUser->attackers, (std::vector<IAttackable*>{user.get(), user.get()}));
  // The first skill has to stop here, or its ticks would add to the counts read at the end.
  Engine::Object::Destroy(dot->gameObject());

  // Implements ISkillOwner and nothing else, so the logic finds no attacker in it.
  struct Owner final : ISkillOwner {
    void OnSkillUse(SkillLogicBase*) override {}
    void OnSkillUseToBlock(float, VantrelPuzzle::Puzzle::PuzzleSquare*) override {}
  } cannotAttack;
  auto* idle = Make<DotDamage>(both);
  idle->SetOwner(&cannotAttack);
  Start();
  EXPECT_FALSE(idle->Ticking());
  Seconds(2);
  EXPECT_EQ(Sounds(6015), 2);
  EXPECT_EQ(seenByEnemy->attackers.size(), 2u);
}

}  // namespace

namespace {

// The effect lists follow the order of the element list. ALL has no effect of its own and is left
// out, and the second Fire adds nothing.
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

TEST_F(CombatLogicTest, AShieldIsShownOnlyWithEffectsAndAChestToHangThemOn) {
  struct Case {
    const char* name;
    const char* elements;
    bool chest;
    bool shown;
  };
  const Case cases[] = {
      {"no chest", R"(["Fire"])", false, false},
      {"no effects", R"(["ALL"])", true, false},
      {"effects on the chest", R"(["Fire"])", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the last case left behind: team, HUD, sounds and displayed shield.
    // GiveTheMonsterAChest builds the team and HUD anew where a case asks for them.
    battle->enemyTeam.reset();
    battle->enemyHud = nullptr;
    sound->requests.clear();
    user->SetShieldHp(0);
    if (c.chest) GiveTheMonsterAChest();
    // The elements go in as raw JSON text, so a case must supply a complete array with its
    // brackets.
    auto* shield = Make<ElementalShield>(
        std::string(R"({"components": [{"class": "ElementalShield", "fields": {"쉴드량": 1000, "공격가능한속성": )") +
        c.elements + R"(}}, {"class": "SkillTrigger_MaxCombo"}]})");
    listener->TriggerEvent(SkillTriggerEventType::MaxCombo, true);
    EXPECT_EQ(Sounds(6018), c.shown ? 1 : 0);
    EXPECT_FLOAT_EQ(user->MaxShieldHp, c.shown ? 100 : 0);
    EXPECT_FLOAT_EQ(user->Shield(), c.shown ? 100 : 0);
    if (EnemyHud* hud = battle->enemyHud.Get()) {
      EXPECT_EQ(hud->shieldSlider->gameObject()->activeSelf(), c.shown);
    }
    // Worn or not, an unseen shield leaves the owner's display alone.
    const CharacterElementType element = c.shown ? CharacterElementType::Fire : CharacterElementType::ALL;
    // Nothing gets through in the three cases, so a shield that is not shown still takes the hit.
    EXPECT_FLOAT_EQ(Hit(*user, 40, element, AttackType::StackBlock), 0);
    EXPECT_FLOAT_EQ(user->Shield(), c.shown ? 100 - 40 * battle->StackBlockToElementalShieldDamageRate : 0);
    Engine::Object::Destroy(shield->gameObject());
    // The step lets the destruction take effect, so the MaxCombo of the next case does not run
    // this shield again.
    Engine::World::Step(1.0f / 64);
  }
}

}  // namespace

namespace {

TEST_F(CombatLogicTest, ComboSkillsAddOnTheirChanceAndTheLastWindowHolds) {
  auto* combo = Engine::GameObject::Create("Combo")->AddComponent<VantrelPuzzle::ComboManager>();
  combo->matchSound.assign(10, 0);
  Make(R"({"components": [{"class": "Combo_AddCount", "fields": {"확률": 10000, "콤보갯수": 3}},
          {"class": "SkillTrigger_GameStart"}]})");
  Make(R"({"components": [{"class": "Combo_AddCount", "fields": {"확률": 0, "콤보갯수": 5}},
          {"class": "SkillTrigger_GameStart"}]})");
  // The lowest draw against a chance of 0 still fails; the highest against 10000 passes.
  for (int i = 0; i < 2; ++i) {
    // The skills draw in the order they were made, so the high value goes to the chance of 10000
    // and the 0 to the chance of 0. The loop covers the two starts.
    random.PushFloat(9999.99f);
    random.PushFloat(0.0f);
  }
  // A new counter opens a fresh combo on its first step; the battle's reset
  // starts the window now, so the game-start skill adds to it.
  combo->ResetComboCount();
  Start();
  // The skill with the chance of 10000 added its 3; had the other one passed too, the count would
  // be 8.
  EXPECT_EQ(combo->CurrentComboCount(), 3);
  Seconds(2.0f);  // past the 1.5 s window: the count starts again at 1, not 3
  Start();
  EXPECT_EQ(combo->CurrentComboCount(), 1);
  for (float seconds : {0.5f, 0.2f})
    Make(R"({"components": [{"class": "Combo_ChangeTime", "fields": {"콤보유지시간": )" + std::to_string(seconds) +
         R"(}}, {"class": "SkillTrigger_MaxCombo"}]})");
  listener->TriggerEvent(SkillTriggerEventType::MaxCombo, true);
  // The base window of 1.5 s plus 0.2 is 1.7. Summing both skills would give 2.2.
  EXPECT_FLOAT_EQ(combo->_NextComboTime(), 1.7f);  // the last to run, not the sum
  EXPECT_EQ(Lines("combo 3"), 1u);
}

}  // namespace

namespace {

// The chance is drawn whether or not a counter is there, so a battle's later
// draws do not shift with it.
TEST_F(CombatLogicTest, TheComboChanceIsDrawnWithoutACounterToo) {
  ASSERT_EQ(VantrelPuzzle::ComboManager::Instance(), nullptr);
  Make(R"({"components": [{"class": "Combo_AddCount", "fields": {"확률": 10000, "콤보갯수": 3}},
          {"class": "SkillTrigger_GameStart"}]})");
  // A single draw is queued. It must be used up by the start, although there is no combo to add to
  // and no combo line is logged.
  random.PushFloat(0.0f);
  Start();
  EXPECT_EQ(random.RemainingFloats(), 0u);
  EXPECT_EQ(Lines("combo"), 0u);
}

}  // namespace
