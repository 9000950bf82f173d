// Search revivals (4807 -> 4808) of the stand-in over loopback: the point
// check, the three-revival cap, the daily advert allowance and the payment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeldRows.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsB.h"
#include "ServerFixture.h"
#include "engine/core/DateTime.h"
#include "server/StoredRows.h"

namespace VantrelPuzzle::StandIn::Testing {
namespace {

// Checks what a revival costs and when it is refused, by sending the request over a loopback link
// and comparing the stored amounts before and after. Each test logs in an account, puts its
// potions and diamonds straight into the store and then asks for revivals. The price rises with
// the revivals already used at that point, while adverts take nothing but have a count per day.
// Both counts live in stored rows, which the tests also write to begin from a chosen state.
constexpr const char* kSearchConfig = R"({"keyValues": {"RevivalItemId": 9001,
  "ConsumeRevivalItem1": 1, "ConsumeRevivalItem2": 2, "ConsumeRevivalItem3": 3,
  "ConsumeRevivalDiamond1": 50, "ConsumeRevivalDiamond2": 100, "ConsumeRevivalDiamond3": 150,
  "RetrySearchAdCountPerDay": 2}})";
constexpr const char* kItemTable =
    R"({"datas": [{"Id": 2001, "Type": 2}, {"Id": 3001, "Type": 3}, {"Id": 9001, "Type": 9}]})";
constexpr int32_t kMap = 4;
constexpr uint8_t kPoint = 2;

class SearchRevivalTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    WriteAssets("search-revival", {{"SearchConfigTable.json", kSearchConfig}, {"ItemTable.json", kItemTable}});
    StartServer(assets.string());
  }

  // A fresh account on its own connection, holding the search point unless told otherwise.
  std::unique_ptr<GameLink> Login(const std::string& key, bool holdsPoint = true) {
    CreateAccount(key);
    // Has to follow CreateAccount, since the row is written for the account it made. It comes
    // before Connect, so the point is there from the login on.
    if (holdsPoint) server->Store().Put(Stored::kSearches, user, kMap, {{0, kPoint}, {}, {}, 1, 0});
    return Connect(key);
  }
  // Sets the amount, replacing what was held, so a test can state exact totals.
  void Hold(const char* family, int id, int64_t amount) { PutAmount(server->Store(), user, family, id, amount); }
  int64_t Held(const char* family, int id) { return GetAmount(server->Store(), user, family, id).value_or(-1); }

  struct Revived {
    std::vector<PacketPtr> notifies;
    CG::GCRetrySearchAnsPacket answer;
  };
  // The boss's remaining health is an arbitrary number the server must hand back unchanged.
  Revived Revive(GameLink& link, bool isAd, uint8_t point = kPoint) {
    CG::CGRetrySearchReqPacket req;
    req.SearchMapId = kMap;
    req.Index = point;
    req.RemainBossHP = 1234;
    req.IsAd = isAd;
    link.Send(req);
    auto got = link.Until(CGPacketId::GC_RetrySearchAnsPacketId);
    Revived out;
    if (got.empty()) {
      ADD_FAILURE() << "no revival answer";
      out.answer.ErrorCode = ContentsErrorCode::UNKNOWN;
      return out;
    }
    // The answer is copied out before pop_back destroys its packet. What remains in got is the
    // notifies sent ahead of it.
    out.answer = dynamic_cast<CG::GCRetrySearchAnsPacket&>(*got.back());
    got.pop_back();
    out.notifies = std::move(got);
    return out;
  }
  static int64_t NextMidnight() {
    // Whole days since the epoch plus one, back in seconds. For 100000 that is day 1, so 172800; a
    // time exactly at midnight gives the following one.
    const int64_t now = Engine::DateTime::UtcNow().ToUnixSeconds();
    return (now / 86400 + 1) * 86400;
  }
};

TEST_F(SearchRevivalTest, PaysWithPotionsThenDiamondsAndRefusesWithNeither) {
  struct Case {
    const char* name;
    int64_t potions, free, cash;
    int usedBefore;
    ContentsErrorCode code;
    int64_t potionsAfter, freeAfter, cashAfter;
  };
  // In the third case the second revival costs 2 potions and only 1 is held, so 100 diamonds are
  // due: all 30 free ones and 70 of the 200 others, leaving 130. The potion is kept. In the last
  // case 20 + 20 falls short of 100 and nothing is taken.
  const Case cases[] = {
      {"potions enough for the first", 4, 500, 0, 0, ContentsErrorCode::SUCCESS, 3, 500, 0},
      {"third costs three potions", 3, 0, 0, 2, ContentsErrorCode::SUCCESS, 0, 0, 0},
      {"too few potions: diamonds, free first", 1, 30, 200, 1, ContentsErrorCode::SUCCESS, 1, 0, 130},
      {"neither", 1, 20, 20, 1, ContentsErrorCode::NOT_ENOUGH_ITEM, 1, 20, 20},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto link = Login("pay-" + std::to_string(n++));
    Hold("items", 9001, c.potions);
    Hold("assets", 3001, c.free);
    Hold("assets", 2001, c.cash);
    // No row means no revival used. The key packs map and point as 4 * 256 + 2 = 1026.
    if (c.usedBefore > 0)
      server->Store().Put(Stored::kRevivals, user, kMap * 256 + kPoint, {c.usedBefore});
    auto got = Revive(*link, false);
    EXPECT_EQ(got.answer.ErrorCode, c.code);
    EXPECT_EQ(Held("items", 9001), c.potionsAfter);
    EXPECT_EQ(Held("assets", 3001), c.freeAfter);
    EXPECT_EQ(Held("assets", 2001), c.cashAfter);
    if (c.code != ContentsErrorCode::SUCCESS) {
      EXPECT_TRUE(got.notifies.empty());
      continue;
    }
    EXPECT_EQ(got.answer.CurrentRetryCount, c.usedBefore + 1);
    EXPECT_EQ(got.answer.SearchMapId, kMap);
    EXPECT_EQ(got.answer.Index, kPoint);
    EXPECT_EQ(got.answer.RemainBossHP, 1234);
    EXPECT_FALSE(got.notifies.empty());  // the new totals come before the answer
  }
}

TEST_F(SearchRevivalTest, AFourthRevivalAndAnUnknownPointAreRefused) {
  auto link = Login("cap");
  Hold("items", 9001, 100);
  // The three revivals cost 1, 2 and 3 potions. The refused fourth must leave the remaining 94
  // alone.
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(Revive(*link, false).answer.CurrentRetryCount, i);
  auto fourth = Revive(*link, false);
  EXPECT_EQ(fourth.answer.ErrorCode, ContentsErrorCode::OVER_SEARCH_REVIVAL_RETRY_COUNT);
  EXPECT_EQ(Held("items", 9001), 100 - 1 - 2 - 3);

  EXPECT_EQ(Revive(*link, false, 7).answer.ErrorCode, ContentsErrorCode::NOT_EXIST_SEARCH_DATA);
  // Logging in another account also switches the account that Hold and Held work on, so the lines
  // below concern the stranger.
  auto stranger = Login("no-records", false);
  Hold("items", 9001, 100);
  EXPECT_EQ(Revive(*stranger, false).answer.ErrorCode, ContentsErrorCode::NOT_EXIST_SEARCH_DATA);
  EXPECT_EQ(Held("items", 9001), 100);
}

TEST_F(SearchRevivalTest, AdvertsAreFreeUpToTheDailyCountWhichTheLoginReports) {
  auto link = Login("adverts");
  EXPECT_EQ(lastLogin.UserData->PcData->RetrySearchAdCount, 0);
  Hold("items", 9001, 0);
  for (int i = 1; i <= 2; ++i) {
    auto got = Revive(*link, true);
    EXPECT_EQ(got.answer.ErrorCode, ContentsErrorCode::SUCCESS);
    EXPECT_TRUE(got.answer.IsAd);
    EXPECT_EQ(got.answer.RetrySearchAdCount, i);
    EXPECT_EQ(got.answer.RetrySearchAdResetTime.ToUnixSeconds(), NextMidnight());
    EXPECT_TRUE(got.notifies.empty());  // nothing is taken
  }
  // Only two of the three revivals are used, so this refusal comes from the daily advert count and
  // not from the cap.
  EXPECT_EQ(Revive(*link, true).answer.ErrorCode, ContentsErrorCode::OVER_RETRY_SEARCH_AD_DAILY_COUNT);

  // The same key gives the same account, so the count and reset time must come back from the
  // store.
  auto again = Login("adverts");
  const auto& pc = *lastLogin.UserData->PcData;
  EXPECT_EQ(pc.RetrySearchAdCount, 2);
  EXPECT_EQ(pc.RetrySearchAdResetTime.ToUnixSeconds(), NextMidnight());

  // A day that has passed counts from none again.
  server->Store().Put(Stored::kRevivalAdverts, user, 0, {2, 1'000'000});
  // Clears the revivals used at the point, so that their cap can't interfere with the advert
  // check.
  server->Store().Delete(Stored::kRevivals, user, kMap * 256 + kPoint);
  EXPECT_EQ(Revive(*again, true).answer.RetrySearchAdCount, 1);
}

TEST_F(SearchRevivalTest, AScriptedErrorIsAnsweredOnceAndTakesNothing) {
  auto link = Login("scripted");
  Hold("items", 9001, 5);
  server->Store().Put(Stored::kScriptedErrors, user, static_cast<int64_t>(CGPacketId::CG_RetrySearchReqPacketId),
                      {317});
  // Five potions would pay for the first revival, so the error can come only from the scripted
  // row. The next request succeeds because that row is used up.
  EXPECT_EQ(Revive(*link, false).answer.ErrorCode, ContentsErrorCode::NOT_ENOUGH_ITEM);
  EXPECT_EQ(Held("items", 9001), 5);
  EXPECT_EQ(Revive(*link, false).answer.ErrorCode, ContentsErrorCode::SUCCESS);
}

}  // namespace
}  // namespace VantrelPuzzle::StandIn::Testing
