/*
 * Checks the day and week quest lists, from the server records placed in the mirror to the rows,
 * boxes and bar of the window. SetUp loads the tables and fills the mirror, which the list manager
 * and the window turn into sorted rows. Some tests ask the manager directly, others open the
 * window and read it back as short strings. Changes to the mirror reach an open window through the
 * quest notice or a direct ResetListItems call.
 */
#include <map>
#include <string>
#include <vector>

#include "QuestFixture.h"
#include "data/localization/Localization.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Text.h"
#include "framework/ui/DisableStateButton.h"
#include "lobby/DotAlarmComponent.h"
#include "quest/UIDayWeekQuest.h"

using VantrelPuzzle::Data::QuestProgressState;
using VantrelPuzzle::Lobby::DotALARM_TYPE;
using VantrelPuzzle::Quest::DayWeekCompleteRewerdItem;
using VantrelPuzzle::Quest::DayWeekListDataMgr;
using VantrelPuzzle::Quest::DayWeeListItem;
using VantrelPuzzle::Quest::UIDayWeekQuest;
using QT = PellowBase::QuestType;

namespace {

// Day quests 201-204 (need 3), week quests 301-303 (need 10); boxes 1 (day, at 2) and 11-13 (week, at 2, 4, 6).
class DayWeekTest : public QuestTest {
 public:
  void SetUp() override {
    QuestTest::SetUp();
    std::vector<Row> rows;
    // The show orders force each sorting rule: 202 and 203 tie at 1, so the id decides, while 204
    // has the lowest order, 0, yet must come last because it is received.
    auto quest = [&](int id, int type, int64_t count, int order) {
      Row r{id, OT::SearchBattleWin, OC::None};
      r.count = count;
      r.questType = type;
      r.order = order;
      rows.push_back(r);
    };
    quest(201, 2, 3, 9), quest(202, 2, 3, 1), quest(203, 2, 3, 1), quest(204, 2, 3, 0);
    quest(301, 3, 10, 0), quest(302, 3, 10, 0), quest(303, 3, 10, 0);
    // The reward table numbers its tabs 1 for day and 2 for week, whereas the quest rows above use
    // 2 and 3, so the two QuestType columns can't be compared directly.
    auto box = [](int id, int tab, int count) {
      return nlohmann::json{{"Id", id},      {"QuestType", tab}, {"ClearCount", count},
                            {"RewardId", 0}, {"RewardCount", 5}, {"IsUse", 1}};
    };
    Load(rows, {{"QuestCompleteRewardTable",
                 Rows("datas", nlohmann::json::array({box(1, 1, 2), box(11, 2, 2), box(12, 2, 4), box(13, 2, 6)}))}});
    VantrelPuzzle::Localization::ImportSheet(
        "Key,ko,en\nQuest/Day_Quest_Title,Daily,Daily\nQuest/Week_Quest_Title,Weekly,Weekly\n", "DayWeekTest.csv");
    // Day: 201 ongoing, 202 ready, 203 ready, 204 received; week: 301 and 302 received, 303 ready; an achievement
    // record is dropped.
    mirror->QuestRepeatList = {Record(201, QT::Day, 1),         Record(202, QT::Day, 3),
                               Record(203, QT::Day, 5),         Record(204, QT::Day, 3, true),
                               Record(301, QT::Week, 10, true), Record(302, QT::Week, 12, true),
                               Record(303, QT::Week, 10),       Record(201, QT::Achievement, 3)};
    mirror->QuestRepeatCompleteRewardList = {Box(1, QT::Day), Box(11, QT::Week, true), Box(12, QT::Week),
                                             Box(13, QT::Week)};
  }

  static PellowBase::QuestData Record(int id, QT type, int64_t value, bool taken = false) {
    PellowBase::QuestData q;
    q.QuestTableId = id;
    q.QuestType = type;
    q.Value = value;
    q.ReceiveReward = taken;
    return q;
  }
  static PellowBase::QuestCompleteRewardData Box(int id, QT type, bool taken = false) {
    PellowBase::QuestCompleteRewardData b;
    b.QuestCompleteRewardTableId = id;
    b.QuestType = type;
    b.ReceiveReward = taken;
    return b;
  }
  static std::vector<int> ShownIds(const DayWeekListDataMgr& m) {
    std::vector<int> out;
    // The loop ends on the null that the manager returns past the last row, so it needs no count.
    for (int i = 0; m.GetItemDataByIndex(i); ++i) out.push_back(m.GetItemDataByIndex(i)->questTableData->Id);
    return out;
  }
  UIDayWeekQuest* Make() {
    auto* go = Engine::GameObject::CreateUI("UIDayWeekQuest");
    return static_cast<UIDayWeekQuest*>(UIDayWeekQuest::Make(go, nlohmann::json::object()));
  }
  // "<quest id>:<buttons>" of the shown rows.
  static std::vector<std::string> Shown(UIDayWeekQuest* ui) {
    std::vector<std::string> out;
    for (auto* item : ui->dayWeekListScroll->ShownItems()) {
      auto* row = item->gameObject()->GetComponent<DayWeeListItem>();
      std::string s = std::to_string(row->_myData->questTableData->Id) + ":";
      if (row->gotoBtn->gameObject()->activeSelf()) s += "go";
      // One button serves both ready and received rows: enabled it reads as "get", disabled as
      // "got". An ongoing row shows the other button instead.
      if (row->getItemBtn->gameObject()->activeSelf()) s += row->getItemBtn->Disabled() ? "got" : "get";
      if (row->completImg->activeSelf()) s += "+mark";
      out.push_back(s);
    }
    return out;
  }
};

}  // namespace

TEST_F(DayWeekTest, RowsSortReadyFirstAndReceivedLastAndReceiveAllKeysDay) {
  DayWeekListDataMgr m;
  m.InitData();
  // The achievement record also has id 201, so rows are picked by the record's type and not by id
  // alone: four day rows, not five.
  ASSERT_EQ(m.DayRows().size(), 4u);
  ASSERT_EQ(m.WeekRows().size(), 3u);
  EXPECT_EQ(m.DayRows()[3]->stateType, QuestProgressState::COMPLET);
  EXPECT_EQ(m.WeekRows()[2]->index, 2);
  // Ready before ongoing whatever the show order; equal states by show order, then id.
  EXPECT_EQ(ShownIds(m), (std::vector<int>{202, 203, 201, 204}));
  m.SelectDayTypeList(QuestTabDW::Week);
  EXPECT_EQ(ShownIds(m), (std::vector<int>{303, 301, 302}));
  // A cleared quest here is a received one: 204 alone for the day, 301 and 302 for the week. Ready
  // quests are counted apart, 202 and 203 against 303.
  EXPECT_EQ(m.GetDayClearCount(), 1);
  EXPECT_EQ(m.GetWeekClearCount(), 2);
  EXPECT_EQ(m.GetDayGetReadyItemCount(), 2);
  EXPECT_EQ(m.GetWeekGetReadyItemCount(), 1);

  using IdMap = std::map<QT, std::vector<int32_t>>;
  EXPECT_EQ(m.GetAllQuestItemList(QuestTabDW::Day), (IdMap{{QT::Day, {202, 203}}}));
  EXPECT_EQ(m.GetAllQuestItemList(QuestTabDW::Week), (IdMap{{QT::Day, {303}}})) << "the week's ids go under Day";
  EXPECT_TRUE(m.GetAllQuestItemList(QuestTabDW::None).empty());
  EXPECT_EQ(m.GetAllRewardItemList(QuestTabDW::Day).size(), 2u);
  // Week is still the chosen tab, so index 2 is 302, the last of three rows, and index 3 is past
  // the end.
  EXPECT_EQ(m.GetItemDataById(302), m.GetItemDataByIndex(2));
  EXPECT_EQ(m.GetItemDataByIndex(3), nullptr);
}

TEST_F(DayWeekTest, TheBarPlacesTheBoxesOfTheTabAndTheEndBoxTakesTheLast) {
  UIDayWeekQuest* ui = Make();
  // The width must be set before the window opens, as the boxes are placed along it: 300 * 2 / 6 =
  // 100, 300 * 4 / 6 = 200 and 300 * 6 / 6 = 300.
  ui->questSlider->gameObject()->rectTransform()->SetSizeDelta({300.0f, 20.0f});
  // Passing false selects the week tab for the coming OnOpen; without this call the window opens
  // on the day tab, as the notice test shows.
  ui->ForceMoveOpen(false);
  ui->OnOpen();
  EXPECT_EQ(ui->_TapOpenType, QuestTabDW::Week);
  EXPECT_EQ(ui->popupTitle->text(), "Weekly");
  EXPECT_FALSE(ui->dayTapImage[0]->activeSelf());
  EXPECT_TRUE(ui->weekTapImage[0]->activeSelf());
  EXPECT_EQ(Shown(ui), (std::vector<std::string>{"303:get", "301:got+mark", "302:got+mark"}));

  struct Box {
    bool shown;
    float x;
    std::string count;
    DotALARM_TYPE dot;
    bool open;
  };
  const Box week[] = {{true, 100.0f, "2", DotALARM_TYPE::퀘스트_주간퀘_성공_보상1_받기_가능, true},
                      {true, 200.0f, "4", DotALARM_TYPE::퀘스트_주간퀘_성공_보상2_받기_가능, false},
                      {false, 300.0f, "6", DotALARM_TYPE::퀘스트_주간퀘_성공_보상2_받기_가능, false}};
  for (size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    DayWeekCompleteRewerdItem* box = ui->rewardItemObjects[k].Get();
    EXPECT_EQ(box->gameObject()->activeSelf(), week[k].shown);
    EXPECT_FLOAT_EQ(box->gameObject()->rectTransform()->anchoredPosition().x, week[k].x);
    EXPECT_EQ(box->textCount->text(), week[k].count);
    EXPECT_EQ(box->rewardAlarm->_alarmType, week[k].dot);
    EXPECT_EQ(box->boxOpenObj->activeSelf(), week[k].open);
    // Both received week quests, 301 and 302, count towards the boxes; the ready 303 doesn't yet.
    EXPECT_EQ(box->_NowClearCount, 2);
  }
  EXPECT_FALSE(ui->rewardItemObjects[3]->gameObject()->activeSelf());
  EXPECT_EQ(ui->rewardItemFinishObject->textCount->text(), "6");
  EXPECT_FLOAT_EQ(ui->questSlider->fillAmount(), 2.0f / 6.0f);

  // The day tab: one box at the end of the bar (2 of 2), the daily dot.
  ui->OnClickDayTab();
  EXPECT_EQ(Shown(ui), (std::vector<std::string>{"202:get", "203:get", "201:go", "204:got+mark"}));
  EXPECT_FALSE(ui->rewardItemObjects[0]->gameObject()->activeSelf());
  // The box's count is also the tab's highest, so it lands at 300 * 2 / 2 = 300 though it is
  // hidden. One received quest of the two needed fills half the bar.
  EXPECT_FLOAT_EQ(ui->rewardItemObjects[0]->gameObject()->rectTransform()->anchoredPosition().x, 300.0f);
  EXPECT_EQ(ui->rewardItemFinishObject->rewardAlarm->_alarmType, DotALARM_TYPE::퀘스트_일일퀘_성공_보상_받기_가능);
  EXPECT_FLOAT_EQ(ui->questSlider->fillAmount(), 0.5f);
  EXPECT_FALSE(ui->GetAllItemBtn->Disabled());

  // No clear-count rewards at all: an empty bar, every box hidden.
  mirror->QuestRepeatCompleteRewardList.reset();
  ui->ResetListItems();
  // With no rewards there is no highest count to divide by, so the fill has to be a plain zero.
  EXPECT_FLOAT_EQ(ui->questSlider->fillAmount(), 0.0f);
  for (const auto& box : ui->rewardItemObjects) EXPECT_FALSE(box->gameObject()->activeSelf());
}

TEST_F(DayWeekTest, TheWindowRebuildsOnTheDayNoticeOnly) {
  UIDayWeekQuest* ui = Make();
  ui->OnOpen();
  EXPECT_EQ(ui->_TapOpenType, QuestTabDW::Day);
  EXPECT_EQ(ui->popupTitle->text(), "Daily");
  // Both ready day quests were received.
  (*mirror->QuestRepeatList)[1].ReceiveReward = true;
  (*mirror->QuestRepeatList)[2].ReceiveReward = true;
  // The mirror already holds the new day states, but a week notice must not make the window read
  // them; the old first row proves it.
  mirror->CallNotifyQuestAction(QT::Week);
  EXPECT_EQ(Shown(ui)[0], "202:get");
  mirror->CallNotifyQuestAction(QT::Day);
  // With three rows received, show order sorts them: 204 with 0, then 202 and 203, tied at 1, by
  // id.
  EXPECT_EQ(Shown(ui), (std::vector<std::string>{"201:go", "204:got+mark", "202:got+mark", "203:got+mark"}));
  EXPECT_TRUE(ui->GetAllItemBtn->Disabled());
  EXPECT_EQ(ui->rewardItemFinishObject->_NowClearCount, 3);
  // Destroying the window must end its subscription. Value 3 makes 201 ready, so a window still
  // listening would turn the row into "201:get".
  ui->OnDestroy();
  (*mirror->QuestRepeatList)[0].Value = 3;
  mirror->CallNotifyQuestAction(QT::Day);
  EXPECT_EQ(Shown(ui)[0], "201:go");
}

TEST_F(DayWeekTest, LockedAndOngoingRowsSortAsOneBetweenReadyAndReceived) {
  auto row = [](int id, int order, QuestProgressState state) {
    auto quest = std::make_shared<VantrelPuzzle::Data::QuestTableData>();
    quest->Id = id;
    quest->ShowOrder = order;
    auto r = std::make_shared<VantrelPuzzle::Quest::QuestProgressData>();
    // The row holds a plain pointer that doesn't keep the quest alive, so the pair returns both,
    // and made must outlive the sorting and the id reads.
    r->questTableData = quest.get();
    r->stateType = state;
    return std::make_pair(quest, r);
  };
  // Locked rows only reach this order through other lists; each order asked must be one order.
  std::vector<std::pair<std::shared_ptr<VantrelPuzzle::Data::QuestTableData>, DayWeekListDataMgr::Row>> made = {
      row(1, 3, QuestProgressState::LOCK),    row(2, 1, QuestProgressState::ONGOING),
      row(3, 0, QuestProgressState::COMPLET), row(4, 2, QuestProgressState::LOCK),
      row(5, 9, QuestProgressState::GETITEMREADY), row(6, 0, QuestProgressState::ONGOING)};
  std::vector<DayWeekListDataMgr::Row> rows;
  for (auto& m : made) rows.push_back(m.second);
  DayWeekListDataMgr::Sort(rows);
  std::vector<int> ids;
  for (auto& r : rows) ids.push_back(r->questTableData->Id);
  // 5 leads although its order is 9, and 3 ends although its order is 0. Between them locked and
  // ongoing rows mix by order alone: 6, 2, 4, 1 with 0, 1, 2, 3.
  EXPECT_EQ(ids, (std::vector<int>{5, 6, 2, 4, 1, 3}));
}
