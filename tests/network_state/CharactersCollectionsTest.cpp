/*
 * Drives the collection side of the mirror: records go in through the bulk init or the
 * single-record update, and the alarm store is read back for the badge of a slot or element and
 * for the aggregate beside it. After a bulk init the tests run a check before they read badges,
 * while a single-record update recomputes them itself. Claiming a reward marks the stored record
 * and runs the check again. The last tests turn to the quest counters and to a run without an
 * alarm store.
 */
#include "CharactersFixture.h"
#include "PellowRecords.h"

namespace {

class Collections : public CharactersTest {};

TEST_F(Collections, EquipmentFirstEarnBadgesPerSlotThenTheAggregate) {
  UseTables();
  // Two hair pieces, one with its reward taken (1) and one waiting (2).
  Collect({Equip(1, 0, 0, 0, 1), Equip(2, 0, 0, 0, 0), Equip(3, 0, 0, 0, 1)});
  // Slots come first and the aggregate last. Shoes (1019) stand before gloves (1018), so sorting
  // by id would break the comparison below.
  const auto order = {Alarm::도감_장비_획득_보상_머리, Alarm::도감_장비_획득_보상_악세, Alarm::도감_장비_획득_보상_상의,
                      Alarm::도감_장비_획득_보상_하의, Alarm::도감_장비_획득_보상_신발, Alarm::도감_장비_획득_보상_장갑,
                      Alarm::도감_장비_획득_보상};
  for (Alarm a : order) alarms->UpdateAlarm(a, 1);  // removing writes only where a badge exists
  // Drops the seeding writes, so that what is compared comes from the check alone.
  alarms->ClearWrites();
  M()->CheckEquipFirtEarnAlarm();
  std::vector<std::pair<int32_t, int32_t>> expected = {{1014, 1}, {1015, 0}, {1016, 0}, {1017, 0},
                                                       {1019, 0}, {1018, 0}, {1013, 1}};
  EXPECT_EQ(AlarmWrites(order), expected);

  // Piece 2 held the one unclaimed reward, so claiming for the whole slot clears the hair badge
  // and the aggregate with it.
  M()->OnEquipmentAllFirstReward(Slot::Hair);
  EXPECT_EQ(AlarmCount(Alarm::도감_장비_획득_보상_머리), 0);
  EXPECT_EQ(AlarmCount(Alarm::도감_장비_획득_보상), 0);
  EXPECT_EQ(M()->GetEquipmentData(2)->ReceivedReward, 1);
}

TEST_F(Collections, EachSlotAndElementHasItsOwnBadges) {
  UseTables();
  struct Case {
    int piece;  // 0: a mount instead
    int mount;
    Alarm firstEarn, growth;
  } cases[] = {
      {1, 0, Alarm::도감_장비_획득_보상_머리, Alarm::도감_장비_성장_머리},
      {3, 0, Alarm::도감_장비_획득_보상_악세, Alarm::도감_장비_성장_악세},
      {4, 0, Alarm::도감_장비_획득_보상_상의, Alarm::도감_장비_성장_상의},
      {5, 0, Alarm::도감_장비_획득_보상_하의, Alarm::도감_장비_성장_하의},
      {6, 0, Alarm::도감_장비_획득_보상_신발, Alarm::도감_장비_성장_신발},
      {7, 0, Alarm::도감_장비_획득_보상_장갑, Alarm::도감_장비_성장_장갑},
      {0, 1, Alarm::도감_마운트_획득_불, Alarm::도감_마운트_성장_불},
      {0, 2, Alarm::도감_마운트_획득_얼음, Alarm::도감_마운트_성장_얼음},
      {0, 3, Alarm::도감_마운트_획득_바람, Alarm::도감_마운트_성장_바람},
      {0, 4, Alarm::도감_마운트_획득_빛, Alarm::도감_마운트_성장_빛},
      {0, 5, Alarm::도감_마운트_획득_어둠, Alarm::도감_마운트_성장_어둠},
  };
  EXPECT_EQ(static_cast<int>(Alarm::도감_장비_획득_보상_신발), 1019);
  EXPECT_EQ(static_cast<int>(Alarm::도감_장비_성장_장갑), 1005);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "piece " << c.piece << " mount " << c.mount);
    // Without the reset, piece 1 from the first case would still hold its copy and keep the shared
    // growth aggregate at 1, whatever the second case did.
    M()->EquipmentDictionary.reset();
    M()->MountDataDictionary.reset();
    if (c.piece)
      M()->UpdateEquipmentData(Equip(c.piece, 1, 0, 0, 0), true);
    else
      M()->UpdateMountData(Mount(c.mount, 1, 0, 0, 0), true);
    // The record has one copy and an unclaimed reward, so it raises both families at once: the
    // reward lights first-earn, the copy lights growth.
    EXPECT_EQ(AlarmCount(c.firstEarn), 1);
    EXPECT_EQ(AlarmCount(c.growth), 1);
    EXPECT_EQ(AlarmCount(c.piece ? Alarm::도감_장비_획득_보상 : Alarm::도감_마운트_획득_보상), 1);
    EXPECT_EQ(AlarmCount(c.piece ? Alarm::도감_장비_성장 : Alarm::도감_마운트_성장), 1);
    // Taking the reward clears only the first-earn family.
    if (c.piece)
      M()->OnEquipmentFirstReward(c.piece);
    else
      M()->OnMountFirstReward(c.mount);
    EXPECT_EQ(AlarmCount(c.firstEarn), 0);
    EXPECT_EQ(AlarmCount(c.growth), 1);
  }
}

// A copy in hand is enough at any grade tried here; registered copies count only below grade 5 and
// must reach 2. So nine registered at grade 5 give 0, and two at grade 4 give 1.
TEST_F(Collections, GrowthNeedsACopyOrEnoughRegisteredBelowTheTopGrade) {
  UseTables();  // every row needs 2 registered copies per grade
  struct Case {
    const char* name;
    PellowBase::MountData2 mount;
    int expected;
  } cases[] = {
      {"grade 5 without copies", Mount(1, 0, 5, 9), 0},
      {"grade 5 with a copy", Mount(1, 1, 5, 0), 1},
      {"grade 4, enough registered", Mount(1, 0, 4, 2), 1},
      {"grade 3, one registered short", Mount(1, 0, 3, 1), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share mount 1, so the badge must also fall from 1 back to 0 in the last one.
    M()->UpdateMountData(c.mount, false);
    EXPECT_EQ(AlarmCount(Alarm::도감_마운트_성장_불), c.expected);
    EXPECT_EQ(AlarmCount(Alarm::도감_마운트_성장), c.expected);
  }
}

TEST_F(Collections, RecordsWithoutARowOrWithABrokenRowDoNotStopTheChecks) {
  auto broken = json::parse(EquipmentFile(DefaultEquipment()));
  broken["datas"][0]["UpgradeNeedCount_array"] = json::array();  // piece 1
  Files files = DefaultFiles();
  files["EquipmentTable"] = broken.dump();
  MakeRoot(files);
  // Pieces 999 and 1000123 have no row; their copies and unclaimed rewards must light nothing.
  // Piece 1 has its reward taken and no copy, which leaves the emptied need array as the thing to
  // consult.
  Collect({Equip(999, 5, 0, 0, 0), Equip(1, 0, 1, 9, 1), Equip(1000123, 1, 0, 0, 0)});
  M()->CheckAllEquipCollectionAlarm();
  EXPECT_EQ(AlarmCount(Alarm::도감_장비_획득_보상), 0);
  EXPECT_EQ(AlarmCount(Alarm::도감_장비_성장), 0);
  ASSERT_EQ(errors.size(), 1u);  // piece 1's grade cannot be checked
  EXPECT_NE(errors[0].find("equipment 1 grade 1"), std::string::npos);

  M()->UpdateEquipmentData(Equip(3, 1), true);  // the rest still works
  EXPECT_EQ(AlarmCount(Alarm::도감_장비_성장_악세), 1);
}

TEST_F(Collections, RewardBookkeepingForUnknownIdsOnlyRunsTheCheck) {
  UseTables();
  M()->_InitMountDataList({Mount(1, 0, 0, 0, 0), Mount(6, 0, 0, 0, 0), Mount(2, 0, 0, 0, 0)}, 1);
  M()->CheckAllMountCollectionAlarm();
  EXPECT_EQ(AlarmCount(Alarm::도감_마운트_획득_불), 1);
  alarms->ClearWrites();
  // Mount 42 is not collected, so no record changes, yet the three badges are written again with
  // their old counts.
  M()->OnMountFirstReward(42);
  EXPECT_EQ(AlarmWrites({Alarm::도감_마운트_획득_불, Alarm::도감_마운트_획득_얼음, Alarm::도감_마운트_획득_보상}),
            (std::vector<std::pair<int32_t, int32_t>>{{1021, 1}, {1022, 1}, {1020, 1}}));
  // Ice mount 2 is still unclaimed, which keeps the aggregate at 1.
  M()->OnMountAllFirstReward(Element::Fire);  // mounts 1 and 6
  EXPECT_EQ(AlarmCount(Alarm::도감_마운트_획득_불), 0);
  EXPECT_EQ(AlarmCount(Alarm::도감_마운트_획득_얼음), 1);
  EXPECT_EQ(AlarmCount(Alarm::도감_마운트_획득_보상), 1);
  M()->OnEquipmentFirstReward(42);
  EXPECT_FALSE(M()->EquipmentDictionary.has_value());
}

TEST_F(Collections, QuestCountsOverCollectedRecordsAndLevels) {
  UseTables();
  EXPECT_EQ(M()->GetCheckEquipGrowthTotalCollectionLevelHaveCount(Slot::Shoes, 3), 0);
  EXPECT_EQ(M()->GetCheckEquipGrowthCollectionGradeHaveCount(0), 0);
  EXPECT_EQ(M()->GetCheckMountGrowthTotalCollectionLevelHaveCount(1), 0);
  // Pieces: 1 Legend g3, 2 Epic g2, 4 Normal g5, 999 (no row) g5.
  Collect({Equip(1, 0, 3), Equip(2, 0, 2), Equip(4, 0, 5), Equip(999, 0, 5)});
  M()->_InitMountDataList({Mount(1, 0, 4), Mount(4, 0, 1), Mount(77, 0, 4)}, 1);
  M()->UpdateEquipmentSlotData(Slot::Shoes, 3, 0);
  M()->UpdateEquipmentSlotData(Slot::Hair, 1, 0);
  M()->UpdateMountSlotLevel(Element::Ice, 4, 0);

  // Without a rarity, piece 999 counts too: grades 3, 5 and 5 reach 3. With a rarity the row is
  // needed, so Epic and grade 2 leaves pieces 1 and 2.
  EXPECT_EQ(M()->GetCheckEquipGrowthCollectionGradeHaveCount(3), 3);
  EXPECT_EQ(M()->GetCheckEquipGrowthCollectionGradeHaveCount(Rarity::Epic, 2), 2);
  EXPECT_EQ(M()->GetCheckEquipGrowthCollectionGradeHaveCount(Rarity::Normal, 5), 1);
  EXPECT_EQ(M()->GetCheckEquipGrowthTotalCollectionLevelHaveCount(1), 2);
  EXPECT_EQ(M()->GetCheckEquipGrowthTotalCollectionLevelHaveCount(3), 1);
  EXPECT_EQ(M()->GetCheckEquipGrowthTotalCollectionLevelHaveCount(Slot::Shoes, 3), 1);
  EXPECT_EQ(M()->GetCheckEquipGrowthTotalCollectionLevelHaveCount(Slot::Hair, 3), 0);
  EXPECT_EQ(M()->GetCheckMountGrowthCollectionGradeHaveCount(4), 2);
  EXPECT_EQ(M()->GetCheckMountGrowthCollectionGradeHaveCount(Rarity::Legend, 4), 1);
  EXPECT_EQ(M()->GetCheckMountGrowthTotalCollectionLevelHaveCount(4), 1);
  EXPECT_EQ(M()->GetCheckMountGrowthTotalCollectionLevelHaveCount(Element::Ice, 5), 0);
  // Fire has no slot level record, so even a required level of 0 counts nothing.
  EXPECT_EQ(M()->GetCheckMountGrowthTotalCollectionLevelHaveCount(Element::Fire, 0), 0);
}

TEST_F(Collections, ChecksWithoutAnAlarmStoreDoNothing) {
  UseTables();
  DropAlarmStore();
  Collect({Equip(1, 1, 0, 0, 0)});
  M()->CheckAllEquipCollectionAlarm();
  // The reward must still be marked on the record when there is no badge to clear.
  M()->OnEquipmentFirstReward(1);
  M()->UpdateMountData(Mount(1, 1, 0, 0, 0), true);
  EXPECT_EQ(M()->GetEquipmentData(1)->ReceivedReward, 1);
  EXPECT_EQ(VantrelPuzzle::Lobby::DotAlarmController::Instance(), nullptr);
}

}  // namespace
