// The damage formula, block rates and stat buffs, checked against hand-worked
// values in 32-bit floats.
#include <gtest/gtest.h>

#include <cmath>

#include "PellowEnums.h"
#include "battle/AttackInfo.h"
#include "battle/BattleRandom.h"
#include "gameui/common/StatData.h"
#include "puzzle/testing/ScriptedRandom.h"

using namespace VantrelPuzzle::Battle;
using VantrelPuzzle::Battle::Skill::IStatChanger;
using VantrelPuzzle::Battle::Skill::IStatOwner;
using VantrelPuzzle::Battle::Skill::RemoveBuffType;
using VantrelPuzzle::Battle::Skill::StatData;
using VantrelPuzzle::Battle::Skill::StatOwnerStatType;
using VantrelPuzzle::Puzzle::BlockEnhanceType;
using VantrelPuzzle::Puzzle::MatchType;
using VantrelPuzzle::Puzzle::PuzzleSpecialBlockType;
using VantrelPuzzle::Puzzle::Testing::ScriptedRandom;

namespace {

// Checks the damage formula and the stat buffs with plain numbers instead of a running battle. A
// stub fighter serves as both attacker and target, and an AttackInfo pointing at two of them reads
// their values when the final damage is asked for. Block lists and match types are turned into
// rates on that record beforehand. Critical rolls and chances come from a scripted random source,
// so a test has to queue its draw before the call that uses it. The buff tests stand apart and
// work on a small stat table keyed by who applied each buff.
struct Fighter final : Skill::IAttackable, Skill::IHitable {
  float attack = 1000, defenseBreak = 0, criticalRate = 0, criticalDamage = 0;
  float defense = 0, criticalResist = 0, elementAttack = 0, elementResist = 0;
  float F = 1000, T = 10000;

  float Attack() const override { return attack; }
  float DefenseBreak() const override { return defenseBreak; }
  float CriticalRate() const override { return criticalRate; }
  // The stat is in ten-thousandths on top of a base of 1: 5000 gives 5000 / 10000 + 1 = 1.5.
  float CriticalDamageRate() const override { return criticalDamage / 10000.0f + 1.0f; }
  AttackResult* DoAttack(AttackInfo*) override { return nullptr; }
  float GetElementAttack(CharacterElementType e) const override {
    return e == CharacterElementType::ALL ? 0.0f : elementAttack;
  }
  float HP() const override { return 1; }
  float MaxHP() const override { return 1; }
  float CriticalResist() const override { return criticalResist; }
  float TakeHeal(float) override { return 0; }
  AttackResult* TakeDamage(AttackInfo*) override { return nullptr; }
  // Defence goes through the real DefenseRate with this fighter's own F and T, so the tests can
  // steer the curve through plain fields.
  float GetDefenseRate(float db) const override { return DefenseRate(defense, db, F, T); }
  float GetElementResist(CharacterElementType e) const override {
    return e == CharacterElementType::ALL ? 0.0f : elementResist;
  }
};

class BattleMathsTest : public ::testing::Test {
 protected:
  void SetUp() override { BattleRandom::Use(&random); }
  void TearDown() override { BattleRandom::Use(nullptr); }

  // A neutral hit: three blocks give a block rate of 1, leaving 1000 attack as the expected
  // damage. It stores pointers to user and enemy, so changes made to them before GetFinalDamage
  // still count.
  AttackInfo Hit(CharacterElementType e = CharacterElementType::Fire) {
    AttackInfo info;
    info.elementType = e;
    info.attacker = &user;
    info.target = &enemy;
    info.blockCount = 3;
    return info;
  }

  ScriptedRandom random;
  Fighter user, enemy;
};

TEST_F(BattleMathsTest, BlockCountRate) {
  // Up to three blocks the rate stays at 1, including a count of 0. Beyond that it rises in
  // shrinking steps: about 0.31 for the fourth block, 0.16 for the fifth and 0.10 for the sixth.
  const std::pair<float, float> cases[] = {{0, 1}, {3, 1}, {4, 1.3125f}, {5, 1.476f}, {6, 1.577f}, {9, 1.732f}};
  for (auto [n, want] : cases) {
    AttackInfo info;
    info.blockCount = n;
    EXPECT_NEAR(info.GetBlockDamageRate(), want, 0.001f) << n << " blocks";
  }
}

TEST_F(BattleMathsTest, DamageRateOfABlockListIsTheLastBlocksValue) {
  const AttackBlock plain{}, cracked{.cracked = true};
  const AttackBlock power{.enhanceType = BlockEnhanceType::Power, .enhanceValue = 0.2f, .enhanced = true};
  struct Case {
    const char* name;
    std::vector<AttackBlock> blocks;
    float rate;
  };
  // Blocks are worked through in order and the last one's rate stands, though the number of
  // enhanced blocks seen so far feeds into it. A power block last gives 2 x 1.2 = 2.4; followed by
  // a plain block, the pair leaves just the 2.
  const Case cases[] = {
      {"three reds, the last cracked", {plain, plain, cracked}, 0.5f},
      {"cracked first", {cracked, plain, plain}, 1.0f},
      {"two powers then plain", {power, power, plain}, 2.0f},
      {"power last", {plain, power, power}, 2.4f},
      {"a cross bomb alone", {{.specialType = PuzzleSpecialBlockType::CrossBomb}}, 1.1f},
      {"a colour bomb, cracked", {{.specialType = PuzzleSpecialBlockType::ColorBomb, .cracked = true}}, 0.65f},
      {"an enhancer of kind None still counts", {{.enhanced = true}, {.enhanced = true}}, 2.0f},
  };
  for (const Case& c : cases) {
    AttackInfo info;
    ApplyBlockRates(info, c.blocks);
    EXPECT_NEAR(info.damageRate, c.rate, 1e-6f) << c.name;
    EXPECT_EQ(info.blockCount, static_cast<float>(c.blocks.size())) << c.name;
  }
  AttackInfo flags;
  // Unlike the rate, these effects are not replaced by later blocks: the marks set by the first
  // two still hold after the third.
  const AttackBlock both[] = {{.enhanceType = BlockEnhanceType::CriticalRateUp, .enhanced = true},
                              {.enhanceType = BlockEnhanceType::DefenceIgnore, .enhanced = true},
                              {.enhanceType = BlockEnhanceType::CriticalDamageUp, .enhanceValue = 0.5f, .enhanced = true}};
  ApplyBlockRates(flags, both);
  EXPECT_TRUE(flags.forceCritical);
  EXPECT_TRUE(flags.defenceIgnore);
  EXPECT_FLOAT_EQ(flags.increaseCriticalDamage, 0.5f);
}

TEST_F(BattleMathsTest, MatchTypeRevisions) {
  // Three different values make a match type that picks the wrong revision show up. Types without
  // a revision keep the rate at 1.
  const MatchTypeRevisions rev{.colorBomb = 2, .bombLink = 3, .guidedMissile = 5};
  const std::pair<MatchType, float> cases[] = {
      {MatchType::Horizon, 1},        {MatchType::Bomb_Big, 1},        {MatchType::Bomb_Color, 2},
      {MatchType::Bomb_BigCross, 3},  {MatchType::Bomb_ColorLink, 3}, {MatchType::Skill_GuidedMissile, 5},
      {MatchType::Skill_TimeBomb, 1}, {MatchType::Skill_ChainLightning, 1}};
  for (auto [type, rate] : cases) {
    AttackInfo info;
    ApplyMatchTypeRate(info, type, rev);
    EXPECT_FLOAT_EQ(info.damageRate, rate) << static_cast<int>(type);
    EXPECT_EQ(info.forceCritical, type == MatchType::Skill_ChainLightning);
  }
}

TEST_F(BattleMathsTest, FormulaFactorsInOrder) {
  // Element 12000 vs 2000 resist: 2; defence 1000 with F 1000, T 1e6: rate 0.5.
  user.elementAttack = 12000;
  enemy.elementResist = 2000;
  enemy.defense = 1000;
  enemy.T = 1e6f;
  AttackInfo info = Hit();
  info.blockCount = 4;
  info.damageRate = 2;
  random.PushInt(0);
  // The element part is 1 + (12000 - 2000) / 10000 = 2. Then 2 x 500 x 1.3125 for four blocks x 2
  // for the damage rate gives 2625.
  EXPECT_FLOAT_EQ(info.GetFinalDamage(), 2.0f * (0.5f * 1000.0f) * 1.3125f * 2.0f);
  EXPECT_EQ(info.attackType, AttackType::Normal);

  AttackInfo ignored = Hit();
  ignored.defenceIgnore = true;
  random.PushInt(0);
  // Ignoring defence drops the 0.5 but keeps the element factor: 2 x 1000 = 2000.
  EXPECT_FLOAT_EQ(ignored.GetFinalDamage(), 2000.0f);

  // A resistance above the element attack never lowers the damage; ALL has no element.
  enemy.elementResist = 50000;
  enemy.defense = 0;
  AttackInfo low = Hit();
  random.PushInt(0);
  EXPECT_FLOAT_EQ(low.GetFinalDamage(), 1000.0f);
  AttackInfo all = Hit(CharacterElementType::ALL);
  random.PushInt(0);
  EXPECT_FLOAT_EQ(all.GetFinalDamage(), 1000.0f);
}

TEST_F(BattleMathsTest, CriticalRolls) {
  user.criticalDamage = 5000;
  struct Case {
    const char* name;
    float rate, resist;
    int roll;
    bool critical;
  };
  // A hit is critical when rate minus resistance is strictly above the roll. 5001 beats 5000 while
  // 5000 does not, and 6000 - 2000 = 4000 fails against 4000. The strict comparison also keeps a
  // rate of 0 from succeeding on a roll of 0.
  const Case cases[] = {
      {"rate 10000 always", 10000, 0, 9999, true}, {"rate 0 never", 0, 0, 0, false},
      {"rate above the roll", 5001, 0, 5000, true}, {"rate equal to the roll", 5000, 0, 5000, false},
      {"resist takes off the rate", 6000, 2000, 4000, false},
  };
  for (const Case& c : cases) {
    user.criticalRate = c.rate;
    enemy.criticalResist = c.resist;
    AttackInfo info = Hit();
    random.PushInt(c.roll);
    const float damage = info.GetFinalDamage();
    EXPECT_EQ(info.attackType == AttackType::Critical, c.critical) << c.name;
    EXPECT_FLOAT_EQ(damage, c.critical ? 1500.0f : 1000.0f) << c.name;
  }
  // One number was queued per case, so an empty queue shows that the rolls were all drawn, even at
  // rates 0 and 10000.
  EXPECT_EQ(random.RemainingInts(), 0u);

  // Forced and already-critical hits draw nothing.
  user.criticalRate = 0;
  AttackInfo forced = Hit();
  forced.forceCritical = true;
  forced.increaseCriticalDamage = 0.5f;
  // The extra 0.5 adds to the multiplier: 1.5 + 0.5 = 2, so 1000 becomes 2000.
  EXPECT_FLOAT_EQ(forced.GetFinalDamage(), 2000.0f);
  EXPECT_EQ(forced.attackType, AttackType::Critical);
  EXPECT_FLOAT_EQ(forced.GetFinalDamage(), 1000.0f);  // second time: no roll, no multiplier
}

TEST_F(BattleMathsTest, ReadyMadeDamageAndTheDefenceRateEdges) {
  AttackInfo skill = Hit();
  skill.attackType = AttackType::Skill;
  // A ready-made damage of 0 stays 0 and does not fall back to the formula, which would give 1000.
  skill.skillDamage = 0;
  EXPECT_EQ(skill.GetFinalDamage(), 0.0f);
  AttackInfo stack = Hit();
  stack.attackType = AttackType::StackBlock;
  stack.skillDamage = 77;
  EXPECT_EQ(stack.GetFinalDamage(), 77.0f);

  EXPECT_FLOAT_EQ(DefenseRate(1000, 0, 1000, 1e6f), 0.5f);
  EXPECT_EQ(DefenseRate(100, 500, 1000, 100), 0.0f);  // fully broken
  EXPECT_EQ(DefenseRate(0, 0, 1000, 0), 0.0f);        // 0/0 is no rate
  EXPECT_EQ(DefenseRate(100, 0, 0, 0), 0.0f);
  // Here 100 x 1000 and T cancel out exactly, an edge where a division could otherwise produce
  // NaN.
  EXPECT_FALSE(std::isnan(DefenseRate(100, 0, 1000, -100000)));

  AttackInfo used = Hit();
  used.forceCritical = true;
  used.damageRate = 3;
  // Infos are pooled and reused, so Clear has to bring back the neutral values. The rate returns
  // to 1 and not 0, or the next hit would do no damage.
  used.Clear();
  EXPECT_EQ(used.elementType, CharacterElementType::ALL);
  EXPECT_EQ(used.damageRate, 1.0f);
  EXPECT_FALSE(used.forceCritical);
  EXPECT_EQ(used.attacker, nullptr);
}

// Buffs are told apart by the changer object itself, so two changers with equal flags still count
// as separate sources.
struct Changer final : IStatChanger {
  Changer(bool removable, bool good) : removable(removable), good(good) {}
  bool removable, good;
  bool IsRemovable() const override { return removable; }
  bool IsGoodEffect() const override { return good; }
};

// Holds just three stats on purpose: Hp is left out so that the lookup of a missing stat can be
// tested.
struct Owner final : IStatOwner {
  Owner() {
    Stats().emplace(StatOwnerStatType::Attack, StatData(500));
    Stats().emplace(StatOwnerStatType::Defense, StatData(300));
    Stats().emplace(StatOwnerStatType::CriticalRate, StatData(100));
  }
};

TEST(StatBuffs, RelativeReferenceAndPointBuffs) {
  Owner owner;
  Changer a(true, true), b(true, false);
  owner.AddStatBuff_Relative(StatOwnerStatType::Attack, a, 0.1f);
  EXPECT_FLOAT_EQ(owner.Stat(StatOwnerStatType::Attack).TotalStat(), 550);
  // The new buff replaces the old one and is taken from the base, not the buffed value: 500 + 500
  // x 0.2 = 600, neither 650 nor 660.
  owner.AddStatBuff_Relative(StatOwnerStatType::Attack, a, 0.2f);  // same changer: replaced
  EXPECT_FLOAT_EQ(owner.Stat(StatOwnerStatType::Attack).TotalStat(), 600);
  owner.AddStatBuff_ReferenceValue(StatOwnerStatType::Attack, b, 0.1f, 800);
  // The second buff is a share of the given reference and not of the stat: 800 x 0.1 = 80.
  // Together with the 100 from the first changer that makes 180.
  EXPECT_FLOAT_EQ(owner.Stat(StatOwnerStatType::Attack).BuffStat(), 180);
  // For the critical rate the amount is added as points, 100 + 1000 = 1100, and not multiplied
  // with the base.
  owner.AddStatBuff_Relative(StatOwnerStatType::CriticalRate, a, 1000);
  EXPECT_FLOAT_EQ(owner.Stat(StatOwnerStatType::CriticalRate).TotalStat(), 1100);
  owner.AddStatBuff_Relative(StatOwnerStatType::Defense, b, -0.2f);
  EXPECT_FLOAT_EQ(owner.Stat(StatOwnerStatType::Defense).BuffStat(), -60);

  Changer none(true, true);
  // This changer never added a buff, so removing it must leave the other two alone: 500 + 180 =
  // 680.
  owner.RemoveStatBuff(StatOwnerStatType::Attack, none);
  EXPECT_FLOAT_EQ(owner.Stat(StatOwnerStatType::Attack).TotalStat(), 680);
  EXPECT_THROW(owner.Stat(StatOwnerStatType::Hp), std::out_of_range);
}

TEST(StatBuffs, RemovalByKindKeepsTheRestInOrder) {
  Owner owner;
  // The three changers cover both filters, kind and removability. The fixed one is good but not
  // removable, so it has to survive the Good pass.
  Changer good(true, true), bad(true, false), fixedGood(false, true);
  auto& attack = owner.Stat(StatOwnerStatType::Attack);
  attack.AddChanger(good, 10);
  attack.AddChanger(bad, -5);
  attack.AddChanger(fixedGood, 7);
  owner.DamageIncrease().AddChanger(good, 3);

  owner.RemoveAllBuff(RemoveBuffType::Good);
  ASSERT_EQ(attack.Buffs().size(), 2u);
  EXPECT_EQ(attack.Buffs()[0].changer, &bad);
  EXPECT_EQ(attack.Buffs()[1].changer, &fixedGood);
  // The 10 is gone and -5 + 7 = 2 remains. Removing the bad one next leaves 7.
  EXPECT_FLOAT_EQ(attack.BuffStat(), 2);
  owner.RemoveAllBuff(RemoveBuffType::Bad);
  EXPECT_FLOAT_EQ(attack.BuffStat(), 7);
  owner.RemoveAllBuff(static_cast<RemoveBuffType>(9));  // acts as All: the fixed one stays
  EXPECT_FLOAT_EQ(attack.BuffStat(), 7);
  EXPECT_FLOAT_EQ(owner.DamageIncrease().TotalStat(), 3);  // not in the table
}

TEST(StatBuffs, ADestroyedChangerLeavesItsValueAndNoDanglingRead) {
  Owner owner;
  auto& attack = owner.Stat(StatOwnerStatType::Attack);
  {
    // This changer dies at the end of the block while its buff is still on the list, so the
    // removal below must not call into it to ask whether it is removable. Its 10 points stay in
    // the sum.
    Changer gone(true, true);
    attack.AddChanger(gone, 10);
  }
  owner.RemoveAllBuff(RemoveBuffType::All);
  EXPECT_FLOAT_EQ(attack.BuffStat(), 10);
}

}  // namespace

#include "battle/PerTenThousand.h"

namespace {

TEST_F(BattleMathsTest, PerTenThousandRatesAndChances) {
  using VantrelPuzzle::Common::PerTenThousand;
  EXPECT_EQ(PerTenThousand::GetRate(2500), 0.25f);
  EXPECT_EQ(PerTenThousand::GetRate(-10000), -1.0f);
  EXPECT_EQ(PerTenThousand::GetRate(1), 1.0f / 10000.0f);
  EXPECT_EQ(PerTenThousand::GetRate(5000.0f), 0.5f);
  // A chance succeeds when the draw is strictly below it. So 0 and negative chances fail even on a
  // draw of 0, and 2500 succeeds at 2499 but not at 2500. A chance of 10000 still fails if the
  // draw is exactly 10000.
  const struct {
    int chance;
    float draw;
    bool success;
  } cases[] = {{0, 0.0f, false}, {-5, 0.0f, false}, {10000, 9999.99f, true}, {10000, 10000.0f, false},
               {2500, 2499.0f, true}, {2500, 2500.0f, false}};
  for (auto c : cases) {
    random.PushFloat(c.draw);
    EXPECT_EQ(PerTenThousand::RandomSuccess(c.chance), c.success) << c.chance << " at " << c.draw;
  }
}

}  // namespace
