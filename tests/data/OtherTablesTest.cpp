/*
 * Checks lookups in a handful of small tables and the comparators that order equipment, mounts and
 * held items. Tables are built from JSON rows by MakeRoot and read through their accessors, and
 * failing lookups are compared by exception type and full message through ErrorOf. The second test
 * also fills the ServerDataContainer mirror and a stored preference, because the orders depend on
 * what a hero wears. Its steps build on one another: worn gear set early stays in force for later
 * comparisons, so the assertions cannot be freely reordered.
 */
#include "DataFixture.h"
#include "PellowEnums.h"
#include "data/IShowOrderUtil.h"
#include "network/state/ServerDataContainer.h"

using namespace VantrelPuzzle::Data;
using nlohmann::json;
using VantrelPuzzle::Network::ClientCollectionData;
using VantrelPuzzle::Network::ClientMountData;
using VantrelPuzzle::Network::ServerDataContainer;
using VantrelPuzzle::Network::ServerItem;

class OtherTablesTest : public DataTest {
 protected:
  // Null until a test assigns it; the display-order test keeps its tables here, while the first
  // test uses local pointers.
  DataTable* root_ = nullptr;
};

TEST_F(OtherTablesTest, GrowthBandsPushRowsAndThePrologueBoard) {
  auto* root = MakeRoot(
      {{"GrowthCollectionLevelTable",
        Rows(
            "datas",
            json::array(
                {{{"Id", 1}, {"LevelMin", 1}, {"LevelMax", 10}, {"LevelUpNeedExpBase", 100}, {"LevelUpNeedExpInc", 20}},
                 {{"Id", 2},
                  {"LevelMin", 11},
                  {"LevelMax", 12},
                  {"LevelUpNeedExpBase", 1000},
                  {"LevelUpNeedExpInc", 1}}}))},
       {"PushNotificationTable", Rows("datas", json::array({{{"LocalPushType", 1000}, {"Title", "t"}}}))},
       {"ProloguePuzzleTable", Rows("datas", json::array({{{"Id", 9}, {"column0", 2}, {"column7", 4}}}))},
       {"MailTable", Rows("datas", json::array({{{"Id", 1}}}))},
       {"EventAttendanceTable",
        Rows("datas", json::array({{{"Id", 1}, {"AttendanceGroupId", 3}}, {{"Id", 2}, {"AttendanceGroupId", 3}}}))}});
  // A level costs its band's base plus the increment for each level past LevelMin. Level 10 in the
  // first band gives 100 + 9 * 20 = 280, and level 15 on the extended last band gives 1000 + 4 * 1
  // = 1004. Below the first band nothing is extended, so level 0 raises.
  const auto& g = *root->growthCollecionLevelTable;
  EXPECT_EQ(g.GetMaxExpValue(1), 100);
  EXPECT_EQ(g.GetMaxExpValue(10), 280);
  EXPECT_EQ(g.GetMaxExpValue(11), 1000);  // the second band, not the first extended
  EXPECT_EQ(g.GetMaxExpValue(15), 1004);  // past the last band: its rule extended
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { g.GetMaxExpValue(0); }),
            "GrowthCollectionLevelTable - 레벨 0의 구간이 없습니다");

  // The row's number 1000 is read as the enum value BuildingLevelUp, and a missing key is reported
  // by its enum name, not its number.
  EXPECT_EQ(root->pushNotificationTable->GetData(LocalPushType::BuildingLevelUp).Title, "t");
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { root->pushNotificationTable->GetData(LocalPushType::ComebackPush); }),
            "The given key 'ComebackPush' was not present in the dictionary.");
  using VantrelPuzzle::Puzzle::PuzzleBlockType;
  // The arguments are column, then row, both counted from 0. A column with no block reads as None,
  // but a row past the end raises: with one row, row 1 is already outside.
  EXPECT_EQ(root->prologuePuzzleTable->GetPuzzleBlockType(0, 0), PuzzleBlockType::Yellow);
  EXPECT_EQ(root->prologuePuzzleTable->GetPuzzleBlockType(7, 0), PuzzleBlockType::Green);
  EXPECT_EQ(root->prologuePuzzleTable->GetPuzzleBlockType(8, 0), PuzzleBlockType::None);
  EXPECT_EQ(ErrorOf<OutOfRangeError>([&] { root->prologuePuzzleTable->GetPuzzleBlockType(0, 1); }),
            "ProloguePuzzleTable - row 1 outside the 1 rows");
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { root->mailTable->GetData(2); }), "MailTable - 잘못된 메일 ID : 2");
  EXPECT_EQ(root->eventAttendanceTable->GetGroupList(3).size(), 2u);
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { root->eventAttendanceTable->GetData(3); }),
            "EventAttendanceTable - 잘못된 출석 일자 ID : 3");
  // No JSON was given for the schedule table, yet the object exists and a lookup fails with its
  // usual message instead of a null access.
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { root->eventAttendanceScheduleTable->GetDataGroupID(3); }),
            "EventAttendanceScheduleTable - 잘못된 출석 그룹 ID : 3");
  // A table that was never loaded has no bands, so it takes the same error path as a level below
  // the first band.
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { GrowthCollectionLevelTable().GetMaxExpValue(1); }),
            "GrowthCollectionLevelTable - 레벨 1의 구간이 없습니다");

  // Two rows with the same key make every lookup tried here raise, even one for another key. The
  // loop asks twice to show that the first failure does not leave a usable, half-built index
  // behind.
  auto* dup = MakeRoot(
      {{"PushNotificationTable", Rows("datas", json::array({{{"LocalPushType", 1000}}, {{"LocalPushType", 1000}}}))}});
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(
        ErrorOf<DuplicateKeyError>([&] { dup->pushNotificationTable->GetData(LocalPushType::StationMissionComplete); }),
        "PushNotificationTable - An item with the same key has already been added. Key: BuildingLevelUp");
}

TEST_F(OtherTablesTest, DisplayOrdersOfEquipmentAndMounts) {
  // Equipment 1 Normal and 2 Legend of hero 1 (hair); mounts 1 Normal and 2 Legend.
  root_ = MakeRoot(
      {{"EquipmentTable",
        Rows("datas", json::array({{{"Id", 1}, {"Rarity", 1}, {"HeroId", 1}, {"SlotType", 1}},
                                   {{"Id", 2}, {"Rarity", 4}, {"HeroId", 1}, {"SlotType", 1}},
                                   {{"Id", 3}, {"Rarity", 4}, {"HeroId", 1}, {"SlotType", 2}, {"ShowOrder", -1}}}))},
       {"MountTable", Rows("datas", json::array({{{"Id", 1}, {"Rarity", 1}}, {{"Id", 2}, {"Rarity", 4}}}))},
       {"ItemTable", Rows("datas", json::array({{{"Id", 5001}, {"Type", 25}, {"ShowOrder", 2}},
                                                {{"Id", 5002}, {"Type", 25}, {"ShowOrder", 1}}}))}});
  // Held items by their rows' show order; an id without a row goes last.
  const ServerItem material(5001, PellowBase::ItemType::Material, 3), food(5002, PellowBase::ItemType::Material, 1),
      unknown(5999, PellowBase::ItemType::Material, 1);
  // A positive result puts the first argument later: show order 2 comes after 1.
  EXPECT_GT(IShowOrderUtil::Sort(material, food), 0);
  EXPECT_LT(IShowOrderUtil::Sort(food, unknown), 0);
  EXPECT_GT(IShowOrderUtil::Sort(unknown, material), 0);
  // Equal arguments must compare as 0, also on the path for ids without a row, or sorting would
  // have no consistent order.
  EXPECT_EQ(IShowOrderUtil::Sort(unknown, unknown), 0);
  // A ranged id is looked up strictly: equipment 7 has no row.
  const ServerItem piece(1000007, PellowBase::ItemType::Equipment, 1);
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { IShowOrderUtil::Sort(piece, food); }),
            "EquipmentTable - 잘못된 EquipmentTableData ID : 7");
  // The same record shape serves both kinds of gear below. SortForList and SortForEquip resolve
  // TableId among the equipment rows, Sort among the mount rows, so id 1 means a different thing
  // in each.
  auto rec = [](int id, int grade) {
    ClientMountData r;
    r.TableId = id;
    r.Grade = grade;
    return r;
  };
  auto* mirror = ServerDataContainer::Instance();
  // The dictionary is optional and has to be created before heroes can be added through it.
  mirror->HeroDictionary.emplace();
  (*mirror->HeroDictionary)[1].HeroTableId = 1;
  (*mirror->HeroDictionary)[1].EquipmentMap[PellowBase::EquipmentSlotType::Hair] = 1;
  // Being worn outweighs rarity: equipment 1 is Normal but sits in hero 1's hair slot, so it
  // precedes the Legend piece.
  EXPECT_LT(IShowOrderUtil::SortForList(rec(1, 0), rec(2, 0)), 0);   // equipped Normal first
  EXPECT_GT(IShowOrderUtil::SortForEquip(rec(1, 0), rec(2, 0)), 0);  // Legend first
  EXPECT_LT(IShowOrderUtil::SortForEquip(rec(2, 3), rec(2, 1)), 0);  // then the higher grade
  // Both are Legend of grade 0, so show order decides: -1 for equipment 3 comes before 0 for
  // equipment 2.
  EXPECT_LT(IShowOrderUtil::SortForEquip(rec(3, 0), rec(2, 0)), 0);  // then the show order

  // Hero 1 wears no mount, so rarity alone decides and the Legend mount 2 comes first.
  EXPECT_GT(IShowOrderUtil::Sort(rec(1, 0), rec(2, 0)), 0);
  (*mirror->HeroDictionary)[2].HeroTableId = 2;
  (*mirror->HeroDictionary)[2].MountMap[PellowBase::MountSlotType::Slot3] = 1;  // hero 2 when nothing is stored
  EXPECT_LT(IShowOrderUtil::Sort(rec(1, 0), rec(2, 0)), 0);
  // With hero 5 stored as the last selected one, hero 2's mount no longer counts as worn and the
  // order falls back to rarity.
  Engine::PlayerPrefs::SetInt("LastSelectHeroId", 5);
  EXPECT_GT(IShowOrderUtil::Sort(rec(1, 0), rec(2, 0)), 0);
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { IShowOrderUtil::Sort(rec(1, 0), rec(9, 0)); }),
            "MountTable - 잘못된 MountData ID : 9");

  const auto& e1 = root_->equipmentTable->GetEquipmentData(1);
  const auto& e3 = root_->equipmentTable->GetEquipmentData(3);
  const auto& e2 = root_->equipmentTable->GetEquipmentData(2);
  // Here the larger show order leads: 0 for row 1, which leaves the field out, before -1 for row
  // 3.
  EXPECT_LT(IShowOrderUtil::SortDescending(e1, e3), 0);
  EXPECT_GT(IShowOrderUtil::SortDescending(e1, e2), 0);  // equal show order: the larger id first
  EXPECT_LT(IShowOrderUtil::Sort(e3, e1), 0);
}
