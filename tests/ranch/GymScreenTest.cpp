// The gym window on catalog-free layouts: its rows of babies and empty
// slots, the expired babies it drops, the row's gauge, tries and costs, the
// taming answers and the deadline's slide-out; the taming-complete window.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "data/DataFixture.h"
#include "data/GameTime.h"
#include "data/TableErrors.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/core/DateTime.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/ui/DisableStateButton.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/presentation/UITimeCounterComponent.h"
#include "network/state/ServerDataContainer.h"
#include "ranch/building/ui/BuildingGymUI.h"
#include "ranch/world/BuildingManager.h"

using namespace VantrelPuzzle::Ranch::Building::UI;
using nlohmann::json;
using VantrelPuzzle::Network::ServerDataContainer;
namespace CG = PellowShare::Packet::CGPacket;

namespace {

// Rows come from the items the list view has on show, and items with no row component are left
// out. Collect them again after a refresh, since a row may by then be bound to another baby or to
// an empty slot.
std::vector<BuildingGymTrainingSlotListItem*> GymRows(BuildingGymUI* gym) {
  std::vector<BuildingGymTrainingSlotListItem*> out;
  for (auto* item : gym->trainingSlotListView->ShownItems())
    if (auto* row = item->gameObject()->GetComponent<BuildingGymTrainingSlotListItem>()) out.push_back(row);
  return out;
}

// Null counts as not shown, so a missing part of the layout fails an expectation that it is
// visible instead of crashing the test, but it also satisfies one that it is hidden.
bool Shown(const Engine::Component* c) { return c && c->gameObject()->activeSelf(); }
bool Shown(const Engine::GameObject* go) { return go && go->activeSelf(); }

}  // namespace

// The clock stands still at now until a test moves it. Frame drives counters, slides and layout,
// while now decides which deadlines have passed, so a deadline test has to move both. SetUp
// provides the tables and a gym at level 1; babies and assets are for each test to fill in.
class GymScreenTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    now = Engine::DateTime(2026, 5, 1, 12, 0, 0, 0, Engine::DateTimeKind::Utc);
    // Both clocks read the same ticks, so the time zone of the machine has no effect. They read
    // now at each call, so a changed now is seen at once.
    Engine::DateTime::SetClocks([this] { return now; },
                                [this] { return Engine::DateTime(now.Ticks(), Engine::DateTimeKind::Local); });
    VantrelPuzzle::GameTime::ResetForTests();
    json ranch = json::array();
    json levels = json::array();
    for (int id = 1; id <= 17; ++id) {
      ranch.push_back({{"Id", id}, {"BuildingId", id}, {"Type", id}});
      // Three levels for each of 17 buildings. The row id is building times ten plus level, unique
      // while levels stay below 10: building 2 at level 1 is row 21.
      for (int level = 0; level <= 2; ++level)
        levels.push_back({{"Id", id * 10 + level}, {"BuildingID", id}, {"Level", level}});
    }
    // Baby 1 costs 10 diamonds a try and needs 100; baby 2 costs food and needs 800.
    json babies = json::array({{{"Id", 1},
                                {"SuccessMountId", 1},
                                {"TameRequireGauge", 100},
                                {"TameTryCostItemId", 2001},
                                {"TameTryCostValue", 10},
                                {"Name", "MountBaby/Name_1"}},
                               {{"Id", 2},
                                {"SuccessMountId", 1},
                                {"TameRequireGauge", 800},
                                {"TameTryCostItemId", 5001},
                                {"TameTryCostValue", 15},
                                {"Name", "MountBaby/Name_2"}}});
    json effects =
        json::array({{{"Id", 1}, {"BuildingId", 2}, {"BuildingEffectType", 1}, {"Level", 1}, {"EffectValueSum", 5}}});
    json items = json::array({{{"Id", 2001}, {"Type", 2}},
                              {{"Id", 3001}, {"Type", 3}},
                              {{"Id", 5001}, {"Type", 5}},
                              {{"Id", 33001}, {"Type", 33}}});
    MakeRoot({{"RanchBuildingTable", Rows("datas", ranch)},
              {"BuildingLevelTable", Rows("datas", levels)},
              {"MountBabyTable", Rows("datas", babies)},
              {"BuildingLevelEffectTable", Rows("datas", effects)},
              {"ItemTable", Rows("datas", items)}});
    mirror = ServerDataContainer::Instance();
    // The container is built before the gym's record is written, because FindBuilding must already
    // have an entry for building 2 to overwrite.
    mirror->InitBuildingDataContainer();
    PellowBase::BuildingData gym;
    gym.TableId = 2;
    gym.Level = 1;
    mirror->FindBuilding(2)->OverwriteServerData(gym);
    Engine::GameObject::Create("Ranch")->AddComponent<VantrelPuzzle::Ranch::BuildingManager>();
    VantrelPuzzle::UIToastMessage::OnShowRequested() = [this](const std::string& text) { toasts.push_back(text); };
  }
  void TearDown() override {
    // The toast callback and the clocks capture this fixture, so both are dropped here, before it
    // is destroyed and could be called through a dead pointer.
    VantrelPuzzle::UIToastMessage::OnShowRequested() = nullptr;
    Engine::DateTime::SetClocks({}, {});
    DataTest::TearDown();
  }
  PellowBase::MountBabyData Baby(int64_t id, int32_t table, int32_t gauge, int32_t free, double endSeconds) {
    PellowBase::MountBabyData b;
    b.MountBabyId = id;
    b.MountBabyTableId = table;
    b.CurrentGauge = gauge;
    b.RemainFreeCount = free;
    // The deadline counts from the test clock, not from real time. 0 gives a deadline that falls
    // exactly on now, and that already counts as expired.
    b.EndTime = now.AddSeconds(endSeconds);
    return b;
  }
  void Own(int64_t diamonds, int64_t food, int64_t tickets) {
    // Diamonds are item 2001 and food is 5001, the ids that the two baby rows name as their cost,
    // so these are the amounts a paid try draws on.
    std::map<int32_t, int64_t> assets{{2001, diamonds}, {5001, food}};
    mirror->SetAssets(&assets);
    PellowBase::Item ticket;
    ticket.Id = 33001;
    ticket.TableId = 33001;
    ticket.Amount = static_cast<int32_t>(tickets);
    mirror->UpdateItem(ticket);
    mirror->UpdateItemForTypeAll();
  }
  BuildingGymUI* Gym() {
    // Each call builds a new window. Init names building 2 before OnOpen, and two frames then give
    // the list time to lay out the rows that GymRows collects.
    auto* ui = static_cast<BuildingGymUI*>(BuildingGymUI::Make(Engine::GameObject::CreateUI("BuildingGymUI"), {}));
    ui->Init(2);
    ui->OnOpen();
    Frame(2);
    return ui;
  }
  CG::GCTryTameMountBabyAnsPacket Answer(int64_t id, bool success, int32_t gauge, int32_t free) {
    CG::GCTryTameMountBabyAnsPacket ans;
    ans.MountBabyId = id;
    ans.Success = success;
    ans.UpdatedGauge = gauge;
    ans.RemainFreeCount = free;
    return ans;
  }

  Engine::DateTime now;
  ServerDataContainer* mirror = nullptr;
  std::vector<std::string> toasts;
};

TEST_F(GymScreenTest, ListsTheBabiesThenEmptySlotsAndDropsTheExpiredQuietly) {
  Own(0, 0, 0);
  mirror->MountBabyTrainingDatas = {Baby(7, 1, 50, 1, 0), Baby(8, 2, 50, 1, 60)};
  BuildingGymUI* gym = Gym();
  ASSERT_EQ(mirror->MountBabyTrainingDatas.size(), 1u) << "the baby whose time is exactly up ran away";
  EXPECT_EQ(mirror->MountBabyTrainingDatas[0].MountBabyId, 8);
  EXPECT_TRUE(toasts.empty());
  // max(1 baby, 2 table rows) + 1.
  EXPECT_EQ(gym->TrainingSlotListCount(), 3);
  auto rows = GymRows(gym);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->Baby(), &mirror->MountBabyTrainingDatas[0]) << "the mirror's element, not a copy";
  EXPECT_TRUE(Shown(rows[0]->panelSlotRunning.Get()));
  for (size_t i : {1u, 2u}) {
    EXPECT_TRUE(Shown(rows[i]->panelSlotEmpty.Get()));
    EXPECT_FALSE(Shown(rows[i]->panelSlotRunning.Get()));
    EXPECT_FALSE(Shown(rows[i]->slotSelectOutline.Get()));
  }
  // The first row draws over the rows that follow it.
  Engine::Transform* parent = rows[0]->transform()->parent();
  EXPECT_EQ(rows[0]->transform()->GetSiblingIndex(), parent->childCount() - 1);

  // A refresh after the deadline drops the baby; the row turns into an empty slot.
  now = now.AddSeconds(61);
  gym->OnUpdateUI();
  Frame();
  EXPECT_TRUE(mirror->MountBabyTrainingDatas.empty());
  EXPECT_TRUE(Shown(GymRows(gym)[0]->panelSlotEmpty.Get()));
  EXPECT_TRUE(toasts.empty());
}

TEST_F(GymScreenTest, ABabyWithoutAMountBabyRowRaisesTheNotFoundErrorNamingItsId) {
  Own(0, 0, 0);
  mirror->MountBabyTrainingDatas = {Baby(7, 1, 50, 1, 60)};
  BuildingGymUI* gym = Gym();
  auto rows = GymRows(gym);
  ASSERT_FALSE(rows.empty());
  // The id is changed only after the window has drawn the row with a valid one, so the error comes
  // from the two calls below and not from opening.
  mirror->MountBabyTrainingDatas[0].MountBabyTableId = 99;
  // Drawing the row and naming the baby in the run-away toast both look it up.
  auto expectNotFound = [](const std::function<void()>& call) {
    try {
      call();
      ADD_FAILURE() << "no error raised";
    } catch (const VantrelPuzzle::Data::KeyNotFoundError& e) {
      EXPECT_EQ(std::string(e.what()), "MountBabyTable - 잘못된 MountBabyTable ID : 99");
    }
  };
  expectNotFound([&] { rows[0]->SetData(gym, 0, &mirror->MountBabyTrainingDatas[0], false); });
  expectNotFound([&] { gym->On마운트도망(7, true); });
  EXPECT_TRUE(toasts.empty());
}

TEST_F(GymScreenTest, ARowShowsItsGaugeTriesAndCosts) {
  struct Case {
    const char* name;
    int32_t table, gauge, free;
    int64_t diamonds, tickets;
    const char* gaugeText;
    float bar;
    bool confirm, freeShown, diaShown, diaDisabled, ticketDisabled;
  };
  // The text sets the gauge against the baby's need, while the bar measures it against 1000: 300
  // with a need of 100 reads 300/100 and fills 0.3. The confirm button does not follow the need
  // either, since 300 over 100 leaves it hidden and 1000 brings it up. Free tries hide the diamond
  // button, and a price of 10 is met by exactly 10.
  const Case cases[] = {
      {"full gauge over a lower need", 2, 1000, 1, 0, 0, "1000/800", 1.0f, true, true, false, false, true},
      {"free tries left", 1, 300, 2, 0, 1, "300/100", 0.3f, false, true, false, false, false},
      {"no free try, too few diamonds", 1, 300, 0, 5, 0, "300/100", 0.3f, false, false, true, true, true},
      {"no free try, enough diamonds", 1, 300, 0, 10, 0, "300/100", 0.3f, false, false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Own(c.diamonds, 0, c.tickets);
    mirror->MountBabyTrainingDatas = {Baby(1, c.table, c.gauge, c.free, 3600)};
    BuildingGymTrainingSlotListItem* row = GymRows(Gym())[0];
    EXPECT_EQ(row->successProbabilitySliderText->text(), c.gaugeText);
    EXPECT_NEAR(row->successProbabilitySlider->value(), c.bar, 1e-4);
    EXPECT_EQ(Shown(row->confirmTameBtnObj.Get()), c.confirm);
    EXPECT_EQ(Shown(row->freeButton.Get()), c.freeShown);
    EXPECT_EQ(Shown(row->diaButton.Get()), c.diaShown);
    // The disabled state is compared only while the button is shown; false in the table for a
    // hidden button makes no claim.
    if (c.diaShown) {
      EXPECT_EQ(row->diaButton->Disabled(), c.diaDisabled);
    }
    if (c.freeShown) {
      EXPECT_FALSE(row->freeButton->Disabled());
    }
    EXPECT_EQ(row->ticketButton->Disabled(), c.ticketDisabled);
    if (c.free > 0) {
      EXPECT_EQ(row->textFreeCount->text(), std::to_string(c.free) + "/5");
    }
  }
}

TEST_F(GymScreenTest, AFailedTryGrowsTheGaugeOverHalfASecond) {
  Own(0, 0, 0);
  mirror->MountBabyTrainingDatas = {Baby(1, 2, 300, 0, 3600)};
  BuildingGymTrainingSlotListItem* row = GymRows(Gym())[0];
  ASSERT_EQ(row->successProbabilitySliderText->text(), "300/800");
  row->AnsTryTame(Answer(1, false, 450, 0));
  EXPECT_EQ(row->LastIndicatorText(), "fail +150");
  // The mirror takes the new gauge at once and only the display counts up to it, so the value must
  // be read from the mirror and not from the row's text.
  EXPECT_EQ(mirror->MountBabyTrainingDatas[0].CurrentGauge, 450);
  Frame(8);
  // stoi stops at the slash, so this is the number before /800.
  const int counted = std::stoi(row->successProbabilitySliderText->text());
  EXPECT_GT(counted, 300);
  EXPECT_LT(counted, 450) << "still counting after 1/8 s";
  // With the 8 frames above this makes 48, or 0.75 s, past the half second, so the end values are
  // reached: 450 / 1000 = 0.45 on the bar.
  Frame(40);
  EXPECT_EQ(row->successProbabilitySliderText->text(), "450/800");
  EXPECT_NEAR(row->successProbabilitySlider->value(), 0.45f, 1e-4);
}

TEST_F(GymScreenTest, ASuccessDropsTheBabyAndAnAnswerForAGoneBabyOnlyRefreshes) {
  Own(0, 0, 0);
  mirror->MountBabyTrainingDatas = {Baby(1, 1, 100, 1, 3600), Baby(2, 1, 20, 1, 3600)};
  BuildingGymUI* gym = Gym();
  auto rows = GymRows(gym);
  rows[0]->AnsTryTame(Answer(1, true, 100, 0));
  Frame();
  ASSERT_EQ(mirror->MountBabyTrainingDatas.size(), 1u);
  EXPECT_EQ(mirror->MountBabyTrainingDatas[0].MountBabyId, 2);
  // Removing baby 1 moves baby 2 to the front of the vector, so the rows are collected again
  // before they are read.
  rows = GymRows(gym);
  EXPECT_EQ(rows[0]->Baby()->MountBabyId, 2) << "the refresh rebinds the rows";
  EXPECT_TRUE(Shown(rows[1]->panelSlotEmpty.Get()));

  // A baby dropped meanwhile: nothing to grow, no fault, the list stays.
  rows[0]->AnsTryTame(Answer(99, false, 400, 0));
  Frame();
  ASSERT_EQ(mirror->MountBabyTrainingDatas.size(), 1u);
  EXPECT_EQ(mirror->MountBabyTrainingDatas[0].CurrentGauge, 20);
  EXPECT_TRUE(errors.empty());
}

TEST_F(GymScreenTest, TheDeadlineSlidesTheRowOutThenTheBabyIsGone) {
  Own(0, 0, 0);
  mirror->MountBabyTrainingDatas = {Baby(1, 1, 50, 1, 1)};
  BuildingGymUI* gym = Gym();
  BuildingGymTrainingSlotListItem* row = GymRows(gym)[0];
  now = now.AddSeconds(2);
  // Frame-driven: the counter sees the deadline, then the slide runs 0.5 s.
  for (int i = 0; i < 400 && !row->IsSlidingOut(); ++i) Frame();
  ASSERT_TRUE(row->IsSlidingOut());
  EXPECT_EQ(row->timeAutoFill->timeText->text(), "Ranch/TamingFailed");
  for (int i = 0; i < 400 && !mirror->MountBabyTrainingDatas.empty(); ++i) Frame();
  EXPECT_TRUE(mirror->MountBabyTrainingDatas.empty());
  EXPECT_TRUE(toasts.empty()) << "the slot's own deadline shows no message";

  // Rebinding a sliding row kills the slide without its end.
  mirror->MountBabyTrainingDatas = {Baby(5, 1, 50, 1, 1), Baby(6, 1, 50, 1, 3600)};
  BuildingGymTrainingSlotListItem* again = GymRows(Gym())[0];
  const float start = again->transform()->position().x;
  now = now.AddSeconds(2);
  for (int i = 0; i < 400 && !again->IsSlidingOut(); ++i) Frame();
  ASSERT_TRUE(again->IsSlidingOut());
  Frame(8);
  EXPECT_LT(again->transform()->position().x, start);
  // Binding the sliding row to baby 6, with no gym attached, cancels the slide. 64 frames are
  // twice its 0.5 s, time enough for an end still pending to fire, and both babies remain.
  again->SetData(nullptr, 0, &mirror->MountBabyTrainingDatas[1], false);
  Frame(64);
  EXPECT_EQ(mirror->MountBabyTrainingDatas.size(), 2u) << "the killed slide reported nothing";
}

TEST_F(GymScreenTest, TheSlideMovesTheRowThreeThousandToTheLeft) {
  Own(0, 0, 0);
  mirror->MountBabyTrainingDatas = {Baby(1, 1, 50, 1, 3600)};
  BuildingGymTrainingSlotListItem* row = GymRows(Gym())[0];
  const float x = row->transform()->position().x;
  // Detached from the gym: the end reports to no window.
  row->SetData(nullptr, 0, &mirror->MountBabyTrainingDatas[0], false);
  // Starts the slide directly instead of waiting for a deadline. After 16 frames, half of the 0.5
  // s, a sine-in curve has covered 1 - cos(45 degrees) = 0.29 of the way, about 880 of 3000, well
  // short of the 1500 that an even speed would give.
  row->_TimerEndCallBack(false);
  Frame(16);
  const float mid = row->transform()->position().x;
  EXPECT_LT(mid, x);
  EXPECT_GT(mid, x - 1500.0f) << "sine-in: slow at the start";
  Frame(32);
  EXPECT_NEAR(row->transform()->position().x, x - 3000.0f, 1e-2);
}

// Records the self-close instead of asking the window manager.
class RecordingTameComplete : public UIMountTameComplete {
 public:
  ENGINE_TYPE_NAME(GymScreenTest, RecordingTameComplete)
  ENGINE_COMPONENT(RecordingTameComplete)
  void Close() override { ++closes; }
  // Close only counts, so the window lives on and one object can go through several waits.
  int closes = 0;
};

TEST_F(GymScreenTest, TheTamingCompleteWindowClosesItselfAfterSevenSeconds) {
  auto* window = Engine::GameObject::CreateUI("Complete")->AddComponent<RecordingTameComplete>();
  window->SetTamedMountID(42);
  EXPECT_EQ(window->TamedMountID(), 42);
  Frame(64 * 6);
  EXPECT_EQ(window->closes, 0);
  Frame(64 * 2);
  EXPECT_EQ(window->closes, 1);
  // A second id restarts the wait rather than adding a second one.
  window->SetTamedMountID(43);
  Frame(64 * 3);
  window->SetTamedMountID(44);
  // This ends 9 s after id 43 but only 6 s after id 44. Had the earlier wait survived, it would
  // have run out 4 s into this stretch and the count would already be 2.
  Frame(64 * 6);
  EXPECT_EQ(window->closes, 1);
  Frame(64 * 2);
  EXPECT_EQ(window->closes, 2);
}
