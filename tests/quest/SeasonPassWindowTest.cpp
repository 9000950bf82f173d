/*
 * Drives the season pass window and its quest pop-up against small hand-made tables and checks
 * what a player would see. Build loads the tables, Hold writes the player's pass record into the
 * mirror, and Open makes a window that reads both as it starts, so the calls go in that order.
 * Later changes go into the mirror again and reach the screen through an update call or the
 * window's own listening. Toasts are caught through a shared hook, and the input lock shows
 * whether a click has sent a request; both outlive a test and are reset after it.
 */
#include <algorithm>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "QuestFixture.h"
#include "data/localization/Localization.h"
#include "engine/GameObject.h"
#include "engine/core/DateTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/core/Utils.h"
#include "framework/ui/ButtonEx.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/UIInputLockManager.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/item/ItemComponent.h"
#include "quest/UISeasonPass.h"

using VantrelPuzzle::Data::QuestProgressState;
using VantrelPuzzle::Quest::SeasonPassItem;
using VantrelPuzzle::Quest::SeasonPassQuestPop;
using VantrelPuzzle::Quest::SeasonPassQuestSlot;
using VantrelPuzzle::Quest::SeasonPassSlot;
using VantrelPuzzle::Quest::UISeasonPass;
using RT = PellowBase::ResetType;

namespace {

// Writes a moment in the form the pass table uses for its end date. gmtime_r keeps the text in UTC
// whatever the machine's time zone, and its 19 characters plus terminator fit the buffer.
std::string TableDate(int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
  return text;
}

// Pass 1, level group 1: rows for levels 0-5 (need 100 + 10 L, price 50), key
// rewards at 2 and 5; the last level needs nothing. Pass quests 601 (day, goal
// 2), 602 (week), 603 (once), 604 (month).
class SeasonPassTest : public QuestTest {
 public:
  void SetUp() override {
    QuestTest::SetUp();
    Build("2035-12-31 00:00:00");
    VantrelPuzzle::UIToastMessage::OnShowRequested() = [this](const std::string& t) { toasts.push_back(t); };
  }
  // The toast hook captures this fixture, so it is replaced while the fixture still exists. The
  // lock is lifted because one left behind would make the IsLock checks of the next test fail. The
  // base class, set up first, goes last.
  void TearDown() override {
    VantrelPuzzle::UIToastMessage::OnShowRequested() = {};
    VantrelPuzzle::UIToastMessage::ResetForTests();
    Drovane::UIInputLockManager::CancelLockAll();
    QuestTest::TearDown();
  }

  // The tables again, with another season end or column length.
  void Build(const std::string& endDate, int lastLevel = 5) {
    // SetUp has already built the tables when a test calls Build again. DestroyImmediate removes
    // the old table object at once instead of at the end of the frame, so the new load does not
    // run beside a live old one.
    if (auto* old = VantrelPuzzle::Data::DataTable::Instance()) Engine::Object::DestroyImmediate(old->gameObject());
    nlohmann::json levels = nlohmann::json::array();
    // lastLevel is included, so the default 5 gives six rows with ids 100 to 105. Level 3, for
    // example, needs 100 + 10 * 3 = 130, and level 5 needs 0, which marks the end of the column.
    for (int l = 0; l <= lastLevel; ++l)
      levels.push_back({{"Id", 100 + l},
                        {"PassLevelGroupId", 1},
                        {"PassLevel", l},
                        {"PassLevelupNeedExp", l == lastLevel ? 0 : 100 + 10 * l},
                        {"PassLevelJumpItemCount", 50},
                        {"FreeRewardItemId_array", {1001}},
                        {"FreeRewardCount_array", {100 * l}},
                        // Two paid ids with one count: only the first pairs up.
                        {"CashRewardItemId_array", {3001, 1001}},
                        {"CashRewardCount1_array", {20}},
                        {"IsKeyReward", l == 2 || l == 5 ? 1 : 0}});
    std::vector<Row> rows;
    for (int id : {601, 602, 603, 604}) {
      Row r{id, OT::SearchBattleWin, OC::None};
      r.count = 2;
      r.questType = 6;
      r.order = 700 - id;  // later ids first when the states tie
      rows.push_back(r);
    }
    Load(rows, {{"PassTable", Rows("datas", nlohmann::json::array({{{"Id", 1},
                                                                    {"MerchandiseId", 4001},
                                                                    {"PassName", "Pass/Name_1"},
                                                                    {"PassLevelGroupId", 1},
                                                                    {"PassEndDate", endDate}}}))},
                {"PassLevelTable", Rows("datas", levels)},
                {"ItemTable", Rows("datas", nlohmann::json::array({{{"Id", 1001}, {"Type", 1}},
                                                                   {{"Id", 2001}, {"Type", 2}},
                                                                   {{"Id", 3001}, {"Type", 3}}}))}});
    VantrelPuzzle::Localization::ImportSheet("Key,ko,en\nPass/Name_1,Spring,Spring\n", "SeasonPassTest.csv");
  }

  void Hold(int level, int exp, bool cash, std::vector<PellowBase::PassEventLevelRewardData> taken = {}) {
    PellowBase::PassEventData pass;
    pass.PassTableId = 1;
    pass.PassLevel = level;
    pass.PassExp = exp;
    pass.IsCash = cash;
    mirror->SetSeasonPassEventData(&pass);
    mirror->SetSeasonPassEventLevelRewardData(taken);
  }
  static PellowBase::PassEventLevelRewardData Taken(int level, bool free, bool cash) {
    PellowBase::PassEventLevelRewardData r;
    r.ReceiveLevel = level;
    r.FreeReceiveReward = free;
    r.CashReceiveReward = cash;
    return r;
  }
  // With a goal of 2, value 1 is still running and value 2 is ready; taken marks the reward as
  // received. The reset type given here decides the category, since the table rows set none: 602
  // is passed as Day below.
  static PellowBase::PassEventQuestData Quest(int id, RT reset, int64_t value, bool taken = false) {
    PellowBase::PassEventQuestData q;
    q.QuestTableId = id;
    q.ResetType = reset;
    q.Value = value;
    q.ReceiveReward = taken;
    return q;
  }
  UISeasonPass* Open() {
    auto* go = Engine::GameObject::CreateUI("UISeasonPass");
    auto* ui = static_cast<UISeasonPass*>(UISeasonPass::Make(go, nlohmann::json::object()));
    ui->Init();
    return ui;
  }
  // "<level>:<cover><free cell><paid cell>" of the shown rows: + receivable, x received, L locked, - blocked.
  static std::vector<std::string> LevelRows(UISeasonPass* ui) {
    // The list yields the rows it currently shows, so the scroll position decides where the result
    // starts. Level 0 has no row. "2:+L" means level 2 uncovered, its free reward receivable and
    // its paid one locked.
    std::vector<std::string> out;
    for (auto* item : ui->seasonPassSlotList->ShownItems()) {
      auto* slot = item->gameObject()->GetComponent<SeasonPassSlot>();
      std::string s = std::to_string(slot->_passLevelTableData->PassLevel) + ":";
      if (slot->blackCoverObj->activeSelf()) s += "#";
      // The order of the checks is their precedence: a locked cell is reported as L even if it
      // would also count as received or receivable.
      auto cell = [](SeasonPassItem* c) {
        if (c->lockObj->activeSelf()) return 'L';
        if (c->endGetObj->activeSelf()) return 'x';
        return c->canGetFxObj->activeSelf() ? '+' : '-';
      };
      s += cell(slot->freeRewardItem[0].Get());
      s += cell(slot->goldRewardItem[0].Get());
      EXPECT_FALSE(slot->goldRewardItem[1]->gameObject()->activeSelf()) << "the unpaired paid id shows no cell";
      out.push_back(s);
    }
    return out;
  }

  std::vector<std::string> toasts;
};

}  // namespace

TEST_F(SeasonPassTest, TheScrollFormulasFollowTheLevelColumn) {
  // The steps are item indices and end at the last one: 13 levels are reached in five stops up to
  // 12, 11 levels in a single step to 10. Zero levels give 0, as one level does, and not -1.
  EXPECT_EQ(UISeasonPass::StagedScrollSteps(13), (std::vector<int>{2, 5, 7, 10, 12}));
  EXPECT_EQ(UISeasonPass::StagedScrollSteps(11), (std::vector<int>{10}));
  EXPECT_EQ(UISeasonPass::StagedScrollSteps(1), (std::vector<int>{0}));
  EXPECT_EQ(UISeasonPass::StagedScrollSteps(0), (std::vector<int>{0}));
  EXPECT_EQ(UISeasonPass::ShownLevel(0.0f, 1000.0f), 6);
  // The column is 9314 high, so a viewport of 1000 leaves 8314 to scroll and this is the very
  // bottom. With a viewport of 9314 that distance is zero and with 20000 negative; both still have
  // to give a large level.
  EXPECT_EQ(UISeasonPass::ShownLevel(8314.0f, 1000.0f), 50);
  // A viewport as tall as the column shows every level.
  EXPECT_GT(UISeasonPass::ShownLevel(0.0f, 9314.0f), 1000);
  EXPECT_GT(UISeasonPass::ShownLevel(0.0f, 20000.0f), 1000);
}

TEST_F(SeasonPassTest, AnUnpaidPassShowsItsLevelsGaugesAndTheReachedLevelsToReceive) {
  Hold(3, 65, false, {Taken(1, true, false)});
  UISeasonPass* ui = Open();
  EXPECT_EQ(ui->titleTxt->text(), "Spring");
  EXPECT_EQ(ui->seasonPassCurrentExpTxt->text(), "65/130");
  // Two bars with different scales: the image shows the share of the current level, 65 / 130 =
  // 0.5, while the slider shows the place in the whole column of five levels.
  EXPECT_FLOAT_EQ(ui->seasonPassLevelGaugeBarImg->fillAmount(), 0.5f);
  EXPECT_NEAR(ui->currentLevelExpGaugeBarSlider->value(), 0.6f, 1e-6f);
  EXPECT_EQ(ui->currentSeasonPassLevel->levelTxt->text(), "3");
  EXPECT_EQ(ui->nextLevelNeedDiaTxt->text(), "50");
  EXPECT_TRUE(ui->upgradeNextLevelRectTr->gameObject()->activeSelf());
  // Level 1's free side is taken and nothing paid counts: levels 2 and 3.
  EXPECT_EQ(ui->_levelRewardCanReciveTableIds, (std::vector<int32_t>{2, 3}));
  // The list just checked holds levels, 2 and 3, although its name speaks of table ids and the
  // rows have ids 102 and 103. The key reward below is kept as a row id, 105 for level 5.
  EXPECT_FALSE(ui->allReceiveRewardBtn->Disabled());
  EXPECT_EQ(LevelRows(ui), (std::vector<std::string>{"1:xL", "2:+L", "3:+L", "4:#-L", "5:#-L"}));
  // The next key reward above level 3 is level 5's; its badge and cells show.
  EXPECT_EQ(ui->_currentKeyRewardDataId, 105);
  EXPECT_TRUE(ui->keyRewardPassLevel->gameObject()->activeSelf());
  EXPECT_EQ(ui->keyRewardPassLevel->levelTxt->text(), "5");
  EXPECT_TRUE(ui->goldBottomLastRewardItem[0]->gameObject()->activeSelf());
  EXPECT_FALSE(ui->goldBottomLastRewardItem[1]->gameObject()->activeSelf());
  EXPECT_TRUE(ui->buySeasonPassBtn->gameObject()->activeSelf());
  EXPECT_FALSE(ui->buySeasonPassBtn->Disabled());
  // Six table rows give five slots, since level 0 has none; index 4 is therefore level 5.
  ASSERT_EQ(ui->_levelSlotList.size(), 5u);
  EXPECT_EQ(ui->_levelSlotList[4]->PassLevel(), 5);

  // Neither a paid claim nor a covered level asks anything.
  auto* row4 = ui->seasonPassSlotList->ShownItems()[3]->gameObject()->GetComponent<SeasonPassSlot>();
  auto* row2 = ui->seasonPassSlotList->ShownItems()[1]->gameObject()->GetComponent<SeasonPassSlot>();
  row2->OnClickGetGoldReward();
  row4->OnClickGetFreeReward();
  EXPECT_FALSE(Drovane::UIInputLockManager::IsLock(VantrelPuzzle::Quest::SeasonPassQuestLockId));
  Frame();
  ui->seasonPassSlotList->MovePanelToItemIndex(0);

  // The pass bought: every reached paid side counts, level 1 included.
  Hold(3, 65, true, {Taken(1, true, false)});
  // Hold has changed the mirror, and this call makes the open window work out its lists again.
  // Level 1 comes in through its paid side alone.
  ui->UpdateCurrentPassLeveInfo();
  EXPECT_EQ(ui->_levelRewardCanReciveTableIds, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(LevelRows(ui), (std::vector<std::string>{"1:x+", "2:++", "3:++", "4:#--", "5:#--"}));
  EXPECT_FALSE(ui->buySeasonPassBtn->gameObject()->activeSelf());
}

TEST_F(SeasonPassTest, TheLastLevelShowsMaxAndAMissingRowClosesTheWindow) {
  Hold(5, 0, true,
       {Taken(1, true, true), Taken(2, true, true), Taken(3, true, true), Taken(4, true, true), Taken(5, true, true)});
  UISeasonPass* ui = Open();
  EXPECT_EQ(ui->seasonPassCurrentExpTxt->text(), "MAX");
  EXPECT_FALSE(ui->upgradeNextLevelRectTr->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(ui->seasonPassLevelGaugeBarImg->fillAmount(), 1.0f) << "a level needing nothing is full";
  EXPECT_TRUE(ui->allReceiveRewardBtn->Disabled());
  ui->OnClickNotGetSeasonPassReward();
  // -1 stands for no key reward ahead: the key levels are 2 and 5, and neither lies above level 5.
  EXPECT_EQ(ui->_currentKeyRewardDataId, -1);
  EXPECT_FALSE(ui->keyRewardPassLevel->gameObject()->activeSelf());
  EXPECT_EQ(toasts, (std::vector<std::string>{"SeasonPass/NoRewardToGetDesc"}));

  // Level 9 has no row in the group: a data error, and the window closes.
  errors.clear();
  Hold(9, 0, false);
  UISeasonPass* broken = Open();
  EXPECT_TRUE(broken->_closing);
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.find("no row at level 9") != std::string::npos; }));
}

TEST_F(SeasonPassTest, ALevelZeroPlayerOnALongColumnStartsTheSliderNearZero) {
  Build("2035-12-31 00:00:00", 50);
  Hold(0, 50, false);
  UISeasonPass* ui = Open();
  EXPECT_NEAR(ui->currentLevelExpGaugeBarSlider->value(), 0.01f, 1e-6f);
  EXPECT_EQ(ui->seasonPassCurrentExpTxt->text(), "50/100");
}

TEST_F(SeasonPassTest, TheLastDayClosesThePassSaleAndTooFewDiamondsBuyNoLevel) {
  Build(TableDate(Engine::DateTime::UtcNow().ToUnixSeconds() + 3600));
  Hold(2, 0, false);
  UISeasonPass* ui = Open();
  EXPECT_TRUE(ui->buySeasonPassBtn->Disabled());
  ui->_seasonPassShopData.emplace(
      VantrelPuzzle::Network::ShopMerchandiseData{});  // a product that would otherwise open
  ui->OnClickBuySeasonPass();
  // Both kinds of diamonds count together: 20 + 29 = 49, one less than a level costs.
  std::map<int32_t, int64_t> diamonds{{2001, 20}, {3001, 29}};
  mirror->SetAssets(&diamonds);
  mirror->UpdateItemForTypeAll();
  ui->OnClickImmediatePassEventLevelUp();
  EXPECT_EQ(toasts, (std::vector<std::string>{"SeasonPass/NoTimeToBuySeasonPass", "Battle/NotEnoughDiamond"}));
  EXPECT_FALSE(Drovane::UIInputLockManager::IsLock(VantrelPuzzle::Quest::SeasonPassQuestLockId));

  // The price follows the diamonds while the pop-up is open: 49 of 50 is short, 50 pays.
  ui->OnClickOpenImmediatePassEventLevelUpPop();
  EXPECT_TRUE(ui->forceLevelUpPopPanel->activeSelf());
  // The text for 49 is kept to compare with. No call on the window or the pop-up follows, so the
  // new total of 20 + 30 = 50 has to reach the price through the mirror's own update.
  const std::string shortText = ui->seasonPassLevelUpPop->priceText->text();
  diamonds[3001] = 30;
  mirror->SetAssets(&diamonds);
  mirror->UpdateItemForTypeAll();
  EXPECT_NE(ui->seasonPassLevelUpPop->priceText->text(), shortText);
  EXPECT_EQ(ui->seasonPassLevelUpPop->priceText->text(), Drovane::Utils::ToEnoughCostOnly(50, 50));
}

TEST_F(SeasonPassTest, PassQuestsGroupByTheirRecordsResetTypeAndReceiveAllTakesEveryCategory) {
  Hold(1, 0, false);
  // 601 has 1 of 2 and is not ready; 605 has a record but no row in the quest table. The order of
  // the records sets the order of the categories: Day, Month, Once.
  mirror->SetSeasonPassEventQuestData({Quest(601, RT::Day, 1), Quest(604, RT::Month, 2), Quest(602, RT::Day, 2),
                                       Quest(603, RT::Once, 2), Quest(605, RT::Day, 2)});
  UISeasonPass* ui = Open();
  SeasonPassQuestPop* pop = ui->seasonPassQuestPop.Get();
  // Hidden: a mirror refresh does nothing.
  pop->ResetQuestPanel();
  EXPECT_TRUE(pop->_passEventQuestDic.empty());

  ui->OnClickOpenSeasonPassQuestPop();
  ASSERT_EQ(pop->_passEventQuestDic.size(), 3u);
  EXPECT_EQ(pop->_passEventQuestDic[0].first, RT::Day);
  EXPECT_EQ(pop->_passEventQuestDic[1].first, RT::Month) << "categories in first-seen order";
  // The row without a quest row is dropped; the ready ids of every category, Month's included.
  EXPECT_EQ(pop->_questCanReciveTableIds, (std::vector<int32_t>{602, 604, 603}));
  EXPECT_FALSE(pop->allReceiveQuestRewardBtn->Disabled());
  auto shown = [&] {
    std::vector<std::string> out;
    for (auto* item : pop->seasonPassQuestSlotList->ShownItems()) {
      auto* row = item->gameObject()->GetComponent<SeasonPassQuestSlot>();
      std::string s = std::to_string(row->_passQuestData->questTableData->Id) + ":";
      if (row->gotoBtn->gameObject()->activeSelf()) s += "go";
      if (row->getItemBtn->gameObject()->activeSelf()) s += row->getItemBtn->Disabled() ? "got" : "get";
      out.push_back(s);
    }
    return out;
  };
  EXPECT_EQ(shown(), (std::vector<std::string>{"602:get", "601:go"})) << "ready first";
  // The argument is not a position in _passEventQuestDic: entry 1 there is Month, which holds 604,
  // yet category 1 below comes out empty.
  pop->OnClickChangeCategory(2);
  EXPECT_EQ(shown(), (std::vector<std::string>{"603:get"}));
  pop->OnClickChangeCategory(1);
  EXPECT_TRUE(shown().empty()) << "a category without quests shows none";

  // Everything received: the rebuild on the mirror's notice disables receive-all.
  mirror->UpdateSeasonPassEventQuestData(
      {Quest(602, RT::Day, 2, true), Quest(603, RT::Once, 2, true), Quest(604, RT::Month, 2, true)});
  pop->ResetQuestPanel();
  pop->OnClickChangeCategory(0);
  // 601 was not part of the update and is still there, so the update merges and does not replace
  // the list. The received 602 now stands behind the running 601, although its smaller order value
  // would put it first.
  EXPECT_EQ(shown(), (std::vector<std::string>{"601:go", "602:got"}));
  EXPECT_TRUE(pop->allReceiveQuestRewardBtn->Disabled());
  pop->OnClickGetAllQuestReward();
  EXPECT_FALSE(Drovane::UIInputLockManager::IsLock(VantrelPuzzle::Quest::SeasonPassQuestLockId));
}
