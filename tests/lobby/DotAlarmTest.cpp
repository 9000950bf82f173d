/*
 * Exercises the alarm badges against their store. UpdateAlarm writes a count and a colour into the
 * entry of one alarm type, and the badges subscribed to that entry redraw themselves. A badge
 * subscribes when it is enabled and leaves when it is disabled, so the tests steer subscriptions
 * by switching game objects on and off. Emptying the store drops the entries along with their
 * subscribers, and a badge then has to be enabled again to rejoin. The last test covers a separate
 * component that sets a target's active state shortly after being enabled.
 */
#include "LobbyFixture.h"
#include "lobby/AutoActiveObj.h"
#include "lobby/DotAlarmComponent.h"
#include "network/state/DotAlarmController.h"

using VantrelPuzzle::Lobby::AutoActiveObj;
using VantrelPuzzle::Lobby::AutoActiveObjType;
using VantrelPuzzle::Lobby::DotALARM_COLOR;
using VantrelPuzzle::Lobby::DotALARM_SHOW_TYPE;
using VantrelPuzzle::Lobby::DotALARM_TYPE;
using VantrelPuzzle::Lobby::DotAlarmComponent;
using VantrelPuzzle::Lobby::DotAlarmController;

namespace {

// Two different types are needed: one for the badge under test, the other for a type change and
// for an entry nobody has used yet.
constexpr DotALARM_TYPE kMail = DotALARM_TYPE::우편함_미독_편지_존재;
constexpr DotALARM_TYPE kAttendance = DotALARM_TYPE::출석_보상_획득_가능;

class DotAlarmTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    // Created before any badge, because badges look for their entry as soon as they are enabled.
    controller = Engine::GameObject::Create("DotAlarmController")->AddComponent<DotAlarmController>();
  }
  // A badge with a root, one object and one count label per colour.
  DotAlarmComponent* Badge(DotALARM_TYPE type, DotALARM_SHOW_TYPE show) {
    auto* go = Engine::GameObject::CreateUI("Badge");
    // Inactive while the fields are filled, so that the first enabling already sees the type, the
    // mode and the lists.
    go->SetActive(false);
    auto* badge = go->AddComponent<DotAlarmComponent>();
    badge->_alarmType = type;
    badge->_showType = show;
    badge->_alarmRoot = Engine::GameObject::CreateUI("Root");
    // The index in both lists stands for the colour: the tests expect Red at 0 and Blue at 1. The
    // objects are not parented to the badge, so their own active flags can be read whatever the
    // badge's state.
    for (int i = 0; i < 4; ++i) {
      badge->_alarmObjs.emplace_back(Engine::GameObject::CreateUI("Dot" + std::to_string(i)));
      badge->_countTxts.emplace_back(
          Engine::GameObject::CreateUI("Count" + std::to_string(i))->AddComponent<Engine::Text>());
    }
    go->SetActive(true);
    return badge;
  }
  static bool RootShown(DotAlarmComponent* b) { return b->_alarmRoot->activeSelf(); }
  DotAlarmController* controller = nullptr;
};

TEST_F(DotAlarmTest, ZeroCountHidesLikeRemove) {
  DotAlarmComponent* badge = Badge(kMail, DotALARM_SHOW_TYPE::Count);
  controller->UpdateAlarm(kMail, 3, DotALARM_COLOR::Red);
  EXPECT_TRUE(RootShown(badge));
  controller->UpdateAlarm(kMail, 0, DotALARM_COLOR::Red);
  EXPECT_FALSE(RootShown(badge));
  // Raises the alarm again first; after the zero count the root is already hidden and the removal
  // would prove nothing.
  controller->UpdateAlarm(kMail, 2, DotALARM_COLOR::Red);
  controller->RemoveAlarm(kMail);
  EXPECT_FALSE(RootShown(badge));
  EXPECT_FALSE(controller->IsAlarmActive(kMail));
}

TEST_F(DotAlarmTest, RemoveOfAnUnusedTypeCreatesNothingButGetDoes) {
  controller->RemoveAlarm(kAttendance);
  EXPECT_FALSE(controller->IsAlarmActive(kAttendance));
  // Must come before GetAlarm, which creates the entry it is asked for and would make this check
  // fail.
  EXPECT_FALSE(controller->HasEntry(kAttendance));
  EXPECT_EQ(controller->GetAlarm(kAttendance).Count(), 0);
  EXPECT_TRUE(controller->HasEntry(kAttendance));
}

TEST_F(DotAlarmTest, CountModeShowsOnlyTheColoursLabelButWritesEveryLabel) {
  DotAlarmComponent* badge = Badge(kMail, DotALARM_SHOW_TYPE::Count);
  // Blue is index 1, so a badge that always used the first object would be caught.
  controller->UpdateAlarm(kMail, 7, DotALARM_COLOR::Blue);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(badge->_countTxts[i]->gameObject()->activeSelf(), i == 1);
    EXPECT_EQ(badge->_countTxts[i]->text(), "7");
    EXPECT_EQ(badge->_alarmObjs[i]->activeSelf(), i == 1);
  }
}

TEST_F(DotAlarmTest, ActiveModeHidesEveryCountLabel) {
  DotAlarmComponent* badge = Badge(kMail, DotALARM_SHOW_TYPE::Active);
  controller->UpdateAlarm(kMail, 7, DotALARM_COLOR::Red);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(badge->_countTxts[i]->gameObject()->activeSelf());
  EXPECT_TRUE(badge->_alarmObjs[0]->activeSelf());
}

TEST_F(DotAlarmTest, ABadgeEnabledTwiceIsSubscribedOnceAndLeavesWhenDisabled) {
  DotAlarmComponent* badge = Badge(kMail, DotALARM_SHOW_TYPE::Count);
  badge->SetEnabled(false);
  badge->SetEnabled(true);
  // Called directly on a badge that is already enabled, which would add a second subscription if
  // the badge did not check for one.
  badge->OnEnable();
  EXPECT_EQ(controller->GetAlarm(kMail).SubscriberCount(), 1u);
  badge->gameObject()->SetActive(false);
  EXPECT_EQ(controller->GetAlarm(kMail).SubscriberCount(), 0u);
}

TEST_F(DotAlarmTest, AnEmptiedStoreLeavesBadgesUnsubscribedUntilEnabledAgain) {
  DotAlarmComponent* badge = Badge(kMail, DotALARM_SHOW_TYPE::Count);
  controller->UpdateAlarm(kMail, 2, DotALARM_COLOR::Red);
  ASSERT_TRUE(badge->IsSubscribed());
  // Drops the entry the badge was subscribed to. The update that follows builds a new entry with
  // count 5, which the badge does not hear about, so its label keeps the old 2.
  controller->Remove();
  EXPECT_FALSE(badge->IsSubscribed()) << "its entry is gone with the store";
  controller->UpdateAlarm(kMail, 5, DotALARM_COLOR::Red);
  EXPECT_EQ(badge->_countTxts[0]->text(), "2") << "the rebuilt entry has no subscribers";
  badge->gameObject()->SetActive(false);
  badge->gameObject()->SetActive(true);
  EXPECT_TRUE(badge->IsSubscribed());
  EXPECT_EQ(controller->GetAlarm(kMail).SubscriberCount(), 1u);
  EXPECT_EQ(badge->_countTxts[0]->text(), "5") << "enabling draws the rebuilt entry once";
}

TEST_F(DotAlarmTest, ChangeAlarmTypeMovesTheSubscription) {
  DotAlarmComponent* badge = Badge(kMail, DotALARM_SHOW_TYPE::Count);
  badge->ChangeAlarmType(kAttendance);
  controller->UpdateAlarm(kAttendance, 1, DotALARM_COLOR::Red);
  EXPECT_TRUE(RootShown(badge));
  // A zero count on the old type would hide the root if the badge were still listening there.
  controller->UpdateAlarm(kMail, 0, DotALARM_COLOR::Red);
  EXPECT_TRUE(RootShown(badge)) << "a write to the old type still redraws the badge";
  EXPECT_EQ(controller->GetAlarm(kMail).SubscriberCount(), 0u);
}

TEST_F(DotAlarmTest, ADestroyedBadgeIsSkippedAndARebuiltStoreDoesNotConfuseTokens) {
  DotAlarmComponent* badge = Badge(kMail, DotALARM_SHOW_TYPE::Count);
  controller->Remove();  // drops every entry and subscriber
  DotAlarmComponent* other = Badge(kMail, DotALARM_SHOW_TYPE::Count);
  // The first badge leaves; it must not take the second one's subscription with it.
  badge->gameObject()->SetActive(false);
  controller->UpdateAlarm(kMail, 2, DotALARM_COLOR::Red);
  EXPECT_TRUE(RootShown(other));
  // Destroys a badge that is still enabled; the frame lets the destruction finish before the next
  // update walks the subscribers.
  Engine::Object::Destroy(other->gameObject());
  Frame();
  controller->UpdateAlarm(kMail, 3, DotALARM_COLOR::Red);  // no crash on the stale subscriber
  EXPECT_EQ(controller->GetAlarm(kMail).Count(), 3);
}

TEST_F(DotAlarmTest, AutoActiveObjChecksOneFrameAfterEachEnabling) {
  auto* target = Engine::GameObject::Create("Target");
  auto* follow = Engine::GameObject::Create("Follow");
  follow->SetActive(false);
  auto* go = Engine::GameObject::Create("Auto");
  go->SetActive(false);
  auto* obj = go->AddComponent<AutoActiveObj>();
  obj->checkType = AutoActiveObjType::FollowTargetObj;
  obj->targetObj = target;
  obj->followTargetObj = follow;
  go->SetActive(true);
  EXPECT_TRUE(target->activeSelf());
  // The check does not run in the enabling call itself, so the target is still active above and
  // takes over the inactive state of follow only after frames have passed.
  Frame(2);
  EXPECT_FALSE(target->activeSelf());
  follow->SetActive(true);
  Frame(2);
  EXPECT_FALSE(target->activeSelf()) << "followed a change without being enabled again";
  // Switching the object off and on starts a new check, which now finds follow active.
  go->SetActive(false);
  go->SetActive(true);
  Frame(2);
  EXPECT_TRUE(target->activeSelf());
}

}  // namespace
