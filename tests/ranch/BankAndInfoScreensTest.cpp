// The bank and building information windows on catalog-free layouts: the
// deposit preview and its rounding, the buttons and panels per state, the
// answers' effect on the mirror, and the info window's panels, tabs and rows.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "PellowEnums.h"
#include "PellowGameRequestsA.h"
#include "PellowRecords.h"
#include "data/DataFixture.h"
#include "data/GameTime.h"
#include "engine/GameObject.h"
#include "engine/core/DateTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/ui/DisableStateButton.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/common/VantrelString.h"
#include "gameui/presentation/UITimeCounterComponent.h"
#include "network/state/ServerDataContainer.h"
#include "ranch/building/ui/BuildingBankUI.h"
#include "ranch/building/ui/BuildingInfoUI.h"
#include "ranch/building/ui/BuildingLevelUpUI.h"
#include "ranch/world/BuildingManager.h"

using namespace VantrelPuzzle::Ranch::Building::UI;
using nlohmann::json;
using VantrelPuzzle::Network::ServerDataContainer;
namespace CG = PellowShare::Packet::CGPacket;

namespace {

Engine::DateTime Utc(int d, int h, int mi = 0, int s = 0) {
  return Engine::DateTime(2026, 5, d, h, mi, s, 0, Engine::DateTimeKind::Utc);
}

// Collects the components of the rows on screen; an item without that component is left out. Tests
// call it as ::Rows, since the two-argument Rows in SetUp is a different function.
template <class Row>
std::vector<Row*> Rows(Engine::LoopGridView* list) {
  std::vector<Row*> out;
  for (auto* item : list->ShownItems())
    if (auto* row = item->gameObject()->GetComponent<Row>()) out.push_back(row);
  return out;
}

// A missing component counts as not shown, so a false result does not prove that the object
// exists. activeSelf is the object's own flag; a hidden parent does not change it.
bool Shown(Engine::Component* c) { return c && c->gameObject()->activeSelf(); }

}  // namespace

// Gives the windows their tables, a clock under the test's control and the mirror. Building id and
// type are the same number from 1 to 17; the tests use 1 (town hall), 2 (gym), 10 (warehouse), 11
// (mine) and 13 (bank). A test fills the mirror first and then opens a window through Bank or
// Info, which show its state from the start.
class BankAndInfoScreensTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    now = Utc(1, 12);
    // Both clocks read the member now through the captured fixture, so a test moves time by
    // assigning to it. The local clock has the same ticks as the UTC one, which keeps the
    // machine's time zone out of the results.
    Engine::DateTime::SetClocks([this] { return now; },
                                [this] { return Engine::DateTime(now.Ticks(), Engine::DateTimeKind::Local); });
    VantrelPuzzle::GameTime::ResetForTests();
    json ranch = json::array();
    for (int id = 1; id <= 17; ++id)
      ranch.push_back({{"Id", id},
                       {"BuildingId", id},
                       {"Type", id},
                       {"Name", "Building/Name_" + std::to_string(id)},
                       {"Explain", "Building/Explain_" + std::to_string(id)}});
    // Each of the 17 buildings gets levels 0 to 3, 68 rows with running ids. They name no
    // condition and no cost, which the level-up test relies on.
    json levels = json::array();
    int rowId = 1;
    for (int id = 1; id <= 17; ++id)
      for (int level = 0; level <= 3; ++level)
        levels.push_back({{"Id", rowId++}, {"BuildingID", id}, {"Level", level}, {"RequireTime", 60}});
    // The rate counts in ten-thousandths: 500 on 1000 adds 50. The three products cost 1000, 5 and
    // 3, so a small amount of diamonds can pay for some and not for others.
    json bank = json::array({{{"Id", 1}, {"DepositAmount", 1000}, {"DepositDays", 1}, {"DepositRate", 500}},
                             {{"Id", 2}, {"DepositAmount", 5}, {"DepositDays", 7}, {"DepositRate", 1000}},
                             {{"Id", 3}, {"DepositAmount", 3}, {"DepositDays", 30}, {"DepositRate", 5000}}});
    // The gym's level effects: a percentage type (1) and a plain one (2), levels out of order.
    json levelEffects = json::array({{{"Id", 1},
                                      {"BuildingId", 2},
                                      {"BuildingEffectType", 1},
                                      {"Level", 2},
                                      {"EffectValueSum", 1250},
                                      {"Explain", "Effect {0}"}},
                                     {{"Id", 2},
                                      {"BuildingId", 2},
                                      {"BuildingEffectType", 1},
                                      {"Level", 1},
                                      {"EffectValueSum", 500},
                                      {"Explain", "Effect {0}"}},
                                     {{"Id", 3},
                                      {"BuildingId", 2},
                                      {"BuildingEffectType", 2},
                                      {"Level", 2},
                                      {"EffectValueSum", 7},
                                      {"Explain", "Plain {0}"}},
                                     // The mine's: one percentage and one plain effect on each of levels 1 and 2.
                                     {{"Id", 4}, {"BuildingId", 11}, {"BuildingEffectType", 1}, {"Level", 1},
                                      {"EffectValueSum", 500}, {"Name", "Effect/Rate"}},
                                     {{"Id", 5}, {"BuildingId", 11}, {"BuildingEffectType", 2}, {"Level", 1},
                                      {"EffectValueSum", 3}, {"Name", "Effect/Count"}},
                                     {{"Id", 6}, {"BuildingId", 11}, {"BuildingEffectType", 1}, {"Level", 2},
                                      {"EffectValueSum", 750}, {"Name", "Effect/Rate"}},
                                     {{"Id", 7}, {"BuildingId", 11}, {"BuildingEffectType", 2}, {"Level", 2},
                                      {"EffectValueSum", 5}, {"Name", "Effect/Count"}}});
    // Value columns 1 and 3 are the filled ones, so of the gym's five slots the first and the
    // third have an effect and the others show the no-effect text.
    json assignEffects = json::array({{{"Id", 1},
                                       {"BuildingId", 2},
                                       {"BuildingEffectType", 4},
                                       {"Name", "Assign/Name_4"},
                                       {"AssignEffectValue1_array", {1, 2, 3, 4, 5}},
                                       {"AssignEffectValue3_array", {1, 2, 3, 4, 5}}}});
    // Building 1 is the one producer here: 10 a minute up to 100, ten minutes from empty to full.
    json produce = json::array({{{"Id", 1},
                                 {"BuildingID", 1},
                                 {"ProduceItemID", 1001},
                                 {"BaseProduceUnitTime", 60},
                                 {"BaseProduceAmount", 10},
                                 {"BaseProduceStorage", 100}}});
    json items = json::array({{{"Id", 1001}, {"Type", 1}, {"Name", "Item/Gold"}},
                              {{"Id", 2001}, {"Type", 2}},
                              {{"Id", 3001}, {"Type", 3}},
                              {{"Id", 4001}, {"Type", 4}},
                              {{"Id", 5001}, {"Type", 5}},
                              {{"Id", 6001}, {"Type", 6}}});
    MakeRoot({{"RanchBuildingTable", Rows("datas", ranch)},
              {"BuildingLevelTable", Rows("datas", levels)},
              {"BuildingBankTable", Rows("datas", bank)},
              {"BuildingLevelEffectTable", Rows("datas", levelEffects)},
              {"BuildingAssignEffectTable", Rows("datas", assignEffects)},
              {"BuildingProduceTable", Rows("datas", produce)},
              {"ItemTable", Rows("datas", items)}});
    mirror = ServerDataContainer::Instance();
    // Runs after MakeRoot, with the tables in place. Built needs these containers, as it writes
    // into the one FindBuilding returns.
    mirror->InitBuildingDataContainer();
    Engine::GameObject::Create("Ranch")->AddComponent<VantrelPuzzle::Ranch::BuildingManager>();
    VantrelPuzzle::UIToastMessage::OnShowRequested() = [this](const std::string& text) { toasts.push_back(text); };
  }
  void TearDown() override {
    // The toast hook and both clocks captured this fixture, so they are taken back before it is
    // gone; the empty functions remove the test's clocks.
    VantrelPuzzle::UIToastMessage::OnShowRequested() = nullptr;
    Engine::DateTime::SetClocks({}, {});
    DataTest::TearDown();
  }

  // Sets the amount of item 2001, the paid diamonds that deposits cost. A window that is already
  // open is brought up to date by the test with OnUpdateUI.
  void PaidDiamonds(int64_t amount) {
    std::map<int32_t, int64_t> assets{{2001, amount}};
    mirror->SetAssets(&assets);
    mirror->UpdateItemForTypeAll();
  }
  // Overwrites the mirror's list with a single deposit at building 13. The amounts are taken as
  // given and need not match the table, which lets a test use a product id the table does not
  // have.
  void Deposited(int16_t tableId, int64_t amount, int64_t back, Engine::DateTime created, Engine::DateTime end) {
    PellowBase::BuildingDepositData d;
    d.BuildingTableId = 13;
    d.DepositTableId = tableId;
    d.DepositAmount = amount;
    d.ReturnAmount = back;
    d.CreatedTime = created;
    d.EndTime = end;
    std::vector<PellowBase::BuildingDepositData> list{d};
    mirror->OverWriteBankDepositDatas(&list);
  }
  BuildingBankUI* Bank() {
    auto* ui = static_cast<BuildingBankUI*>(BuildingBankUI::Make(Engine::GameObject::CreateUI("BuildingBankUI"), {}));
    ui->ApplyDepositInfo();
    Frame();
    return ui;
  }
  BuildingInfoUI* Info(int id) {
    auto* ui = static_cast<BuildingInfoUI*>(BuildingInfoUI::Make(Engine::GameObject::CreateUI("BuildingInfoUI"), {}));
    ui->InitData(id);
    Frame();
    return ui;
  }
  // Writes a level into the container of a building. The times lie an hour before the fixture's
  // starting noon, so no construction is still running.
  void Built(int id, int16_t level) {
    PellowBase::BuildingData d;
    d.TableId = id;
    d.Level = level;
    d.LastUpdatedTime = d.EndTime = d.OriginEndTime = Utc(1, 11);
    mirror->FindBuilding(id)->OverwriteServerData(d);
  }

  Engine::DateTime now;
  ServerDataContainer* mirror = nullptr;
  std::vector<std::string> toasts;
};

TEST(BankNumbers, TheReturnIsRoundedInSinglePrecisionWithHalvesToEven) {
  struct Case {
    int64_t amount;
    int32_t rate;
    int32_t back;
  } cases[] = {{1000, 500, 1050}, {5, 1000, 6}, {3, 5000, 4}, {10000, 100, 10100}, {0, 500, 0}};
  // The two halves go different ways: 5 at 1000 gives 5.5 and rounds up to 6, 3 at 5000 gives 4.5
  // and rounds down to 4, the even neighbour each time.
  for (const Case& c : cases)
    EXPECT_EQ(BuildingBankUI::ExpectedReturn(c.amount, c.rate), c.back) << c.amount << " at " << c.rate;
}

TEST_F(BankAndInfoScreensTest, TheDepositButtonNeedsThePaidDiamondsOfTheChosenProduct) {
  struct Case {
    int64_t held;
    bool enabled;
    float fill;
  } cases[] = {{1000, true, 1.0f}, {999, false, 0.0f}, {5000, true, 1.0f}};
  for (const Case& c : cases) {
    PaidDiamonds(c.held);
    BuildingBankUI* bank = Bank();
    ASSERT_EQ(bank->SelectIndex(), 0);
    EXPECT_TRUE(Shown(bank->btnDeposit.Get()));
    EXPECT_FALSE(Shown(bank->btnWithdraw.Get()));
    EXPECT_EQ(!bank->btnDeposit->Disabled(), c.enabled) << c.held;
    // The bar does not show a share: one diamond short of 1000 gives 0, not 0.999, and holding
    // 5000 still gives 1.
    EXPECT_FLOAT_EQ(bank->buildingBankDepositPanel->fillAmountBar->fillAmount(), c.fill) << c.held;
    EXPECT_TRUE(Shown(bank->buildingBankDepositPanel.Get()));
    EXPECT_FALSE(Shown(bank->buildingBankWithdrawPanel.Get()));
  }
  toasts.clear();
  BuildingBankUI* poor = Bank();  // 5000 held; the second product costs 5
  poor->_OnClickListItem(1);
  EXPECT_EQ(poor->SelectIndex(), 1);
  EXPECT_FALSE(poor->btnDeposit->Disabled());
  // 2 diamonds do not reach the 5 of the second product. OnUpdateUI brings the open window up to
  // date, and OnClickForce clicks although the button is then disabled, which is how the toast for
  // a refusal is reached.
  PaidDiamonds(2);
  poor->OnUpdateUI();
  poor->btnDeposit->OnClickForce();
  EXPECT_EQ(toasts, std::vector<std::string>{"Ranch/Toast_NotEnouthPaidDiamond"});
  auto rows = ::Rows<BuildingBankListItem>(poor->listView2.Get());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_FALSE(rows[0]->goSelected->activeSelf());
  EXPECT_TRUE(rows[1]->goSelected->activeSelf());
  EXPECT_EQ(rows[1]->dayValueText->text(), "7");
}

TEST_F(BankAndInfoScreensTest, ARunningDepositShowsTheWithdrawalWhichOpensWhenTheTermEnds) {
  PaidDiamonds(0);
  // The record's own amounts hold even for a row the table no longer has.
  Deposited(9, 700, 777, Utc(1, 11), Utc(1, 13));
  BuildingBankUI* bank = Bank();
  EXPECT_TRUE(bank->_isDeposited());
  EXPECT_EQ(bank->SelectIndex(), -1);
  EXPECT_TRUE(Shown(bank->btnWithdraw.Get()));
  EXPECT_FALSE(Shown(bank->btnDeposit.Get()));
  EXPECT_TRUE(bank->btnWithdraw->Disabled());
  EXPECT_TRUE(Shown(bank->buildingBankWithdrawPanel.Get()));
  EXPECT_FALSE(Shown(bank->buildingBankDepositPanel.Get()));
  // Without a table row there is no term to count with, so the counter falls back to the record's
  // CreatedTime. With a row, as further down, it takes the end less the term.
  EXPECT_TRUE(bank->remainTimeComponent->UtcStartTime == Utc(1, 11)) << "the counter starts at the deposit";
  bank->btnWithdraw->OnClickForce();
  EXPECT_EQ(toasts, std::vector<std::string>{"Ranch/Toast_HasRemainTimeWithdraw"});
  bank->_OnClickListItem(1);
  EXPECT_EQ(bank->SelectIndex(), -1) << "rows ignore taps while a deposit runs";

  // The deposited product's row is marked instead of chosen; its term of 7
  // days counts back from the end, whatever the record's start says.
  Deposited(2, 5, 6, Utc(1, 11), Utc(1, 13));
  BuildingBankUI* marked = Bank();
  // 7 days back from 13:00 on 1 May is 13:00 on 24 April, not the record's 11:00 on 1 May.
  EXPECT_TRUE(marked->remainTimeComponent->UtcStartTime == Utc(1, 13).AddDays(-7)) << "the term is the product's";
  auto rows = ::Rows<BuildingBankListItem>(marked->listView2.Get());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_TRUE(rows[1]->goDeposit->activeSelf());
  EXPECT_FALSE(rows[1]->goSelected->activeSelf());
  EXPECT_FALSE(rows[0]->goDeposit->activeSelf());

  // One second past the end. Moving now is enough: the window notices during the frames, with no
  // call to OnUpdateUI.
  now = Utc(1, 13, 0, 1);
  Frame(3);
  EXPECT_FALSE(marked->btnWithdraw->Disabled()) << "the end of the term enables it without a refresh";
}

TEST_F(BankAndInfoScreensTest, AnswersKeepTheMirrorsDepositListSoTheHudFollows) {
  PaidDiamonds(2000);
  BuildingBankUI* bank = Bank();
  CG::GCBuildingBankDepositAnsPacket deposit;
  PellowBase::BuildingDepositData d;
  d.BuildingTableId = 13;
  d.DepositTableId = 1;
  d.DepositAmount = 1000;
  d.ReturnAmount = 1050;
  d.CreatedTime = now;
  d.EndTime = now.AddDays(1);
  deposit.data = d;
  // The answer's record goes into the mirror's list, and the window switches to its withdrawal
  // state. Nothing had been put in the list before, so its size of 1 comes from this call.
  bank->AnsDeposit(deposit);
  ASSERT_EQ(mirror->BankDepositDatas.size(), 1u);
  EXPECT_EQ(mirror->BankDepositDatas[0].ReturnAmount, 1050);
  EXPECT_TRUE(bank->_isDeposited());
  EXPECT_TRUE(Shown(bank->btnWithdraw.Get()));

  // A withdrawal answered after the window closed still clears the list and toasts.
  Engine::Object::Destroy(bank->gameObject());
  Frame();
  CG::GCBuildingBankWithdrawalAnsPacket withdrawal;
  withdrawal.data = d;
  // Called without an instance, as the window is gone by now, so the handler cannot count on one.
  // The single toast at the end also shows that the deposit answer gave none.
  BuildingBankUI::AnsWithdrawal(withdrawal);
  EXPECT_TRUE(mirror->BankDepositDatas.empty());
  EXPECT_EQ(toasts, std::vector<std::string>{"Ranch/Toast_WithdrawnFreeDiamond"});
}

TEST_F(BankAndInfoScreensTest, InfoShowsTheWarehouseTheProductionOrNeitherPanel) {
  std::vector<PellowBase::BuildingWarehouseData> stored;
  for (int32_t id : {4001, 1001}) {
    PellowBase::BuildingWarehouseData w;
    w.ItemTableId = id;
    w.Amount = 30;
    w.MaxAmount = 120;
    stored.push_back(w);
  }
  mirror->OverwriteBuildingWarehouseDatas(&stored);
  BuildingInfoUI* warehouse = Info(10);
  EXPECT_TRUE(Shown(warehouse->warehousePanel.Get()));
  EXPECT_FALSE(Shown(warehouse->producePanel.Get()));
  auto items = ::Rows<BuildingInfoWarehousePanelItem>(warehouse->warehousePanel->listView.Get());
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->itemSavedAmountText->text(), "30/120");
  EXPECT_FLOAT_EQ(items[0]->fillAmountGauge->fillAmount(), 0.25f);
  EXPECT_FALSE(warehouse->warehousePanel->listView->scrollRect->vertical) << "two records do not scroll";
  // Its amounts stay at their defaults, as the number of records alone is tested: with the third
  // one the list starts to scroll.
  PellowBase::BuildingWarehouseData third;
  third.ItemTableId = 5001;
  stored.push_back(third);
  mirror->OverwriteBuildingWarehouseDatas(&stored);
  warehouse->OnUpdateUI();
  EXPECT_TRUE(warehouse->warehousePanel->listView->scrollRect->vertical);
  EXPECT_EQ(warehouse->warehousePanel->ShownCount(), 3);

  BuildingInfoUI* gym = Info(2);  // neither producing nor the warehouse
  EXPECT_FALSE(Shown(gym->warehousePanel.Get()));
  EXPECT_FALSE(Shown(gym->producePanel.Get()));

  BuildingInfoUI* townHall = Info(1);  // a production row but no records yet
  EXPECT_FALSE(Shown(townHall->producePanel.Get()));
}

TEST_F(BankAndInfoScreensTest, LevelEffectsGroupByFirstOccurrenceAndHighlightTheBuildingsLevel) {
  Built(2, 2);
  BuildingInfoUI* gym = Info(2);
  ASSERT_EQ(gym->LevelEffectGroups().size(), 2u);
  // The rows name level 2, then 1, then 2 again, which makes two groups: level 2 with two effects,
  // then level 1 with one. The groups are not sorted by level.
  EXPECT_EQ(gym->LevelEffectGroups()[0].front()->Level, 2) << "levels in the order the rows name them";
  EXPECT_EQ(gym->LevelEffectGroups()[0].size(), 2u);
  auto rows = ::Rows<BuildingLevelEffectListItem>(gym->listView_LevelEffect.Get());
  ASSERT_FALSE(rows.empty());
  // Scrolled to item level - 1: the second group (level 1) heads the list.
  EXPECT_EQ(rows[0]->lv->text(), "1");
  // The building is at level 2, and the window scrolls to index 2 - 1 = 1. As the groups are not
  // sorted, that is the level 1 group, so its row has the background of a level other than the
  // building's.
  EXPECT_TRUE(rows[0]->bgNeedCondition->enabled());
  EXPECT_FALSE(rows[0]->bgOnCondition->enabled());
  gym->listView_LevelEffect->MovePanelToItemIndex(0);
  // The rows are fetched again after the move, since the old pointers belong to the items shown
  // before it.
  rows = ::Rows<BuildingLevelEffectListItem>(gym->listView_LevelEffect.Get());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->lv->text(), "2");
  EXPECT_TRUE(rows[0]->bgOnCondition->enabled());
  // Type 1 values are in hundredths, 1250 becoming 12.5, while type 2 values are shown as they
  // are. The effects of a level share one text, a line each.
  EXPECT_EQ(rows[0]->desc->text(), "Effect 12.5" + VantrelPuzzle::VantrelString::NewLine() + "Plain 7");

  // The assignment tab: five slots; slots 2, 4 and 5 have no rows.
  EXPECT_FALSE(gym->listView_AssignEffect->gameObject()->activeSelf());
  gym->OnClickPanelRight();
  EXPECT_TRUE(gym->listView_AssignEffect->gameObject()->activeSelf());
  EXPECT_FALSE(gym->listView_LevelEffect->gameObject()->activeSelf());
  auto slots = ::Rows<BuildingAssignEffectListItem>(gym->listView_AssignEffect.Get());
  ASSERT_EQ(slots.size(), 5u);
  EXPECT_EQ(slots[0]->desc->text(), "Assign/Name_4");
  EXPECT_EQ(slots[0]->effectValue->text(), VantrelPuzzle::VantrelString::Hyphen()) << "no one is assigned";
  EXPECT_EQ(slots[1]->desc->text(), "Ranch/NoEffectAssignSlotExplain");
  EXPECT_EQ(slots[1]->effectValue->text(), VantrelPuzzle::VantrelString::Hyphen());
  EXPECT_TRUE(slots[1]->bgNeedCondition->enabled());

  BuildingInfoUI* bank = Info(13);  // no rows of either kind
  EXPECT_TRUE(bank->panelNoHaveLevelEffect->activeSelf());
  EXPECT_TRUE(bank->panelNoHaveAssignEffect->activeSelf());
  EXPECT_FALSE(bank->listView_LevelEffect->gameObject()->activeSelf());
}

TEST_F(BankAndInfoScreensTest, TheProductionPanelCountsFromEmptyToFull) {
  PellowBase::BuildingProduceData produce;
  produce.TableId = 1;
  produce.EndTime = now.AddSeconds(60);
  produce.ProduceStorage = 0;
  produce.MaxProduceStorage = 100;
  PellowBase::BuildingProduceUnitData unit;
  unit.BuildingTableId = 1;
  unit.ProduceUnitTimeSec = 60;
  unit.ProduceUnitAmount = 10;
  auto span = BuildingInfoProducePanel::ProduceSpan(produce, unit);
  // 10 a unit from 0 to 100 takes ten units. EndTime closes the first one, so the start is 60 s
  // before it and the finish 9 * 60 = 540 s after it, 600 s in total.
  ASSERT_TRUE(span);
  EXPECT_TRUE(span->start == now);
  EXPECT_TRUE(span->finish == produce.EndTime.AddSeconds(540));
  const double total = (span->finish - span->start).TotalSeconds();
  auto at0 = BuildingInfoProducePanel::At(0.0, total, 60, 10, 0, 100);
  EXPECT_EQ(at0.stock, 0);
  auto half = BuildingInfoProducePanel::At(0.5, total, 60, 10, 0, 100);
  // Half of 600 s is 300 s, five finished units of 10.
  EXPECT_EQ(half.stock, 50);
  EXPECT_FLOAT_EQ(half.fill, 0.5f);
  EXPECT_EQ(BuildingInfoProducePanel::At(1.0, total, 60, 10, 0, 100).stock, 100);
  EXPECT_EQ(BuildingInfoProducePanel::At(0.5, total, 60, 10, 0, 0).fill, 0.0f) << "no maximum, no gauge";

  // A stock already full at opening ends at once: the maximum twice and a full gauge.
  produce.EndTime = now.AddSeconds(-3600);
  // The first unit ended an hour ago and the stock was full 540 s later, long before the window
  // opens. ProduceStorage still says 0, so the full amount shown comes from the times.
  std::vector<PellowBase::BuildingProduceData> list{produce};
  std::vector<PellowBase::BuildingProduceUnitData> units{unit};
  mirror->OverwriteBuildingProduceDatas(&list);
  mirror->OverwriteBuildingProduceUnitDatas(&units);
  BuildingInfoUI* townHall = Info(1);
  Frame(3);
  ASSERT_TRUE(Shown(townHall->producePanel.Get()));
  EXPECT_EQ(townHall->producePanel->itemReservesText->text(), "100/100");
  EXPECT_FALSE(townHall->producePanel->progressiveText->gameObject()->activeSelf());

  // A rate that cannot be divided by shows the stock, clamped, without a counter.
  unit.ProduceUnitAmount = 0;
  list[0].ProduceStorage = 250;
  // The vector holds copies, so the changed unit has to be put in again. With an amount of 0 the
  // number of units to full cannot be worked out, and ProduceSpan returns empty; the stock of 250
  // is cut to the maximum of 100.
  units = {unit};
  mirror->OverwriteBuildingProduceDatas(&list);
  mirror->OverwriteBuildingProduceUnitDatas(&units);
  EXPECT_FALSE(BuildingInfoProducePanel::ProduceSpan(list[0], unit));
  townHall->OnUpdateUI();
  Frame(2);
  EXPECT_EQ(townHall->producePanel->itemReservesText->text(), "100/100");
  EXPECT_FALSE(townHall->producePanel->timeCounter->IsCounting());
}

TEST_F(BankAndInfoScreensTest, TheLevelUpWindowPairsTheEffectsOfBothLevelsAndHidesEmptyLists) {
  struct Case {
    int building;
    std::vector<std::string> changes;  // empty: the effect list is hidden
  };
  // The gym's level 1 has one effect row and its level 2 two: nothing pairs.
  for (const Case& c : {Case{11, {"5% -> 7.5%", "3 -> 5"}}, Case{2, {}}}) {
    SCOPED_TRACE(c.building);
    // Level 1 is compared with level 2. The mine has two effects on both: 500 to 750 is shown as
    // 5% -> 7.5%, and 3 to 5 as it is. The gym has one against two, so the whole list is hidden
    // instead of a partial one.
    Built(c.building, 1);
    auto* ui =
        static_cast<BuildingLevelUpUI*>(BuildingLevelUpUI::Make(Engine::GameObject::CreateUI("BuildingLevelUpUI"), {}));
    // The first number comes back as the panel's height, 640 at the end, whether the effect list
    // is shown or not. It is set before SetData.
    ui->uiSize = {640.0f, 0.0f};
    ui->SetData(c.building, nullptr);
    Frame();
    EXPECT_EQ(Shown(ui->listView_Effect.Get()), !c.changes.empty());
    std::vector<std::string> shown;
    if (!c.changes.empty())
      for (auto* row : ::Rows<BuildingLevelUpEffectListItem>(ui->listView_Effect.Get()))
        shown.push_back(row->increaseText->text());
    EXPECT_EQ(shown, c.changes);
    // No conditions and no costs on these rows: both lists hidden, the button enabled.
    EXPECT_FALSE(Shown(ui->listView_Condition.Get()));
    EXPECT_FALSE(Shown(ui->listView_Cost.Get()));
    EXPECT_FALSE(ui->HasConditionFail());
    EXPECT_FALSE(ui->HasCostNotEnough());
    EXPECT_FLOAT_EQ(ui->mainPanelRectTr->sizeDelta().y, 640.0f);
  }
}
