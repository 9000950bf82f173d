#include "CharactersFixture.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "server/StoredRows.h"

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using PellowBase::ContentsErrorCode;
using PellowShare::Packet::CGPacketId;
using VantrelPuzzle::Network::CallbackId;

constexpr int kEquipmentRequest = static_cast<int>(CGPacketId::CG_SendEquipmentListReqPacketId);
constexpr int kMountRequest = static_cast<int>(CGPacketId::CG_SendMountListReqPacketId);
// The lock is named after the answer packet, not the request; the tests look it up by this text to
// see that a finished load has let go of it.
const std::string kEquipmentLock = "PellowShare.Packet.CGPacket.GCSendEquipmentListAnsPacket";
const std::string kMountLock = "PellowShare.Packet.CGPacket.GCSendMountListAnsPacket";

class CharacterLoads : public CharactersTest {
 protected:
  void SetUp() override {
    CharactersTest::SetUp();
    UseTables();
    M();
    // The server gives out two rows per page, which the request counts further down depend on.
    StartServer(2);
  }

  // The after-login data step; its notifies are applied before its answer arrives.
  bool RunDataStep(PellowBase::DataRequestStep step) {
    auto request = std::make_unique<CG::CGGameDataAfterLoginReqPacket>();
    request->Step = step;
    // The answer's content is not looked at; its arrival alone ends the pumping. Since the
    // notifies are applied earlier, callers may read the mirror as soon as this returns true.
    bool answered = false;
    Session()->SendPacket<CG::GCGameDataAfterLoginAnsPacket>(
        std::move(request), CGPacketId::GC_GameDataAfterLoginAnsPacketId,
        std::function<void(CG::GCGameDataAfterLoginAnsPacket&)>([&](auto&) { answered = true; }));
    return Pump([&] { return answered; });
  }
};

using EquipAnswer = CG::GCSendEquipmentListAnsPacket;
using MountAnswer = CG::GCSendMountListAnsPacket;

TEST_F(CharacterLoads, ScriptedEquipmentPagesEndAsTheyShould) {
  ConnectGame();
  // Each page carries one hair piece waiting for its reward, so the end step's badges show what was kept.
  auto page = [](int32_t p, bool end) {
    // Page number 1 carries piece 1 and any other number piece 3, so the held ids tell which pages
    // were applied.
    return Page<EquipAnswer>(p, end, [p](EquipAnswer& a) { a.EquipmentDatas = {Equip(p == 1 ? 1 : 3, 1, 0, 0, 0)}; });
  };
  struct Case {
    const char* name;
    std::function<PageReply(int32_t)> reply;
    bool result;
    std::vector<int32_t> requested;
    std::vector<int> held;
  };
  // An error on page 2 stops the requests and fails the load, but piece 1 from page 1 is kept. In
  // the last case the reply to request 2 says page 1, so the collection starts over with piece 1;
  // the next request is still 3, whose piece 3 completes {1, 3}.
  const std::vector<Case> cases = {
      {"end on page 3", [&](int32_t p) { return page(p, p == 3); }, true, {1, 2, 3}, {1, 3}},
      {"error on page 2",
       [&](int32_t p) { return p == 2 ? ErrorPage<EquipAnswer>(ContentsErrorCode::UNKNOWN) : page(p, false); },
       false,
       {1, 2},
       {1}},
      {"page 1 again for the page-2 request: applied as page 1",
       [&](int32_t p) { return page(p == 2 ? 1 : p, p == 3); },
       true,
       {1, 2, 3},
       {1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Collection and badge are cleared by hand because the cases share one mirror; leftovers would
    // hide a load that stored nothing or skipped its end step.
    M()->EquipmentDictionary.reset();
    alarms->RemoveAlarm(Alarm::도감_장비_획득_보상_머리);
    // The record of requested pages keeps growing over the cases, so only the entries past this
    // size belong to the current one.
    const size_t before = RequestedPages().size();
    ScriptPages<CG::CGSendEquipmentListReqPacket>(kEquipmentRequest, c.reply);
    auto result = Await(M()->ReqEquipmentList());
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, c.result);
    auto pages = RequestedPages();
    EXPECT_EQ(std::vector<int32_t>(pages.begin() + static_cast<std::ptrdiff_t>(before), pages.end()), c.requested);
    std::vector<int> held;
    for (auto& [id, record] : *M()->EquipmentDictionary) held.push_back(id);
    EXPECT_EQ(held, c.held);
    // The end step ran on every outcome.
    EXPECT_EQ(AlarmCount(Alarm::도감_장비_획득_보상_머리), 1);
    // A lock still held after a failed load would show here as well, since the check runs for the
    // error case too.
    EXPECT_EQ(LockCount(kEquipmentLock), 0);
  }
}

TEST_F(CharacterLoads, AMountLoadRunsPastAThousandPagesUntilTheServersEnd) {
  ConnectGame();
  // Every page repeats mount 1, so the collection ends with one record however many pages arrive.
  // Only page 1001 is marked as the end; a page limit built into the client would cut the requests
  // short of 1001.
  ScriptPages<CG::CGSendMountListReqPacket>(kMountRequest, [](int32_t p) {
    return Page<MountAnswer>(p, p == 1001, [](MountAnswer& a) { a.MountDatas = {Mount(1, 0, 0, 0, 0)}; });
  });
  auto result = Await(M()->ReqMountList(), 120000);
  ASSERT_TRUE(result.has_value());
  EXPECT_TRUE(*result);
  EXPECT_EQ(RequestedPages().size(), 1001u);
  EXPECT_EQ(M()->MountDataDictionary->size(), 1u);
  EXPECT_EQ(LockCount(kMountLock), 0);
  EXPECT_EQ(AlarmCount(Alarm::도감_마운트_획득_불), 1);  // the end step ran
}

TEST_F(CharacterLoads, StandInRowsLoadOverSeveralPages) {
  ASSERT_TRUE(LoginThroughStandIn());
  const int64_t user = M()->UserId;
  // Rows are stored under the account's id, so the login has to come first and the id must be real
  // before anything is put in the store.
  ASSERT_NE(user, 0);
  auto& store = server->Store();
  // Five pieces (one without a row) and three mounts, two per page.
  namespace Stored = VantrelPuzzle::StandIn::Stored;
  for (int id : {1, 3, 5, 999, 11}) store.Put(Stored::kEquipment, user, id, {.amount = 1});
  for (int id : {2, 4, 6}) store.Put(Stored::kMounts, user, id, {.grade = 5, .reward = 1});
  store.Put(VantrelPuzzle::StandIn::Stored::kCharactersSeeded, user, 0, {});  // no starting characters for this account

  int calls = 0;
  // Registered for piece 1, which is among the loaded rows, so a load that fired update callbacks
  // would be counted.
  M()->RegistEquipmentDataUpdateCallback(1, CallbackId::Make(), [&](const auto&) { ++calls; });
  auto equipment = Await(M()->ReqEquipmentList());
  ASSERT_TRUE(equipment.has_value());
  EXPECT_TRUE(*equipment);
  // Five pieces at two per page take three requests (2 + 2 + 1); the three mounts below take two
  // (2 + 1).
  EXPECT_EQ(server->ReceivedCount(kEquipmentRequest), 3u);
  ASSERT_TRUE(M()->EquipmentDictionary);
  // The piece without a table row is held like the others, which makes five rather than four.
  EXPECT_EQ(M()->EquipmentDictionary->size(), 5u);
  EXPECT_EQ(calls, 0);  // a load is no update
  EXPECT_EQ(AlarmCount(Alarm::도감_장비_획득_보상), 1);
  EXPECT_EQ(AlarmCount(Alarm::도감_장비_성장_하의), 1);

  auto mounts = Await(M()->ReqMountList());
  ASSERT_TRUE(mounts.has_value());
  EXPECT_TRUE(*mounts);
  EXPECT_EQ(server->ReceivedCount(kMountRequest), 2u);
  EXPECT_EQ(M()->MountDataDictionary->size(), 3u);
  EXPECT_EQ(M()->GetMountData(4)->Grade, 5);
  // The mounts were stored with reward = 1 and leave the reward badge off, while the pieces above
  // were stored without it and switch theirs on.
  EXPECT_EQ(AlarmCount(Alarm::도감_마운트_획득_보상), 0);
  EXPECT_EQ(AlarmCount(Alarm::도감_마운트_성장), 0);
  EXPECT_EQ(LockCount(kEquipmentLock) + LockCount(kMountLock), 0);
}

TEST_F(CharacterLoads, ANewAccountLogsInGetsItsCharactersAndLoadsItsCollections) {
  ASSERT_TRUE(LoginThroughStandIn("characters-end-to-end"));
  ASSERT_TRUE(RunDataStep(PellowBase::DataRequestStep::Step1));

  // The first data step's notifies: heroes, costumes, slot levels.
  ASSERT_TRUE(M()->HeroDictionary);
  EXPECT_EQ(M()->HeroDictionary->size(), 2u);
  EXPECT_TRUE(M()->IsEquipedItem(1, Slot::Hair, 1));
  EXPECT_EQ(M()->IsEquipedMount(1, 1), MSlot::Slot1);
  EXPECT_EQ(M()->GetHeroData(1)->CostumeTableId, 1);
  EXPECT_TRUE(M()->IsHaveCostume(1));
  EXPECT_EQ(M()->GetEquipmentSlotData(Slot::Hair)->Level, 1);
  EXPECT_EQ(M()->GetMountSlotData(Element::Fire)->Level, 1);

  auto equipment = Await(M()->ReqEquipmentList());
  auto mounts = Await(M()->ReqMountList());
  ASSERT_TRUE(equipment && mounts);
  EXPECT_TRUE(*equipment);
  EXPECT_TRUE(*mounts);
  EXPECT_EQ(M()->EquipmentDictionary->size(), 5u);
  EXPECT_EQ(M()->MountDataDictionary->size(), 3u);

  // Hero 1 wears only its hair piece; the best pieces also fill Acc and Gloves.
  EXPECT_EQ(M()->GetAutoEquipItemDic(1), (std::map<Slot, int32_t>{{Slot::Hair, 1}, {Slot::Acc, 8}, {Slot::Gloves, 7}}));
  // The best set has Acc 8 and Gloves 7 on top of the worn Hair 1, so equipping all would change
  // hero 1 and the badge is on.
  EXPECT_EQ(AlarmCount(Alarm::캐릭터1_일괄_장비_장착_가능), 1);
  EXPECT_EQ(AlarmCount(Alarm::캐릭터2_일괄_장비_장착_가능), 0);
  EXPECT_EQ(AlarmCount(Alarm::도감_장비_획득_보상_머리), 1);
  EXPECT_EQ(AlarmCount(Alarm::도감_장비_획득_보상_악세), 1);
  EXPECT_EQ(AlarmCount(Alarm::도감_장비_획득_보상_장갑), 0);
  EXPECT_EQ(AlarmCount(Alarm::도감_장비_성장), 1);
  EXPECT_EQ(AlarmCount(Alarm::도감_마운트_획득_불), 0);
  EXPECT_EQ(AlarmCount(Alarm::도감_마운트_획득_얼음), 1);
  EXPECT_EQ(AlarmCount(Alarm::도감_마운트_획득_보상), 1);
  EXPECT_EQ(AlarmCount(Alarm::도감_마운트_성장), 0);

  // A second login of the same account is not seeded again.
  const size_t rows = server->Store().All(VantrelPuzzle::StandIn::Stored::kEquipment, M()->UserId).size();
  // Only the data step is repeated, in the same session. Seeding again at this point would show as
  // a changed number of stored equipment rows.
  ASSERT_TRUE(RunDataStep(PellowBase::DataRequestStep::Step1));
  EXPECT_EQ(server->Store().All(VantrelPuzzle::StandIn::Stored::kEquipment, M()->UserId).size(), rows);
}

}  // namespace
