#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "PlatformPump.h"
#include "boot/AdButtonState.h"
#include "boot/AdManager.h"
#include "boot/AdPlatformManager.h"
#include "boot/TempAdUI.h"
#include "engine/Time.h"
#include "framework/ui/DisableStateButton.h"
#include "network/state/ServerDataContainer.h"
#include "platform/PlatformCalls.h"
#include "platform/StandInServices.h"

using VantrelPuzzle::Boot::AdButtonState;
using VantrelPuzzle::Boot::AdManager;
using VantrelPuzzle::Boot::AdPlacementType;
using VantrelPuzzle::Boot::AdPlatformManager;
using VantrelPuzzle::Boot::TempAdUI;
using VantrelPuzzle::Platform::PlatformStandIns;
using VantrelPuzzle::Platform::StandInConfig;

namespace {

class AdvertTest : public LobbyTest {
 protected:
  void Start(StandInConfig config) {
    config.advertUnitId = "00000000000000ab";
    config.advertSdkKey = "test-sdk-key";
    platform = std::make_unique<PlatformStandIns>(config, temp.string());
    PlatformStandIns::SetCurrent(platform.get());
    PlatformPump::Install();
    VantrelPuzzle::Network::ServerDataContainer::Instance()->UserId = 77;
    platformManager = Engine::GameObject::Create("AdPlatformManager")->AddComponent<AdPlatformManager>();
    ads = Drovane::StaticInstance<AdManager>::CreateInstance();
    ads->InitAdmanager();
  }
  void TearDown() override {
    PlatformStandIns::SetCurrent(nullptr);
    LobbyTest::TearDown();
  }
  // Seconds (on the manual clock) at which each load after the first was asked.
  std::vector<double> LoadTimes(double seconds) {
    std::vector<double> times;
    // Starts from the loads already asked, so only later ones are listed. Two loads in one frame
    // would give one time.
    int seen = platform->adverts.loadCount;
    // A frame is taken as 1/64 s, so 20 seconds are 1280 frames, and a load seen after frame 128
    // is listed at 2.0.
    const int frames = static_cast<int>(seconds * 64);
    for (int i = 1; i <= frames; ++i) {
      Frame();
      if (platform->adverts.loadCount != seen) {
        seen = platform->adverts.loadCount;
        times.push_back(i / 64.0);
      }
    }
    return times;
  }
  std::unique_ptr<PlatformStandIns> platform;
  AdPlatformManager* platformManager = nullptr;
  AdManager* ads = nullptr;
};

}  // namespace

// The delay is 2 to the power of the attempt, held at 64 from the sixth on. Attempt 40 is there
// because plain doubling would by then have overflowed a 32-bit number.
TEST_F(AdvertTest, TheRetryDelayDoublesFromTwoSecondsUpToSixtyFour) {
  struct Case {
    int attempt;
    double seconds;
  };
  for (const Case& c : {Case{1, 2}, Case{2, 4}, Case{3, 8}, Case{5, 32}, Case{6, 64}, Case{7, 64}, Case{40, 64}})
    EXPECT_EQ(AdPlatformManager::RetryDelaySeconds(c.attempt), c.seconds) << c.attempt;
}

TEST_F(AdvertTest, InitGivesTheUserIdAndFailedLoadsWaitLongerUntilOneSucceeds) {
  StandInConfig config;
  // Four loads are made: three fail and the fourth succeeds. The fifth answer would fail, so a
  // load asked after the success would show in the retry count below.
  config.advertLoads = {"failed", "failed", "failed", "loaded", "failed"};
  config.advertLoad = "loaded";
  Start(config);
  Frame(3);  // initialised, the first load asked and failed
  EXPECT_EQ(platform->adverts.userId, "77");
  EXPECT_FALSE(platform->adverts.hasUserConsent);
  EXPECT_FALSE(platform->adverts.ageRestricted);
  EXPECT_EQ(platform->adverts.loadCount, 1);
  EXPECT_EQ(platformManager->RetryAttempt(), 1);
  const std::vector<double> times = LoadTimes(20);
  // The waits add up to about 14 seconds, so the 20 watched leave room for a fourth load that
  // should not come.
  ASSERT_EQ(times.size(), 3u);
  // Each failure answers a frame after its load; the next waits 2, then 4, then 8 s.
  EXPECT_NEAR(times[0], 2.0, 0.05);
  // The extra 1/64 is the frame in which the failure arrives, since the wait starts only then. The
  // tolerance of 0.05 is about three frames.
  EXPECT_NEAR(times[1] - times[0], 4.0 + 1 / 64.0, 0.05);
  EXPECT_NEAR(times[2] - times[1], 8.0 + 1 / 64.0, 0.05);
  EXPECT_TRUE(ads->IsLoaded());
  EXPECT_EQ(platformManager->RetryAttempt(), 0) << "a success resets the count";
  // The record of platform calls must not contain the service key, whichever call was given it.
  for (const auto& call : VantrelPuzzle::Platform::PlatformCalls::All())
    EXPECT_EQ(call.find("test-sdk-key"), std::string::npos) << call;
}

TEST_F(AdvertTest, OneRewardPerShownAdvertAndNoneWhenNoneIsReady) {
  StandInConfig config;
  config.advertLoad = "failed";
  Start(config);
  Frame(3);
  int rewards = 0;
  ads->ShowAd(AdPlacementType::BattleRetry, [&] { ++rewards; });
  Frame(5);
  EXPECT_EQ(rewards, 0);
  // With nothing ready the request ends in the manager, and the platform is not asked to show
  // anything.
  EXPECT_EQ(VantrelPuzzle::Platform::PlatformCalls::Count("Adverts.ShowRewarded"), 0u);

  // The setting makes later loads succeed, and the raised event makes an advert ready now, without
  // waiting for the retry that follows the failed load.
  platform->config.advertLoad = "loaded";
  platform->adverts.RaiseLoaded("00000000000000ab");
  ASSERT_TRUE(ads->IsLoaded());
  const int loadsBefore = platform->adverts.loadCount;
  ads->ShowAd(AdPlacementType::BattleRetry, [&] { ++rewards; });
  Frame(5);
  EXPECT_EQ(rewards, 1);
  EXPECT_GT(platform->adverts.loadCount, loadsBefore) << "the next advert loads once this one is hidden";
  ASSERT_EQ(platform->adverts.completedViews.size(), 1u);
  EXPECT_EQ(platform->adverts.completedViews[0].userId, "77");
  EXPECT_EQ(platform->adverts.completedViews[0].placement, "BattleRetry");
  // The callback has to be used up by the first reward, or this event would pay twice for one
  // view.
  platform->adverts.RaiseReward("00000000000000ab");  // a stray second reward event
  EXPECT_EQ(rewards, 1);

  // Closed before the reward: no callback.
  platform->config.advertShow = "closed";
  // Lets the load that followed the previous advert finish, so that there is one to show.
  Frame(3);
  ASSERT_TRUE(ads->IsLoaded());
  // Adds 10 where the earlier callbacks add 1, so a wrong total also tells which callback ran.
  ads->ShowAd(AdPlacementType::SearchTicket, [&] { rewards += 10; });
  Frame(5);
  EXPECT_EQ(rewards, 1);
}

TEST_F(AdvertTest, TheFinishCallbackRunsOnceForEveryEnd) {
  StandInConfig config;
  config.advertLoad = "failed";
  Start(config);
  Frame(3);
  std::vector<std::string> seen;
  // Both callbacks write to one list, so the comparison covers their order too: the reward comes
  // first, then the finish with true.
  auto show = [&] {
    ads->ShowAd(
        AdPlacementType::CharacterGacha, [&] { seen.push_back("reward"); },
        [&](bool rewarded) { seen.push_back(rewarded ? "true" : "false"); });
  };
  // None ready: false at once.
  show();
  // No frame passes before this check, so the answer must come within the ShowAd call itself.
  EXPECT_EQ(seen, std::vector<std::string>{"false"});
  struct Case {
    const char* show;
    std::vector<std::string> expected;
  };
  platform->config.advertLoad = "loaded";
  platform->adverts.RaiseLoaded("00000000000000ab");
  for (const Case& c : {Case{"reward", {"reward", "true"}}, Case{"closed", {"false"}},
                        Case{"displayFailed", {"false"}}}) {
    // Set while no advert is showing, so it decides how the next one ends. The frames after it let
    // the load that follows the previous advert arrive.
    platform->config.advertShow = c.show;
    Frame(3);
    ASSERT_TRUE(ads->IsLoaded()) << c.show;
    seen.clear();
    show();
    Frame(5);
    EXPECT_EQ(seen, c.expected) << c.show;
  }
  // A stray reward event after the end changes nothing.
  seen.clear();
  platform->adverts.RaiseReward("00000000000000ab");
  EXPECT_TRUE(seen.empty());
}

TEST_F(AdvertTest, ButtonsAreOnWithoutTheManagerAndOffWhileNoAdvertIsReady) {
  auto* go = Engine::GameObject::Create("AdButton");
  auto* button = go->AddComponent<Drovane::DisableStateButton>();
  // The object stays inactive until the button is assigned, so that the state component finds its
  // button when it is activated.
  go->SetActive(false);
  auto* state = go->AddComponent<AdButtonState>();
  state->adButton = button;
  go->SetActive(true);
  EXPECT_FALSE(button->Disabled()) << "no advert manager yet";
  StandInConfig config;
  config.advertLoad = "failed";
  Start(config);
  Frame(3);
  // Called by hand to bring the button up to date, whereas the load raised next has to reach it
  // through the manager's own event.
  state->OnAdEvent();
  EXPECT_TRUE(button->Disabled());
  platform->adverts.RaiseLoaded("00000000000000ab");
  EXPECT_FALSE(button->Disabled()) << "a loaded advert tells the buttons";
  std::vector<std::string> toasts;
  // The handler refers to a local list and is held outside this test, so it is cleared again right
  // after the tap.
  VantrelPuzzle::UIToastMessage::OnShowRequested() = [&](const std::string& t) { toasts.push_back(t); };
  state->ClickAdButtonDisable();
  VantrelPuzzle::UIToastMessage::OnShowRequested() = nullptr;
  EXPECT_EQ(toasts, std::vector<std::string>{"SystemInfo/AD_Loading"});
}

TEST_F(AdvertTest, ThePlaceholderAdvertCountsInRealTimeAndAnyCloseRestoresTheTimeScale) {
  // Half speed, because a window that simply set the scale to 1 on closing would pass unnoticed if
  // the test started from 1.
  Engine::Time::SetTimeScale(0.5f);
  TempAdUI* window = nullptr;
  UI()->Show<TempAdUI>([&](TempAdUI* w) { window = w; });
  Frame(2);
  ASSERT_NE(window, nullptr);
  int rewarded = 0, cancelled = 0;
  window->ShowRewardAd([&] { ++rewarded; }, [&] { ++cancelled; });
  EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
  Frame(1);
  EXPECT_FALSE(window->rewardButton->activeSelf());
  // The time scale is 0 here, so a count in game time would stand still. After about 9.5 of 10
  // seconds the half second left is shown as 1, and 0.6 more takes it past the end.
  Seconds(9.5f);
  EXPECT_FALSE(window->rewardButton->activeSelf());
  EXPECT_EQ(window->countDown->text(), "1");
  Seconds(0.6f);
  EXPECT_TRUE(window->rewardButton->activeSelf());
  EXPECT_EQ(window->countDown->text(), "0");
  BackKey();  // the back key is Cancel
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(rewarded, 0);
  EXPECT_EQ(Engine::Time::timeScale(), 0.5f);
  EXPECT_TRUE(Open<TempAdUI>().empty());

  UI()->Show<TempAdUI>([&](TempAdUI* w) { window = w; });
  Frame(2);
  // Opened again to close by the other way, the reward, this time with an empty cancel callback.
  window->ShowRewardAd([&] { ++rewarded; }, {});
  Seconds(10.5f);
  window->ClickReward();
  Frame(2);
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(Engine::Time::timeScale(), 0.5f);
  // The time scale is global, so it is put back to normal for the tests that follow.
  Engine::Time::SetTimeScale(1.0f);
}

TEST_F(AdvertTest, TheUnitIdAndServiceKeyAreSettingsTakenAtInitAndCheckedForForm) {
  Start(StandInConfig{});
  EXPECT_EQ(platformManager->adUnitId, "00000000000000ab");
  EXPECT_EQ(platformManager->SDKKey, "test-sdk-key");
  Frame(3);
  // The loads ask for the configured unit: its advert is the one reported ready.
  EXPECT_TRUE(ads->IsLoaded());
  // A failure reported for the configured unit takes back its ready state at once.
  platform->adverts.RaiseLoadFailed("00000000000000ab");
  EXPECT_FALSE(ads->IsLoaded());

  struct Case {
    std::string text;
    bool unitId;
    bool key;
  };
  // 40 + 40 + 6 = 86 characters, with both letter cases, digits and underscores, so the allowed
  // characters are covered in one text.
  const std::string key86 = std::string(40, 'a') + std::string(40, 'Z') + "0_9_x_";
  // Each refused text differs from a good one in a single respect, length or one kind of
  // character. The one with the dash drops a character first, so its length is still 86 and only
  // the dash can refuse it.
  const Case cases[] = {
      {"00000000000000ab", true, false},
      {"00000000000000AB", false, false},    // upper case
      {"0000000000000ab", false, false},     // 15 digits
      {"00000000000000abc", false, false},   // 17 digits
      {"00000000000000ag", false, false},    // not hexadecimal
      {key86, false, true},
      {key86.substr(1), false, false},       // 85 characters
      {key86 + "a", false, false},           // 87 characters
      {key86.substr(1) + "-", false, false}, // a dash
      {"", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AdPlatformManager::IsAdUnitIdForm(c.text), c.unitId) << c.text;
    EXPECT_EQ(AdPlatformManager::IsSDKKeyForm(c.text), c.key) << c.text;
  }
}
