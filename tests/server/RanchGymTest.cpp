// The gym's taming tries on the stand-in, over loopback: a free try first,
// then a ticket or the row's cost; success once the gauge holds the need,
// else the gauge grows by a draw in the row's range, to 1000; refusals for an
// unknown or expired baby and a missing cost; the seeded baby of a new
// account in the first data step, and the training rows after a restart.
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
#include "server/StoredRows.h"
#include "ServerFixture.h"

namespace VantrelPuzzle::StandIn::Testing {
namespace {

// Baby 1 is tamed at 100 and never by luck; baby 2 needs 1000, grows 40-60 a failure.
constexpr const char* kBabyTable = R"({"datas": [
  {"Id": 1, "SuccessMountId": 7, "TameRequireGauge": 100, "TameTryCostItemId": 2001, "TameTryCostValue": 10,
   "TameTrySuccessRate": 0, "TameTryFailGaugeIncMin": 10, "TameTryFailGaugeIncMax": 30},
  {"Id": 2, "SuccessMountId": 7, "TameRequireGauge": 1000, "TameTryCostItemId": 5001, "TameTryCostValue": 15,
   "TameTrySuccessRate": 0, "TameTryFailGaugeIncMin": 40, "TameTryFailGaugeIncMax": 60}
]})";
// 33001 is the taming ticket, 5001 the food baby 2 costs, and 2001 and 3001 the paid and free
// diamonds.
constexpr const char* kItemTable = R"({"datas": [{"Id": 2001, "Type": 2}, {"Id": 3001, "Type": 3},
  {"Id": 5001, "Type": 5}, {"Id": 33001, "Type": 33}]})";
// Mount 7 is the SuccessMountId of both babies.
constexpr const char* kMountTable = R"({"datas": [{"Id": 7, "ElementType": 2}]})";

class RanchGymTest : public ServerFixture {
 protected:
  // Writes no seeded marker, unlike a fixture that lays out its own rows, because the first test
  // needs the baby a new account is given. The other tests set the marker themselves.
  void SetUp() override {
    ServerFixture::SetUp();
    WriteAssets(
        "ranch-gym",
        {{"MountBabyTable.json", kBabyTable}, {"ItemTable.json", kItemTable}, {"MountTable.json", kMountTable}});
    db = assets / "players.db";
    Start();
    link = Login("tamer");
  }
  void TearDown() override {
    link.reset();
    ServerFixture::TearDown();
  }
  void Start() { StartServer(assets.string(), {}, db.string()); }
  // A baby in training; `endSeconds` from now.
  void Train(int64_t id, int table, int gauge, int free, int64_t endSeconds) {
    // A negative endSeconds gives a baby whose time has already run out.
    const int64_t end = Engine::DateTime::UtcNow().ToUnixMilliseconds() + endSeconds * 1000;
    // Stored in the order table row, gauge, free tries left, end in Unix milliseconds.
    server->Store().Put(Stored::kBabies, user, id, {table, gauge, free, end});
  }
  // The family matters: tickets are held under "items", food and diamonds under "assets".
  void Hold(const char* family, int32_t id, int64_t amount) { PutAmount(server->Store(), user, family, id, amount); }
  int64_t Held(const char* family, int32_t id) { return GetAmount(server->Store(), user, family, id).value_or(0); }
  // Tries to tame by the baby's own id, not its table row. The packets ahead of the answer go to
  // *before, where the mount's notify is looked for.
  CG::GCTryTameMountBabyAnsPacket Tame(int64_t id, bool ticket, std::vector<PacketPtr>* before = nullptr) {
    CG::CGTryTameMountBabyReqPacket req;
    req.MountBabyId = id;
    req.UseTicket = ticket;
    link->Send(req);
    auto got = link->Until(CGPacketId::GC_TryTameMountBabyAnsPacketId);
    if (got.empty()) {
      ADD_FAILURE() << "no taming answer";
      return {};
    }
    CG::GCTryTameMountBabyAnsPacket out = dynamic_cast<CG::GCTryTameMountBabyAnsPacket&>(*got.back());
    got.pop_back();
    if (before) *before = std::move(got);
    return out;
  }
  // Looks for the baby list in two places: among the packets sent ahead of the step's answer and
  // inside the answer's ResultList.
  std::vector<PellowBase::MountBabyData> StepOneBabies() {
    CG::CGGameDataAfterLoginReqPacket step;
    step.Step = PellowBase::DataRequestStep::Step1;
    link->Send(step);
    auto got = link->Until(CGPacketId::GC_RequestAnsPacketId);
    EXPECT_FALSE(got.empty());
    // Points into packets owned by got, so it is valid only inside this function; the list is
    // returned as a copy.
    const CG::GCSendMountBabyDataNotifyPacket* babies = nullptr;
    auto find = [&](const PacketPtr& p) {
      if (auto* n = dynamic_cast<CG::GCSendMountBabyDataNotifyPacket*>(p.get())) babies = n;
    };
    for (auto& p : got) find(p);
    // back() on an empty vector is undefined, so a missing answer must be skipped here.
    if (!got.empty())
      for (auto& p : dynamic_cast<CG::GCRequestAnsPacket&>(*got.back()).ResultList) find(p);
    // A missing notify is a failure, while a notify with an empty list is a valid result. The
    // check after the taming relies on that difference.
    if (!babies) {
      ADD_FAILURE() << "no mount babies in step 1";
      return {};
    }
    return babies->MountBabyDataList;
  }

  std::filesystem::path db;
  std::unique_ptr<GameLink> link;
};

TEST_F(RanchGymTest, ANewAccountTrainsOneBabyReadyToTameWhichSurvivesARestart) {
  auto babies = StepOneBabies();
  ASSERT_EQ(babies.size(), 1u);
  EXPECT_EQ(babies[0].MountBabyTableId, 1);
  // Equals baby 1's TameRequireGauge, so the first try succeeds although its luck rate is 0.
  EXPECT_EQ(babies[0].CurrentGauge, 100);
  EXPECT_EQ(babies[0].RemainFreeCount, 1);
  EXPECT_GT(babies[0].EndTime, Engine::DateTime::UtcNow().AddHours(23));

  link.reset();
  server->Stop();
  Start();
  link = Login("tamer");
  babies = StepOneBabies();
  ASSERT_EQ(babies.size(), 1u) << "seeded once, kept";

  // The free try tames it: the mount is granted (its notify first), the baby leaves.
  std::vector<PacketPtr> before;
  // Uses the id the server gave out, as the test did not choose it.
  const auto ans = Tame(babies[0].MountBabyId, false, &before);
  ASSERT_EQ(ans.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_TRUE(ans.Success);
  EXPECT_EQ(ans.RewardMountTableId, 7);
  EXPECT_EQ(ans.RemainFreeCount, 0);
  bool mountNotified = false;
  // If several mount notifies came, the last one would decide. It must show one mount 7, so the
  // grant is checked apart from the answer.
  for (auto& p : before)
    if (auto* n = dynamic_cast<CG::GCUpdateMountNotifyPacket*>(p.get()))
      mountNotified = n->MountData && n->MountData->TableId == 7 && n->MountData->Amount == 1;
  EXPECT_TRUE(mountNotified);
  EXPECT_TRUE(StepOneBabies().empty());
}

TEST_F(RanchGymTest, TriesPayFreeThenTicketOrCostAndRefuseWithoutThem) {
  // Marks the account as already given its baby, so the test works on the rows it stores itself.
  server->Store().Put(Stored::kBabySeeded, user, 0, {});
  Train(5, 2, 0, 1, 3600);
  // Ended a second ago. It has no free try either, yet the code checked below is the one for the
  // time.
  Train(6, 2, 0, 0, -1);

  struct Case {
    const char* name;
    int64_t baby;
    bool ticket;
    ContentsErrorCode code;
  };
  const Case refused[] = {
      {"unknown baby", 99, false, ContentsErrorCode::COMMON_INVALID_TABLE_ID},
      {"time ran out", 6, false, ContentsErrorCode::INVALID_BUILDING_STATE},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Tame(c.baby, c.ticket).ErrorCode, c.code);
  }

  // The free try, then a ticket, then the row's cost (food 15).
  auto free = Tame(5, true);
  ASSERT_EQ(free.ErrorCode, ContentsErrorCode::SUCCESS);
  // A ticket was asked for but none is held: the free try goes first and makes the ticket
  // unnecessary.
  EXPECT_EQ(free.RemainFreeCount, 0);
  EXPECT_FALSE(free.Success);
  // The bounds are baby 2's range for one failure, starting from gauge 0.
  EXPECT_GE(free.UpdatedGauge, 40);
  EXPECT_LE(free.UpdatedGauge, 60);

  EXPECT_EQ(Tame(5, true).ErrorCode, ContentsErrorCode::NOT_ENOUGH_ITEM) << "no ticket held";
  EXPECT_EQ(Tame(5, false).ErrorCode, ContentsErrorCode::NOT_ENOUGH_ITEM) << "no food held";
  // The free try is spent by now, so this ticket is what pays.
  Hold("items", 33001, 1);
  const auto ticket = Tame(5, true);
  ASSERT_EQ(ticket.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(Held("items", 33001), 0);
  // 20 food less the row's 15 leaves 5.
  Hold("assets", 5001, 20);
  const auto paid = Tame(5, false);
  ASSERT_EQ(paid.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(Held("assets", 5001), 5);
  // A failure adds at least 40, so the gauge must rise strictly. Three failures reach 180 at most,
  // far from the 1000 that would tame.
  EXPECT_GT(paid.UpdatedGauge, ticket.UpdatedGauge);
}

TEST_F(RanchGymTest, FailuresGrowTheGaugeToAtMostAThousandThenTheGaugeTames) {
  server->Store().Put(Stored::kBabySeeded, user, 0, {});
  // Baby 1 pays in diamonds, free ones first.
  Train(3, 1, 0, 0, 3600);
  // The row names 2001 as its cost, yet the 4 free diamonds go first and 6 paid ones make up the
  // 10, leaving 94.
  Hold("assets", 3001, 4);
  Hold("assets", 2001, 100);
  const auto first = Tame(3, false);
  ASSERT_EQ(first.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(Held("assets", 3001), 0);
  EXPECT_EQ(Held("assets", 2001), 94);
  EXPECT_GE(first.UpdatedGauge, 10);
  EXPECT_LE(first.UpdatedGauge, 30);

  // 990 is below the 1000 needed, so this try fails; adding 40 to 60 would give 1030 to 1050,
  // which is cut to 1000.
  Train(4, 2, 990, 1, 3600);
  const auto capped = Tame(4, false);
  ASSERT_EQ(capped.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_FALSE(capped.Success);
  EXPECT_EQ(capped.UpdatedGauge, 1000);
  // The free try went on the failure, so the next one needs exactly 15 food.
  Hold("assets", 5001, 15);
  // The gauge is compared before the draw: the try that filled it did not tame, and this one does.
  const auto tamed = Tame(4, false);
  EXPECT_TRUE(tamed.Success) << "a full gauge tames";
}

}  // namespace
}  // namespace VantrelPuzzle::StandIn::Testing
