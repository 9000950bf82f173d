/*
 * Runs the table checker and its bake step on a private copy of the sample assets. Each case
 * breaks one table file on disk, runs the check over the whole folder and looks for the exact
 * problem line. The bake test writes an unsorted table, bakes it and expects the check to pass
 * afterwards. The fixture renews the copy between cases, so the edits never reach the source
 * folder.
 */
#include <fstream>

#include "DataFixture.h"
#include "data/TableChecker.h"

using nlohmann::json;
using VantrelPuzzle::Data::TableChecker;
namespace fs = std::filesystem;

class TableCheckerTest : public DataTest {
 public:
  // The base fixture goes first, as the copy is placed below its temp folder. Only the catalog,
  // the tables and the localisation are copied, and the checker is pointed at that copy.
  void SetUp() override {
    DataTest::SetUp();
    assets = temp / "assets";
    const char* env = std::getenv("VANTREL_ASSETS");
    fs::path source = env && *env ? fs::path(env) : fs::path("assets");
    fs::create_directories(assets);
    fs::copy_file(source / "catalog.json", assets / "catalog.json");
    fs::copy(source / "tables", assets / "tables", fs::copy_options::recursive);
    fs::copy(source / "localization", assets / "localization", fs::copy_options::recursive);
  }
  // Reads a file, lets the caller change the parsed tree and writes it back over the old content.
  // A parsed object holds each key once, so faults such as a repeated key or a wrongly typed file
  // go through Write instead.
  void Edit(const std::string& file, const std::function<void(nlohmann::json&)>& change) {
    std::ifstream in(assets / file);
    nlohmann::json j = nlohmann::json::parse(in);
    change(j);
    std::ofstream(assets / file, std::ios::trunc) << j.dump(1);
  }
  void Write(const std::string& file, const std::string& text) {
    std::ofstream(assets / file, std::ios::trunc) << text;
  }
  // Compares whole lines, so a changed row number or word in a message fails the case.
  static bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  fs::path assets;
};

TEST_F(TableCheckerTest, SampleAssetsPass) {
  auto lines = TableChecker::Check(assets.string());
  // The streamed part is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(TableCheckerTest, EachRuleGivesOnePreciseLine) {
  // Pairs an edit with the line it must produce. Only the presence of that line is tested, so an
  // edit may cause further lines as well.
  struct Case {
    const char* name;
    std::function<void()> edit;
    std::string line;
  };
  // Row numbers in the lines count from 0, like the indexes in the edits. The reported row need
  // not be the edited one: the quest cycle is closed in row 4 but reported at row 0, where the
  // chain from quest 101 starts. The lambdas reach the folder through the fixture, so they edit
  // the current copy.
  const Case cases[] = {
      {"dangling item id",
       [&] { Edit("tables/RewardPackageInfoTable.json", [](auto& j) { j["datas"][0]["RewardItemID"] = 1000099; }); },
       "tables/RewardPackageInfoTable.json: row 0: RewardItemID: item 1000099 has no row"},
      {"duplicate equipment id", [&] { Edit("tables/EquipmentTable.json", [](auto& j) { j["datas"][3]["Id"] = 2; }); },
       "tables/EquipmentTable.json: row 3: duplicate Id 2 (the id map rejects it)"},
      {"missing localisation text",
       [&] { Edit("tables/MountTable.json", [](auto& j) { j["datas"][1]["Name"] = "Mount/NoSuchName"; }); },
       "tables/MountTable.json: row 1: Name: key Mount/NoSuchName has no ko text in localization/Localization.csv"},
      {"dangling skill", [&] { Edit("tables/HeroTable.json", [](auto& j) { j["datas"][1]["SkillId"] = 77; }); },
       "tables/HeroTable.json: row 1: SkillId: skill 77 has no row"},
      {"enum outside its members",
       [&] { Edit("tables/MountTable.json", [](auto& j) { j["datas"][0]["ElementType"] = 3; }); },
       "tables/MountTable.json: row 0: ElementType: 3 is not a CharacterElementType"},
      {"dangling pattern",
       [&] { Edit("tables/MonsterTable.json", [](auto& j) { j["datas"][0]["AttackPatternId"] = 9; }); },
       "tables/MonsterTable.json: row 0: AttackPatternId: pattern 9 has no row"},
      {"skill level row under another group",
       [&] {
         // The second row under key 1001 now claims group 1002, so key and row disagree.
         Edit("tables/SkillLevelTable.json", [](auto& j) { j["dictionary"]["1001"][1]["SkillLevelGroupId"] = 1002; });
       },
       "tables/SkillLevelTable.json: dictionary.1001 row 1: SkillLevelGroupId 1002 under group 1001"},
      {"duplicate JSON key",
       [&] {
         // Written as raw text, because the parsed form could not carry the same key twice.
         Write("tables/TotalWarConfigTable.json", R"({"keyValues": {"MaxTotalWarTicket": 3, "MaxTotalWarTicket": 4}})");
       },
       "tables/TotalWarConfigTable.json: duplicate key MaxTotalWarTicket in keyValues"},
      {"missing required key",
       [&] { Edit("tables/SearchConfigTable.json", [](auto& j) { j["keyValues"].erase("RevivalHPRate"); }); },
       "tables/SearchConfigTable.json: missing key RevivalHPRate"},
      {"stale level-effect sum",
       [&] { Edit("tables/BuildingLevelEffectTable.json", [](auto& j) { j["datas"][0]["EffectValueSum"] = 99; }); },
       "tables/BuildingLevelEffectTable.json: row 0: order or EffectValueSum differs from the baked rows (run "
       "tabletool bake)"},
      {"quest cycle", [&] { Edit("tables/QuestTable.json", [](auto& j) { j["datas"][4]["NextId"] = 101; }); },
       "tables/QuestTable.json: row 0: NextId: the chain from quest 101 comes back to quest 101"},
      {"achievement progress naming its own achievement",
       [&] {
         // Row 14 holds quest 401. The three values together make it refer to itself, the shortest
         // possible loop, so the line names 401 as both start and end.
         Edit("tables/QuestTable.json", [](auto& j) {
           j["datas"][14]["QuestObjectType"] = 42;
           j["datas"][14]["QuestObjectCondition"] = 61;
           j["datas"][14]["Value1"] = 1;
         });
       },
       "tables/QuestTable.json: row 14: Value1: the achievements from quest 401 come back to quest 401"},
      {"quest chain to nowhere",
       [&] { Edit("tables/QuestTable.json", [](auto& j) { j["datas"][4]["NextId"] = 777; }); },
       "tables/QuestTable.json: row 4: NextId: quest 777 has no row"},
      {"duplicate push type",
       [&] { Edit("tables/PushNotificationTable.json", [](auto& j) { j["datas"][1]["LocalPushType"] = 1000; }); },
       "tables/PushNotificationTable.json: row 1: duplicate LocalPushType BuildingLevelUp (the map rejects it)"},
      {"unequal pairwise arrays",
       [&] {
         // Only the count array is emptied; the item array keeps its one entry, which gives the
         // lengths 1 and 0 in the line.
         Edit("tables/PassLevelTable.json", [](auto& j) { j["datas"][0]["FreeRewardCount_array"] = json::array(); });
       },
       "tables/PassLevelTable.json: row 0: FreeRewardItemId_array and FreeRewardCount_array differ in length (1 and "
       "0)"},
      {"two stars only",
       [&] {
         // Both arrays are cut to two entries. Their lengths still agree, so the line is about the
         // required number of three and not about a mismatch between them.
         Edit("tables/StageTable.json", [](auto& j) {
           j["datas"][0]["StageClearConditionType_Array"] = json::array({1, 2});
           j["datas"][0]["StageClearConditionValue_Array"] = json::array({1, 50});
         });
       },
       "tables/StageTable.json: row 0: StageClearConditionType_Array: a stage has exactly three clear conditions (2 "
       "given)"},
      {"dangling merchandise",
       [&] { Edit("tables/ShopGachaTable.json", [](auto& j) { j["datas"][0]["Gacha10MerchandiseId"] = 9999; }); },
       "tables/ShopGachaTable.json: row 0: Gacha10MerchandiseId: merchandise 9999 has no row"},
      {"search map past 10", [&] { Edit("tables/SearchMapTable.json", [](auto& j) { j["datas"][1]["Id"] = 11; }); },
       "tables/SearchMapTable.json: row 1: Id 11 outside 1-10 (the search badges count only those)"},
      {"unsorted signals",
       [&] {
         // The time stands before the colon, so 0.600 ahead of 0.300 is out of order.
         Edit("tables/AttackAnimationTable.json", [](auto& j) {
           j["datas"][0]["HitSignal"] = json::array({"0.600:0.50", "0.300:0.50"});
         });
       },
       "tables/AttackAnimationTable.json: row 0: signals not in time order (run tabletool bake)"},
      {"bad sale date",
       [&] { Edit("tables/ShopTable.json", [](auto& j) { j["datas"][0]["SaleStartDate"] = "soon"; }); },
       "tables/ShopTable.json: row 0: SaleStartDate: date soon does not parse"},
      {"bad slot text",
       [&] { Edit("tables/StageMapTable.json", [](auto& j) { j["datas"][0]["Slot2_Pos"] = "1;2;3"; }); },
       "tables/StageMapTable.json: row 0: StageMapData - not two numbers \"x;y\": \"1;2;3\""},
      {"dangling capture mount",
       [&] { Edit("tables/SearchCaptureMissionTable.json", [](auto& j) { j["datas"][0]["MountId_array"][1] = 99; }); },
       "tables/SearchCaptureMissionTable.json: row 0: MountId_array: mount 99 has no row"},
      {"roulette id apart from its group",
       [&] { Edit("tables/BuildingDailyRouletteTable.json", [](auto& j) { j["datas"][1]["Id"] = 7; }); },
       "tables/BuildingDailyRouletteTable.json: row 1: Id: 7 differs from its DailyRouletteRewardGroupIndex 2"},
      {"broken file", [&] { Write("tables/HeroStatTable.json", R"({"datas": [{"Id": true}]})"); },
       "tables/HeroStatTable.json: row 0, column Id: expected an integer, found a boolean"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.edit();
    auto lines = TableChecker::Check(assets.string());
    // On failure the first line found is shown as a hint, with a placeholder when the list is
    // empty, since front() needs at least one element.
    EXPECT_TRUE(Has(lines, c.line)) << (lines.empty() ? "<no lines>" : lines.front());
    // A fresh copy of the sample assets for the next case.
    TearDown();
    // Renewing the copy keeps one case's damage out of the next. The loop ends on SetUp because
    // the test framework calls TearDown once more after the test body.
    SetUp();
  }
}

TEST_F(TableCheckerTest, BakeSortsLevelEffectsWithRunningSumsAndCheckThenPasses) {
  // The rows are out of order and lack EffectValueSum, so they are wrong in both respects that the
  // bake puts right.
  Write("tables/BuildingLevelEffectTable.json",
        json{{"datas", json::array({
                           {{"Id", 1}, {"BuildingId", 2}, {"BuildingEffectType", 1}, {"Level", 1}, {"EffectValue", 3}},
                           {{"Id", 2}, {"BuildingId", 1}, {"BuildingEffectType", 4}, {"Level", 3}, {"EffectValue", 10}},
                           {{"Id", 3}, {"BuildingId", 1}, {"BuildingEffectType", 5}, {"Level", 1}, {"EffectValue", 7}},
                           {{"Id", 4}, {"BuildingId", 1}, {"BuildingEffectType", 4}, {"Level", 1}, {"EffectValue", 5}},
                           {{"Id", 5}, {"BuildingId", 1}, {"BuildingEffectType", 4}, {"Level", 2}, {"EffectValue", 5}},
                       })}}
            .dump());
  EXPECT_TRUE(Has(TableChecker::Check(assets.string()),
                  "tables/BuildingLevelEffectTable.json: row 0: order or EffectValueSum differs from the baked rows "
                  "(run tabletool bake)"));
  // Bake returns one line for a file it rewrote, and that line names the file.
  auto lines = TableChecker::Bake(assets.string());
  EXPECT_TRUE(Has(lines, "tables/BuildingLevelEffectTable.json: baked"));
  std::ifstream in(assets / "tables/BuildingLevelEffectTable.json");
  json baked = json::parse(in);
  std::vector<std::pair<int, int>> got;
  for (auto& r : baked["datas"]) got.emplace_back(r["Id"].get<int>(), r["EffectValueSum"].get<int>());
  // Rows are ordered by building, effect type and level, and the sum restarts with each building
  // and type pair. Building 1, type 4 takes ids 4, 5 and 2 with values 5, 5 and 10, giving 5, 10
  // and 20; type 5 starts again at 7, and building 2 at 3.
  EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{4, 5}, {5, 10}, {2, 20}, {3, 7}, {1, 3}}));
  // No temporary file may remain beside the table after a bake.
  EXPECT_FALSE(fs::exists(assets / "tables/BuildingLevelEffectTable.json.tmp"));
  auto problems = TableChecker::Check(assets.string());
  EXPECT_TRUE(problems.empty()) << problems.front();
  // A second run finds the rows already in order with matching sums and reports nothing, so baking
  // twice is the same as baking once.
  EXPECT_TRUE(TableChecker::Bake(assets.string()).empty());  // nothing left to bake
}
