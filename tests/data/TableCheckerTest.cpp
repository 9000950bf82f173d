#include <fstream>

#include "DataFixture.h"
#include "data/TableChecker.h"

using VantrelPuzzle::Data::TableChecker;
namespace fs = std::filesystem;

class TableCheckerTest : public DataTest {
 public:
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
  void Edit(const std::string& file, const std::function<void(nlohmann::json&)>& change) {
    std::ifstream in(assets / file);
    nlohmann::json j = nlohmann::json::parse(in);
    change(j);
    std::ofstream(assets / file, std::ios::trunc) << j.dump(1);
  }
  void Write(const std::string& file, const std::string& text) {
    std::ofstream(assets / file, std::ios::trunc) << text;
  }
  static bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  fs::path assets;
};

TEST_F(TableCheckerTest, SampleAssetsPass) {
  auto lines = TableChecker::Check(assets.string());
  EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(TableCheckerTest, EachRuleGivesOnePreciseLine) {
  struct Case {
    const char* name;
    std::function<void()> edit;
    std::string line;
  };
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
         Edit("tables/SkillLevelTable.json", [](auto& j) { j["dictionary"]["1001"][1]["SkillLevelGroupId"] = 1002; });
       },
       "tables/SkillLevelTable.json: dictionary.1001 row 1: SkillLevelGroupId 1002 under group 1001"},
      {"duplicate JSON key",
       [&] {
         Write("tables/TotalWarConfigTable.json", R"({"keyValues": {"MaxTotalWarTicket": 3, "MaxTotalWarTicket": 4}})");
       },
       "tables/TotalWarConfigTable.json: duplicate key MaxTotalWarTicket in keyValues"},
      {"missing required key",
       [&] { Edit("tables/SearchConfigTable.json", [](auto& j) { j["keyValues"].erase("RevivalHPRate"); }); },
       "tables/SearchConfigTable.json: missing key RevivalHPRate"},
      {"broken file", [&] { Write("tables/HeroStatTable.json", R"({"datas": [{"Id": true}]})"); },
       "tables/HeroStatTable.json: row 0, column Id: expected an integer, found a boolean"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.edit();
    auto lines = TableChecker::Check(assets.string());
    EXPECT_TRUE(Has(lines, c.line)) << (lines.empty() ? "<no lines>" : lines.front());
    // A fresh copy of the sample assets for the next case.
    TearDown();
    SetUp();
  }
}
