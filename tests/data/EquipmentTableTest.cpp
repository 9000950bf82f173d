/*
 * Checks equipment pieces, their level growth, sets and costumes, all read from one small root
 * built in SetUp. A piece's main stat adds the level table's growth to its base value, and a set
 * asks the server mirror which of its pieces the player owns. Some look-ups raise on a miss, while
 * others give null, zero or an empty list, and some of these also log an error. The last test
 * builds its own root, because its duplicate ids would spoil the others' look-ups.
 */
#include "DataFixture.h"
#include "PellowEnums.h"
#include "network/state/ServerDataContainer.h"

using namespace VantrelPuzzle::Data;
using nlohmann::json;
using PellowBase::StatType;
using VantrelPuzzle::Network::ClientCollectionData;
using VantrelPuzzle::Network::ServerDataContainer;

namespace {
// One equipment row that differs only by Id. The grade stats unlock at grades 1, 3 and 5. Two
// upgrade arrays hold three elements and the third is empty, which gives both the clamped and the
// refused case.
json Piece(int id) {
  return {{"Id", id},
          {"EquipmentLevelGroupId", 1},
          {"MainStatType", 1},
          {"MainStatValue", 100},
          {"GradeStatUnlock1", 1},
          {"GradeStatType1", 2},
          {"GradeStatValue1", 10},
          {"GradeStatUnlock2", 3},
          {"GradeStatType2", 4},
          {"GradeStatValue2", 20},
          {"GradeStatUnlock3", 5},
          {"GradeStatType3", 6},
          {"GradeStatValue3", 30},
          {"CollectionExp", 10},
          {"CollectionExpAfterMax", 3},
          {"UpgradeNeedCount_array", {1, 2, 3}},
          {"UpgradeNeedItemId_array", {7, 8, 9}},
          {"UpgradeNeedItemCount_array", json::array()}};
}
// Two bands that meet without a gap: levels 1 to 10 add 5 attack each, and levels 11 to 20 add 8
// each.
const std::string kLevels = DataTest::Rows(
    "datas",
    json::array({{{"Id", 1}, {"EquipmentLevelGroupId", 1}, {"LevelMin", 1}, {"LevelMax", 10}, {"IncAttack", 5}},
                 {{"Id", 2}, {"EquipmentLevelGroupId", 1}, {"LevelMin", 11}, {"LevelMax", 20}, {"IncAttack", 8}}}));
}  // namespace

class EquipmentTableTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // The set has pieces in three slots; the 0 and -1 ids stand for slots without a piece. A
    // second row shares its group id, so the look-up has to choose between them.
    root = MakeRoot(
        {{"EquipmentTable", Rows("datas", json::array({Piece(12), Piece(14), Piece(16)}))},
         {"EquipmentLevelTable", kLevels},
         {"EquipmentSetTable", Rows("datas", json::array({{{"Id", 1},
                                                           {"EquipmentSetGroupId", 3},
                                                           {"EquipIdHair", 0},
                                                           {"EquipIdBody", 12},
                                                           {"EquipIdPants", -1},
                                                           {"EquipIdGloves", 14},
                                                           {"EquipIdShoes", 0},
                                                           {"EquipIdAcc", 16},
                                                           {"SetSkillUnlockCondition3", 4}},
                                                          {{"Id", 2}, {"EquipmentSetGroupId", 3}}}))},
         {"EquipCostumeTable", Rows("datas", json::array({{{"Id", 1}, {"Icon", "c"}, {"GlovesParts", "g"}}}))}});
  }
  DataTable* root = nullptr;
};

TEST_F(EquipmentTableTest, UpgradeGettersClampToTheLastElementAndRefuseWhatTheyCannotAnswer) {
  const EquipmentTableData& e = root->equipmentTable->GetEquipmentData(12);
  // The grade is used directly as the index, so grade 0 reads the first element. Grade 7 is past
  // the end and reads the last one, 3.
  EXPECT_EQ(e.GetCountForUpgrade(0), 1);
  EXPECT_EQ(e.GetCountForUpgrade(7), 3);
  EXPECT_EQ(e.GetItemIdForUpgrade(2), 9);
  EXPECT_EQ(ErrorOf<OutOfRangeError>([&] { e.GetCountForUpgrade(-1); }),
            "EquipmentTable - Id 12: grade -1 outside UpgradeNeedCount_array of 3 elements");
  // There is no last element to clamp to in an empty array, so even grade 0 raises.
  EXPECT_EQ(ErrorOf<OutOfRangeError>([&] { e.GetItemCountForUpgrade(0); }),
            "EquipmentTable - Id 12: grade 0 outside UpgradeNeedItemCount_array of 0 elements");
  // Only grade 5 gives the CollectionExpAfterMax value here; the grades on both sides give
  // CollectionExp.
  EXPECT_EQ(e.GetCollectionExp(5), 3);
  EXPECT_EQ(e.GetCollectionExp(4), 10);
  EXPECT_EQ(e.GetCollectionExp(6), 10);
  ClientCollectionData rec;
  // At grade 5 the piece cannot be upgraded, however many copies are registered.
  rec.Grade = 5;
  rec.RegisteredCount = 100;
  EXPECT_FALSE(e.IsUpgradable(rec));
  // Grade 1 needs element 1 of the counts, which is 2, so two registered copies are enough and one
  // is not.
  rec.Grade = 1;
  rec.RegisteredCount = 2;
  EXPECT_TRUE(e.IsUpgradable(rec));
  rec.RegisteredCount = 1;
  EXPECT_FALSE(e.IsUpgradable(rec));
  // The item id is the equipment id plus 1,000,000.
  EXPECT_EQ(e.ItemID(), 1000012);
}

TEST_F(EquipmentTableTest, GradeStatsByIndex) {
  const EquipmentTableData& e = root->equipmentTable->GetEquipmentData(12);
  // The arguments are grade and then stat index. Stat 0 unlocks at grade 1, so grade 3 has it and
  // grade 0 does not.
  EXPECT_TRUE(e.IsGradeStatOn(3, 0));
  EXPECT_FALSE(e.IsGradeStatOn(0, 0));
  // Index 3 is past the three stats and counts as on. Its value is 0, so it adds nothing.
  EXPECT_TRUE(e.IsGradeStatOn(1, 3));
  EXPECT_EQ(e.GetGradeStatValue(3), 0);
  EXPECT_EQ(e.GetGradeStatValue(2), 30);
  EXPECT_EQ(e.GetGradeHeroStatType(3), StatType::AttackPercent);
  EXPECT_EQ(e.GetGradeHeroStatType(1), StatType::DefensePercent);
}

TEST_F(EquipmentTableTest, MainStatGrowsByBandsAndPastTheLastBand) {
  const EquipmentLevelTable& levels = *root->equipmentLevelTable;
  struct Case {
    int level, value;
  };
  // Growth is summed over the bands. Level 15 gives 10 x 5 + 5 x 8 = 90. Level 25 is past the last
  // band and goes on at its rate: 50 + 15 x 8 = 170.
  for (Case c : {Case{0, 0}, Case{10, 50}, Case{15, 90}, Case{25, 170}}) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(levels.GetAccumulatedStatValue(1, c.level, StatType::Attack), c.value);
  }
  // The base value of 100 plus the 90 grown by level 15.
  EXPECT_EQ(root->equipmentTable->GetEquipmentData(12).GetMainStatValue(15), 190);
  // A stat type that the level table does not grow gives 0 and logs an error; it does not raise.
  // An unknown group is treated the same way.
  EXPECT_EQ(levels.GetAccumulatedStatValue(1, 15, StatType::AttackPercent), 0);
  EXPECT_TRUE(LoggedError("메인 스탯 타입이 잘못 되었습니다. : AttackPercent"));
  EXPECT_EQ(levels.GetAccumulatedStatValue(9, 15, StatType::Attack), 0);
  EXPECT_TRUE(LoggedError("장비 레벨 그룹 정보가 없습니다. EquipmentLevelGroupId :9"));
  EXPECT_TRUE(levels.GetEquipmentLevelTableDatas(9).empty());
}

TEST_F(EquipmentTableTest, SetsYieldPositiveIdsAndAskTheMirror) {
  const EquipmentSetTableData* set = root->equipmentSetTable->GetEquipmentSetTableData(3);
  ASSERT_NE(set, nullptr);
  // Of the two rows in group 3, the first one answers.
  EXPECT_EQ(set->Id, 1);
  std::vector<int> ids(set->GetEquipmentIds().begin(), set->GetEquipmentIds().end());
  EXPECT_EQ(ids, (std::vector<int>{12, 14, 16}));
  // The index counts from zero, so 2 reads SetSkillUnlockCondition3. An index past the last
  // condition gives -1.
  EXPECT_EQ(set->GetSkillCondition(2), 4);
  EXPECT_EQ(set->GetSkillCondition(3), -1);
  EXPECT_EQ(root->equipmentSetTable->GetEquipmentSetTableData(4), nullptr);

  ServerDataContainer* mirror = ServerDataContainer::Instance();
  // The mirror has no equipment dictionary yet. The set then counts as not collected, and the
  // minimum grade is 5.
  EXPECT_FALSE(set->CollectAll());
  EXPECT_EQ(set->GetMinGrade(), 5);
  mirror->EquipmentDictionary.emplace();
  // Piece 12 gets grade 4 and piece 14 gets grade 2, while 16 stays unowned. The missing piece
  // stops CollectAll but does not pull the minimum below 2.
  for (int id : {12, 14}) {
    auto& rec = (*mirror->EquipmentDictionary)[id];
    rec.TableId = id;
    rec.Grade = id == 14 ? 2 : 4;
  }
  EXPECT_FALSE(set->CollectAll());
  EXPECT_EQ(set->GetMinGrade(), 2);
  (*mirror->EquipmentDictionary)[16].Grade = 9;
  // Only the grade was set on the record for 16, so being present under its id is enough to count
  // as owned. Grade 9 does not change the minimum of 4, 2 and 9.
  EXPECT_TRUE(set->CollectAll());
  EXPECT_EQ(set->GetMinGrade(), 2);
}

TEST_F(EquipmentTableTest, CostumesAndStrictMisses) {
  const EquipCostumeTableData& c = root->costumeTable->GetCostumeData(1);
  EXPECT_EQ(c.IconPath(), "Item[c]");
  // Costume item ids start from 3,000,000, apart from those of equipment.
  EXPECT_EQ(c.ItemID(), 3000001);
  EXPECT_EQ(*c.GetModelPartsName(PellowBase::EquipmentSlotType::Gloves), "g");
  // The part name comes back as a pointer, so a slot without one can be told apart by null.
  EXPECT_EQ(c.GetModelPartsName(PellowBase::EquipmentSlotType::None), nullptr);
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { root->equipmentTable->GetEquipmentData(13); }),
            "EquipmentTable - 잘못된 EquipmentTableData ID : 13");
}

TEST_F(DataTest, DuplicateEquipmentIdMakesEveryLookUpRaise) {
  // The load itself accepts the repeated Id; the error appears at the look-up. It is raised for
  // the unique Id 1 and the absent 99 as well, and it names the repeated key, not the one asked
  // for.
  DataTable* root = MakeRoot({{"EquipmentTable", Rows("datas", json::array({{{"Id", 1}}, {{"Id", 5}}, {{"Id", 5}}}))}});
  for (int id : {1, 5, 99}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(ErrorOf<DuplicateKeyError>([&] { root->equipmentTable->GetEquipmentData(id); }),
              "EquipmentTable - An item with the same key has already been added. Key: 5");
  }
  // 1000001 is the item id of equipment 1, so the item look-up meets the same duplicate.
  EXPECT_THROW(root->itemTable->GetItem(1000001), DuplicateKeyError);
}
