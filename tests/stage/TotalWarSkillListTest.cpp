// The monster skill list: zero ids leave no gaps, the description takes the
// row's parameters, a monster without skills leaves the list as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StageFixture.h"
#include "data/MonsterTable.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Text.h"
#include "stage/totalwar/UIMonsterSkillInfoPopup.h"

using VantrelPuzzle::Stage::UIMonsterSkillInfoListItem;
using VantrelPuzzle::Stage::UIMonsterSkillInfoPopup;
namespace Data = VantrelPuzzle::Data;

namespace {

// A monster's Skill_array holds ids into the skill table, whose name and description keys lead to
// the sheet texts; the tests compare the final row texts, so all three must agree.
class TotalWarSkillList : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    tables->monster = std::make_shared<Data::MonsterTable>();
    // Monster 1 has zeros before and between its skills, monster 2 has an empty list, and monster
    // 3 has one skill to fill the list beforehand.
    tables->monster->Load(nlohmann::json::parse(R"({"datas": [
        {"Id": 1, "Name": "Monster/Boss", "Skill_array": [0, 7, 0, 9]},
        {"Id": 2, "Name": "Monster/Plain", "Skill_array": []},
        {"Id": 3, "Name": "Monster/One", "Skill_array": [9]}]})"),
                          "MonsterTable");
    tables->monsterSkillTable = std::make_shared<Data::MonsterSkillTable>();
    // Param0 and Param1 fill {0} and {1}, so Burn reads "3 turns 20%". Guard has neither
    // parameter, and its text has no places for them.
    tables->monsterSkillTable->Load(nlohmann::json::parse(R"({"datas": [
        {"Id": 7, "Name": "Skill/Burn", "Description": "Skill/Burn_Desc", "Param0": "3", "Param1": "20"},
        {"Id": 9, "Name": "Skill/Guard", "Description": "Skill/Guard_Desc", "Icon": "guard"}]})"),
                                    "MonsterSkillTable");
    VantrelPuzzle::Localization::ImportSheet(
        "Key,ko,en\nSkill/Burn,Burn,Burn\nSkill/Burn_Desc,{0} turns {1}%,{0} turns {1}%\n"
        "Skill/Guard,Guard,Guard\nSkill/Guard_Desc,Blocks,Blocks\n",
        "TotalWarSkillList.csv");
  }
  // The monster is set in the show callback, and the rows are built over the following frames.
  UIMonsterSkillInfoPopup* Open(int32_t monsterId) {
    UI()->Show<UIMonsterSkillInfoPopup>([monsterId](UIMonsterSkillInfoPopup* w) { w->SetMonsterTableId(monsterId); });
    Frame(2);
    return Newest<UIMonsterSkillInfoPopup>();
  }
  // Joins name and description of each visible row and passes over cells without the item
  // component.
  static std::vector<std::string> Rows(UIMonsterSkillInfoPopup* w) {
    std::vector<std::string> out;
    for (auto* cell : w->listView->ShownItems())
      if (auto* row = cell->gameObject()->GetComponent<UIMonsterSkillInfoListItem>())
        out.push_back(row->skillNameText->text() + ": " + row->skillDescText->text());
    return out;
  }
};

TEST_F(TotalWarSkillList, ZeroIdsLeaveNoGapsAndDescriptionsTakeTheirParameters) {
  UIMonsterSkillInfoPopup* popup = Open(1);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->monsterTableId(), 1);
  // The list is told all four ids; only the two named skills make rows.
  EXPECT_EQ(popup->listItemLength(), 4);
  EXPECT_EQ(popup->listView->ItemTotalCount(), 4);
  // The rows keep the order of the id array, 7 before 9.
  EXPECT_EQ(Rows(popup), (std::vector<std::string>{"Burn: 3 turns 20%", "Guard: Blocks"}));
}

// Monster 3 fills the list first, so there is something to keep. The popup takes over the new id
// 2, but the length of 1 and the Guard row remain.
TEST_F(TotalWarSkillList, AMonsterWithoutSkillsLeavesTheListAsItWas) {
  UIMonsterSkillInfoPopup* popup = Open(3);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(Rows(popup).size(), 1u);
  popup->SetMonsterTableId(2);
  Frame(2);
  EXPECT_EQ(popup->monsterTableId(), 2);
  EXPECT_EQ(Rows(popup), (std::vector<std::string>{"Guard: Blocks"}));
  EXPECT_EQ(popup->listItemLength(), 1);
}

// Both calls throw straight to the caller: an id that isn't in the table and a null row.
TEST_F(TotalWarSkillList, AnUnknownMonsterIsAProgrammingError) {
  UIMonsterSkillInfoPopup* popup = Open(3);
  ASSERT_NE(popup, nullptr);
  EXPECT_ANY_THROW(popup->SetMonsterTableId(99));
  EXPECT_ANY_THROW(popup->SetMonsterData(nullptr));
}

}  // namespace
