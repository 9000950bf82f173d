// The collection's exchanges of the stand-in (5601-5619, 5701-5723) over
// loopback with a bare game connection: first rewards once, registers feeding
// the growth track, elevations paid in upgrade items, and the rows left behind.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CharacterRows.h"
#include "HeldRows.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsB.h"
#include "ServerFixture.h"

namespace VantrelPuzzle::StandIn::Testing {
namespace {

using PellowBase::CharacterElementType;
using PellowBase::EquipmentSlotType;

// Pieces 1 and 2 are Hair, 3 Acc; registering gives 60 experience (20 past the
// top grade); grade g needs g + 1 registrations and 10 × (g + 1) of 25001.
constexpr const char* kEquipment = R"({"datas": [
  {"Id": 1, "SlotType": 1, "FirstGetRewardId": 3001, "FirstGetRewardAmount": 10, "CollectionExp": 60,
   "CollectionExpAfterMax": 20, "UpgradeNeedCount_array": [1, 2, 3, 4, 5],
   "UpgradeNeedItemId_array": [25001, 25001, 25001, 25001, 25001],
   "UpgradeNeedItemCount_array": [10, 20, 30, 40, 50]},
  {"Id": 2, "SlotType": 1, "FirstGetRewardId": 3001, "FirstGetRewardAmount": 5, "CollectionExp": 60,
   "UpgradeNeedCount_array": [2], "UpgradeNeedItemId_array": [25001], "UpgradeNeedItemCount_array": [10]},
  {"Id": 3, "SlotType": 2, "FirstGetRewardId": 3001, "FirstGetRewardAmount": 7, "CollectionExp": 60,
   "UpgradeNeedCount_array": [], "UpgradeNeedItemId_array": [], "UpgradeNeedItemCount_array": []}
]})";
// The mount needs one registration and one of item 19001 for its first elevation. SetUp stores
// none of that item, so the elevation can only fail on the item.
constexpr const char* kMounts = R"({"datas": [
  {"Id": 1, "ElementType": 1, "FirstGetRewardId": 3001, "FirstGetRewardAmount": 20, "CollectionExp": 60,
   "UpgradeNeedCount_array": [1], "UpgradeNeedItemId_array": [19001], "UpgradeNeedItemCount_array": [1]}
]})";
// Level 1 to 10 needs 100 + 20 per level above 1.
constexpr const char* kLevels = R"({"datas": [
  {"Id": 1, "LevelMin": 1, "LevelMax": 10, "LevelUpNeedExpBase": 100, "LevelUpNeedExpInc": 20}
]})";
// With Type 3, the rewards paid in 3001 land in the "assets" family, where the tests read them;
// 25001 is kept under "items".
constexpr const char* kItems = R"({"datas": [{"Id": 3001, "Type": 3}, {"Id": 25001, "Type": 25},
  {"Id": 19001, "Type": 19}]})";

class CollectionFamilyTest : public ServerFixture {
 protected:
  // The tables are written before the server starts on them, and the login comes before the rows,
  // which are stored under its user. Entries read "amount grade registered reward": piece 1 has
  // three copies and piece 2 one, both with their first reward waiting, while piece 3 starts with
  // its reward already taken.
  void SetUp() override {
    ServerFixture::SetUp();
    WriteAssets("collection-family", {{"EquipmentTable.json", kEquipment},
                                      {"MountTable.json", kMounts},
                                      {"GrowthCollectionLevelTable.json", kLevels},
                                      {"ItemTable.json", kItems}});
    StartServer(assets.string());
    link = Login("collection-player");
    auto& store = server->Store();
    PutText(store, Stored::kEquipment, user, 1, "3 0 0 0");
    PutText(store, Stored::kEquipment, user, 2, "1 0 0 0");
    PutText(store, Stored::kEquipment, user, 3, "2 0 0 1");
    PutText(store, Stored::kMounts, user, 1, "1 0 0 0");
    // The Hair track stands 10 short of level 1's 100, so a single register of 60 is enough to
    // cross a level.
    PutText(store, Stored::kEquipSlots, user, 1, "1 90");
    // Fifteen pays for grade 0's elevation, which costs 10, and leaves 5, too few for grade 1's
    // 20.
    PutAmount(store, user, "items", 25001, 15);
  }
  // The link is closed first, so the test's client is gone before the base fixture tears down.
  void TearDown() override {
    link.reset();
    ServerFixture::TearDown();
  }

  // Sends on the fixture's own link and returns the last packet read, since others may arrive
  // ahead of the answer. This overload hides the base fixture's Ask, which takes a link as its
  // first argument.
  template <class Answer>
  Answer Ask(const PellowBase::PacketBase& request, CGPacketId answerId) {
    link->Send(request);
    auto got = link->Until(answerId);
    if (got.empty()) {
      ADD_FAILURE() << "no answer " << static_cast<int>(answerId);
      Answer none;
      // Set so that a missing answer cannot pass for a success in the caller's checks.
      none.ErrorCode = ContentsErrorCode::UNKNOWN;
      return none;
    }
    // A cast to a reference throws std::bad_cast if the packet is of another class, so a wrong
    // pairing of Answer and answerId ends the test.
    return dynamic_cast<Answer&>(*got.back());
  }
  CG::GCReceiveEquipmentFirstRewardAnsPacket First(int32_t id) {
    CG::CGReceiveEquipmentFirstRewardReqPacket req;
    req.EquipmentTableId = id;
    return Ask<CG::GCReceiveEquipmentFirstRewardAnsPacket>(req, CGPacketId::GC_ReceiveEquipmentFirstRewardAnsPacketId);
  }
  CG::GCRegisterEquipmentAnsPacket Register(int32_t id, int32_t count = 1) {
    CG::CGRegisterEquipmentReqPacket req;
    req.EquipmentTableId = id;
    req.RegisterCount = count;
    return Ask<CG::GCRegisterEquipmentAnsPacket>(req, CGPacketId::GC_RegisterEquipmentAnsPacketId);
  }
  CG::GCElevateEquipmentAnsPacket Elevate(int32_t id) {
    CG::CGElevateEquipmentReqPacket req;
    req.EquipmentTableId = id;
    return Ask<CG::GCElevateEquipmentAnsPacket>(req, CGPacketId::GC_ElevateEquipmentAnsPacketId);
  }
  // For families named by string. Amount families are read through AmountRow and give the bare
  // amount, such as "10"; the others return their stored row text.
  std::optional<std::string> Row(const char* family, int64_t key) {
    if (IsAmountFamily(family)) return AmountRow(server->Store(), user, family, key);
    return server->Store().GetRow(user, family, key);
  }
  // For typed families, in the written form of CharacterRows.h. Inside this method the template
  // parameter Stored hides the namespace of the same name.
  template <class Stored>
  std::optional<std::string> Row(const RowFamily<Stored>& family, int64_t key) {
    return StoredText(server->Store(), family, user, key);
  }

  std::unique_ptr<GameLink> link;
};

TEST_F(CollectionFamilyTest, AFirstRewardIsPaidOnceForAnOwnedPiece) {
  auto ans = First(1);
  ASSERT_EQ(ans.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(ans.EquipmentTableId, 1);
  ASSERT_EQ(ans.RewardList.size(), 1u);
  EXPECT_EQ(ans.RewardList[0].ItemTableId, 3001);
  EXPECT_EQ(ans.RewardList[0].ItemAmount, 10);
  // Only the last number changes: claiming sets the reward mark and uses up none of the three
  // copies.
  EXPECT_EQ(Row(Stored::kEquipment, 1), "3 0 0 1");
  EXPECT_EQ(Row("assets", 3001), "10");

  EXPECT_EQ(First(1).ErrorCode, ContentsErrorCode::ALREADY_PROCESSED);
  EXPECT_EQ(Row("assets", 3001), "10");
  EXPECT_EQ(First(99).ErrorCode, ContentsErrorCode::INVALID_ITEM_ID);
  // Piece 2 is in the table but no longer owned, and is refused with the same code as the unknown
  // id 99.
  server->Store().Delete(Stored::kEquipment, user, 2);
  EXPECT_EQ(First(2).ErrorCode, ContentsErrorCode::INVALID_ITEM_ID);
}

TEST_F(CollectionFamilyTest, ClaimAllPaysEveryWaitingPieceOfTheSlotOnly) {
  CG::CGReceiveEquipmentFirstRewardAllReqPacket req;
  req.SlotType = EquipmentSlotType::Hair;
  auto ans =
      Ask<CG::GCReceiveEquipmentFirstRewardAllAnsPacket>(req, CGPacketId::GC_ReceiveEquipmentFirstRewardAllAnsPacketId);
  ASSERT_EQ(ans.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(ans.RewardList.size(), 2u);
  // Pieces 1 and 2 pay 10 and 5 into one amount. Piece 3 is of the other slot, and its 7 must not
  // appear.
  EXPECT_EQ(Row("assets", 3001), "15");
  EXPECT_EQ(Row(Stored::kEquipment, 2), "1 0 0 1");
  EXPECT_EQ(Row(Stored::kEquipment, 3), "2 0 0 1");
  // Nothing left: an empty list, nothing paid.
  ans =
      Ask<CG::GCReceiveEquipmentFirstRewardAllAnsPacket>(req, CGPacketId::GC_ReceiveEquipmentFirstRewardAllAnsPacketId);
  // Unlike a single claim, which answers ALREADY_PROCESSED the second time, claiming all with
  // nothing waiting is a success.
  EXPECT_EQ(ans.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_TRUE(ans.RewardList.empty());
  EXPECT_EQ(Row("assets", 3001), "15");
}

TEST_F(CollectionFamilyTest, ARegisterMovesOneCopyAndLevelsTheTrack) {
  auto ans = Register(1);
  ASSERT_EQ(ans.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(ans.ResultRegisterCount, 1);
  // RemainAmount counts the copies left after the register: three less one.
  EXPECT_EQ(ans.RemainAmount, 2);
  // 90 + 60 passes level 1's 100: level 2 with 50.
  EXPECT_EQ(ans.EquipmentSlotLevel, 2);
  EXPECT_EQ(ans.EquipmentSlotExp, 50);
  EXPECT_EQ(Row(Stored::kEquipment, 1), "2 0 1 0");
  EXPECT_EQ(Row(Stored::kEquipSlots, 1), "2 50");

  // These run after the successful register above. Piece 1 still holds two copies but already has
  // the one registration grade 0 asks for, so spare copies alone do not make a piece registrable.
  struct Case {
    const char* name;
    int32_t id;
    int32_t count;
    ContentsErrorCode code;
  } refused[] = {
      {"registrations complete: elevate first", 1, 1, ContentsErrorCode::INVALID_ITEM_AMOUNT},
      {"two at once", 2, 2, ContentsErrorCode::INVALID_ITEM_AMOUNT},
      {"no upgrade counts in the row", 3, 1, ContentsErrorCode::INVALID_ITEM_AMOUNT},
      {"unknown", 99, 1, ContentsErrorCode::INVALID_ITEM_ID},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Register(c.id, c.count).ErrorCode, c.code);
  }
  // Checked after the whole loop, so a write by any refused case would show here.
  EXPECT_EQ(Row(Stored::kEquipment, 1), "2 0 1 0");
  EXPECT_EQ(Row(Stored::kEquipment, 3), "2 0 0 1");
  EXPECT_EQ(Row(Stored::kEquipSlots, 1), "2 50");

  // A slot without a track starts at level 1.
  PutText(server->Store(), Stored::kEquipment, user, 3, "1 5 0 1");
  // Piece 3 now has one copy at grade 5, the top. There a register uses the copy for experience
  // only and the registration count stays 0. Its table row has no CollectionExpAfterMax, so the
  // new track, under slot type 2, stays at 0 experience.
  auto top = Register(3);
  ASSERT_EQ(top.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(top.ResultRegisterCount, 0);
  EXPECT_EQ(top.EquipmentSlotLevel, 1);
  EXPECT_EQ(Row(Stored::kEquipSlots, 2), "1 0");
  // The only copy went into the register above.
  EXPECT_EQ(Register(3).ErrorCode, ContentsErrorCode::INVALID_ITEM_AMOUNT);
}

TEST_F(CollectionFamilyTest, AnElevationCostsTheGradesItemsAndStartsTheCountAgain) {
  // Fifteen items would cover the cost of 10, but piece 1 has no registration yet, and that is
  // what refuses it.
  EXPECT_EQ(Elevate(1).ErrorCode, ContentsErrorCode::INVALID_ITEM_AMOUNT);
  ASSERT_EQ(Register(1).ErrorCode, ContentsErrorCode::SUCCESS);
  auto ans = Elevate(1);
  ASSERT_EQ(ans.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(ans.NewGrade, 1);
  // The grade goes up and the registration count returns to 0, while the two remaining copies are
  // untouched. The cost is taken from the items alone: 15 less 10 leaves 5.
  EXPECT_EQ(Row(Stored::kEquipment, 1), "2 1 0 0");
  EXPECT_EQ(Row("items", 25001), "5");
  // Grade 1 needs two registrations and 20 items: five are short.
  ASSERT_EQ(Register(1).ErrorCode, ContentsErrorCode::SUCCESS);
  ASSERT_EQ(Register(1).ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(Elevate(1).ErrorCode, ContentsErrorCode::NOT_ENOUGH_ITEM);
  // Both registrations are in place, so only the items are short; the refusal keeps the count at 2
  // and takes none of the five.
  EXPECT_EQ(Row(Stored::kEquipment, 1), "0 1 2 0");
  EXPECT_EQ(Row("items", 25001), "5");
  // The upgrade arrays have five entries, for grades 0 to 4, so grade 5 has no next step. The row
  // also lacks registrations, yet the top grade is what gets reported.
  PutText(server->Store(), Stored::kEquipment, user, 1, "0 5 0 0");
  EXPECT_EQ(Elevate(1).ErrorCode, ContentsErrorCode::ALREADY_MAX_GRADE);
}

TEST_F(CollectionFamilyTest, RegisterAllTakesEveryRegistrableCopyOfTheSlot) {
  CG::CGRegisterEquipmentAllReqPacket req;
  req.SlotType = EquipmentSlotType::Hair;
  auto ans = Ask<CG::GCRegisterEquipmentAllAnsPacket>(req, CGPacketId::GC_RegisterEquipmentAllAnsPacketId);
  ASSERT_EQ(ans.ErrorCode, ContentsErrorCode::SUCCESS);
  // Piece 1 stops at its one registration; piece 2 takes its only copy.
  ASSERT_EQ(ans.EquipmentRegisterResultList.size(), 2u);
  EXPECT_EQ(Row(Stored::kEquipment, 1), "2 0 1 0");
  EXPECT_EQ(Row(Stored::kEquipment, 2), "0 0 1 0");
  // 90 + 120: level 2 (needs 100) then 110 left, under level 2's 120.
  EXPECT_EQ(ans.EquipmentSlotLevel, 2);
  EXPECT_EQ(ans.EquipmentSlotExp, 110);
  EXPECT_EQ(Row(Stored::kEquipSlots, 1), "2 110");
  // Piece 1 has copies but no room for a registration, and piece 2 has room but no copies. Here
  // nothing to do is an error, unlike in claim-all, and the track must not move.
  ans = Ask<CG::GCRegisterEquipmentAllAnsPacket>(req, CGPacketId::GC_RegisterEquipmentAllAnsPacketId);
  EXPECT_EQ(ans.ErrorCode, ContentsErrorCode::INVALID_ITEM_AMOUNT);
  EXPECT_EQ(Row(Stored::kEquipSlots, 1), "2 110");
}

TEST_F(CollectionFamilyTest, MountsFollowTheSameRulesByElement) {
  CG::CGReceiveMountFirstRewardReqPacket first;
  first.MountTableId = 1;
  auto reward = Ask<CG::GCReceiveMountFirstRewardAnsPacket>(first, CGPacketId::GC_ReceiveMountFirstRewardAnsPacketId);
  ASSERT_EQ(reward.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(reward.MountTableId, 1);
  CG::CGRegisterMountReqPacket reg;
  reg.MountTableId = 1;
  reg.RegisterCount = 1;
  auto ans = Ask<CG::GCRegisterMountAnsPacket>(reg, CGPacketId::GC_RegisterMountAnsPacketId);
  ASSERT_EQ(ans.ErrorCode, ContentsErrorCode::SUCCESS);
  // No mount track was seeded, so this one starts at level 1 with 0; the 60 gained stays under the
  // 100 needed.
  EXPECT_EQ(ans.MountSlotLevel, 1);
  EXPECT_EQ(ans.MountSlotExp, 60);
  // Mount tracks are keyed by the element's value, as the equipment tracks are by slot type.
  EXPECT_EQ(Row(Stored::kMountSlots, static_cast<int>(CharacterElementType::Fire)), "1 60");
  CG::CGElevateMountReqPacket up;
  up.MountTableId = 1;
  // The one registration needed is there, so the refusal comes from item 19001, of which the
  // account holds none.
  EXPECT_EQ(Ask<CG::GCElevateMountAnsPacket>(up, CGPacketId::GC_ElevateMountAnsPacketId).ErrorCode,
            ContentsErrorCode::NOT_ENOUGH_ITEM);
  // The copy became the registration and the reward mark is set; the refused elevation left the
  // grade at 0.
  EXPECT_EQ(Row(Stored::kMounts, 1), "0 0 1 1");
}

// Only local play hands a new account a stored copy of mount 1; its other
// seeded mounts and a bare server's start with none in store.
class CollectionSeedTest : public ServerFixture {};

TEST_F(CollectionSeedTest, LocalPlayStoresOneCopyOfMountOneForANewAccount) {
  struct Case {
    bool localPlay;
    int32_t mountOneAmount;
  };
  for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
    SCOPED_TRACE(c.localPlay ? "local play" : "bare");
    ServerOptions options{0, 0};
    // An in-memory SQLite database ends with its server, so "seeded" is a new account in the
    // second case too.
    options.dbPath = ":memory:";
    options.seedLocalPlay = c.localPlay;
    server = std::make_unique<StandInServer>(options);
    server->Start();
    CreateAccount("seeded");
    auto link = Connect("seeded");
    CG::CGSendMountListReqPacket list;
    list.Page = 1;
    auto ans = Ask<CG::GCSendMountListAnsPacket>(*link, list, CGPacketId::GC_SendMountListAnsPacketId);
    std::vector<std::pair<int32_t, int32_t>> amounts;
    for (const auto& m : ans.MountDatas) amounts.emplace_back(m.TableId, m.Amount);
    // Compared as a list, so the order counts as well, and mounts with no stored copy must still
    // be listed, with amount 0.
    const std::vector<std::pair<int32_t, int32_t>> want{{1, c.mountOneAmount}, {2, 0}, {3, 0}};
    EXPECT_EQ(amounts, want);
    // The client closes before the server stops, and both are gone before the next case builds its
    // own.
    link.reset();
    server->Stop();
    server.reset();
  }
}

}  // namespace
}  // namespace VantrelPuzzle::StandIn::Testing
