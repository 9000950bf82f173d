// The enemy card of a search point: the power revised for the point's search
// level, the skill icons by slot, and unknown monsters or levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StageFixture.h"
#include "data/MonsterTable.h"
#include "data/SearchTables.h"
#include "data/TableErrors.h"
#include "engine/Task.h"
#include "engine/ui/Text.h"
#include "gameui/common/MonsterComponent.h"
#include "hero/CharacterSetInfo.h"
#include "stage/search/SearchPointMonster.h"
#include "stage/totalwar/UIMonsterSkillInfoPopup.h"

using VantrelPuzzle::Search::SearchPointMonster;
namespace Data = VantrelPuzzle::Data;

namespace {

// The card is assembled by hand: SetUp creates its texts, monster view and four skill icons as
// separate objects and assigns them, which has to happen before SetMonsterID fills them.
class SearchPointMonsterTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    tables->monster = std::make_shared<Data::MonsterTable>();
    tables->monster->Load(nlohmann::json::parse(R"({"datas": [
        {"Id": 7, "Name": "Monster/Wolf", "ElementType": 1, "RecommendedCP": 8000, "Skill_array": [5, 0, 7]},
        {"Id": 8, "Name": "Monster/Bear", "ElementType": 2, "RecommendedCP": 1234, "Skill_array": [1, 2, 3, 4, 5]}]})"),
                          "MonsterTable");
    // RecommendedCP in these rows is a factor in ten-thousandths, not a power: 10000 leaves a
    // monster's power as it is, 12500 raises it by a quarter. Only area 1 has rows, which the
    // unknown-level check relies on when it asks for map 3.
    tables->monsterSearchLevelRevisionTable = std::make_shared<Data::MonsterStatSearchLevelRevisionTable>();
    tables->monsterSearchLevelRevisionTable->Load(nlohmann::json::parse(R"({"datas": [
        {"Id": 1, "Area": 1, "Level": 1, "RecommendedCP": 10000},
        {"Id": 2, "Area": 1, "Level": 2, "RecommendedCP": 12500}]})"),
                                                  "MonsterStatSearchLevelRevision");
    VantrelPuzzle::Localization::ImportSheet("Key,ko,en\nMonster/Wolf,Wolf,Wolf\n", "SearchPointMonsterTest.csv");
    Engine::GameObject* go = Engine::GameObject::CreateUI("card");
    card = go->AddComponent<SearchPointMonster>();
    card->enemyName = Engine::GameObject::CreateUI("name")->AddComponent<Engine::Text>();
    card->enemyPower = Engine::GameObject::CreateUI("power")->AddComponent<Engine::Text>();
    card->enemy = Engine::GameObject::CreateUI("enemy")->AddComponent<VantrelPuzzle::MonsterComponent>();
    // Four icons against skill lists of three and five entries cover both a list shorter than the
    // card and one that overflows it.
    for (int i = 0; i < 4; ++i)
      card->bgSkillIcons.emplace_back(Engine::GameObject::CreateUI("skill" + std::to_string(i))
                                          ->AddComponent<VantrelPuzzle::Hero::SkillIconImageSet>());
  }
  // Runs SetMonsterID to its end, for at most 600 frames so that a task that hangs fails instead
  // of looping forever. The closing assertion leaves only this helper, since a fatal gtest failure
  // returns from the function it is in.
  void Show(int32_t enemy, int32_t map, int32_t level) {
    Data::SearchGroupData row;
    row.Id = 900;
    row.EnemyId = enemy;
    row.MapId = map;
    row.SearchLevel = level;
    row.RewardMountId = 2;
    auto task = card->SetMonsterID(row);
    for (int i = 0; i < 600 && !task.IsCompleted(); ++i) Frame();
    ASSERT_TRUE(task.IsCompleted());
  }
  // One flag per icon in slot order, so a test compares the whole row at once, gaps included.
  std::vector<bool> SkillsShown() const {
    std::vector<bool> shown;
    for (auto& icon : card->bgSkillIcons) shown.push_back(icon->gameObject()->activeSelf());
    return shown;
  }
  SearchPointMonster* card = nullptr;
};

TEST_F(SearchPointMonsterTest, PowerIsRevisedByTheSearchLevelRow) {
  struct Case {
    int32_t level;
    const char* power;
  };
  // Monster 7 has 8000: level 1 gives 8000 * 10000 / 10000 = 8,000 and level 2 gives 8000 * 12500
  // / 10000 = 10,000.
  for (const Case c : {Case{1, "8,000"}, Case{2, "10,000"}}) {
    SCOPED_TRACE(c.level);
    Show(7, 1, c.level);
    EXPECT_EQ(card->enemyName->text(), "Wolf");
    EXPECT_EQ(card->enemyPower->text(), c.power);
    ASSERT_NE(card->MonsterData(), nullptr);
    EXPECT_EQ(card->enemy->MonsterId(), 7);
  }
  // 1234 * 15000 / 10000 = 1851 exactly, so this says nothing about rounding.
  EXPECT_EQ(SearchPointMonster::RevisedPower(1234, 15000), 1851);
}

TEST_F(SearchPointMonsterTest, SkillsShowByTheirSlotsAndALongListShowsWhatFits) {
  Show(7, 1, 1);
  // The list is 5, 0, 7: the 0 hides icon 1 without moving skill 7 forward, and icon 3 lies past
  // the end of the list.
  EXPECT_EQ(SkillsShown(), (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(card->bgSkillIcons[2]->SkillId(), 7);
  Show(8, 1, 1);
  // Five skills fill all four icons, and the excess is logged once instead of failing the task.
  EXPECT_EQ(SkillsShown(), (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(ErrorsWith("more skills than the card's 4 icons"), 1u);
}

// The skill button opens the shown monster's skill list; with no monster shown it does nothing.
TEST_F(SearchPointMonsterTest, TheSkillButtonOpensTheMonstersSkillList) {
  // The table is left without rows, as only the monster id handed to the popup is checked.
  tables->monsterSkillTable = std::make_shared<Data::MonsterSkillTable>();
  card->OnClickSkill();
  Frame(2);
  EXPECT_EQ(Newest<VantrelPuzzle::Stage::UIMonsterSkillInfoPopup>(), nullptr);
  Show(7, 1, 1);
  card->OnClickSkill();
  Frame(2);
  auto* skills = Newest<VantrelPuzzle::Stage::UIMonsterSkillInfoPopup>();
  ASSERT_NE(skills, nullptr);
  EXPECT_EQ(skills->monsterTableId(), 7);
}

TEST_F(SearchPointMonsterTest, AnUnknownMonsterRaisesTheNotFoundErrorAndAnUnknownLevelIsLogged) {
  Data::SearchGroupData row;
  row.Id = 900;
  row.EnemyId = 99;
  auto task = card->SetMonsterID(row);
  // The task has already failed when SetMonsterID returns, with no frame run. This has to hold
  // first, because the message below is compared only if GetResult throws.
  ASSERT_TRUE(task.IsFaulted());
  try {
    task.GetResult();
  } catch (const VantrelPuzzle::Data::KeyNotFoundError& e) {
    EXPECT_EQ(std::string(e.what()), "MonsterTable - 잘못된 몬스터 ID : 99");
  }
  EXPECT_EQ(card->MonsterData(), nullptr);
  card->UpdatePowerColor(5000);  // nothing to colour against
  // A level without a revision row shows the monster's own power.
  Show(7, 3, 1);
  EXPECT_EQ(card->enemyPower->text(), "8,000");
  EXPECT_EQ(ErrorsWith("no monster revision for map 3"), 1u);
}

}  // namespace
