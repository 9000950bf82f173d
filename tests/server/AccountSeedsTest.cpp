// A new account's starting state named on the stand-in's command line
// (`--seed NAME=VALUE`): how the names are read, and what a seeded account
// holds once the lobby has made it and its first data step has run.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsA.h"
#include "ServerFixture.h"
#include "engine/core/DateTime.h"
#include "server/AccountSeeds.h"
#include "server/Families.h"
#include "server/RewardRows.h"
#include "server/StoredRows.h"

namespace VantrelPuzzle::StandIn::Testing {
namespace {

TEST(AccountSeedParse, ReadsKnownNamesAndRefusesTheRest) {
  struct Case {
    const char* text;
    bool ok;
    int stages;
    bool ticketsSpent;
  };
  const Case cases[] = {
      {"stages-cleared=6", true, 6, false},
      {"stages-cleared=0", true, 0, false},
      {"stage-tickets-spent=1", true, 0, true},
      {"stage-tickets-spent=0", true, 0, false},
      {"stages-cleared=", false, 0, false},
      {"stages-cleared=-1", false, 0, false},
      {"stages-cleared=6x", false, 0, false},
      {"stages-cleared=1001", false, 0, false},
      {"stage-tickets-spent=2", false, 0, false},
      {"stages-cleared", false, 0, false},
      {"stars=3", false, 0, false},
      {"capture-misses=1", true, 0, false},
      {"capture-misses=101", false, 0, false},
      {"bag-item=19001:10", true, 0, false},
      {"bag-item=19001", false, 0, false},
      {"bag-item=19001:0", false, 0, false},
      {"bag-item=0:5", false, 0, false},
      {"bag-item=19001:5x", false, 0, false},
      {"totalwar-ranked=1:5000", true, 0, false},
      {"totalwar-ranked=1:0", false, 0, false},
      {"totalwar-ranked=:5", false, 0, false},
  };
  for (const Case& c : cases) {
    AccountSeeds seeds;
    const std::string error = ParseAccountSeed(c.text, seeds);
    EXPECT_EQ(error.empty(), c.ok) << c.text << ": " << error;
    EXPECT_EQ(seeds.stagesCleared, c.stages) << c.text;
    EXPECT_EQ(seeds.stageTicketsSpent, c.ticketsSpent) << c.text;
  }
  AccountSeeds seeds;
  EXPECT_NE(ParseAccountSeed("stars=3", seeds).find("unknown seed \"stars\""), std::string::npos);
  // Bag items add up one seed at a time; the ranked season keeps the last seed's.
  EXPECT_EQ(ParseAccountSeed("bag-item=19001:10", seeds), "");
  EXPECT_EQ(ParseAccountSeed("bag-item=7001:1", seeds), "");
  EXPECT_EQ(seeds.bagItems, (std::vector<std::pair<int32_t, int64_t>>{{19001, 10}, {7001, 1}}));
  EXPECT_EQ(ParseAccountSeed("totalwar-ranked=2:750", seeds), "");
  EXPECT_EQ(seeds.totalWarSeason, 2);
  EXPECT_EQ(seeds.totalWarPoints, 750);
}

class AccountSeedsTest : public ServerFixture {
 protected:
  // A server whose new accounts get `seeds`; the account is made as the lobby makes one.
  void StartSeeded(const AccountSeeds& seeds) {
    WriteAssets("account-seeds", {});
    ServerOptions options{0, 0};
    options.assetsPath = assets.string();
    options.seeds = seeds;
    server = std::make_unique<StandInServer>(options);
    server->Start();
    CreateAccount("seeded");
    OnAccountCreated(server->Store(), user, options);
  }
  // The first data step, which seeds a new account's wallet and tickets.
  void StepOne(GameLink& link) {
    CG::CGGameDataAfterLoginReqPacket req;
    req.Step = PellowBase::DataRequestStep::Step1;
    link.Send(req);
    EXPECT_FALSE(link.Until(CGPacketId::GC_RequestAnsPacketId).empty());
  }
};

TEST_F(AccountSeedsTest, ClearedStagesHoldThreeStarsEachAndNoMore) {
  AccountSeeds seeds;
  seeds.stagesCleared = 6;
  StartSeeded(seeds);
  auto& store = server->Store();
  for (int stage = 1; stage <= 6; ++stage) {
    auto row = store.Get(Stored::kStages, user, stage);
    ASSERT_TRUE(row) << "stage " << stage;
    EXPECT_EQ(row->count, 1) << "stage " << stage;
    EXPECT_EQ(row->values, (std::vector<int64_t>{1, 1, 1})) << "stage " << stage;
  }
  EXPECT_FALSE(store.Get(Stored::kStages, user, 7));
  EXPECT_FALSE(store.Get(Stored::kStages, user, 0));
}

TEST_F(AccountSeedsTest, WithoutSeedsANewAccountHasNoStagesAndFullTickets) {
  StartSeeded({});
  EXPECT_TRUE(server->Store().All(Stored::kStages, user).empty());
  auto link = Connect("seeded");
  StepOne(*link);
  const int64_t now = Engine::DateTime::UtcNow().ToUnixSeconds();
  auto stage = RewardRows::FindTickets(server->Store(), user, PellowBase::TicketType::Stage);
  ASSERT_TRUE(stage);
  EXPECT_LE(stage->baseSeconds, now - 23 * 3600);
}

TEST_F(AccountSeedsTest, SpentStageTicketsStartTheirChargeNowAndLeaveSearchTicketsFull) {
  AccountSeeds seeds;
  seeds.stageTicketsSpent = true;
  StartSeeded(seeds);
  auto link = Connect("seeded");
  StepOne(*link);
  const int64_t now = Engine::DateTime::UtcNow().ToUnixSeconds();
  auto stage = RewardRows::FindTickets(server->Store(), user, PellowBase::TicketType::Stage);
  auto search = RewardRows::FindTickets(server->Store(), user, PellowBase::TicketType::Search);
  ASSERT_TRUE(stage);
  ASSERT_TRUE(search);
  // No ticket charged yet: the charge base is within the last minute, with nothing above the cap.
  EXPECT_GE(stage->baseSeconds, now - 60);
  EXPECT_LE(stage->baseSeconds, now);
  EXPECT_EQ(stage->extra, 0);
  EXPECT_LE(search->baseSeconds, now - 23 * 3600);
  // A second data step keeps the spent state (the wallet is seeded once).
  StepOne(*link);
  EXPECT_EQ(RewardRows::FindTickets(server->Store(), user, PellowBase::TicketType::Stage)->baseSeconds,
            stage->baseSeconds);
}

TEST_F(AccountSeedsTest, SeededBagItemsAreHeldAfterTheFirstStepAndOverrideTheUsualCount) {
  AccountSeeds seeds;
  seeds.bagItems = {{19001, 10}, {7001, 1}};
  StartSeeded(seeds);
  auto link = Connect("seeded");
  StepOne(*link);
  auto& store = server->Store();
  EXPECT_EQ(RewardRows::Held(store, user, RewardRows::Holding::Bag, 19001), 10);
  EXPECT_EQ(RewardRows::Held(store, user, RewardRows::Holding::Bag, 7001), 1);  // five without the seed
  EXPECT_EQ(RewardRows::Held(store, user, RewardRows::Holding::Bag, 9001), 3);  // the usual rest stays
}

TEST_F(AccountSeedsTest, ATotalWarSeedRanksTheAccountInThatSeasonOnly) {
  AccountSeeds seeds;
  seeds.totalWarSeason = 1;
  seeds.totalWarPoints = 5000;
  StartSeeded(seeds);
  auto& store = server->Store();
  auto row = store.Get(Stored::kTotalWar, user, 1);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->points, 5000);
  EXPECT_EQ(row->ranked, 1);
  EXPECT_EQ(row->open, 0);  // no boss in progress
  EXPECT_TRUE(store.Has(Stored::kTotalWarScores, user, 5000));
  EXPECT_FALSE(store.Get(Stored::kTotalWar, user, 2));
}

}  // namespace
}  // namespace VantrelPuzzle::StandIn::Testing
