/*
 * Checks the small "time:value" texts that attack animation rows carry, first alone and then as
 * cells of a loaded table. Import turns a text into numbers or a name, and Export writes it back
 * in one fixed form. The second test sends the same texts through a table load, where a bad one
 * must be reported with its row and column. It also covers look-ups by mount type and clip name
 * and the sorting of a copied row.
 */
#include "DataFixture.h"

using namespace VantrelPuzzle::Data;
using nlohmann::json;

class AttackAnimationTableTest : public DataTest {};

TEST_F(AttackAnimationTableTest, SignalsRoundTripInTheInvariantCulture) {
  struct Case {
    std::string text;
    float time, ratio;
    std::string written;
  };
  // Export writes the time with three decimals and the ratio with two, grouping thousands:
  // "1234567:0" comes back as "1,234,567.000:0.00".
  for (const Case& c : {Case{"0.25:1.00", 0.25f, 1.0f, "0.250:1.00"}, Case{"1.5:0.3", 1.5f, 0.3f, "1.500:0.30"},
                        Case{"1,000.000:2.50", 1000.0f, 2.5f, "1,000.000:2.50"},
                        Case{"1234567:0", 1234567.0f, 0.0f, "1,234,567.000:0.00"}}) {
    HitSignal s;
    s.Import(c.text);
    EXPECT_FLOAT_EQ(s.time, c.time) << c.text;
    EXPECT_FLOAT_EQ(s.damageRatio, c.ratio) << c.text;
    EXPECT_EQ(s.Export(), c.written);
    HitSignal back;
    // Import has to accept the group commas that Export writes, or long times could not make the
    // round trip.
    back.Import(s.Export());
    EXPECT_FLOAT_EQ(back.time, s.time);
  }
  HitSignal comma;  // a comma is a group separator, never a decimal point
  // Dropping the comma leaves "025", which reads as 25.
  comma.Import("0,25:1");
  EXPECT_FLOAT_EQ(comma.time, 25.0f);
  SkillSlotSignal slot;
  slot.Import("0.1:3");
  EXPECT_EQ(slot.Export(), "0.100:3");
  SoundSignal sound;
  sound.Import("2:hit_01");
  EXPECT_EQ(sound.Export(), "2.000:hit_01");

  // One part, three parts, a non-number, non-finite values, and 1e40, which exceeds the float
  // range of about 3.4e38.
  for (const char* bad : {"0.25", "0.25:1:2", "x:1", "nan:1", "inf:1", "1e40:1"})
    EXPECT_EQ(ErrorOf<FormatError>([&] { HitSignal().Import(bad); }),
              std::string("HitSignal - Parse 잘못 된 string 형식 입니다. (") + bad + ")")
        << bad;
  EXPECT_EQ(ErrorOf<FormatError>([] { FxSignal().Import("1:a"); }),
            "FxSignal - Parse 잘못 된 string 형식 입니다. (1:a)");
  EXPECT_EQ(ErrorOf<FormatError>([] { SoundSignal().Import("1:a:b"); }),
            "SoundSignal - Parse 잘못 된 string 형식 입니다. (1:a:b)");
}

TEST_F(AttackAnimationTableTest, RowsLoadTheirCellTextsAndAnswerLookUps) {
  auto* root =
      MakeRoot({{"AttackAnimationTable",
                 Rows("datas", json::array({{{"Id", 1},
                                             {"MountType", 1},
                                             {"AnimationClipName", "Attack01"},
                                             {"HitSignal", {"0.6:0.5", "0.3:0.5"}}},
                                            {{"Id", 2}, {"MountType", 2}, {"AnimationClipName", "Attack01"}}}))}});
  const auto& t = *root->attackAnimatinon;
  const auto* row = t.GetAttackAnimationDataByMountTypeAndClipName(C_MountType::Bull, "Attack01");
  ASSERT_NE(row, nullptr);
  EXPECT_FLOAT_EQ(row->HitSignal[0].time, 0.6f);  // stored order as it stands
  // Clip names match by exact case.
  EXPECT_EQ(t.GetAttackAnimationDataByMountTypeAndClipName(C_MountType::Bull, "attack01"), nullptr);
  EXPECT_EQ(t.GetAttackAnimationDatasByTotalCharacterType(TotalCharacterType::Horse).size(), 1u);
  EXPECT_TRUE(t.GetAttackAnimationDatasByTotalCharacterType(TotalCharacterType::MuscleMan).empty());
  // The stored row is const, so sorting works on a copy: 0.6, 0.3 becomes 0.3, 0.6.
  AttackAnimationData copy = row->DeepCopy();
  copy.SortSignals();
  EXPECT_FLOAT_EQ(copy.HitSignal[0].time, 0.3f);

  // Row and element are counted from zero, so the second signal of the first row is reported as
  // row 0, HitSignal[1].
  EXPECT_EQ(
      LoadError(
          {{"AttackAnimationTable", Rows("datas", json::array({{{"Id", 1}, {"HitSignal", {"0.1:1", "0.25"}}}}))}}),
      "tables/AttackAnimationTable.json: row 0, column HitSignal[1]: HitSignal - Parse 잘못 된 string 형식 입니다. "
      "(0.25)");
}
