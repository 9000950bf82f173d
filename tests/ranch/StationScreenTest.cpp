// The station window on catalog-free layouts: the looks of its slots and
// their required-character lists, the daily limit closing idle slots, the
// reset timer's one request, and the merchant trade's confirm button.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "data/DataFixture.h"
#include "data/GameTime.h"
#include "data/TableErrors.h"
#include "engine/GameObject.h"
#include "engine/core/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Text.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/DisableStateButton.h"
#include "gameui/common/AssetPanelUI.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/item/RewardViewer.h"
#include "gameui/presentation/BuildingStationMissionItemAssignSlot.h"
#include "gameui/presentation/StationMissionGradeVisualizer.h"
#include "network/state/ServerDataContainer.h"
#include "ranch/building/ui/BuildingStationUI.h"
#include "ranch/world/BuildingManager.h"
#include "story/trigger/TriggerTouchButton.h"

using namespace VantrelPuzzle::Ranch::Building::UI;
using nlohmann::json;
using VantrelPuzzle::Network::ServerDataContainer;
using Look = BuildingStationMissionItem::EUIState;

namespace {

// Returns the rows by slot number, whatever order the list shows them in. A slot without a shown
// row stays null, so callers check before they use one. The test on Slot() keeps the index inside
// the three entries.
std::vector<BuildingStationMissionItem*> Slots(BuildingStationUI* station) {
  std::vector<BuildingStationMissionItem*> out(3, nullptr);
  for (auto* item : station->missionList->ShownItems())
    if (auto* row = item->gameObject()->GetComponent<BuildingStationMissionItem>(); row && row->Slot() < 3)
      out[row->Slot()] = row;
  return out;
}

// Null counts as not shown. This reads the object's own switch, so a panel switched on under a
// hidden parent still counts as shown.
bool Shown(const Engine::GameObject* go) { return go && go->activeSelf(); }
bool Shown(const Engine::Component* c) { return c && c->gameObject()->activeSelf(); }

}  // namespace

// Runs the station window against tables held in memory and a server mirror filled by the test,
// with a clock that stands still until a test assigns now.
class StationScreenTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    now = Engine::DateTime(2026, 5, 1, 12, 0, 0, 0, Engine::DateTimeKind::Utc);
    // The clocks read now at each call, so assigning it moves the time at once. The local clock
    // returns the same ticks, which keeps the results apart from the time zone of the machine.
    Engine::DateTime::SetClocks([this] { return now; },
                                [this] { return Engine::DateTime(now.Ticks(), Engine::DateTimeKind::Local); });
    VantrelPuzzle::GameTime::ResetForTests();
    json ranch = json::array();
    json levels = json::array();
    // Each of the 17 buildings gets levels 0 to 2 under id * 10 + level, so building 1 has 10 to
    // 12 and building 17 has 170 to 172, with no id used twice.
    for (int id = 1; id <= 17; ++id) {
      ranch.push_back({{"Id", id}, {"BuildingId", id}, {"Type", id}});
      for (int level = 0; level <= 2; ++level)
        levels.push_back({{"Id", id * 10 + level}, {"BuildingID", id}, {"Level", level}});
    }
    // One mission for each look: 1 sends two riders, 2 trades items (500 of 1001 and 3 of 5001), 3
    // and 4 ask for characters. The tests refer to them by these ids.
    json missions = json::array({{{"Id", 1},
                                  {"MissionType", 1},
                                  {"MissionGrade", 1},
                                  {"DispatchRiderConditionCount", 2},
                                  {"DispatchRequireTime", 600},
                                  {"RewardItemID", 1001},
                                  {"RewardItemCount", 500}},
                                 {{"Id", 2},
                                  {"MissionType", 2},
                                  {"MissionGrade", 1},
                                  {"MerchantRequestItem_array", {1001, 5001}},
                                  {"MerchantRequestItemCount_array", {500, 3}},
                                  {"RewardItemID", 3001},
                                  {"RewardItemCount", 20}},
                                 // Three mounts, behind an element condition; then one naming no kind.
                                 {{"Id", 3},
                                  {"MissionType", 3},
                                  {"MissionGrade", 2},
                                  {"MerchantRequestCharacterCondition_array", {2, 1}},
                                  {"MerchantRequestCharacterValue_array", {4, 1}},
                                  {"MerchantRequestCharacterCount", 3},
                                  {"RewardItemID", 3001},
                                  {"RewardItemCount", 5}},
                                 {{"Id", 4},
                                  {"MissionType", 3},
                                  {"MissionGrade", 1},
                                  {"MerchantRequestCharacterCondition_array", {3}},
                                  {"MerchantRequestCharacterValue_array", {2}},
                                  {"MerchantRequestCharacterCount", 1}}});
    json config = {
        {"StationBaseMissionSlotCount", 3}, {"StationMaxMissionDailyCount", 5}, {"StationMissionRefreshCost", 50}};
    json items = json::array({{{"Id", 1001}, {"Type", 1}},
                              {{"Id", 2001}, {"Type", 2}},
                              {{"Id", 3001}, {"Type", 3}},
                              {{"Id", 5001}, {"Type", 5}}});
    MakeRoot({{"RanchBuildingTable", Rows("datas", ranch)},
              {"BuildingLevelTable", Rows("datas", levels)},
              {"BuildingMissionTable", Rows("datas", missions)},
              {"BuildingConfigTable", json{{"keyValues", config}}.dump()},
              {"ItemTable", Rows("datas", items)}});
    // The mirror is one shared instance, so its station data is set up again for each test: three
    // empty slots and a reset six hours away, which no test reaches unless it changes the time.
    mirror = ServerDataContainer::Instance();
    mirror->InitBuildingDataContainer();
    mirror->StationMissionSlotData.assign(3, std::nullopt);
    mirror->StationMissionResetTime = now.AddHours(6);
    Engine::GameObject::Create("Ranch")->AddComponent<VantrelPuzzle::Ranch::BuildingManager>();
    // Collects the toast texts, so tests can check the message keys without a toast on screen.
    VantrelPuzzle::UIToastMessage::OnShowRequested() = [this](const std::string& text) { toasts.push_back(text); };
  }
  // The toast handler and the clocks hold a pointer to this fixture, so they are taken out before
  // it goes away.
  void TearDown() override {
    VantrelPuzzle::UIToastMessage::OnShowRequested() = nullptr;
    Engine::DateTime::SetClocks({}, {});
    DataTest::TearDown();
  }
  // Writes a mission straight into the mirror. Times count from now: the start is a minute ago,
  // and a negative endSeconds means the time is already up. The slot must be below 3, as the index
  // is not checked. A window that is already open is not told about the change.
  void Slot(uint8_t slot, int32_t mission, bool started, bool closed, double endSeconds) {
    PellowBase::MissionData m;
    m.SlotIndex = slot;
    m.MissionId = mission;
    // Complete is set here from started, not from finished: whether a started mission has ended
    // follows from EndTime.
    m.Complete = started ? 1 : 0;
    m.ReceivedReward = closed ? 1 : 0;
    m.StartTime = now.AddSeconds(-60);
    m.EndTime = now.AddSeconds(endSeconds);
    m.OriginEndTime = m.EndTime;
    mirror->StationMissionSlotData[slot] = m;
  }
  // 1001 and 5001 are the two items mission 2 asks for, so a call decides both sides of that
  // trade.
  void Own(int64_t gold, int64_t food) {
    std::map<int32_t, int64_t> assets{{1001, gold}, {5001, food}};
    mirror->SetAssets(&assets);
    mirror->UpdateItemForTypeAll();
  }
  // Opens a new window on the mirror as it stands, so the slots have to be filled first. Two
  // frames let the list show its rows.
  BuildingStationUI* Station() {
    auto* ui =
        static_cast<BuildingStationUI*>(BuildingStationUI::Make(Engine::GameObject::CreateUI("BuildingStationUI"), {}));
    // Without a session the window draws the stored missions at once.
    ui->OnOpen();
    Frame(2);
    return ui;
  }
  // Makes the popup without opening it; the test binds it through SetData.
  BuildingStationItemSelectPopup* Trade() {
    return static_cast<BuildingStationItemSelectPopup*>(
        BuildingStationItemSelectPopup::Make(Engine::GameObject::CreateUI("BuildingStationItemSelectPopup"), {}));
  }
  // Throws for an id that is not in the table. The pointer belongs to the current tables.
  const VantrelPuzzle::Data::BuildingMissionData* Row(int32_t id) {
    return VantrelPuzzle::Data::DataTable::Instance()->buildingMissionTable->Dictionary().at(id);
  }

  Engine::DateTime now;
  ServerDataContainer* mirror = nullptr;
  std::vector<std::string> toasts;
};

TEST_F(StationScreenTest, SlotsTakeTheLookOfTheirMission) {
  struct Case {
    const char* name;
    int32_t mission;
    bool started, closed;
    double end;
    Look look;
  };
  // A started mission runs while its end lies ahead (60) and is finished once it has passed (-1).
  // A collected reward wins over both and gives the closed look, even though the mission was
  // started.
  const Case cases[] = {
      {"idle dispatch", 1, false, false, 0, Look::IdleDispatch},
      {"running trade", 2, true, false, 60, Look::RunningItemMerchant},
      {"finished dispatch", 1, true, false, -1, Look::FinishedDispatch},
      {"closed", 2, true, true, -1, Look::ClosedMission},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All three slots get the same mission, so what differs between the rows comes from the slot
    // number alone.
    for (uint8_t slot = 0; slot < 3; ++slot) Slot(slot, c.mission, c.started, c.closed, c.end);
    auto slots = Slots(Station());
    ASSERT_NE(slots[0], nullptr);
    ASSERT_NE(slots[1], nullptr);
    BuildingStationMissionItem* row = slots[0];
    EXPECT_EQ(row->State(), c.look);
    // The idle look brings three parts together: its panel, the dispatch button and the refresh
    // panel. In the other cases all three must be hidden.
    const bool idle = c.look == Look::IdleDispatch;
    EXPECT_EQ(Shown(row->idlePanel.Get()), idle);
    EXPECT_EQ(Shown(row->dispatchButton.Get()), idle);
    EXPECT_EQ(Shown(row->refreshPanel.Get()), idle);
    EXPECT_EQ(Shown(row->merchantRunningPanel.Get()), c.look == Look::RunningItemMerchant);
    EXPECT_EQ(Shown(row->dispatchFinishedPanel.Get()), c.look == Look::FinishedDispatch);
    EXPECT_EQ(Shown(row->rewardButton.Get()), c.look == Look::FinishedDispatch);
    EXPECT_EQ(Shown(row->closedPanel.Get()), c.look == Look::ClosedMission);
    // Covers running and finished alike, and goes away once the reward is taken.
    EXPECT_EQ(Shown(row->triedPanel.Get()), c.started && !c.closed);
    if (idle) {
      // Each pair is (rider or mount, how many), with true for riders. Mission 1 asks for 2
      // riders, and no pair is added for the mounts it does not need.
      EXPECT_EQ(row->DispatchRequirements(), (std::vector<std::pair<bool, uint8_t>>{{true, 2}}))
          << "two riders, no mounts";
      // The mission's reward shows as an item view (its view loads over a frame).
      Frame(4);
      ASSERT_NE(row->rewardViewer.Get(), nullptr);
      EXPECT_EQ(row->rewardViewer->_itemInstances.size(), 1u);
    }
    // Only the first slot carries the tutorial targets.
    EXPECT_TRUE(Shown(row->triggerBtn_1Slot1.Get()));
    EXPECT_FALSE(Shown(slots[1]->triggerBtn_1Slot1.Get()));
  }
}

TEST_F(StationScreenTest, IdleLooksShowTheMissionIconAndGradeStarsTheOthersHideThem) {
  struct Case {
    const char* name;
    int32_t mission;
    bool started, closed;
    double end;
    bool dispatchIcon, merchantIcon;
    int stars;  // the selected star, -1 for hidden stars
  };
  // Stars count from 0, so missions 1 and 2 of grade 1 select star 0, and mission 3 of grade 2
  // selects star 1. Icon and stars belong to the idle looks; once a mission has started both are
  // hidden.
  const Case cases[] = {
      {"idle dispatch", 1, false, false, 0, true, false, 0},
      {"idle item merchant", 2, false, false, 0, false, true, 0},
      {"idle character merchant", 3, false, false, 0, false, true, 1},
      {"running trade", 2, true, false, 60, false, false, -1},
      {"finished dispatch", 1, true, false, -1, false, false, -1},
      {"closed", 2, true, true, -1, false, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Slots 1 and 2 stay without a mission here; the row for slot 0 must still be shown.
    Slot(0, c.mission, c.started, c.closed, c.end);
    BuildingStationMissionItem* row = Slots(Station())[0];
    ASSERT_NE(row, nullptr);
    // The merchant icon's own picture is not in this catalog: its load leaves the row's picture.
    Frame(4);
    EXPECT_EQ(Shown(row->missionIcon.Get()), c.dispatchIcon || c.merchantIcon);
    if (c.dispatchIcon) {
      EXPECT_EQ(row->missionIcon->sprite, row->dispatchIcon);
    }
    if (c.merchantIcon) {
      EXPECT_EQ(row->missionIcon->sprite, row->merchantIcon);
    }
    ASSERT_NE(row->gradeStars.Get(), nullptr);
    EXPECT_EQ(Shown(row->gradeStars.Get()), c.stars >= 0);
    if (c.stars >= 0) {
      EXPECT_EQ(row->gradeStars->SelectedIndex, c.stars) << "the mission grade less one";
    }
  }
  // A running trade whose time ends keeps its stars hidden.
  Slot(0, 2, true, false, 1);
  BuildingStationMissionItem* row = Slots(Station())[0];
  // Moves the clock past the end set one second ahead. The frames then give the open row the
  // chance to notice, up to 200 of them so that a row that never changes fails and does not hang.
  now = now.AddSeconds(2);
  for (int i = 0; i < 200 && !Shown(row->merchantFinishedPanel.Get()); ++i) Frame();
  ASSERT_TRUE(Shown(row->merchantFinishedPanel.Get()));
  EXPECT_FALSE(Shown(row->gradeStars.Get()));
}

TEST_F(StationScreenTest, TheShippedTablesHoldTheRefreshCostsItemOfTableIdThree) {
  // An unset or empty variable falls back to the assets folder under the working directory.
  const char* env = std::getenv("VANTREL_ASSETS");
  std::ifstream in(std::filesystem::path(env && *env ? env : "assets") / "tables" / "ItemTable.json");
  ASSERT_TRUE(in) << "the shipped item table";
  std::stringstream shipped;
  shipped << in.rdbuf();
  // Replaces the tables from the set-up with the shipped item table, so the lookup below tests
  // real data against the constant in the code.
  const VantrelPuzzle::Data::DataTable* tables = MakeRoot({{"ItemTable", shipped.str()}});
  const VantrelPuzzle::Data::IItem* item = tables->itemTable->TryGetItem(BuildingStationMissionItem::RefreshCostItemId);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->ItemType(), PellowBase::ItemType::FreeDiamond);
}

TEST_F(StationScreenTest, AMissionWithoutItsRowRaisesTheIdMapsNotFoundError) {
  // The row is first drawn with a mission that exists. The unknown id goes in afterwards and
  // SetData is called directly, so the error reaches this test and not the opening of the window.
  Slot(0, 1, false, false, 0);
  BuildingStationMissionItem* row = Slots(Station())[0];
  ASSERT_NE(row, nullptr);
  Slot(0, 99, false, false, 0);
  try {
    row->SetData(0);
    // Reached only when SetData returns normally; without it, a missing error would let the test
    // pass.
    ADD_FAILURE() << "no error raised";
  } catch (const VantrelPuzzle::Data::KeyNotFoundError& e) {
    EXPECT_EQ(std::string(e.what()), "The given key '99' was not present in the dictionary.");
  }
}

TEST_F(StationScreenTest, ARunningTradeTurnsFinishedWhenItsTimeEndsWithoutARedraw) {
  Slot(0, 2, true, false, 1);
  BuildingStationMissionItem* row = Slots(Station())[0];
  ASSERT_TRUE(Shown(row->merchantRunningPanel.Get()));
  now = now.AddSeconds(2);
  for (int i = 0; i < 200 && !Shown(row->merchantFinishedPanel.Get()); ++i) Frame();
  EXPECT_TRUE(Shown(row->merchantFinishedPanel.Get()));
  EXPECT_FALSE(Shown(row->merchantRunningPanel.Get()));
  // The panels switch as time runs out, but State() is worked out when the row is bound. Code that
  // reads it has to allow for a finished trade still reported as running.
  EXPECT_EQ(row->State(), Look::RunningItemMerchant) << "the look waits for the next bind";
}

TEST_F(StationScreenTest, OnlyARunningMissionOffersItsTimeReductionUnderItsHandler) {
  Slot(0, 2, true, false, 600);
  Slot(1, 1, false, false, 0);
  auto slots = Slots(Station());
  ASSERT_NE(slots[0], nullptr);
  ASSERT_NE(slots[1], nullptr);
  // Looks the button up by the handler's name beneath the row. Exactly one match is needed, or a
  // press by name would be ambiguous.
  const auto bound = Drovane::ButtonBinding::Find(slots[0]->gameObject(), "OnClickDispatchTimeReduce");
  ASSERT_EQ(bound.size(), 1u) << "a script presses the reduction by its handler";
  EXPECT_EQ(bound[0], slots[0]->timeReduceButton.Get());
  EXPECT_TRUE(Shown(slots[0]->timeReduceButton.Get()));
  EXPECT_FALSE(Shown(slots[1]->timeReduceButton.Get())) << "an idle mission has no time to shorten";
}

TEST_F(StationScreenTest, TheDailyLimitClosesIdleSlotsAndRunningOnesRunOn) {
  Slot(0, 1, false, false, 0);
  Slot(1, 2, true, false, 600);
  Slot(2, 2, false, false, 0);
  // Equal to the StationMaxMissionDailyCount of 5 in the set-up, so the limit is reached and no
  // further mission may start today.
  mirror->StationMissionCompleteCount = 5;
  auto slots = Slots(Station());
  // Opening the window is enough to close the idle slots, and it does so in the mirror and not
  // just in the drawing: ReceivedReward goes from 0 to 1. The running slot keeps its 0 and can
  // still be finished.
  EXPECT_EQ(mirror->StationMissionSlotData[0]->ReceivedReward, 1);
  EXPECT_EQ(mirror->StationMissionSlotData[2]->ReceivedReward, 1);
  EXPECT_EQ(mirror->StationMissionSlotData[1]->ReceivedReward, 0);
  EXPECT_EQ(slots[0]->State(), Look::ClosedMission);
  EXPECT_EQ(slots[1]->State(), Look::RunningItemMerchant);
}

TEST_F(StationScreenTest, TheResetAsksOncePerResetTimeAndNotWhileEverySlotRuns) {
  for (uint8_t slot = 0; slot < 3; ++slot) Slot(slot, 1, true, false, 600);
  // The reset time has already passed, so only the state of the slots holds the request back.
  mirror->StationMissionResetTime = now.AddSeconds(-1);
  BuildingStationUI* station = Station();
  station->OnResetTimeEnd();
  EXPECT_EQ(station->ResetRequests(), 0) << "every slot runs a mission";

  // Closing one slot is enough to allow the request. The open window needs no redraw for this, as
  // the slots are looked at when the timer ends.
  Slot(2, 1, true, true, -1);
  station->OnResetTimeEnd();
  station->OnResetTimeEnd();
  EXPECT_EQ(station->ResetRequests(), 1) << "the same reset time is not asked again at once";
  // Still a time that has been reached, but a different one from the second before, so it counts
  // as a new reset.
  mirror->StationMissionResetTime = now;
  station->OnResetTimeEnd();
  EXPECT_EQ(station->ResetRequests(), 2) << "a new reset time asks again";
}

TEST_F(StationScreenTest, TheTradeConfirmFollowsTheNonGoldItems) {
  Slot(0, 2, false, false, 0);
  struct Case {
    const char* name;
    int64_t gold, food;
    bool disabled;
  };
  // Mission 2 needs 500 gold and 3 food. With 100 gold and 3 food the confirm button works though
  // the gold shows as short; with 1000 gold and 2 food it is disabled. The first amounts come
  // again at the end.
  const Case cases[] = {
      {"gold short, food enough: gold does not hold it back", 100, 3, false},
      {"food short", 1000, 2, true},
      {"enough again: the last shortage is forgotten", 100, 3, false},
  };
  // One popup serves all the cases on purpose: a shortage flag left over from the second would
  // show in the third.
  BuildingStationItemSelectPopup* trade = Trade();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Own(c.gold, c.food);
    trade->SetData(*mirror->StationMissionSlotData[0], Row(2));
    Frame();
    EXPECT_EQ(trade->HasNotEnoughMaterial(), c.disabled);
    EXPECT_EQ(trade->confirmButton->Disabled(), c.disabled);
    EXPECT_EQ(trade->requireGold->IsEnough(), c.gold >= 500);
  }
  Own(0, 0);
  trade->SetData(*mirror->StationMissionSlotData[0], Row(2));
  // The disabled button still answers a press, with a message. It is the only toast of the test,
  // so binding the popup raised none.
  trade->OnClickConfirmDisable();
  EXPECT_EQ(toasts, std::vector<std::string>{"Ranch/UI_Trade_ConditionFail"});
}

TEST_F(StationScreenTest, AReductionAnswerMovesItsSlotAndIgnoresASlotWithoutAMission) {
  Slot(0, 1, true, false, 1800);
  // The answer is passed in directly, with no window open, so it has to work on the mirror alone.
  PellowShare::Packet::CGPacket::GCMissionReduceEndTimeAnsPacket ans;
  ans.StartTime = now.AddSeconds(-60);
  ans.EndTime = now.AddSeconds(600);
  ans.OriginEndTime = now.AddSeconds(1800);
  // Slot 1 exists but holds no mission; 200 lies far outside the three slots. Both must be turned
  // away before the mirror is read or written, and without a message.
  for (uint8_t outside : {uint8_t{1}, uint8_t{200}}) {
    ans.SlotIndex = outside;
    BuildingStationMissionItem::AnsMissionReduce(ans);
  }
  EXPECT_TRUE(toasts.empty()) << "an empty or outside slot is ignored";
  EXPECT_EQ(mirror->StationMissionSlotData[0]->EndTime, now.AddSeconds(1800));
  ans.SlotIndex = 0;
  BuildingStationMissionItem::AnsMissionReduce(ans);
  // The end moves from 1800 to 600 seconds ahead, as the answer says, while the original end stays
  // at 1800, so both times remain known.
  EXPECT_EQ(mirror->StationMissionSlotData[0]->EndTime, now.AddSeconds(600));
  EXPECT_EQ(mirror->StationMissionSlotData[0]->OriginEndTime, now.AddSeconds(1800));
  EXPECT_EQ(toasts, std::vector<std::string>{"Ranch/TimeReduceCompleted"});
}

TEST_F(StationScreenTest, RequiredCharactersFillTheirListsAndTheCharacterViewsOnlyLog) {
  // Reads a list as pairs of row index and count text. Items without the slot component are left
  // out, so just the character rows are compared.
  auto requireRows = [](Engine::LoopGridView* list) {
    std::vector<std::pair<int32_t, std::string>> out;
    for (auto* item : list->ShownItems())
      if (auto* slot = item->gameObject()->GetComponent<VantrelPuzzle::BuildingStationMissionItemAssignSlot>())
        out.emplace_back(slot->index(), slot->requireCountText->text());
    return out;
  };
  Slot(0, 1, false, false, 0);
  Slot(1, 3, false, false, 0);
  Slot(2, 4, false, false, 0);
  auto slots = Slots(Station());
  ASSERT_NE(slots[0], nullptr);
  ASSERT_NE(slots[1], nullptr);
  EXPECT_EQ(requireRows(slots[0]->dispatchCharRequireList.Get()),
            (std::vector<std::pair<int32_t, std::string>>{{0, "2"}}))
      << "two riders";
  EXPECT_FALSE(Shown(slots[0]->merchantCharRequirePanel.Get()));

  BuildingStationMissionItem* merchant = slots[1];
  EXPECT_EQ(merchant->State(), Look::IdleCharacterMerchant);
  EXPECT_TRUE(Shown(merchant->merchantCharRequirePanel.Get()));
  EXPECT_FALSE(Shown(merchant->dispatchRequirePanel.Get()));
  // Mission 3 lists conditions 2 and 1 with values 4 and 1. The kind is the value that belongs to
  // condition 1, found by its place in the list: 1, a mount, hence false. The 4 before it is the
  // element and must not be taken for the kind. The count of 3 comes from its own field.
  EXPECT_EQ(merchant->MerchantRequirements(), (std::vector<std::pair<bool, uint8_t>>{{false, 3}}))
      << "the kind condition's value, not the first condition's";
  EXPECT_EQ(requireRows(merchant->merchantCharRequireList.Get()),
            (std::vector<std::pair<int32_t, std::string>>{{0, "3"}}));
  // Slot 2 holds mission 4, whose single condition is 3, so no kind can be found. The window must
  // still open with the other rows drawn, and the logged line names the slot by its index from 0.
  bool refused = false;
  for (const std::string& line : errors) refused = refused || line.find("station slot 2") != std::string::npos;
  EXPECT_TRUE(refused) << "a merchant naming no character kind is refused and logged, not thrown";

  // Neither character view has a screen: each writes its line and sends nothing.
  errors.clear();
  slots[0]->OnClickDispatchMissionView();
  merchant->OnClickMerchantTradeView();
  EXPECT_EQ(errors, (std::vector<std::string>(2, BuildingStationMissionItem::DispatchLogLine)));
}
