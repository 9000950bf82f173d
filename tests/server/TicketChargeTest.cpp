// Ticket charges on the stand-in: each kind for both ticket types, the day's
// counts, free diamonds spent first, charge items, and the refusals.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "HeldRows.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "ServerFixture.h"

namespace VantrelPuzzle::StandIn::Testing {
namespace {

// Two diamond charges of 50 come to 100, exactly the 60 free and 40 cash diamonds that SetUp hands
// out.
constexpr const char* kSearchConfig = R"({"keyValues": {"MaxSearchTicketDefault": 20, "SearchTicketChargeMinute": 15,
  "RechargeDiamondSearchTicketCountPerDay": 2, "RechargeDiamondSearchTicketAmount": 10,
  "RechargeDiamondSearchTicketConsume": 50, "RechargeAdSearchTicketCountPerDay": 1,
  "RechargeAdSearchTicketAmount": 5}})";
// Charge items: 2 search tickets each, 3 stage tickets each.
constexpr const char* kItems = R"({"datas": [{"Id": 18001, "Type": 18, "Value": 2},
  {"Id": 28001, "Type": 28, "Value": 3}]})";
// The amounts differ from the search ones, 7 and 4 against 10 and 5, so a charge booked with the
// other type's settings shows up.
constexpr const char* kCommonConfig = R"({"keyValues": {"MaxStageTicketDefault": 30, "StageTicketChargeMinute": 10,
  "RechargeDiamondStageTicketCountPerDay": 1, "RechargeDiamondStageTicketAmount": 7,
  "RechargeDiamondStageTicketConsume": 30, "RechargeAdStageTicketCountPerDay": 1, "RechargeAdStageTicketAmount": 4}})";

// Search and Stage send a charge request and return its code; Asset and Extra then read the effect
// from the store.
class TicketChargeTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    WriteAssets("ticket-charge", {{"SearchConfigTable.json", kSearchConfig},
                                  {"CommonConfigTable.json", kCommonConfig},
                                  {"ItemTable.json", kItems}});
    link = Login("ticket-charge");
    Wallet(60, 40);
    const int64_t now = Engine::DateTime::UtcNow().ToUnixSeconds();
    // A base one day back fills both types to the cap: 86400 s is 96 charges of 15 minutes against
    // a cap of 20, and 144 of 10 minutes against 30. Charged tickets therefore all show up as
    // extra.
    for (auto type : {PellowBase::TicketType::Search, PellowBase::TicketType::Stage})
      RewardRows::PutTickets(server->Store(), user, type, {now - 86400, 0});
  }
  // Sets both totals outright instead of adding: 3001 holds the free diamonds, 2001 the cash ones.
  void Wallet(int64_t free, int64_t cash) {
    PutAmount(server->Store(), user, "assets", 3001, free);
    PutAmount(server->Store(), user, "assets", 2001, cash);
  }
  int64_t Asset(int32_t id) { return GetAmount(server->Store(), user, "assets", id).value_or(0); }
  // Tickets above the cap.
  int64_t Extra(PellowBase::TicketType type) {
    auto row = RewardRows::FindTickets(server->Store(), user, type);
    // A missing row gives -1, which cannot be mistaken for a row with nothing above the cap.
    return row ? row->extra : -1;
  }
  // Notifies before the answer are dropped, and no answer gives UNKNOWN, which matches none of the
  // expected codes.
  ContentsErrorCode Search(bool ad) {
    CG::CGSearchTicketDiamondChargeReqPacket req;
    req.IsAd = ad;
    link->Send(req);
    auto got = link->Until(CGPacketId::GC_SearchTicketDiamondChargeAnsPacketId);
    return got.empty() ? ContentsErrorCode::UNKNOWN
                       : dynamic_cast<CG::GCSearchTicketDiamondChargeAnsPacket&>(*got.back()).ErrorCode;
  }
  ContentsErrorCode Stage(bool ad) {
    CG::CGStageTicketDiamondChargeReqPacket req;
    req.IsAd = ad;
    link->Send(req);
    auto got = link->Until(CGPacketId::GC_StageTicketDiamondChargeAnsPacketId);
    return got.empty() ? ContentsErrorCode::UNKNOWN
                       : dynamic_cast<CG::GCStageTicketDiamondChargeAnsPacket&>(*got.back()).ErrorCode;
  }
  // One account for the whole test, so the day's counts carry on from call to call.
  std::unique_ptr<GameLink> link;
};

TEST_F(TicketChargeTest, DiamondChargesPayFreeFirstWithinTheDaysCount) {
  // The 60 free diamonds cover the price of 50 alone: 10 stay and the cash is untouched.
  EXPECT_EQ(Search(false), ContentsErrorCode::SUCCESS);
  EXPECT_EQ(Extra(PellowBase::TicketType::Search), 10);
  EXPECT_EQ(Asset(3001), 10);
  EXPECT_EQ(Asset(2001), 40);
  // 10 free and 40 cash make exactly the price.
  EXPECT_EQ(Search(false), ContentsErrorCode::SUCCESS);
  EXPECT_EQ(Asset(3001), 0);
  EXPECT_EQ(Asset(2001), 0);
  EXPECT_EQ(Extra(PellowBase::TicketType::Search), 20);
  // With 500 diamonds at hand the price cannot be the reason for the refusal, only the count of 2
  // can.
  Wallet(500, 0);
  EXPECT_EQ(Search(false), ContentsErrorCode::OVER_SEARCH_TICKET_DIAMOND_CHARGE_DAILY_COUNT);
  EXPECT_EQ(Asset(3001), 500);
  // Stage tickets: a count of its own; too few diamonds change nothing.
  Wallet(10, 10);
  // 10 and 10 make 20, short of the price of 30.
  EXPECT_EQ(Stage(false), ContentsErrorCode::NOT_ENOUGH_PLAYER_ASSET);
  EXPECT_EQ(Extra(PellowBase::TicketType::Stage), 0);
  Wallet(30, 0);
  // The day allows one stage charge, so this success also shows that the refused try was not
  // counted.
  EXPECT_EQ(Stage(false), ContentsErrorCode::SUCCESS);
  EXPECT_EQ(Extra(PellowBase::TicketType::Stage), 7);
  // The wallet is empty by now, yet the answer names the count: it is checked ahead of the price.
  EXPECT_EQ(Stage(false), ContentsErrorCode::OVER_STAGE_TICKET_DIAMOND_CHARGE_DAILY_COUNT);
}

TEST_F(TicketChargeTest, AdvertChargesCostNothingAndStopAtTheDaysCount) {
  EXPECT_EQ(Search(true), ContentsErrorCode::SUCCESS);
  EXPECT_EQ(Extra(PellowBase::TicketType::Search), 5);
  EXPECT_EQ(Asset(3001), 60);
  // A used-up advert count answers with another code than a used-up diamond count does.
  EXPECT_EQ(Search(true), ContentsErrorCode::COMMON_INVALID_VALUE);
  EXPECT_EQ(Extra(PellowBase::TicketType::Search), 5);
  EXPECT_EQ(Stage(true), ContentsErrorCode::SUCCESS);
  EXPECT_EQ(Extra(PellowBase::TicketType::Stage), 4);
  EXPECT_EQ(Stage(true), ContentsErrorCode::COMMON_INVALID_VALUE);
}

TEST_F(TicketChargeTest, ChargeItemsTurnIntoTicketsToldBeforeTheAnswer) {
  PutAmount(server->Store(), user, "items", 18001, 3);
  PutAmount(server->Store(), user, "items", 28001, 1);
  // Returns the whole reply, because the order of the packets matters here.
  auto use = [&](int32_t item, int32_t amount) {
    CG::CGUseItemReqPacket req;
    req.ItemTableId = item;
    req.ItemAmount = amount;
    link->Send(req);
    return link->Until(CGPacketId::GC_UseItemAnsPacketId);
  };
  auto got = use(18001, 2);
  // At least one packet precedes the ticket notify and the answer, which are read from the end of
  // the list.
  ASSERT_GE(got.size(), 3u);
  EXPECT_EQ(dynamic_cast<CG::GCUseItemAnsPacket&>(*got.back()).ErrorCode, ContentsErrorCode::SUCCESS);
  auto* tickets = dynamic_cast<CG::GCUpdateTicketPacket*>(got[got.size() - 2].get());
  ASSERT_NE(tickets, nullptr);
  const auto& search = tickets->UpdateTicketMap.at(PellowBase::TicketType::Search);
  ASSERT_TRUE(search.has_value());
  // Two items of 2 tickets each make 4.
  EXPECT_EQ(std::get<1>(*search), 4);
  EXPECT_EQ(Extra(PellowBase::TicketType::Search), 4);
  EXPECT_EQ(AmountRow(server->Store(), user, "items", 18001).value_or(""), "1");
  got = use(28001, 1);
  EXPECT_EQ(Extra(PellowBase::TicketType::Stage), 3);
  // Using the last item leaves no amount to read, not even a 0.
  EXPECT_FALSE(GetAmount(server->Store(), user, "items", 28001).has_value());
  // More than held: refused, nothing added.
  got = use(18001, 2);
  // One is left of the three, so asking for two is refused as a whole.
  EXPECT_EQ(dynamic_cast<CG::GCUseItemAnsPacket&>(*got.back()).ErrorCode, ContentsErrorCode::NOT_ENOUGH_ITEM);
  EXPECT_EQ(Extra(PellowBase::TicketType::Search), 4);
}

}  // namespace
}  // namespace VantrelPuzzle::StandIn::Testing
