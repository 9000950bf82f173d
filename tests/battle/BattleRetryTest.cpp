// The revive panel of a search battle: its cost layouts, the charge popup,
// the advert option, the end of a granted revival and the request it sends.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "PellowEnums.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "battle/modes/BattleInfo.h"
#include "battle/ui/BattleRetry.h"
#include "data/DataFixture.h"
#include "engine/anim/Animator.h"
#include "engine/assets/TemplateBuilders.h"
#include "framework/core/TimerManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UICanvasTemplate.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/UIItemCharge.h"
#include "network/state/ServerDataContainer.h"
#include "root/GameSceneSetup.h"

using PellowBase::ItemType;
using VantrelPuzzle::InGameUI::BattleRetry;

namespace {

using VantrelPuzzle::Battle::BattleInfo;
using VantrelPuzzle::Network::ServerDataContainer;
using VantrelPuzzle::Network::ServerResetValueType;

// Builds one panel per test over a small set of tables and drives it directly. The panel reports
// through the callback that Show passes in, so most tests read `answers`, the sound requests and
// the log instead of waiting for a server.
class BattleRetryTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    VantrelPuzzle::Localization::ImportSheet(
        "Key,ko,en\n"
        "Battle/RetryCount,{0}/{1},{0}/{1}\n"
        "Battle/RetryPotionUse,Use potions,Use potions\n"
        "Battle/RetryPotionBuy,Buy potions,Buy potions\n",
        "BattleRetryTest.csv");
    // Row 9001 is the item that HoldPotions fills, and row 3001 is the diamond item that the
    // purchase test hands out. The ids here and in the tests must match.
    MakeRoot({{"ItemTable",
               Rows("datas", nlohmann::json::array({{{"Id", 9001}, {"Type", 9}}, {{"Id", 3001}, {"Type", 3}}}))},
              {"SearchConfigTable", SearchConfig()}});
    // The advert hook is static and BattleInfo is a singleton, so both outlive a test. They are
    // cleared here and again in TearDown; otherwise a hook holding references to one test's locals
    // could be called by the next.
    BattleRetry::showRewardedAd = nullptr;
    info() = {};
    sound = Drovane::SoundManager::CreateInstance();
    Drovane::TimerManager::Instance();
    Drovane::GameSceneSetup::RegisterAll();
    Drovane::UICanvasTemplate::Build({});
    panel = BattleRetry::Build()->GetComponent<BattleRetry>();
    Frame();
  }
  void TearDown() override {
    BattleRetry::showRewardedAd = nullptr;
    info() = {};
    DataTest::TearDown();
  }

  // Gives each required key the value 1, then overrides the ones the tests rely on. The three
  // diamond prices differ so that a test can tell which revival was charged, while the potion cost
  // stays 3 throughout.
  static std::string SearchConfig() {
    nlohmann::json kv;
    for (auto k : VantrelPuzzle::Data::SearchConfigTable::RequiredKeys()) kv[VantrelPuzzle::Data::EnumName(k)] = 1;
    kv["ConsumeRevivalItem1"] = 3;
    kv["ConsumeRevivalItem2"] = 3;
    kv["ConsumeRevivalItem3"] = 3;
    kv["ConsumeRevivalDiamond1"] = 50;
    kv["ConsumeRevivalDiamond2"] = 100;
    kv["ConsumeRevivalDiamond3"] = 150;
    // Two adverts a day: AdvertsUsed(1) leaves one and AdvertsUsed(2) leaves none.
    kv["RetrySearchAdCountPerDay"] = 2;
    return nlohmann::json{{"keyValues", kv}}.dump();
  }
  static BattleInfo& info() { return BattleInfo::Instance(); }
  // Writes to the same item id on each call, so a later amount replaces the earlier one. The cost
  // cases rely on this when they go from 4 potions down to 0.
  static void HoldPotions(int64_t amount) {
    PellowBase::Item item;
    item.Id = 9001;
    item.TableId = 9001;
    item.Amount = amount;
    ServerDataContainer::Instance()->UpdateItem(item);
  }
  // The reset time lies a day ahead, so the count does not expire while a test runs.
  static void AdvertsUsed(int used) {
    ServerDataContainer::Instance()->SetServerResetValue(ServerResetValueType::SearchBattleRetryCount_Ad, used,
                                                         Engine::DateTime::UtcNow().AddHours(24));
  }
  // Reads back what the cost indicators display, one pair for each, in the order the panel keeps
  // them.
  std::vector<std::pair<ItemType, int64_t>> Costs() const {
    std::vector<std::pair<ItemType, int64_t>> out;
    for (auto& d : panel->costIndicator) out.emplace_back(d->CurrentItemType, d->Cost());
    return out;
  }
  // Lists the requested sound events in order. It also checks the cache type of each request, so a
  // test that calls it fails if a panel sound goes to another cache.
  std::vector<int> Sounds() const {
    std::vector<int> out;
    for (auto& r : sound->requests) {
      EXPECT_EQ(r.cacheType, Drovane::AssetCacheType::Overall);
      out.push_back(r.audioEventNum);
    }
    return out;
  }
  // Each answer is appended, so an empty `answers` means the panel is still waiting, and a second
  // answer would show up as an extra element.
  void Show() {
    panel->ShowRetry([this](bool revived) { answers.push_back(revived); });
  }
  // A successful server answer whose advert count of 2 uses up the daily limit. The `isAd` flag
  // decides whether the panel should take that count over.
  static PellowShare::Packet::CGPacket::GCRetrySearchAnsPacket Granted(bool isAd) {
    PellowShare::Packet::CGPacket::GCRetrySearchAnsPacket ans;
    ans.CurrentRetryCount = 1;
    ans.IsAd = isAd;
    ans.RetrySearchAdCount = 2;
    ans.RetrySearchAdResetTime = Engine::DateTime::UtcNow().AddHours(5);
    return ans;
  }

  BattleRetry* panel = nullptr;
  Drovane::SoundManager* sound = nullptr;
  std::vector<bool> answers;
};

// The panel is reused for all the cases, so each Show must also replace the text, costs and state
// left by the case before.
TEST_F(BattleRetryTest, CostsFollowPotionsHeldAndRevivalsUsed) {
  struct Case {
    const char* name;
    int64_t potions;
    int used;
    const char* desc;
    std::pair<ItemType, int64_t> cost;
    const char* revivals;
    bool buy;
  };
  // Revivals left are 3 minus those used, so 1 used shows "2/3". Holding exactly 3 potions is
  // enough. Below that the diamond price for the next revival applies: with 2 used it is the
  // third, 150.
  const Case cases[] = {
      {"first death, 4 potions at cost 3", 4, 0, "Use potions", {ItemType::RevivePotion, 3}, "3/3", false},
      {"exactly the cost", 3, 1, "Use potions", {ItemType::RevivePotion, 3}, "2/3", false},
      {"third death without potions", 0, 2, "Buy potions", {ItemType::FreeDiamond, 150}, "1/3", true},
      {"first death, too few", 2, 0, "Buy potions", {ItemType::FreeDiamond, 50}, "3/3", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HoldPotions(c.potions);
    info().retryCount = c.used;
    Show();
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_TRUE(panel->uiRoot->activeSelf());
    EXPECT_EQ(panel->potionCount->text(), std::to_string(c.potions));
    EXPECT_EQ(panel->retryCount->text(), c.revivals);
    EXPECT_EQ(panel->infoDesc->text(), c.desc);
    EXPECT_EQ(panel->IsBuyState(), c.buy);
    // Both button layouts carry their own indicator, so the same cost is expected twice whichever
    // layout is visible.
    EXPECT_EQ(Costs(), (std::vector<std::pair<ItemType, int64_t>>(2, c.cost)));
    if (c.buy) {
      EXPECT_EQ(panel->RetryNeedDiamond(), c.cost.second);
    }
  }
  // One sound for each of the four Show calls, and no others.
  EXPECT_EQ(Sounds(), std::vector<int>(4, BattleRetry::ShowSound));
}

// Layout 1 is the one with the advert button. A test battle gets layout 0 even with the whole
// allowance unused, which is why its case has 0 adverts used.
TEST_F(BattleRetryTest, TheAdvertLayoutNeedsAnAllowanceLeftAndARealBattle) {
  struct Case {
    const char* name;
    int advertsUsed;
    bool testBattle;
    int layout;
  };
  const Case cases[] = {
      {"one advert left", 1, false, 1},
      {"none left", 2, false, 0},
      {"a test battle", 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdvertsUsed(c.advertsUsed);
    info().IsTestBattle = c.testBattle;
    Show();
    EXPECT_EQ(panel->buttonStyleSelector->SelectedIndex, c.layout);
    // Checks the object as well as the index, since a changed index alone would not show that the
    // selector switched anything.
    EXPECT_EQ(panel->buttonStyleSelector->selectObjects[1]->activeSelf(), c.layout == 1);
  }
}

TEST_F(BattleRetryTest, BuyingOpensTheChargePopupAndCancellingChangesNothing) {
  using VantrelPuzzle::UIItemCharge;
  // No potions puts the panel in its buy state, where the revive button opens the popup instead of
  // sending the request.
  HoldPotions(0);
  Show();
  panel->OnClickRevive();
  Frame();
  // Held by handle: a closed window is destroyed.
  Engine::Ref<UIItemCharge> charge(Drovane::UIManager::Instance()->GetUI<UIItemCharge>());
  ASSERT_TRUE(charge);
  EXPECT_TRUE(charge->gameObject()->activeSelf());
  EXPECT_EQ(charge->assetPanel->assetCostAmount->text(), "<color=#EB5932>0</color>/50");
  EXPECT_EQ(charge->description->alignment, Engine::TextAnchor::MiddleCenter);
  // This log line is how the tests detect an attempted request: with no session, each attempt ends
  // in it. Its absence means that opening the popup sent nothing.
  EXPECT_FALSE(LoggedError("revival is not requested"));
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_EQ(panel->infoDesc->text(), "Buy potions");
  charge->ClickCancel();
  Frame();
  // The handle turns false once the window is destroyed, so it is tested before it is used.
  EXPECT_FALSE(charge && charge->gameObject()->activeSelf());
  EXPECT_FALSE(LoggedError("revival is not requested"));
  // Cancelling is not giving up: the callback stays unanswered and the player can choose again.
  EXPECT_TRUE(answers.empty());

  // A completed purchase sends the request (here no session is up, which is logged).
  PellowBase::Item diamonds;
  // 50 diamonds are exactly the price of the first revival, so the confirm button must be enabled.
  diamonds.Id = diamonds.TableId = 3001;
  diamonds.Amount = 50;
  ServerDataContainer::Instance()->UpdateItem(diamonds);
  panel->OnClickRevive();
  Frame();
  charge = Engine::Ref<UIItemCharge>(Drovane::UIManager::Instance()->GetUI<UIItemCharge>());
  ASSERT_TRUE(charge && !charge->confirmButton->Disabled());
  charge->confirmButton->Press();
  EXPECT_TRUE(LoggedError("revival is not requested"));
}

TEST_F(BattleRetryTest, AGrantedRevivalPlaysUseAndAnswersTrueTwoSecondsLater) {
  AdvertsUsed(0);
  Show();
  // Hands the answer straight to the panel, so no session is needed.
  panel->OnRetryAnswer(Granted(true));
  // The count is taken from the answer's CurrentRetryCount.
  EXPECT_EQ(info().retryCount, 1);
  EXPECT_EQ(ServerDataContainer::Instance()->GetServerResetValueCount(ServerResetValueType::SearchBattleRetryCount_Ad),
            0);
  std::vector<int> triggers;
  for (const auto& call : panel->GetComponent<Engine::Animator>()->calls())
    if (call.kind == Engine::Animator::Call::Kind::SetTrigger) triggers.push_back(call.hash);
  EXPECT_EQ(triggers, std::vector<int>{BattleRetry::_triggerUse});
  // The use sound is requested when the answer arrives, not when the two seconds are over.
  EXPECT_EQ(Sounds(), (std::vector<int>{BattleRetry::ShowSound, BattleRetry::UseSound}));
  // Only the inner root hides at once. The panel object itself stays active until the callback has
  // been answered.
  EXPECT_FALSE(panel->uiRoot->activeSelf());
  // 2 s at 64 frames a second; the timer starts counting the frame after it was set.
  Frame(128);
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  Frame();
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(panel->gameObject()->activeSelf());
}

// One of two adverts is used, so 1 is left. Had the panel taken over the paid answer's count of 2,
// this would read 0.
TEST_F(BattleRetryTest, APaidAnswerLeavesTheAdvertAllowanceAlone) {
  AdvertsUsed(1);
  Show();
  panel->OnRetryAnswer(Granted(false));
  EXPECT_EQ(ServerDataContainer::Instance()->GetServerResetValueCount(ServerResetValueType::SearchBattleRetryCount_Ad),
            1);
}

// Running out of time and pressing the button end alike, and without a delay: no frame runs
// between the call and the checks.
TEST_F(BattleRetryTest, GivingUpAnswersFalseAndHides) {
  for (bool timeOut : {false, true}) {
    answers.clear();
    Show();
    if (timeOut)
      panel->OnTimeOut();
    else
      panel->OnClickGiveUp();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(panel->gameObject()->activeSelf());
  }
}

TEST_F(BattleRetryTest, TheAdvertRevivalWaitsForTheReward) {
  Show();
  panel->OnClickReviveAd();  // no advert service: nothing happens
  EXPECT_FALSE(LoggedError("revival is not requested"));
  std::function<void()> reward;
  std::optional<VantrelPuzzle::Data::AdPlacementType> placement;
  // Stores the reward callback instead of running it, which lets the test look at the time between
  // showing the advert and earning the reward.
  BattleRetry::showRewardedAd = [&](VantrelPuzzle::Data::AdPlacementType p, std::function<void()> r) {
    placement = p;
    reward = std::move(r);
  };
  panel->OnClickReviveAd();
  EXPECT_EQ(placement, VantrelPuzzle::Data::AdPlacementType::BattleRetry);
  EXPECT_FALSE(LoggedError("revival is not requested"));
  // Calling an empty std::function throws, so the test stops here if the panel passed no callback.
  ASSERT_TRUE(reward);
  reward();
  EXPECT_TRUE(LoggedError("revival is not requested"));
}

TEST_F(BattleRetryTest, TheRequestCarriesTheBattleAndASaturatedBossHp) {
  info().searchMapID = 12;
  info().selectedSeachIndex = 4;
  auto request = BattleRetry::MakeRequest(true);
  EXPECT_EQ(request->SearchMapId, 12);
  EXPECT_EQ(request->Index, 4);
  EXPECT_TRUE(request->IsAd);
  EXPECT_EQ(request->RemainBossHP, 0);  // no battle running

  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  // Fractions are cut towards zero, so 1234.9 gives 1234 and -7.9 gives -7. 2147483520 is the
  // largest float below 2^31 and still fits. From 2^31 on the value is held at the int32 limit,
  // because converting an out-of-range float is undefined in C++. NaN becomes 0.
  const std::pair<float, int32_t> cases[] = {
      {1234.9f, 1234},
      {-0.5f, 0},
      {-7.9f, -7},
      {2147483520.0f, 2147483520},
      {2147483648.0f, kMax},
      {1e30f, kMax},
      {std::numeric_limits<float>::infinity(), kMax},
      {-1e30f, kMin},
      {-std::numeric_limits<float>::infinity(), kMin},
      {std::nanf(""), 0},
  };
  for (auto [hp, expected] : cases) EXPECT_EQ(BattleRetry::RemainBossHP(hp), expected) << hp;
}

TEST_F(BattleRetryTest, TheCatalogKindBuildsAHiddenPanel) {
  // Called twice on purpose: registering the kind again must do no harm.
  BattleRetry::RegisterTemplate();
  BattleRetry::RegisterTemplate();
  Engine::GameObject* go = Engine::TemplateBuilders::Build(BattleRetry::TemplateKind, {"BattleRetry", {}});
  ASSERT_NE(go, nullptr);
  auto* built = go->GetComponent<BattleRetry>();
  ASSERT_NE(built, nullptr);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(built->costIndicator.size(), 2u);
}

}  // namespace
