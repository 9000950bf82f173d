/*
 * Checks the table loader from three sides: broken JSON gives a message naming the place, good
 * JSON gives usable rows, and each root table has import information. The loading tests feed small
 * files through LoadError and LoadSet, or start DataTable::LoadInstanceAsync and step frames until
 * its task ends. Injected failures and extra catalog entries have to be set up before that call,
 * and Instance() is expected to stay null unless the whole load succeeds. The date and import
 * tests need no fixture.
 */
#include <type_traits>

#include "DataFixture.h"
#include "PellowEnums.h"
#include "data/TableDate.h"
#include "data/TableImporters.h"
#include "framework/core/IExcelPostImport.h"

using namespace VantrelPuzzle::Data;
using nlohmann::json;

TEST_F(DataTest, BadFilesFailWithOneMessageNamingFileRowAndColumn) {
  struct Case {
    const char* name;
    Files files;
    std::string message;
  };
  // Rows and array elements count from 0: in the wrong type case the second row holds the text, so
  // the message says row 1, and Skill_array[1] is the x after the 1. Hp 3000000000 is above
  // 2147483647, the largest signed 32-bit value. Group key 01 is refused although it reads as 1,
  // since a leading zero is not the plain decimal form.
  const Case cases[] = {
      {"unknown column",
       {{"ItemTable", Rows("datas", json::array({{{"Id", 1}, {"Nmae", "x"}}}))}},
       "tables/ItemTable.json: row 0: unknown column Nmae"},
      {"wrong type",
       {{"ItemTable", Rows("datas", json::array({{{"Id", 1}}, {{"Id", "2"}}}))}},
       "tables/ItemTable.json: row 1, column Id: expected an integer, found a text"},
      {"integer too wide",
       {{"MonsterTable", Rows("datas", json::array({{{"Id", 1}, {"Hp", 3000000000LL}}}))}},
       "tables/MonsterTable.json: row 0, column Hp: integer too wide"},
      {"fraction in an integer column",
       {{"MonsterTable", Rows("datas", json::array({{{"Id", 1.5}}}))}},
       "tables/MonsterTable.json: row 0, column Id: expected an integer, found a fraction"},
      {"array element",
       {{"MonsterTable", Rows("datas", json::array({{{"Id", 1}, {"Skill_array", {1, "x"}}}}))}},
       "tables/MonsterTable.json: row 0, column Skill_array[1]: expected an integer, found a text"},
      {"wrong member",
       {{"RewardInfoTable", Rows("datas", json::array())}},
       "tables/RewardInfoTable.json: unknown member datas"},
      {"not JSON", {{"HeroTable", "{\"datas\": ["}}, "tables/HeroTable.json: not valid JSON"},
      {"number beyond a double", {{"HeroTable", "{\"datas\": 4.6e66216}"}}, "tables/HeroTable.json: not valid JSON"},
      {"enum key of another enum",
       {{"SearchConfigTable", R"({"keyValues": {"SelectCageSecond": 5}})"}},
       "tables/SearchConfigTable.json: keyValues: unknown key SelectCageSecond"},
      {"type table name",
       {{"TypeTable", R"({"typeDictionary": {"Fire": {"Water": 2}}})"}},
       "tables/TypeTable.json: typeDictionary.Fire: unknown key Water"},
      {"skill level group key",
       {{"SkillLevelTable", R"({"dictionary": {"01": []}})"}},
       "tables/SkillLevelTable.json: dictionary: group key 01 is not a decimal 32-bit id"},
      {"missing battle key",
       {{"BattleConfigTable", R"({"keyValues": {"DefenseFactor": 1}})"}},
       "tables/BattleConfigTable.json: missing key DefenseThreshold"},
      {"missing search key",
       {{"SearchConfigTable", R"({"keyValues": {}})"}},
       "tables/SearchConfigTable.json: missing key MaxSearchTicketDefault"},
      {"missing common key",
       {{"CommonConfigTable", R"({"keyValues": {"MaxDeckCount": 5}})"}},
       "tables/CommonConfigTable.json: missing key AccountLinkRewardDia"},
      {"no hero levels", {{"HeroLevelTable", Rows("datas", json::array())}}, "tables/HeroLevelTable.json: no rows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string message = LoadError(c.files);
    // Only the start of the message is compared, so more detail may follow the expected text.
    // substr stops at the end of a shorter message instead of throwing, and the full text is
    // printed on a mismatch.
    EXPECT_EQ(message.substr(0, c.message.size()), c.message) << message;
  }
}

// A column left out is no error, while an unknown or badly typed one is: Name comes out empty and
// the stack limit 0. Type 99 is kept as the number 99 instead of being refused, so code that
// switches on an item type must expect values outside the enum.
TEST_F(DataTest, MissingColumnsTakeDefaultsAndOutOfMemberEnumsLoad) {
  // The dictionary key 7 and the row's SkillLevelGroupId agree, and GetSkillLevelData(7, 1) then
  // finds the row by group and level. The ratio is written as the integer 2 and has to load into a
  // float column.
  auto set = LoadSet({{"ItemTable", Rows("datas", json::array({{{"Id", 5}, {"Type", 99}}}))},
                      {"SkillLevelTable", R"({"dictionary": {"7": [{"Id": 1, "SkillLevelGroupId": 7, "SkillLevel": 1,
                        "LeaderSkillPowerRatio": 2}]}})"}});
  const ItemTableData& row = set.itemTable->datas.at(0);
  EXPECT_EQ(row.Name, "");
  EXPECT_EQ(row.StackLimit(), 0);
  EXPECT_EQ(static_cast<int>(row.Type), 99);
  EXPECT_FLOAT_EQ(set.skillLevelTable->GetSkillLevelData(7, 1).LeaderSkillPowerRatio, 2.0f);
}

TEST_F(DataTest, RootArrivesOnALaterFrameAndInstanceFollowsItsLife) {
  EXPECT_EQ(DataTable::Instance(), nullptr);
  auto task = DataTable::LoadInstanceAsync();
  // Nothing may be finished inside the call itself, so a caller has to let frames pass before
  // using the tables.
  EXPECT_FALSE(task.IsCompleted());
  EXPECT_EQ(DataTable::Instance(), nullptr);
  // The limit of 8 frames turns a load that does not end into a failed assertion below instead of
  // an endless loop.
  for (int i = 0; i < 8 && !task.IsCompleted(); ++i) Frame();
  ASSERT_TRUE(task.IsCompletedSuccessfully()) << (errors.empty() ? "" : errors.back());
  DataTable* root = DataTable::Instance();
  ASSERT_EQ(root, task.GetResult());

  // Across tables: a box's packages resolve to items of three ranges.
  const ItemTable& items = *root->itemTable;
  EXPECT_EQ(items.GetItem(1000001)->ItemType(), PellowBase::ItemType::Equipment);
  EXPECT_EQ(items.GetItem(2000001)->ItemType(), PellowBase::ItemType::Mount);
  EXPECT_EQ(items.GetItem(3000001)->ItemType(), PellowBase::ItemType::Costume);
  EXPECT_EQ(items.GetItem(4000001)->ItemType(), PellowBase::ItemType::MountBaby);
  EXPECT_FALSE(items.GetBoxPackageInfos(15001).empty());
  const HeroTableData& hero = root->heroTable->GetHeroData(1);
  EXPECT_EQ(root->heroStatTable->GetHeroStatTableData(hero.StatGroupId, 30).Level, 30);
  EXPECT_EQ(root->heroLevelTable->GetHeroMaxLevel(), 30);
  EXPECT_EQ(root->skillTable->GetSkillTableData(hero.SkillId).Id, hero.SkillId);
  // Three lookups in a row: the rider names a leader skill, the skill names a level group, and the
  // group must hold at least level 1. A broken link between these tables shows up here.
  const RiderTableData& rider = root->riderTable->GetRiderData(1);
  EXPECT_GE(root->skillLevelTable->GetSkillLevelMax(
                root->skillTable->GetSkillTableData(rider.LeaderSkillId).SkillLevelGroupId),
            1);
  EXPECT_EQ(root->monster->GetMonsterData(100).TotalCharacterType(), TotalCharacterType::Bull);
  EXPECT_EQ(root->totalWarConfigTable->GetConfigData(TotalWarConfigKey::MaxTotalWarTicket), 3);
  EXPECT_GT(root->typeTable->GetBlockTypeDamageBonus(PellowBase::CharacterElementType::Fire,
                                                     PellowBase::CharacterElementType::Wind),
            1.0f);

  Engine::Object::Destroy(root->gameObject());
  Frame();
  EXPECT_EQ(DataTable::Instance(), nullptr);
}

TEST_F(DataTest, InjectedFailureOfOneTableFailsTheRootNamingTheFile) {
  // The failure is set before the load starts, so the request for MountTable meets it. One failed
  // table is enough to fault the whole task.
  Engine::Assets::InjectFailure("MountTable");
  auto task = DataTable::LoadInstanceAsync();
  for (int i = 0; i < 8 && !task.IsCompleted(); ++i) Frame();
  ASSERT_TRUE(task.IsFaulted());
  std::string message = ErrorOf<TableLoadError>([&] { task.GetResult(); });
  // rfind with start 0 can match only at the very beginning, which makes this a prefix test; the
  // wording after the file name is left open.
  EXPECT_EQ(message.rfind("tables/MountTable.json: ", 0), 0u) << message;
  EXPECT_EQ(DataTable::Instance(), nullptr);
}

TEST_F(DataTest, ABrokenTableInTheCatalogFailsTheRootAndLeavesInstanceAsItWas) {
  // The text entry registered under HeroTable is what the load reads, and the error message starts
  // with that address instead of a tables/ path. The Id is a text in the first row, hence row 0,
  // column Id.
  Engine::CatalogEntry entry;
  entry.address = "HeroTable";
  entry.type = Engine::AssetType::Text;
  entry.text = R"({"datas": [{"Id": "one"}]})";
  Engine::AssetCatalog::Register(entry);
  auto task = DataTable::LoadInstanceAsync();
  for (int i = 0; i < 8 && !task.IsCompleted(); ++i) Frame();
  ASSERT_TRUE(task.IsFaulted());
  EXPECT_EQ(ErrorOf<TableLoadError>([&] { task.GetResult(); }),
            "HeroTable: row 0, column Id: expected an integer, found a text");
  EXPECT_EQ(DataTable::Instance(), nullptr);
}

TEST(TableDate, AcceptsOurFormsOnlyAndChecksTheCalendar) {
  struct Case {
    const char* text;
    bool ok;
    Engine::DateTime value;
  };
  using Engine::DateTime;
  // Slash dates put the month first, so 13/1/2024 is refused, while dashed dates start with the
  // year. AM and PM mean a twelve-hour clock: 11:05 PM becomes 23:05, 12:00:30 AM becomes 0:00:30,
  // and 13:00 PM is refused. February 29 passes in 2024 and fails in 2023, which is no leap year.
  const Case cases[] = {
      {"3/7/2024", true, DateTime(2024, 3, 7)},
      {" 12/31/2023 11:05 PM ", true, DateTime(2023, 12, 31, 23, 5, 0)},
      {"1/2/2024 12:00:30 AM", true, DateTime(2024, 1, 2, 0, 0, 30)},
      {"1/2/2024 17:45", true, DateTime(2024, 1, 2, 17, 45, 0)},
      {"2024-02-29", true, DateTime(2024, 2, 29)},
      {"2024-02-29 08:15", true, DateTime(2024, 2, 29, 8, 15, 0)},
      {"2024-02-29T08:15:09", true, DateTime(2024, 2, 29, 8, 15, 9)},
      {"2023-02-29", false, {}},
      {"2024-02-29T08:15:09Z", false, {}},
      {"1/2/2024 13:00 PM", false, {}},
      {"13/1/2024", false, {}},
      {"2024/01/02", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto parsed = TableDate::TryParse(c.text);
    // ASSERT leaves the test on a mismatch, so *parsed below is not read from an empty optional.
    ASSERT_EQ(parsed.has_value(), c.ok);
    if (c.ok) {
      EXPECT_EQ(*parsed, c.value);
    }
  }
  EXPECT_THROW(TableDate::Parse("soon"), Engine::Error);
  // LazyDate gives DateTime::MinValue() for bad text instead of throwing, on the second call as on
  // the first. The result belongs to the text passed in: after two bad calls a good date must
  // still be parsed.
  LazyDate lazy;
  EXPECT_EQ(lazy.Get("not a date"), DateTime::MinValue());
  EXPECT_EQ(lazy.Get("not a date"), DateTime::MinValue());
  EXPECT_EQ(lazy.Get("2024-05-01"), DateTime(2024, 5, 1));
}

// The tables whose maps the spreadsheet import fills carry the import mark;
// tables read as plain row lists do not.
TEST(TableShape, OnlyPostImportedTablesCarryTheImportMark) {
  struct Case {
    const char* table;
    bool marked;
    bool expected;
  };
  const Case cases[] = {
      {"SkillLevelTable", std::is_base_of_v<Drovane::IExcelPostImport, SkillLevelTable>, true},
      {"BuildingConfigTable", std::is_base_of_v<Drovane::IExcelPostImport, BuildingConfigTable>, true},
      {"ProloguePuzzleTable", std::is_base_of_v<Drovane::IExcelPostImport, ProloguePuzzleTable>, true},
      {"SkillTable", std::is_base_of_v<Drovane::IExcelPostImport, SkillTable>, false},
      {"ItemTable", std::is_base_of_v<Drovane::IExcelPostImport, ItemTable>, false},
      {"EquipmentTable", std::is_base_of_v<Drovane::IExcelPostImport, EquipmentTable>, false},
      {"AdTable", std::is_base_of_v<Drovane::IExcelPostImport, AdTable>, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.marked, c.expected) << c.table;
}

// Every table of the root declares its spreadsheet, named as the table except
// where the sheet is named otherwise, and the row type it is imported as.
TEST(TableShape, EveryRootTableDeclaresItsSpreadsheetAndRowType) {
  // A root table whose sheet has another name needs an entry here, or the loop below expects the
  // class name itself. std::less<> lets find take the class name as it is, without first building
  // a std::string.
  const std::map<std::string, std::string, std::less<>> otherSheets = {
      {"MonsterAttackPatternTable", "MonsterAttackPattern"},
      {"MonsterStatSearchLevelRevisionTable", "MonsterStatSearchLevelRevision"},
      {"AttackAnimationTable", "AttackAnimation"},
      {"BattleFxTable", "BattleFx"},
  };
  for (const DataTableSet::TableEntry& e : DataTableSet::Tables()) {
    SCOPED_TRACE(std::string(e.tableClass));
    const Drovane::ExcelImporterAssetInfo* info = TableImporters::Find(e.tableClass);
    // Find returns null for an unknown class, and info is dereferenced next. The ASSERT ends the
    // whole test, so the tables after the first missing one are not looked at.
    ASSERT_NE(info, nullptr);
    auto other = otherSheets.find(e.tableClass);
    EXPECT_EQ(info->Attribute.ExcelName, other == otherSheets.end() ? std::string(e.tableClass) : other->second);
    EXPECT_FALSE(info->Attribute.IsEditable);
  }

  struct Case {
    const char* table;
    const char* excelName;
    const char* dataType;
  };
  // The row type can't be derived from the table name: AreaRewardTable is imported as
  // StageStarRewardData, and BuildingConfigTable as BuildingConfigData, without the word Table.
  const Case cases[] = {
      {"ItemTable", "ItemTable", "VantrelPuzzle::Data::ItemTableData"},
      {"AreaRewardTable", "AreaRewardTable", "VantrelPuzzle::Data::StageStarRewardData"},
      {"BuildingConfigTable", "BuildingConfigTable", "VantrelPuzzle::Data::BuildingConfigData"},
      {"SkillLevelTable", "SkillLevelTable", "VantrelPuzzle::Data::SkillLevelTableData"},
      {"TypeTable", "TypeTable", "VantrelPuzzle::Data::TypeTableData"},
      {"ChapterTable", "Chapter", "VantrelPuzzle::Data::ChapterData"},
      {"MountGradeTable", "MountGradeTable", "VantrelPuzzle::Data::MountGradeData"},
  };
  for (const Case& c : cases) {
    const Drovane::ExcelImporterAssetInfo* info = TableImporters::Find(c.table);
    ASSERT_NE(info, nullptr) << c.table;
    EXPECT_EQ(info->AssetType, std::string("VantrelPuzzle::Data::") + c.table);
    EXPECT_EQ(info->Attribute.ExcelName, c.excelName) << c.table;
    EXPECT_EQ(info->Attribute.DataType, c.dataType) << c.table;
  }
  EXPECT_EQ(TableImporters::Find("NoSuchTable"), nullptr);
}
