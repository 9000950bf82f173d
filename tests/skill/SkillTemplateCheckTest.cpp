// The data tool's skill check over a small assets folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SkillFixture.h"
#include "skill/SkillTemplateCheck.h"

namespace {

// Runs the skill check over a folder built in the temp directory and compares its problems and
// warnings with expected texts. Write lays out a catalog and three tables there, Run reads the
// folder by its path, and TearDown removes it. The rows are arranged so that each faulty skill
// yields a single problem, which lets the test match the list by position.
class SkillTemplateCheckTest : public SkillTesting::SkillTest {
 protected:
  // Creates the tables folder on each call, which does nothing once it exists, so files can be
  // written in any order. A second write to the same name replaces the text.
  void Write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(dir / "tables");
    std::ofstream(dir / name) << text;
  }
  // The folder has a fixed name, so it is removed after each test to keep its files from reaching
  // the next one.
  void TearDown() override {
    std::filesystem::remove_all(dir);
    SkillTest::TearDown();
  }
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "skill_template_check";
};

TEST_F(SkillTemplateCheckTest, EachFaultNamesTheRowAndTheAddress) {
  // Each template after Good carries one fault of its own: an unknown class, field or value, a
  // second logic, a switch logic with an ordinary trigger, or a block change to ALL. Dot is sound
  // and serves the monster table.
  Write("catalog.json", R"({"assets": {
    "SkillPrefab/Good.prefab": {"type": "template", "kind": "SkillLogic", "params": {"components": [{"class": "Heal"}, {"class": "SkillTrigger_HP"}]}},
    "SkillPrefab/NoClass.prefab": {"type": "template", "kind": "SkillLogic", "params": {"components": [{"class": "Fireball"}]}},
    "SkillPrefab/NoField.prefab": {"type": "template", "kind": "SkillLogic", "params": {"components": [{"class": "Heal", "fields": {"power": 1}}]}},
    "SkillPrefab/NoValue.prefab": {"type": "template", "kind": "SkillLogic", "params": {"components": [{"class": "Heal", "fields": {"referenceTarget": "Self"}}]}},
    "SkillPrefab/TwoLogics.prefab": {"type": "template", "kind": "SkillLogic", "params": {"components": [{"class": "Heal"}, {"class": "RemoveBuff"}]}},
    "SkillPrefab/Switch.prefab": {"type": "template", "kind": "SkillLogic", "params": {"components": [{"class": "SwitchStatChange"}, {"class": "SkillTrigger_GameStart"}]}},
    "SkillPrefab/ToAll.prefab": {"type": "template", "kind": "SkillLogic", "params": {"components": [{"class": "BlockChange", "fields": {"변경": "ALL"}}]}},
    "MonsterSkill/Dot": {"type": "template", "kind": "SkillLogic", "params": {"components": [{"class": "DotDamage", "fields": {"대미지비율": 300}}]}}
  }})");
  // A plain name in PrefabPath stands for a catalog address: "Good" is looked up as
  // SkillPrefab/Good.prefab. Skill 7 names a template that the catalog does not hold. The monster
  // table below gives its address in full.
  Write("tables/SkillTable.json", R"({"datas": [
    {"Id": 1, "Name": "Good", "SkillLevelGroupId": 1, "PrefabPath": "Good"},
    {"Id": 2, "Name": "NoClass", "SkillLevelGroupId": 2, "PrefabPath": "NoClass"},
    {"Id": 3, "Name": "NoField", "SkillLevelGroupId": 2, "PrefabPath": "NoField"},
    {"Id": 4, "Name": "NoValue", "SkillLevelGroupId": 2, "PrefabPath": "NoValue"},
    {"Id": 5, "Name": "TwoLogics", "SkillLevelGroupId": 2, "PrefabPath": "TwoLogics"},
    {"Id": 6, "Name": "Switch", "SkillLevelGroupId": 2, "PrefabPath": "Switch"},
    {"Id": 7, "Name": "Missing", "SkillLevelGroupId": 2, "PrefabPath": "Missing"},
    {"Id": 8, "Name": "ToAll", "SkillLevelGroupId": 2, "PrefabPath": "ToAll"}]})");
  // Group 1 has two levels, and only the second holds a text that is not a number, so skill 1 is
  // reported once, for "12x". Group 2 has no levels, so the skills using it are reported for their
  // templates alone.
  Write("tables/SkillLevelTable.json", R"({"dictionary": {"1": [{"Param0": "1200", "Param1": "", "Param2": ""},
    {"Param0": "12x", "Param1": "", "Param2": ""}], "2": []}})");
  // The damage rate is taken at binding: a text equal to the template's value
  // (as written or as read) changes nothing, any other is a warning; the
  // period is read on each tick.
  Write("tables/MonsterSkillTable.json", R"({"datas": [
    {"Id": 1, "Name": "Same", "PrefabPath": "MonsterSkill/Dot", "Param0": " 300", "Param1": "4", "Param2": ""},
    {"Id": 2, "Name": "Other", "PrefabPath": "MonsterSkill/Dot", "Param0": "400", "Param1": "", "Param2": ""}]})");
  const auto result = VantrelPuzzle::Battle::Skill::SkillTemplateCheck::Run(dir.string());
  const std::vector<std::string> expected = {
      "skill 1 (Good): SkillPrefab/Good.prefab: text 0 \"12x\"",
      "skill 2 (NoClass): skill template SkillPrefab/NoClass.prefab, class Fireball: unknown class",
      "skill 3 (NoField): skill template SkillPrefab/NoField.prefab, class Heal, field power: unknown field",
      "skill 4 (NoValue): skill template SkillPrefab/NoValue.prefab, class Heal, field referenceTarget: unknown value",
      "skill 5 (TwoLogics): skill template SkillPrefab/TwoLogics.prefab, class RemoveBuff: a second logic",
      "skill 6 (Switch): SkillPrefab/Switch.prefab, class SwitchStatChange: no switch trigger",
      "skill 7 (Missing): no SkillLogic template at SkillPrefab/Missing.prefab",
      "skill 8 (ToAll): SkillPrefab/ToAll.prefab, class BlockChange, field 변경: BlockChange - 블럭 \"변경\" 타입에 "
      "ALL 타입은 지정할 수 없습니다.",
  };
  // Must stop the test on a mismatch, since the loop indexes problems by the expected count. The
  // equal count also shows that the monster rows add no problem.
  ASSERT_EQ(result.problems.size(), expected.size());
  // Compared as prefixes in table order, so a message may go on after the expected part, but a
  // change in the order of the reports fails.
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(result.problems[i].rfind(expected[i], 0), 0u) << result.problems[i];
  // The first warning concerns the SkillTrigger_HP of the Good template, which is no problem in
  // itself. The second is for monster 2, whose 400 differs from 300; monster 1 gives none, because
  // " 300" reads as the same value.
  ASSERT_EQ(result.warnings.size(), 2u);
  EXPECT_NE(result.warnings[0].find("SkillTrigger_HP"), std::string::npos);
  EXPECT_EQ(result.warnings[1].rfind("warning: monster skill 2 (Other): MonsterSkill/Dot: text 0 \"400\" differs from "
                                     "DotDamage.대미지비율 (300)",
                                     0),
            0u)
      << result.warnings[1];
}

}  // namespace
