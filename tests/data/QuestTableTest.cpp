/*
 * Checks quest chains, achievement and main quest lookups and the rewards per tab, on one set of
 * tables built in SetUp. Chains follow NextId from row to row, so the quest rows include a normal
 * end, a loop and a link to a quest that does not exist. Problems that do not raise are seen
 * through the fixture's list of logged errors.
 */
#include "DataFixture.h"

using namespace VantrelPuzzle::Data;
using nlohmann::json;

namespace {
// A quest row, in use unless told otherwise.
json Quest(int id, int next, int use = 1) { return {{"Id", id}, {"NextId", next}, {"IsUse", use}}; }
}  // namespace

class QuestTableTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    root = MakeRoot(
        {{"QuestTable", Rows("datas", json::array({Quest(10, 11), Quest(11, 12), Quest(12, 0, 0), Quest(20, 21),
                                                   Quest(21, 20), Quest(30, 99), Quest(0, 0, 0)}))},
         {"AchievementTable", Rows("datas", json::array({{{"Id", 1}, {"QuestTableId", 10}, {"IsUse", 1}},
                                                         {{"Id", 2}, {"QuestTableId", 10}, {"IsUse", 0}}}))},
         {"MainQuestTable",
          Rows("mainQuestDatas", json::array({{{"Id", 1}, {"IsCompleteGuide", 0}, {"ChapterIcon", "c1"}},
                                              {{"Id", 2}, {"IsCompleteGuide", 1}}}))},
         {"QuestCompleteRewardTable", Rows("datas", json::array({{{"Id", 1}, {"QuestType", 1}},
                                                                 {{"Id", 2}, {"QuestType", 2}},
                                                                 {{"Id", 3}, {"QuestType", 1}}}))}});
  }
  // Reduces rows to their ids so that a chain can be compared as a plain list.
  static std::vector<int> Ids(const std::vector<const QuestTableData*>& rows) {
    std::vector<int> out;
    for (auto* r : rows) out.push_back(r->Id);
    return out;
  }
  DataTable* root = nullptr;
};

TEST_F(QuestTableTest, ChainsStopAtTheFirstQuestNotInUseAndAtARevisit) {
  const QuestTable& t = *root->questTable;
  EXPECT_EQ(Ids(t.GetQuestLinkDatas(10)), (std::vector<int>{10, 11}));
  EXPECT_TRUE(t.GetQuestLinkDatas(12).empty());
  // Has to come before the looping chain is walked, which logs the one error expected below; a
  // normal end logs nothing.
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(Ids(t.GetQuestLinkDatas(20)), (std::vector<int>{20, 21}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "tables: QuestTable chain from 20 comes back to quest 20; stopped there");
  // The message names 99, the missing link, not 30, where the walk started.
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { t.GetQuestLinkDatas(30); }), "QuestTable - 잘못된 퀘스트 ID : 99");
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { t.GetTableData(5); }), "QuestTable - 잘못된 퀘스트 ID : 5");
}

TEST_F(QuestTableTest, AchievementMainQuestAndRewardLookUps) {
  const AchievementTable& a = *root->achievementTable;
  // A plain lookup gives null for an unknown id, while the use check raises, so callers must
  // handle the two differently.
  EXPECT_EQ(a.GetTableData(9), nullptr);
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { a.GetTableUseCheck(9); }), "AchievementTable - 잘못된 업적 ID : 9");
  EXPECT_TRUE(a.GetTableUseCheck(1));
  EXPECT_FALSE(a.GetTableUseCheck(2));
  // The argument is a quest id, not an achievement id. Two achievements share quest 10, and the
  // one with id 1 is returned.
  EXPECT_EQ(a.GetAchievementTableData(10)->Id, 1);

  const MainQuestTable& m = *root->mainQuestTable;
  // An unknown quest counts as having a complete guide; only a row with the flag at 0 says no.
  EXPECT_TRUE(m.CheckCompleteGuide(7));
  EXPECT_FALSE(m.CheckCompleteGuide(1));
  EXPECT_TRUE(m.CheckCompleteGuide(2));
  EXPECT_EQ(m.GetMaxMainQuestCount(), 2);
  EXPECT_EQ(m.GetTableData(1).ChapterIconName(), "FarmUI[c1]");
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { m.GetTableData(3); }), "MainQuestTable - 잘못된 메인 퀘스트 ID : 3");

  const QuestCompleteRewardTable& r = *root->questCompleteRewardTable;
  auto day = r.GetTableDatas(QuestTabDW::Day);
  ASSERT_EQ(day.size(), 2u);
  // Rows 1 and 3 have the day type and keep their order; row 2 belongs to another tab.
  EXPECT_EQ(day[1]->Id, 3);
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { r.GetTableData(4); }),
            "QuestCompleteRewardTable - 잘못된 퀘스트 리워드 ID : 4");
}
