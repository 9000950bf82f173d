// The bank and the forge on the stand-in, over loopback: one deposit at a
// time of a known row paid in paid diamonds, the withdrawal only after its
// term, in free diamonds, and the deposit surviving a restart; crafts that
// need an unlocked recipe, a free slot and their materials, end only after
// their time and are shortened as building level-ups are.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HeldRows.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "ServerFixture.h"
#include "server/StoredRows.h"

namespace VantrelPuzzle::StandIn::Testing {
namespace {

// DepositRate counts in ten-thousandths of the amount. Row 1 returns 1000 + 1000 * 500 / 10000 =
// 1050; row 2 comes to 3 + 1.5, and the row the withdrawal test stores for it holds 4, without the
// fraction.
constexpr const char* kBankTable = R"({"datas": [
  {"Id": 1, "DepositAmount": 1000, "DepositDays": 1, "DepositRate": 500},
  {"Id": 2, "DepositAmount": 3, "DepositDays": 7, "DepositRate": 5000}
]})";
// 2001 is the paid diamond and 3001 the free one. The Value of 16001 is the number of seconds it
// takes off a craft.
constexpr const char* kItemTable = R"({"datas": [{"Id": 1001, "Type": 1}, {"Id": 2001, "Type": 2},
  {"Id": 3001, "Type": 3}, {"Id": 5001, "Type": 5}, {"Id": 9001, "Type": 9}, {"Id": 16001, "Type": 16, "Value": 120}]})";
// Recipe 1 costs 5 of item 5001 and 100 gold, and yields two of 9001. Recipe 2 lists no materials
// or gold, so a refusal to start it cannot come from an empty wallet.
constexpr const char* kRecipeTable = R"({"datas": [
  {"Id": 1, "CraftResultItemID": 9001, "CraftResultItemCount": 2, "CraftMaterialItemID_array": [5001],
   "CraftMaterialItemCount_array": [5], "GoldCostValue": 100, "CraftRequireTime": 600},
  {"Id": 2, "CraftResultItemID": 9001, "CraftResultItemCount": 1, "CraftRequireTime": 60}
]})";
// Recipe 2 sits in level group 2, while SetUp builds the forge at level 1, which opens recipe 1
// alone.
constexpr const char* kCraftTable = R"({"datas": [{"Id": 1, "CraftLevelGroupIndex": 1, "CraftRecipeID_array": [1]},
  {"Id": 2, "CraftLevelGroupIndex": 2, "CraftRecipeID_array": [2]}]})";
// With a single slot, one running craft is enough to block the next.
constexpr const char* kBuildingConfig = R"({"keyValues": {"ForgeBaseCraftSlotCount": 1}})";
constexpr const char* kTimeReduceTable = R"({"datas": [{"Id": 1, "ItemId": 16001}, {"Id": 2, "ItemId": 3001}]})";
constexpr const char* kConfigTable = R"({"keyValues": {"ImmediatelyCompleteConstant": 10}})";

class RanchBankAndForgeTest : public ServerFixture {
 protected:
  // The tables must be on disk and db must be set before Start(), which hands both paths to the
  // server.
  void SetUp() override {
    ServerFixture::SetUp();
    WriteAssets("ranch-bank", {{"BuildingBankTable.json", kBankTable},
                               {"ItemTable.json", kItemTable},
                               {"BuildingCraftRecipeTable.json", kRecipeTable},
                               {"BuildingCraftTable.json", kCraftTable},
                               {"BuildingConfigTable.json", kBuildingConfig},
                               {"BuildingTimeReduceTable.json", kTimeReduceTable},
                               {"CommonConfigTable.json", kConfigTable}});
    db = assets / "players.db";
    Start();
    link = Login("banker");
    // The two seeded markers keep the account from getting starter buildings and a starter wallet,
    // so the amounts below are exactly what a test put there.
    server->Store().Put(Stored::kBuildingsSeeded, user, 0, {});
    server->Store().Put(Stored::kItemsSeeded, user, 0, {});
    // Building 13 is the bank and 16 the forge, both at level 1 with their times at zero, so no
    // level-up is running.
    server->Store().Put(Stored::kBuildings, user, 13, {1, 0, 0, 0, 0});
    server->Store().Put(Stored::kBuildings, user, 16, {1, 0, 0, 0, 0});
  }
  // The link goes first because gtest destroys the fixture's members only after TearDown; left
  // alone, it would outlive the base class's teardown.
  void TearDown() override {
    link.reset();
    ServerFixture::TearDown();
  }
  // Reads the same db file on a second call, which is what the restart check depends on. Not to be
  // confused with Start(recipe) below, which begins a craft.
  void Start() { StartServer(assets.string(), {}, db.string()); }
  // Sets the balance rather than adding to it: holding 999 and then 1000 leaves 1000, which a
  // deposit of 1000 brings to 0.
  void Hold(int32_t id, int64_t amount) { PutAmount(server->Store(), user, "assets", id, amount); }
  // A missing row reads as 0, so a check against 0 does not tell an emptied balance from one never
  // stored.
  int64_t Held(int32_t id) { return GetAmount(server->Store(), user, "assets", id).value_or(0); }
  // Sends a request and collects packets up to its answer, which comes last. Ans has to be named
  // by the caller, while Req is deduced. If no answer comes, the test is marked failed and *before
  // stays as it was.
  template <class Ans, class Req>
  Ans Ask(const Req& req, CGPacketId answer, std::vector<PacketPtr>* before = nullptr) {
    link->Send(req);
    auto got = link->Until(answer);
    if (got.empty()) {
      // ASSERT_* would not compile here, as it returns void from a function that returns a packet;
      // hence a recorded failure and an empty answer.
      ADD_FAILURE() << "no answer " << static_cast<int>(answer);
      return Ans{};
    }
    // Copied out before pop_back drops the packet. The cast to a reference throws if the packet is
    // not of type Ans.
    Ans out = dynamic_cast<Ans&>(*got.back());
    got.pop_back();
    if (before) *before = std::move(got);
    return out;
  }
  CG::GCBuildingBankDepositAnsPacket Deposit(uint8_t row, std::vector<PacketPtr>* before = nullptr) {
    CG::CGBuildingBankDepositReqPacket req;
    req.BuildingTableId = 13;
    req.DepositTableId = row;
    return Ask<CG::GCBuildingBankDepositAnsPacket>(req, CGPacketId::GC_BuildingBankDepositAnsPacketId, before);
  }
  // The deposit is named by its row id in the bank table, not by a separate deposit number.
  // Another building is passed only to provoke refusals.
  CG::GCBuildingBankWithdrawalAnsPacket Withdraw(int16_t deposit, std::vector<PacketPtr>* before = nullptr,
                                                 int32_t building = 13) {
    CG::CGBuildingBankWithdrawalReqPacket req;
    req.BuildingTableId = building;
    req.DepositTableId = deposit;
    return Ask<CG::GCBuildingBankWithdrawalAnsPacket>(req, CGPacketId::GC_BuildingBankWithdrawalAnsPacketId, before);
  }
  CG::GCStartCraftAnsPacket Start(int32_t recipe, std::vector<PacketPtr>* before = nullptr) {
    CG::CGStartCraftReqPacket req;
    req.RecipeId = recipe;
    return Ask<CG::GCStartCraftAnsPacket>(req, CGPacketId::GC_StartCraftAnsPacketId, before);
  }
  CG::GCEndCraftAnsPacket End(int64_t craft) {
    CG::CGEndCraftReqPacket req;
    req.CraftId = craft;
    return Ask<CG::GCEndCraftAnsPacket>(req, CGPacketId::GC_EndCraftAnsPacketId);
  }
  // The item is either a time item such as 16001 or 3001, which stands for finishing with
  // diamonds.
  CG::GCCraftReduceEndTimeAnsPacket Reduce(int64_t craft, int32_t item) {
    CG::CGCraftReduceEndTimeReqPacket req;
    req.CraftId = craft;
    req.ItemTableId = item;
    return Ask<CG::GCCraftReduceEndTimeAnsPacket>(req, CGPacketId::GC_CraftReduceEndTimeAnsPacketId);
  }
  // Time items live in the "items" family, apart from the "assets" family of Hold, where gold,
  // diamonds and the material 5001 are kept.
  void HoldItem(int32_t id, int64_t amount) { PutAmount(server->Store(), user, "items", id, amount); }
  int64_t HeldItem(int32_t id) { return GetAmount(server->Store(), user, "items", id).value_or(0); }
  std::vector<PellowBase::BuildingDepositData> Info() {
    CG::CGBuildingBankDepositInfoReqPacket req;
    return Ask<CG::GCBuildingBankDepositInfoAnsPacket>(req, CGPacketId::GC_BuildingBankDepositInfoAnsPacketId).datas;
  }

  std::filesystem::path db;
  std::unique_ptr<GameLink> link;
};

TEST_F(RanchBankAndForgeTest, ADepositTakesPaidDiamondsAndIsRefusedTwiceOrForAnUnknownRow) {
  EXPECT_TRUE(Info().empty());
  // One short of row 1's amount.
  Hold(2001, 999);
  EXPECT_EQ(Deposit(1).ErrorCode, ContentsErrorCode::NOT_ENOUGH_DEPOSIT_AMOUNT);
  EXPECT_EQ(Deposit(9).ErrorCode, ContentsErrorCode::INVALID_DEPOSIT_DATA);
  EXPECT_EQ(Held(2001), 999) << "a refusal takes nothing";
  Hold(2001, 1000);
  std::vector<PacketPtr> before;
  const auto first = Deposit(1, &before);
  ASSERT_EQ(first.ErrorCode, ContentsErrorCode::SUCCESS);
  ASSERT_TRUE(first.data);
  EXPECT_EQ(first.data->DepositAmount, 1000);
  EXPECT_EQ(first.data->ReturnAmount, 1050) << "as the screen previews it";
  // DepositDays of 1 gives 86400 s between the two times.
  EXPECT_NEAR((first.data->EndTime - first.data->CreatedTime).TotalSeconds(), 86400.0, 0.01);
  EXPECT_EQ(Held(2001), 0);
  ASSERT_EQ(before.size(), 1u) << "the wallet notify precedes the answer";
  EXPECT_NE(dynamic_cast<CG::GCPlayerAssetNotifyPacket*>(before[0].get()), nullptr);
  // Row 2 costs 3, so 5 would pay for it; the refusal can only come from the deposit already
  // running.
  Hold(2001, 5);
  EXPECT_EQ(Deposit(2).ErrorCode, ContentsErrorCode::ALREADY_HAVE_DEPOSIT);
  EXPECT_EQ(Held(2001), 5);

  // The deposit outlives the server.
  link.reset();
  // The old server stops before Start() opens the same file again, and the same login name leads
  // back to the same account.
  server->Stop();
  Start();
  link = Login("banker");
  auto kept = Info();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].DepositTableId, 1);
  EXPECT_EQ(kept[0].ReturnAmount, 1050);
}

TEST_F(RanchBankAndForgeTest, AWithdrawalWaitsForTheTermAndPaysFreeDiamonds) {
  EXPECT_EQ(Withdraw(2).ErrorCode, ContentsErrorCode::NOT_EXIST_DEPOSIT_DATA);
  // Exactly row 2's amount, so the deposit must go through and its seven days have just begun.
  Hold(2001, 3);
  ASSERT_EQ(Deposit(2).ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(Withdraw(2).ErrorCode, ContentsErrorCode::DO_NOT_OVER_WITHDRAWAL_ENDTIME);
  // The term ended a second ago.
  const int64_t past = Engine::DateTime::UtcNow().ToUnixMilliseconds() - 1000;
  // Replaces the running deposit instead of waiting a week. The values are amount 3, return 4,
  // rate 5000, then the start and the end in Unix milliseconds, seven days apart.
  server->Store().Put(Stored::kDeposits, user, 2, {3, 4, 5000, past - 7 * 86'400'000, past});
  Hold(3001, 10);
  std::vector<PacketPtr> before;
  // Starting from 10 free diamonds shows that the payout is added: 10 + 4 = 14. The return amount
  // comes from the stored row.
  const auto out = Withdraw(2, &before);
  ASSERT_EQ(out.ErrorCode, ContentsErrorCode::SUCCESS);
  ASSERT_TRUE(out.data);
  EXPECT_EQ(out.data->ReturnAmount, 4);
  EXPECT_EQ(Held(3001), 14);
  EXPECT_FALSE(before.empty());
  EXPECT_TRUE(Info().empty());
  // The first payout removed the deposit, so it cannot be collected twice.
  EXPECT_EQ(Withdraw(2).ErrorCode, ContentsErrorCode::NOT_EXIST_DEPOSIT_DATA);
}

TEST_F(RanchBankAndForgeTest, AWithdrawalNamingABuildingOrDepositTheAccountLacksTakesNothing) {
  // Deposit 2's term ended a second ago.
  const int64_t past = Engine::DateTime::UtcNow().ToUnixMilliseconds() - 1000;
  // The deposit is ripe and would be paid if named correctly, so what the case names or lacks is
  // the sole reason for a refusal.
  server->Store().Put(Stored::kDeposits, user, 2, {3, 4, 5000, past - 7 * 86'400'000, past});
  struct Case {
    const char* what;
    int32_t building;
    int16_t deposit;
    bool bankBuilt;
    ContentsErrorCode code;
  };
  // The forge does stand on this account, yet it is refused like a missing building because it is
  // not the bank.
  const Case cases[] = {
      {"another deposit", 13, 1, true, ContentsErrorCode::NOT_EXIST_DEPOSIT_DATA},
      {"no deposit id", 13, 0, true, ContentsErrorCode::NOT_EXIST_DEPOSIT_DATA},
      {"the forge", 16, 2, true, ContentsErrorCode::BUILDING_NOT_EXISTS},
      {"a building never built", 9, 2, true, ContentsErrorCode::BUILDING_NOT_EXISTS},
      {"the bank, not built", 13, 2, false, ContentsErrorCode::BUILDING_NOT_EXISTS},
  };
  for (const Case& c : cases) {
    // The bank's row is written or deleted anew on each pass, so the cases do not depend on their
    // order.
    if (c.bankBuilt)
      server->Store().Put(Stored::kBuildings, user, 13, {1, 0, 0, 0, 0});
    else
      server->Store().Delete(Stored::kBuildings, user, 13);
    EXPECT_EQ(Withdraw(c.deposit, nullptr, c.building).ErrorCode, c.code) << c.what;
    EXPECT_EQ(Held(3001), 0) << c.what << ": nothing paid";
    // Holds in the last case too: the deposit is still listed while the bank's row is gone.
    EXPECT_EQ(Info().size(), 1u) << c.what << ": the deposit stays";
  }
}

TEST_F(RanchBankAndForgeTest, ACraftNeedsItsRecipeASlotAndItsMaterialsAndEndsAfterItsTime) {
  // Gold is exactly enough and the material one short of 5, so the material alone causes the first
  // refusal.
  Hold(1001, 100);
  Hold(5001, 4);
  EXPECT_EQ(Start(1).ErrorCode, ContentsErrorCode::NOT_ENOUGH_ITEM);
  EXPECT_EQ(Start(2).ErrorCode, ContentsErrorCode::UNAVAILABLE_CRAFT_RECIPE) << "recipe 2 opens at forge level 2";
  EXPECT_EQ(Start(9).ErrorCode, ContentsErrorCode::COMMON_INVALID_TABLE_ID);
  Hold(5001, 5);
  std::vector<PacketPtr> before;
  const auto started = Start(1, &before);
  ASSERT_EQ(started.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(Held(1001), 0);
  EXPECT_EQ(Held(5001), 0);
  EXPECT_FALSE(before.empty()) << "the wallet and item notifies precede the answer";
  EXPECT_NEAR((started.EndTime - started.StartTime).TotalSeconds(), 600.0, 0.01);
  // Refilled so that the occupied slot is the one thing left to refuse.
  Hold(5001, 5);
  Hold(1001, 100);
  EXPECT_EQ(Start(1).ErrorCode, ContentsErrorCode::OVER_MAX_CRAFT_RECIPE_SLOT);
  EXPECT_EQ(End(started.CraftId).ErrorCode, ContentsErrorCode::NOT_CRAFT_ENDED_YET);

  // An item takes its value off the end; the origin end stays for the bar.
  HoldItem(16001, 1);
  // 600 s less 120 s leaves 480 s, which sets the diamond price below.
  const auto reduced = Reduce(started.CraftId, 16001);
  ASSERT_EQ(reduced.ErrorCode, ContentsErrorCode::SUCCESS);
  // The reduction moves EndTime only; OriginEndTime still marks the full 600 s.
  EXPECT_NEAR((reduced.OriginEndTime - reduced.EndTime).TotalSeconds(), 120.0, 0.01);
  EXPECT_EQ(HeldItem(16001), 0);
  // Diamonds finish it: 480 s left cost one begun ten minutes, free diamonds first.
  Hold(3001, 10);
  ASSERT_EQ(Reduce(started.CraftId, 3001).ErrorCode, ContentsErrorCode::SUCCESS);
  // All 10 are gone: that is the whole price, and no paid diamonds were held to help.
  EXPECT_EQ(Held(3001), 0);
  // The craft is finished but not yet collected, so it still exists and answers with its own code
  // rather than as unknown.
  EXPECT_EQ(Reduce(started.CraftId, 3001).ErrorCode, ContentsErrorCode::ALREADY_CRAFT_COMPLETED);
  const auto done = End(started.CraftId);
  ASSERT_EQ(done.ErrorCode, ContentsErrorCode::SUCCESS);
  ASSERT_TRUE(done.CraftResultItem);
  EXPECT_EQ(done.CraftResultItem->ItemTableId, 9001);
  EXPECT_EQ(done.CraftResultItem->ItemAmount, 2);
  // Collecting removes the craft, which keeps the result from being handed out twice.
  EXPECT_EQ(End(started.CraftId).ErrorCode, ContentsErrorCode::CANNOT_FOUND_CRAFT_DATA);
}

}  // namespace
}  // namespace VantrelPuzzle::StandIn::Testing
