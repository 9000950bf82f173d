#include <gtest/gtest.h>

#include "boot/AnalyticsCohort.h"
#include "boot/AttributionCohort.h"
#include "boot/CohortManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "network/NetworkController.h"
#include "network/state/ServerDataContainer.h"
#include "platform/StandInServices.h"

using namespace VantrelPuzzle;

namespace {

class Cohorts : public ::testing::Test {
 public:
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    set = std::make_unique<Platform::PlatformStandIns>(Platform::StandInConfig{}, "/tmp/vantrel-cohort-unused");
    Platform::PlatformStandIns::SetCurrent(set.get());
    Engine::GameObject::Create("Network")->AddComponent<Network::NetworkController>()->serverType =
        Network::ServerType::LocalHost;
    mirror = Network::ServerDataContainer::Instance();
    mirror->HeroLevel = 3;
    mirror->CreationTime = Engine::DateTime::FromUnixSeconds(1700000000);  // 11/14/2023 22:13:20
    mirror->UserId = 42;
    manager = Boot::CohortManager::CreateUnder(nullptr);
  }
  void TearDown() override {
    Engine::World::Reset();
    Platform::PlatformStandIns::SetCurrent(nullptr);
  }
  // Needs at least one recorded event, since back() on an empty vector is undefined. The reference
  // may dangle after a further event is added.
  const Platform::StandInAnalytics::Event& Last() { return set->analytics.events.back(); }
  std::unique_ptr<Platform::PlatformStandIns> set;
  Network::ServerDataContainer* mirror = nullptr;
  Boot::CohortManager* manager = nullptr;
};

std::vector<std::string> Names(const std::vector<std::pair<std::string, std::string>>& params) {
  std::vector<std::string> out;
  for (auto& [k, v] : params) out.push_back(k);
  return out;
}

}  // namespace

TEST_F(Cohorts, EveryAnalyticsEventLeadsWithTheFivePlayerParameters) {
  manager->ResultStoryStage(5, false);
  ASSERT_EQ(set->analytics.events.size(), 1u);
  EXPECT_EQ(Last().name, "log_map_result");
  EXPECT_EQ(Names(Last().params),
            (std::vector<std::string>{"server", "in_date", "user_map", "user_lv", "user_quest", "idx", "result"}));
  EXPECT_EQ(Last().params[0].second, "LocalHost");
  EXPECT_EQ(Last().params[1].second, "11/14/2023 22:13:20");
  EXPECT_EQ(Last().params[3].second, "3");
  EXPECT_EQ(Last().params[4].second, "");  // no main quest known
  EXPECT_EQ(Last().params[6].second, "2");  // lost
  manager->ResultStoryStage(5, true);
  EXPECT_EQ(Last().params[6].second, "1");
}

TEST_F(Cohorts, APreregistrationRewardIsNoShopPurchase) {
  // The price, currency and count match the later purchase; the product id decides that this goes
  // out as a reward, and to both services.
  manager->SendPurchaseEvent("USD", 1.99f, 1, "InApp Product", "T1", "preregistration_reward_box_01");
  ASSERT_EQ(set->analytics.events.size(), 1u);
  EXPECT_EQ(Last().name, "log_reward_special");
  ASSERT_EQ(set->attribution.events.size(), 1u);
  EXPECT_EQ(set->attribution.events.back().name, "af_reward_special");

  manager->SendPurchaseEvent("USD", 1.99f, 1, "InApp Product", "T2", "vantrel_cash_01");
  EXPECT_EQ(Last().name, "log_shop_iap");
  // The five player parameters take indices 0 to 4, so index 5 is the first one that belongs to
  // the event itself.
  EXPECT_EQ(Last().params[5], (std::pair<std::string, std::string>{"shop_id", "vantrel_cash_01"}));
  EXPECT_EQ(Last().params[6].second, "USD");
  EXPECT_EQ(Last().params[7].second, "1.99");
  EXPECT_EQ(set->attribution.events.size(), 1u);  // attribution sends no purchase
}

TEST_F(Cohorts, AttributionStartsNamesThePlayerAndTakesPushTokens) {
  EXPECT_TRUE(set->attribution.started);
  manager->Init();
  manager->InitLoginData();
  EXPECT_EQ(set->attribution.customerUserId, "42");
  set->readiness.RaiseToken("push-token-1");
  EXPECT_EQ(set->attribution.uninstallToken, "push-token-1");
  manager->SendCompletedQuestEvent(301);
  EXPECT_EQ(set->attribution.events.back().name, "af_quest_achieved");
  EXPECT_EQ(set->attribution.events.back().values,
            (std::vector<std::pair<std::string, std::string>>{{"af_quest_id", "301"}}));
  set->attribution.RaiseConversionSuccess(R"({"media_source":"x"})");
  set->attribution.RaiseAppOpenFailure("nope");
  ASSERT_EQ(set->attribution.logs.size(), 2u);
  EXPECT_EQ(set->attribution.logs[0].first, "onConversionDataSuccess");
  EXPECT_EQ(set->attribution.logs[1].first, "onAppOpenAttributionFailure");
  // Login, test events and init send nothing to analytics.
  manager->CallEvent("t", "v");
  // A check by name, not by count, because other events may have been recorded by now.
  for (auto& e : set->analytics.events) EXPECT_NE(e.name, "t");
}
