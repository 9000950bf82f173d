// The attendance window, the lobby's main-quest bar and the small interface
// components, over table fixtures and the mirror.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "LobbyFixture.h"
#include "data/DataTable.h"
#include "data/ItemTable.h"
#include "data/OtherTables.h"
#include "data/QuestTable.h"
#include "data/StageMapTable.h"
#include "data/TableErrors.h"
#include "engine/Camera.h"
#include "engine/PointerEventData.h"
#include "engine/RectTransform.h"
#include "engine/device/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/RotaryDial.h"
#include "engine/ui/Text.h"
#include "framework/ui/DisableStateButton.h"
#include "gameui/common/ObjectEventHandler.h"
#include "gameui/common/UILoader.h"
#include "gameui/presentation/BuildingStationMissionItemAssignSlot.h"
#include "gameui/presentation/CopyRotToDial.h"
#include "gameui/presentation/HideImageColor.h"
#include "gameui/presentation/StageMapSlot_Drag.h"
#include "gameui/presentation/UISkillViewPopup.h"
#include "lobby/CharacterGachaScene.h"
#include "lobby/UIAttendance.h"
#include "lobby/UIRankingPopUp.h"
#include "lobby/VantrelLobbyUI.h"
#include "network/state/QuestCondition.h"
#include "network/state/ServerDataContainer.h"
#include "quest/QuestWindows.h"
#include "shop/MailUI.h"
#include "shop/gacha/UIGachaPage.h"

namespace {

using VantrelPuzzle::Lobby::UIAttendance;
using VantrelPuzzle::Lobby::VantrelLobbyUI;
using VantrelPuzzle::Network::ServerDataContainer;

// Each test gets a lobby with a string sheet, an empty DataTable and a recorder for toasts. Table
// rows are loaded per test by AttendanceTables or QuestTables, and the server's side is played by
// writing straight into the mirror returned by M(). A window reads both, so they have to be filled
// before it opens or before a notify is sent.
class LobbyWindows : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    // The handler is static and captures this fixture, so it must not outlive the test; TearDown
    // replaces it with an empty one.
    VantrelPuzzle::UIToastMessage::OnShowRequested() = [this](const std::string& t) { toasts.push_back(t); };
    Sheet({{"SystemInfo/EventAttendance_Warring", "Already taken today"},
           {"SystemInfo/EventAttendance_Nothing", "No attendance event"},
           {"Menu/UI_Menu_Attendance_NoLimit", "No limit"},
           {"Menu/UI_Menu_Attendance_DDay", "{0} left"},
           {"Quest/Name_101", "First steps"},
           {"Quest/Name_102", "Second steps"},
           {"Quest/Name_111", "Last steps"}});
    tables = Engine::GameObject::Create("DataTable")->AddComponent<VantrelPuzzle::Data::DataTable>();
  }
  void TearDown() override {
    // Emptied before the base teardown, so nothing raised while the lobby goes down is pushed into
    // this fixture.
    VantrelPuzzle::UIToastMessage::OnShowRequested() = {};
    LobbyTest::TearDown();
  }
  static ServerDataContainer* M() { return ServerDataContainer::Instance(); }
  // One attendance event as the server reports it: the group, the day reached, and whether that
  // day's reward has been taken.
  static PellowBase::EventAttendanceData Event(int32_t group, int32_t day, bool taken) {
    PellowBase::EventAttendanceData e;
    e.AttendanceGroupId = group;
    e.AttendanceDay = day;
    e.RewardComplete = taken;
    return e;
  }
  // Group 1 runs five days, with item 1000 + day and count 10 * day, so day 3 gives 30 of item
  // 1003. Group 2 has a single day. Group 7, used by the paging test, is left out of both tables
  // on purpose.
  void AttendanceTables() {
    nlohmann::json days = nlohmann::json::array();
    for (int d = 1; d <= 5; ++d)
      days.push_back({{"Id", d},
                      {"AttendanceGroupId", 1},
                      {"AttendanceDay", d},
                      {"RewardItemId", 1000 + d},
                      {"RewardItemCount", 10 * d}});
    // Id 50 stays clear of the ids 1 to 5 taken by the loop.
    days.push_back(
        {{"Id", 50}, {"AttendanceGroupId", 2}, {"AttendanceDay", 1}, {"RewardItemId", 3001}, {"RewardItemCount", 1}});
    tables->eventAttendanceTable = std::make_shared<VantrelPuzzle::Data::EventAttendanceTable>();
    tables->eventAttendanceTable->Load(nlohmann::json{{"datas", days}}, "EventAttendanceTable");
    tables->eventAttendanceScheduleTable = std::make_shared<VantrelPuzzle::Data::EventAttendanceScheduleTable>();
    // Group 1 ends well after it starts, which gives the window a remaining time to show. Group 2
    // ends at the moment it starts, which the window shows as having no limit.
    tables->eventAttendanceScheduleTable->Load(nlohmann::json::parse(R"({"datas": [
        {"Id": 1, "AttendanceGroupId": 1, "AttendanceStartDate": "2025-01-01 00:00:00",
         "AttendanceEndDate": "2035-12-31 00:00:00", "IsRepeat": 1},
        {"Id": 2, "AttendanceGroupId": 2, "AttendanceStartDate": "2025-01-01 00:00:00",
         "AttendanceEndDate": "2025-01-01 00:00:00", "IsRepeat": 0}]})"),
                                               "EventAttendanceScheduleTable");
  }
  // Shows the window, runs its Init from the callback and lets two frames pass. The result is null
  // if the callback never ran, so callers that use it assert first. The local is captured by
  // reference, so the callback has to run before this function returns.
  UIAttendance* OpenAttendance() {
    UIAttendance* window = nullptr;
    UI()->Show<UIAttendance>([&](UIAttendance* a) {
      window = a;
      a->Init();
    });
    Frame(2);
    return window;
  }
  // "S" stamped, "H" highlighted, "-" neither, per shown slot.
  static std::string Look(UIAttendance* a) {
    std::string out;
    for (auto& ref : a->slots()) {
      auto* slot = ref.Get();
      // Slots without a day are inactive and add no letter, so the length of the string is also
      // the number of days shown: five for group 1, one for group 2.
      if (!slot || !slot->gameObject()->activeSelf()) continue;
      // The stamp is tested first, so a slot with both marks on reads as "S".
      out += slot->imgRewardComplete->activeSelf() ? "S" : slot->fxEffect->activeSelf() ? "H" : "-";
    }
    return out;
  }
  // Main quest 1 starts at step 101, which leads to 102; main quest 2 has the single step 111.
  // Steps 101 and 111 need a count of 1, while 102 needs 2 of item 1001, so a value of 1 completes
  // the former and leaves 102 under way.
  void QuestTables() {
    tables->itemTable = std::make_shared<VantrelPuzzle::Data::ItemTable>();
    tables->itemTable->Load(nlohmann::json::parse(R"({"datas": [{"Id": 1001, "Name": "Item/Gold", "Type": 1}]})"),
                            "ItemTable");
    tables->questTable = std::make_shared<VantrelPuzzle::Data::QuestTable>();
    tables->questTable->Load(nlohmann::json::parse(R"({"datas": [
        {"Id": 101, "QuestType": 1, "QuestMissionName": "Quest/Name_101", "CompleteCount": 1, "RewardId": 1001,
         "RewardCount": 100, "NextId": 102},
        {"Id": 102, "QuestType": 1, "QuestMissionName": "Quest/Name_102", "CompleteCount": 2, "RewardId": 1001,
         "RewardCount": 100, "NextId": 0, "QuestObjectType": 8, "QuestObjectCondition": 9, "Value1": 1001},
        {"Id": 111, "QuestType": 1, "QuestMissionName": "Quest/Name_111", "CompleteCount": 1, "RewardId": 1001,
         "RewardCount": 100, "NextId": 0}]})"),
                             "QuestTable");
    tables->mainQuestTable = std::make_shared<VantrelPuzzle::Data::MainQuestTable>();
    // The rows of this table sit under "mainQuestDatas", not under "datas" as in the other tables
    // loaded here.
    tables->mainQuestTable->Load(nlohmann::json::parse(R"({"mainQuestDatas": [
        {"Id": 1, "QuestTableId": 101, "NextId": 2, "IsUse": 1, "IsCompleteGuide": 1},
        {"Id": 2, "QuestTableId": 111, "NextId": 0, "IsUse": 1, "IsCompleteGuide": 1}]})"),
                                 "MainQuestTable");
  }
  // The value is the progress that is held against the step's CompleteCount: Main(1, 102, 1,
  // false) stands at 1 of 2. The last flag marks the step that ends the whole chain.
  static PellowBase::MainQuestData Main(int32_t main, int32_t quest, int64_t value, bool last) {
    PellowBase::MainQuestData q;
    q.MainQuestTableId = main;
    q.QuestTableId = quest;
    q.Value = value;
    q.IsLastStep = last;
    return q;
  }

  // Belongs to the GameObject made in SetUp; the fixture only borrows it to hang tables on.
  VantrelPuzzle::Data::DataTable* tables = nullptr;
  // In the order they were raised, so back() is the newest.
  std::vector<std::string> toasts;
};

TEST_F(LobbyWindows, AttendancePagesStampTheDaysReachedAndOfferTodaysReward) {
  AttendanceTables();
  struct Case {
    const char* name;
    int32_t day;
    bool taken;
    const char* look;
    bool disabled;
    int32_t itemId;
  };
  // Days before the current one are stamped and the current one is highlighted until it is taken.
  // An open day 3 therefore reads "SSH--" and offers item 1000 + 3; once taken it reads "SSS--"
  // and the item id falls to 0. Day 9 lies past the five rows, so everything is stamped and the
  // button is disabled although the reward is not marked as taken.
  const Case cases[] = {
      {"day 3 open", 3, false, "SSH--", false, 1003},
      {"day 3 taken", 3, true, "SSS--", true, 0},
      {"day 1 open", 1, false, "H----", false, 1001},
      {"beyond the last day", 9, false, "SSSSS", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaced before the window opens, since the slots are drawn from the mirror on opening. A
    // single event keeps the window on one page.
    M()->eventAttendanceDatas = std::vector<PellowBase::EventAttendanceData>{Event(1, c.day, c.taken)};
    UIAttendance* window = OpenAttendance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Look(window), c.look);
    EXPECT_EQ(window->disableStateButton->Disabled(), c.disabled);
    EXPECT_EQ(window->getItemId(), c.itemId);
    // Drops whatever earlier cases left, so the count below covers this click alone.
    toasts.clear();
    // Goes through even when the button is disabled, and that is the path that raises the toast.
    // For an open day the outcome of the click is not checked here.
    window->disableStateButton->OnClickForce();
    Frame(2);
    if (c.disabled) {
      ASSERT_EQ(toasts.size(), 1u);
      EXPECT_EQ(toasts[0], "Already taken today");
    }
    // Closed and given time to go away, so the next case starts from a freshly opened window.
    UI()->CloseUI(window);
    Frame(2);
  }
}

// Pages count from 0 and follow the events that have a schedule: page 0 is group 1 and page 1 is
// group 2.
TEST_F(LobbyWindows, AttendancePagingWrapsAndSkipsEventsWithoutASchedule) {
  AttendanceTables();
  M()->eventAttendanceDatas =
      std::vector<PellowBase::EventAttendanceData>{Event(1, 2, false), Event(2, 1, false), Event(7, 1, false)};
  UIAttendance* window = OpenAttendance();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->maxPage(), 2) << "group 7 has no schedule row";
  EXPECT_EQ(ErrorsWith("attendance group 7 has no EventAttendanceScheduleTable row"), 1u);
  // Only the countdown text contains "left", so this tells it from the "No limit" text of group 2.
  EXPECT_EQ(window->tmpTimeLimit->text().find("left") != std::string::npos, true);
  window->OnClickPrev();
  EXPECT_EQ(window->nowPage(), 1) << "from the first back to the last";
  EXPECT_EQ(window->tmpTimeLimit->text(), "No limit") << "end equal to start";
  EXPECT_EQ(Look(window), "H");
  window->OnClickNext();
  EXPECT_EQ(window->nowPage(), 0) << "from the last on to the first";
  // The argument is the wanted page, not a step. With two pages, -1 becomes page 1 and 2 becomes
  // page 0; adding 2 to the current page 1 would have wrapped back to 1.
  window->ChagePage(-1);
  EXPECT_EQ(window->nowPage(), 1) << "a page before the first is the last";
  EXPECT_EQ(Look(window), "H");
  window->ChagePage(2);
  EXPECT_EQ(window->nowPage(), 0) << "a page past the last is the first";

  // None left: a toast, and the window closes.
  UI()->CloseUI(window);
  // The only event left has no schedule row, so there is no page to show.
  M()->eventAttendanceDatas = std::vector<PellowBase::EventAttendanceData>{Event(7, 1, false)};
  // The returned pointer is ignored because the window closes itself and may already be gone.
  OpenAttendance();
  Frame(3);
  EXPECT_EQ(Open<UIAttendance>().size(), 0u);
  ASSERT_FALSE(toasts.empty());
  EXPECT_EQ(toasts.back(), "No attendance event");
}

TEST_F(LobbyWindows, TheMainQuestBarFollowsTheQuestAndStaysClosedWithoutOne) {
  QuestTables();
  // Emptied before the lobby is shown, so its first drawing has to cope with no quest at all.
  M()->MainQuestInfo.reset();
  UI()->Show<VantrelLobbyUI>();
  Frame(3);
  VantrelLobbyUI* lobby = Newest<VantrelLobbyUI>();
  ASSERT_NE(lobby, nullptr);
  EXPECT_FALSE(lobby->questBarOpen()) << "no main quest yet";
  EXPECT_EQ(lobby->txtGoingTitle->text(), "");
  EXPECT_FALSE(lobby->BtnGetItem->activeSelf());
  EXPECT_FALSE(lobby->BtnGoto->gameObject()->activeSelf());
  EXPECT_FALSE(lobby->BtnClickIcon->activeSelf());
  // Draws the text once more by hand, still without a quest, to show that the empty state is
  // accepted on a direct call too.
  lobby->SetMainQuestText();
  EXPECT_TRUE(errors.empty()) << "a missing main quest is not a data error";

  struct Case {
    const char* name;
    PellowBase::MainQuestData quest;
    bool open, claim, goTo, allClear, icon;
    const char* title;
  };
  // Step 101 stands at 1 of 1, so it can be claimed and its title is coloured. Step 102 stands at
  // 1 of 2, so it offers the way there and keeps a plain title. Step 111 is complete and also the
  // last, which closes the bar and shows the all-clear mark, yet its title is still written.
  const Case cases[] = {
      {"objective met", Main(1, 101, 1, false), true, true, false, false, true, "<color=#799D07>First steps</color>"},
      {"under way", Main(1, 102, 1, false), true, false, true, false, false, "Second steps"},
      {"final quest done", Main(2, 111, 1, true), false, false, false, true, false, "Last steps"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    M()->MainQuestInfo = c.quest;
    // The main-quest notify redraws the bar.
    M()->CallNotifyQuestAction(PellowBase::QuestType::Main);
    EXPECT_EQ(lobby->questBarOpen(), c.open);
    EXPECT_EQ(lobby->BtnGetItem->activeSelf(), c.claim);
    EXPECT_EQ(lobby->BtnGoto->gameObject()->activeSelf(), c.goTo);
    EXPECT_EQ(lobby->questAllClear->activeSelf(), c.allClear);
    EXPECT_EQ(lobby->BtnClickIcon->activeSelf(), c.icon);
    EXPECT_EQ(lobby->txtGoingTitle->text(), c.title);
    // A claimable step colours its condition like its title.
    EXPECT_EQ(lobby->txtDectitle->text().rfind("<color=#799D07>", 0) == 0, c.claim);
    // A step under way that asks for an item listens for that item.
    int heard = 0;
    // The id is what Remove needs later to find this listener again.
    const auto listener = VantrelPuzzle::Network::CallbackId::Make();
    VantrelPuzzle::Quest::QuestCondition::OnHaveCondition.Add(listener, [&] { ++heard; });
    PellowBase::Item item;
    item.TableId = 1001;
    item.Amount = 1;  // short of the step's goal of 2
    M()->UpdateItem(item);
    // Removed within the same pass, because the lambda refers to a counter that ends with it.
    VantrelPuzzle::Quest::QuestCondition::OnHaveCondition.Remove(listener);
    // Exactly one call is required while the step is under way; the other cases place no demand on
    // the count.
    if (c.goTo) {
      EXPECT_EQ(heard, 1);
    }
  }

  // A quest without its row: one data error, the bar closed.
  M()->MainQuestInfo = Main(1, 999, 0, false);
  M()->CallNotifyQuestAction(PellowBase::QuestType::Main);
  // Sent twice so that the check below proves the missing row is reported once and not on each
  // redraw.
  M()->CallNotifyQuestAction(PellowBase::QuestType::Main);
  EXPECT_FALSE(lobby->questBarOpen());
  EXPECT_EQ(ErrorsWith("main quest 999 has no QuestTable row"), 1u);

  // Disabled, it no longer listens, nor do the quest conditions it hooked.
  int haveCondition = 0;
  const auto id = VantrelPuzzle::Network::CallbackId::Make();
  VantrelPuzzle::Quest::QuestCondition::OnHaveCondition.Add(id, [&] { ++haveCondition; });
  M()->CallQuestAction.Fire();
  // Shows the signal does arrive while the lobby is active; without this, the silence checked at
  // the end would prove nothing.
  EXPECT_EQ(haveCondition, 1);
  lobby->gameObject()->SetActive(false);
  // This same quest opened the bar in the first case above, so a bar that stays closed means the
  // notify was not heard.
  M()->MainQuestInfo = Main(1, 101, 1, false);
  M()->CallNotifyQuestAction(PellowBase::QuestType::Main);
  EXPECT_FALSE(lobby->questBarOpen());
  // Back to zero, so only calls made after the lobby was disabled are counted.
  haveCondition = 0;
  M()->CallQuestAction.Fire();
  VantrelPuzzle::Quest::QuestCondition::OnHaveCondition.Remove(id);
  EXPECT_EQ(haveCondition, 0);
}

// Mail, quest and achievement windows are opened in one go, and each has to be there exactly once
// afterwards.
TEST_F(LobbyWindows, TheLobbyButtonsOpenTheirWindows) {
  UI()->Show<VantrelLobbyUI>();
  Frame(3);
  VantrelLobbyUI* lobby = Newest<VantrelLobbyUI>();
  ASSERT_NE(lobby, nullptr);
  lobby->OnClickMail();
  lobby->OnClickQuestPopup();
  lobby->OnClickAchievement();
  Frame(3);
  EXPECT_EQ(Open<VantrelPuzzle::Shop::MailUI>().size(), 1u);
  EXPECT_EQ(Open<VantrelPuzzle::Quest::UIMainQuest>().size(), 1u);
  EXPECT_EQ(Open<VantrelPuzzle::Quest::UIAchievement>().size(), 1u);
  // With no attendance data at all, the button ends in the same toast as events without a
  // schedule, and no window stays open.
  M()->eventAttendanceDatas.reset();
  lobby->OnClickAttendance();
  Frame(2);
  EXPECT_EQ(Open<UIAttendance>().size(), 0u);
  ASSERT_FALSE(toasts.empty());
  EXPECT_EQ(toasts.back(), "No attendance event");
}

// ---- small components ----

TEST_F(LobbyWindows, TheLoaderOpensOnlyItsTwoComingSoonWindows) {
  // The numbered entry point opens neither window for 2 or -1; the two named methods each open
  // their own.
  auto* loader = Engine::GameObject::Create("loader")->AddComponent<VantrelPuzzle::UILoader>();
  loader->LoadUI(2);
  loader->LoadUI(-1);
  Frame(2);
  EXPECT_EQ(Open<VantrelPuzzle::UIComingSoonRanch>().size() + Open<VantrelPuzzle::UIComingSoonWorldMap>().size(), 0u);
  loader->LoadUI_ComingSoon_Ranch();
  loader->LoadUI_ComingSoon_Worldmap();
  Frame(2);
  EXPECT_EQ(Open<VantrelPuzzle::UIComingSoonRanch>().size(), 1u);
  EXPECT_EQ(Open<VantrelPuzzle::UIComingSoonWorldMap>().size(), 1u);
}

TEST_F(LobbyWindows, SmallComponentsDoTheirOneJob) {
  auto* go = Engine::GameObject::CreateUI("events");
  auto* events = go->AddComponent<VantrelPuzzle::ObjectEventHandler>();
  int enabled = 0, disabled = 0;
  // Listeners are added after the component, so only the switch off and on below is counted, once
  // each.
  events->onEnableEvent.AddListener([&] { ++enabled; });
  events->onDisableEvent.AddListener([&] { ++disabled; });
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(disabled, 1);
  EXPECT_EQ(enabled, 1);

  auto* imageObject = Engine::GameObject::CreateUI("hidden");
  auto* image = imageObject->AddComponent<Engine::Image>();
  imageObject->AddComponent<VantrelPuzzle::HideImageColor>();
  // Adding the component is enough to hide the image. Only the alpha goes to 0; the red channel
  // keeps its full value, so the colour itself is not wiped.
  EXPECT_FLOAT_EQ(image->color.a, 0.0f);
  EXPECT_FLOAT_EQ(image->color.r, 1.0f);

  auto* popup = Engine::GameObject::CreateUI("skill")->AddComponent<VantrelPuzzle::UISkillViewPopup>();
  popup->PopupClose();
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  // Opening again after a close has to reactivate the object, not just refill it.
  popup->OnInit(3, 7);
  EXPECT_TRUE(popup->gameObject()->activeSelf());
}

TEST_F(LobbyWindows, TheDialTakesTheRectanglesAngleAndForgetsItsLastPoint) {
  auto* go = Engine::GameObject::CreateUI("dial");
  auto* dial = go->AddComponent<Engine::RotaryDial>();
  auto* copy = go->AddComponent<VantrelPuzzle::CopyRotToDial>();
  struct Case {
    VantrelPuzzle::CopyRotToDial::AngleType axis;
    Engine::Vector3 euler;
    float angle;
  };
  // Angles come back in the range from 0 up to 360, so a rotation of -90 about Z is read as 270.
  // The X case shows that the chosen axis is the one copied.
  const Case cases[] = {
      {VantrelPuzzle::CopyRotToDial::AngleType::Z, {0, 0, -90}, 270.0f},
      {VantrelPuzzle::CopyRotToDial::AngleType::X, {30, 0, 0}, 30.0f},
      {VantrelPuzzle::CopyRotToDial::AngleType::Z, {0, 0, 0}, 0.0f},
  };
  for (const Case& c : cases) {
    go->rectTransform()->SetLocalRotation(Engine::Quaternion::Euler(c.euler));
    // Gives the dial a remembered pointer first; otherwise the check that CopyTo forgets it would
    // pass without testing anything.
    dial->TurnTowards({10, 0});
    ASSERT_TRUE(dial->HasLastPointer());
    copy->angleType = c.axis;
    copy->CopyTo();
    EXPECT_NEAR(dial->Angle(), c.angle, 0.01f);
    EXPECT_FALSE(dial->HasLastPointer()) << "the next drag starts from the copied angle";
  }
  // A quarter turn of the pointer around the centre turns the dial a quarter.
  dial->SetAngle(0);
  // The copy left no remembered point, so this first call sets the reference at 0 degrees and the
  // next one, at 90 degrees, supplies the turn.
  dial->TurnTowards({10, 0});
  dial->TurnTowards({0, 10});
  EXPECT_NEAR(dial->Angle(), 90.0f, 0.01f);
  // A negative angle is wrapped on setting too: -30 + 360 = 330.
  dial->SetAngle(-30);
  EXPECT_NEAR(dial->Angle(), 330.0f, 0.01f);
}

TEST_F(LobbyWindows, AStageSlotDragsInCanvasSpaceAndStoresWholeUnits) {
  auto* canvas = Engine::GameObject::CreateUI("canvas");
  // Moved off the origin so that screen and canvas coordinates differ: the press at (130.5, 80)
  // less (100, 50) is (30.5, 30).
  canvas->rectTransform()->SetPosition({100, 50, 0});
  auto* slotObject = Engine::GameObject::CreateUI("slot");
  slotObject->transform()->SetParent(canvas->transform(), false);
  auto* drag = slotObject->AddComponent<VantrelPuzzle::StageMapSlot_Drag>();
  drag->canvasRectTransform = canvas->rectTransform();
  drag->thisRectTr = slotObject->rectTransform();
  VantrelPuzzle::Data::StageMapData row;
  row.Slot1_Pos = "12;-7";
  // Slot index 0 reads Slot1_Pos, written as "x;y". The slot keeps the pointer and writes back
  // through it when the drag ends, so the row must live as long as the drag.
  drag->ConnectData(0, &row);
  EXPECT_EQ(slotObject->rectTransform()->anchoredPosition(), Engine::Vector2(12, -7));

  Engine::PointerEventData press;
  press.position = {130.5f, 80.0f};
  drag->OnBeginDrag(press);
  // Beginning a drag records where the slot stood but does not move it.
  EXPECT_EQ(drag->initialPosition(), Engine::Vector2(12, -7));
  drag->OnDrag(press);
  EXPECT_EQ(slotObject->rectTransform()->anchoredPosition(), Engine::Vector2(30.5f, 30.0f))
      << "the screen point in the canvas's local space";
  drag->OnEndDrag(press);
  // Only the stored position is rounded; the slot followed the pointer at 30.5 during the drag.
  // Rounding halves upward would have stored 31.
  EXPECT_EQ(row.GetSlotPos(0), Engine::Vector2(30, 30)) << "halves round to even";

  Engine::Vector2 local;
  // A null rectangle is answered with false instead of being dereferenced.
  EXPECT_FALSE(Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(nullptr, {1, 1}, nullptr, local));
}

TEST_F(LobbyWindows, AStationSlotShowsItsCountAndOnlyItsNewestBackground) {
  auto* go = Engine::GameObject::CreateUI("slot");
  auto* slot = go->AddComponent<VantrelPuzzle::BuildingStationMissionItemAssignSlot>();
  auto* bg = Engine::GameObject::CreateUI("bg");
  bg->transform()->SetParent(go->transform(), false);
  slot->bgAssignCharacterType = bg->AddComponent<Engine::Image>();
  slot->requireCountText = Engine::GameObject::CreateUI("count")->AddComponent<Engine::Text>();
  // A reused slot: the rider's load may end after the mount's started.
  slot->SetData(4, 1, 1, 3);
  EXPECT_FALSE(bg->activeSelf()) << "hidden until a sprite arrives";
  // Called before a frame has passed, so the first background may still be loading. The sprite
  // asked for last has to win, whichever load ends first.
  slot->SetData(4, 2, 2, 200);
  Frame(5);
  EXPECT_EQ(slot->requireCountText->text(), "200");
  // The second argument of SetData is the index and the third the character type, where 1 is the
  // rider and 2 the mount.
  EXPECT_EQ(slot->index(), 2);
  EXPECT_TRUE(bg->activeSelf());
  ASSERT_NE(slot->bgAssignCharacterType->sprite, nullptr);
  EXPECT_EQ(slot->bgAssignCharacterType->sprite->name, "icon_slot_mount");
  // Caught by hand because the message matters as well as the type: it has to name the argument
  // that was out of range.
  try {
    slot->SetData(4, 1, 3, 1);
    ADD_FAILURE() << "type 3 is out of range";
  } catch (const VantrelPuzzle::Data::OutOfRangeError& e) {
    EXPECT_NE(std::string(e.what()).find("characterType"), std::string::npos);
  }
}

// The rope is filled with copies of one segment until the screen height is covered: 1920 / 393 is
// about 4.9, rounded up to 5.
TEST_F(LobbyWindows, TheRankingRopeCoversTheScreenHeight) {
  Engine::Screen::SetResolution(1080, 1920);
  auto* go = Engine::GameObject::CreateUI("rope");
  auto* segment = Engine::GameObject::CreateUI("ropeObj");
  segment->transform()->SetParent(go->transform(), false);
  // Kept inactive while ropeObj is assigned, so the component has its segment by the time it is
  // enabled.
  go->SetActive(false);
  auto* rope = go->AddComponent<VantrelPuzzle::Lobby::RankingPopRope>();
  rope->ropeObj = segment;
  go->SetActive(true);
  Frame(2);
  EXPECT_FALSE(segment->activeSelf()) << "the segment itself is hidden";
  int copies = 0;
  // Passing false skips inactive objects, so the hidden segment is not counted, and the comparison
  // leaves out the rope itself.
  for (auto* child : go->GetComponentsInChildren<Engine::RectTransform>(false)) copies += child->gameObject() != go;
  EXPECT_EQ(copies, 5) << "ceil(1920 / 393)";
  // The resolution is shared by the whole process and would otherwise carry over into later tests.
  Engine::Screen::ResetForTests();
}

TEST_F(LobbyWindows, TheGachaSceneShowsTheGachaPageAndLiftsItsLock) {
  auto* go = Engine::GameObject::Create("gacha");
  auto* scene = go->AddComponent<VantrelPuzzle::Lobby::CharacterGachaScene>();
  // A new object starts active, so finding it inactive at the end shows that the scene switched it
  // off.
  scene->lockImage = Engine::GameObject::Create("lock");
  scene->OnSceneStart();
  Frame(3);
  EXPECT_EQ(Open<VantrelPuzzle::Shop::UIGachaPage>().size(), 1u);
  // The image and the input lock are separate things: hiding the picture alone would still leave
  // input blocked under this key.
  EXPECT_FALSE(Drovane::UIInputLockManager::IsLock(VantrelPuzzle::Shop::UIGachaPage::_LockKey));
  EXPECT_FALSE(scene->lockImage->activeSelf());
  EXPECT_TRUE(Logged("가챠 씬 시작"));
}

}  // namespace
