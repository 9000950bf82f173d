/*
 * Follows quest, stage, shop, mail and pass data from the server to the mirror's lists and badges
 * in one long test. SetUp stores the user's rows before the login, under the key the test then
 * logs in with. Later blocks build on what earlier ones left in the mirror, such as a mail that is
 * loaded and then deleted, so they cannot be reordered freely. A push has no answer to wait for,
 * so nearly every block waits for the change it should cause, and the number in the failure text
 * tells which push failed.
 */
#include "MirrorFixture.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "server/StoredRows.h"

using nlohmann::json;
using VantrelPuzzle::Network::CallbackId;
namespace CG = PellowShare::Packet::CGPacket;
using PellowShare::Packet::CGPacketId;

namespace {

// Used both to create the user and to log in. If the two differed, the login would reach another
// account, without the stored rows.
constexpr const char* kKey = "stage-shop-e2e";

}  // namespace

// Log in to the loopback stand-in, take the quest notifies of the first data
// step, run the five list loads in boot order, then hear every common packet
// row of the family from the server.
class StagesShopEndToEndTest : public MirrorTest {
 protected:
  void SetUp() override {
    MirrorTest::SetUp();
    // The goal becomes CompleteCount, which the stored quest values below are measured against.
    auto quest = [](int id, PellowBase::QuestType type, int goal) {
      return json{{"Id", id}, {"QuestType", static_cast<int>(type)}, {"CompleteCount", goal}, {"IsUse", 1}};
    };
    root =
        MakeRoot({{"QuestTable", Rows("datas", json::array({quest(101, PellowBase::QuestType::Day, 2),
                                                            quest(201, PellowBase::QuestType::Achievement, 1),
                                                            quest(301, PellowBase::QuestType::Main, 1)}))},
                  {"AchievementTable", Rows("datas", json::array({{{"Id", 1}, {"QuestTableId", 201}, {"IsUse", 1}}}))},
                  {"CommonConfigTable", CommonConfigFile({})},
                  {"SearchConfigTable", SearchConfigFile({})},
                  {"QuestCompleteRewardTable",
                   Rows("datas", json::array({{{"Id", 11}, {"QuestType", 1}, {"ClearCount", 1}, {"IsUse", 1}}}))}});
    // Called for its side effect: the mirror has to exist, with its packet handling bound, before
    // the server can send anything.
    M();
    // Lists are sent in pages of 3, which fixes the request counts expected in the test.
    StartServer(3);
    const int64_t now = Engine::DateTime::UtcNow().ToUnixSeconds();
    // Creates the user ahead of the login, so that the rows below already have an owner when the
    // login asks for data.
    user = server->Store().FindOrCreate(static_cast<int32_t>(PellowBase::LoginPlatformType::Guest), kKey, now).UserId;
    auto& store = server->Store();
    // Two of the three values are set, which is why the test expects 2 stars for stage 8.
    for (int id = 1; id <= 8; ++id)
      store.Put(VantrelPuzzle::StandIn::Stored::kStages, user, id, {.count = 1, .values = {1, 1, 0}});
    // Product 21 costs 0 and the other four cost 50, so exactly one product raises the
    // free-product badge.
    for (int id = 21; id <= 25; ++id)
      store.Put(VantrelPuzzle::StandIn::Stored::kShopProducts, user, id,
                {.cost = id == 21 ? 1 : 2, .costValue = id == 21 ? 0 : 50});
    namespace Stored = VantrelPuzzle::StandIn::Stored;
    // Quest 101 stands at 2 of 2 and the achievement at 1 of 1, so each has a reward waiting; the
    // main quest is at 0 of 1.
    store.Put(Stored::kQuests, user, 101, {.type = 2, .value = 2});
    store.Put(Stored::kAchievements, user, 1, {.quest = 201, .value = 1});
    store.Put(Stored::kMainQuest, user, 0, {.main = 1, .quest = 301, .value = 0});
    store.Put(Stored::kQuestBoxes, user, 11, {.type = 2});
  }
  // Nothing is read from the answer itself. The quest data reaches the mirror through notifies,
  // and the test reads them as soon as this returns, so they have to be handled before the answer.
  bool DataStep(PellowBase::DataRequestStep step) {
    bool answered = false;
    auto req = std::make_unique<CG::CGGameDataAfterLoginReqPacket>();
    req->Step = step;
    Session()->SendPacket(std::move(req), CGPacketId::GC_GameDataAfterLoginAnsPacketId,
                          [&](PellowBase::PacketBase&) { answered = true; });
    return Pump([&] { return answered; });
  }
  // Pushes one packet and waits until the mirror shows it.
  template <class Cond>
  bool PushAndWait(PacketPtr packet, Cond arrived) {
    server->PushToGame(std::move(packet));
    // The condition must still be false before the push, otherwise the wait would end at once and
    // prove nothing.
    return Pump(arrived);
  }
  VantrelPuzzle::Data::DataTable* root = nullptr;
  int64_t user = 0;
};

TEST_F(StagesShopEndToEndTest, LoginLoadsAndEveryRowOfTheFamily) {
  ASSERT_TRUE(LoginThroughStandIn(kKey));
  ASSERT_TRUE(DataStep(PellowBase::DataRequestStep::Step1));
  // These stay empty until the data step has filled them, so they are checked before anything is
  // read through them.
  ASSERT_TRUE(M()->QuestRepeatList && M()->AchievementList && M()->MainQuestInfo && M()->QuestRepeatCompleteRewardList);
  EXPECT_EQ(M()->MainQuestInfo->QuestTableId, 301);
  EXPECT_EQ(AlarmCount(Alarm::퀘스트_일일퀘_보상_받기_가능), 1);
  EXPECT_EQ(AlarmCount(Alarm::업적_ALL_보상_받기_가능), 1);

  // Boot order: equipment, mounts, items, stages, shop; each awaited and true.
  EXPECT_EQ(Await(M()->ReqEquipmentList()), std::optional<bool>(true));
  EXPECT_EQ(Await(M()->ReqMountList()), std::optional<bool>(true));
  EXPECT_EQ(Await(M()->ReqItemList()), std::optional<bool>(true));
  EXPECT_EQ(Await(M()->ReqStageDatas()), std::optional<bool>(true));
  EXPECT_EQ(Await(M()->ReqShopDatas()), std::optional<bool>(true));
  EXPECT_EQ(server->ReceivedCount(static_cast<int>(CGPacketId::CG_StageDataReqPacketId)), 3u);  // 8 stages, 3 a page
  // Five products at 3 a page take two requests, 3 + 2.
  EXPECT_EQ(server->ReceivedCount(static_cast<int>(CGPacketId::CG_ShopMainMerchandiseInfoReqPacketId)), 2u);
  EXPECT_EQ(M()->StageDataList.size(), 8u);
  EXPECT_EQ(M()->GetClearedStarCount(8), 2);
  ASSERT_TRUE(M()->ShopProducts);
  EXPECT_EQ(M()->ShopProducts->size(), 5u);
  EXPECT_EQ(AlarmCount(Alarm::상점_무료_상품_구매_가능), 1);

  // Each row of the family, sent by the server, reaches its operation.
  const auto now = VantrelPuzzle::GameTime::UtcNow();
  // The callbacks below capture these by reference and stay registered, so both counters have to
  // outlive every later push.
  int loaded = 0, newMail = 0;
  M()->OnMailLoaded.Add(CallbackId::Make(), [&] { ++loaded; });
  M()->OnNewMail.Add(CallbackId::Make(), [&] { ++newMail; });
  {
    auto p = std::make_unique<CG::GCLoadMailAnsPacket>();
    PellowBase::MailData m;
    m.MailId = 5;
    p->MailList = {m};
    // The total on the server, 9, is larger than the one mail sent along; the mirror keeps the two
    // numbers apart.
    p->TotalMailCount = 9;
    EXPECT_TRUE(PushAndWait(std::move(p), [&] { return loaded == 1; })) << "2435";
    EXPECT_EQ(AlarmCount(Alarm::우편함_미독_편지_존재), 1);
  }
  {
    auto p = std::make_unique<CG::GCDeleteMailNotifyPacket>();
    p->MailIdList = {5};
    EXPECT_TRUE(PushAndWait(std::move(p), [&] { return M()->GetMailListNowCount() == 0; })) << "2445";
    // Deleting a listed mail lowers the server total as well, from 9 to 8.
    EXPECT_EQ(M()->MaxServerMailCount(), 8);
  }
  EXPECT_TRUE(PushAndWait(std::make_unique<CG::GCSendMailNotifyPacket>(), [&] { return newMail == 1; })) << "2446";
  {
    // No client code reacts to the mail information: decoded and dropped quietly.
    auto p = std::make_unique<CG::GCMailInfoNotifyPacket>();
    p->MailInfo.emplace();
    // There is no change to wait for. An error caused by this packet would still be caught by the
    // loop over the errors at the end.
    server->PushToGame(std::move(p));
  }
  {
    auto p = std::make_unique<CG::GCSendStageAreaRewardNotifyPacket>();
    p->StageAreaRewardList = {3};
    EXPECT_TRUE(PushAndWait(std::move(p), [&] { return M()->CheckStarAreaRewardInfo(3); })) << "3881";
  }
  {
    auto p = std::make_unique<CG::GCSendTotalWarRewardInfoNotifyPacket>();
    p->TotalWarInfoData.emplace();
    p->TotalWarInfoData->SeasonId = 4;
    EXPECT_TRUE(PushAndWait(std::move(p), [&] { return M()->TotalWarInfo && M()->TotalWarInfo->SeasonId == 4; }))
        << "4911";
  }
  {
    auto p = std::make_unique<CG::GCEnterTotalWarAnsPacket>();
    p->TotalWarInfoData.emplace();
    p->TotalWarInfoData->SeasonId = 5;
    p->RemainTotlaWarTicket = 2;
    // Season 5 differs from the 4 stored just before, so the old record cannot satisfy the wait.
    // TotalWarInfo is read without a check because the block above has already filled it.
    EXPECT_TRUE(PushAndWait(std::move(p), [&] { return M()->TotalWarInfo->SeasonId == 5; })) << "4902";
    EXPECT_EQ(M()->GetNonRechargeTicketCount(PellowBase::NonRechargeTicketType::TotalWar), 2);
  }
  {
    auto p = std::make_unique<CG::GCShopMainInfoAnsPacket>();
    p->ShopGachaDatas.emplace_back();
    p->ShopGachaDatas.back().GachaId = 3;
    EXPECT_TRUE(PushAndWait(std::move(p), [&] { return M()->ShopGachas && M()->ShopGachas->size() == 1; })) << "5402";
  }
  {
    auto p = std::make_unique<CG::GCShopMainUserStateAnsPacket>();
    p->UserState.emplace();
    // One purchase of product 21 in the list without a reset, which is why it is read back with
    // ShopResetType::None.
    p->UserState->BuyLImitInfinite = {{21, 1}};
    EXPECT_TRUE(PushAndWait(std::move(p), [&] {
      return M()->GetShopBuyCount(21, PellowBase::ShopResetType::None) == 1;
    })) << "5409";
  }
  {
    auto p = std::make_unique<CG::GCShopMainPopUpStoreProcessionNotifyPacket>();
    p->PopUpStorDatas.emplace_back();
    p->PopUpStorDatas.back().PopUpStoreId = 1;
    // An end one day ahead keeps the store open at the time of the check.
    p->PopUpStorDatas.back().EndDate = now + Engine::TimeSpan::FromDays(1);
    EXPECT_TRUE(PushAndWait(std::move(p), [&] { return M()->HasPopupStoreItem(); })) << "5417";
  }
  {
    auto p = std::make_unique<CG::GCShopMainPopUpStoreNewInfoNotifyPacket>();
    p->NewPopUpStorDatas.emplace_back();
    p->NewPopUpStorDatas.back().PopUpStoreId = 2;
    // The new store is added to the one from the block above, giving 2, instead of replacing the
    // list.
    EXPECT_TRUE(PushAndWait(std::move(p), [&] { return M()->PopupStoreList.size() == 2; })) << "5416";
  }
  {
    auto p = std::make_unique<CG::GCEventAttendanceInfoAnsPacket>();
    p->AttendanceDatas.emplace_back();
    EXPECT_TRUE(PushAndWait(std::move(p), [&] { return M()->GetEventAttendanceCount() == 1; })) << "5502";
  }
  {
    auto p = std::make_unique<CG::GCPassEventNotifyPacket>();
    p->PassEventData.emplace();
    p->PassEventData->PassTableId = 6;
    EXPECT_TRUE(PushAndWait(std::move(p), [&] { return M()->GetSeasonPassEventData() != nullptr; })) << "5912";
  }
  {
    auto p = std::make_unique<CG::GCPassEventQuestListNotifyPacket>();
    p->PassEventQuestDatas.emplace_back();
    EXPECT_TRUE(PushAndWait(std::move(p), [&] { return M()->GetSeasonPassEventQuestDataCount() == 1; })) << "5913";
  }
  {
    auto p = std::make_unique<CG::GCPassEventLevelRewardListNotifyPacket>();
    p->PassEventLevelRewardDatas.emplace_back();
    p->PassEventLevelRewardDatas.back().ReceiveLevel = 1;
    EXPECT_TRUE(PushAndWait(std::move(p), [&] { return M()->GetSeasonPassEventLevelRewardData(1) != nullptr; }))
        << "5914";
  }
  {
    auto p = std::make_unique<CG::GCUpdatePassEventNotifyPacket>();
    p->PassEventData.emplace();
    // Changes the record that the earlier pass block created; without that block the wait would
    // read through a null pointer.
    p->PassEventData->PassLevel = 4;
    EXPECT_TRUE(PushAndWait(std::move(p), [&] { return M()->GetSeasonPassEventData()->PassLevel == 4; })) << "5915";
  }
  {
    auto p = std::make_unique<CG::GCUpdatePassEventQuestListNotifyPacket>();
    p->PassEventQuestDatas.emplace_back();
    // An id that the list does not hold yet makes the update add an entry, so the count goes from
    // 1 to 2.
    p->PassEventQuestDatas.back().QuestTableId = 9;
    EXPECT_TRUE(PushAndWait(std::move(p), [&] { return M()->GetSeasonPassEventQuestDataCount() == 2; })) << "5916";
  }
  {
    auto p = std::make_unique<CG::GCUpdatePassEventRewardLevelListNotifyPacket>();
    p->PassEventLevelRewardDatas.emplace_back();
    p->PassEventLevelRewardDatas.back().ReceiveLevel = 2;
    EXPECT_TRUE(PushAndWait(std::move(p), [&] { return M()->GetSeasonPassEventLevelRewardData(2) != nullptr; }))
        << "5917";
  }
  {
    auto p = std::make_unique<CG::GCNotifyUpdateQuestAnsPacket>();
    p->UpdateQuestData.emplace();
    p->UpdateQuestData->QuestTableId = 101;
    p->UpdateQuestData->QuestType = PellowBase::QuestType::Day;
    p->UpdateQuestData->Value = 2;
    // The quest still stands at 2 of 2, but its reward is now taken, so the daily badge falls from
    // 1 to 0.
    p->UpdateQuestData->ReceiveReward = true;
    EXPECT_TRUE(PushAndWait(std::move(p), [&] { return M()->QuestRepeatList->front().ReceiveReward; })) << "3334";
    EXPECT_EQ(AlarmCount(Alarm::퀘스트_일일퀘_보상_받기_가능), 0);
  }
  // The item and config rows these fixtures leave out are other families' lines.
  for (auto& e : errors) {
    // Errors are told apart by their wording, so changing one of these log messages makes the test
    // fail here.
    bool foreign = e.find("no known item") != std::string::npos || e.find("no item table knows") != std::string::npos ||
                   e.find("common config") != std::string::npos ||
                   e.find("which the ranch table does not hold") != std::string::npos;
    // Adds a failure without leaving the loop, so one run reports all unexpected errors.
    if (!foreign) ADD_FAILURE() << e;
  }
}
