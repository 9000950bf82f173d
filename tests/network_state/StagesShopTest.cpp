/*
 * Checks how the data mirror keeps stage clears, star rewards, shop products and gacha data, and
 * what follows from a change: unlocks, toasts and badge counts. The first fixture loads unlock and
 * search tables, and its tests call the mirror directly or apply packets to it. The second starts
 * a server and logs in, so that the same data arrives through paged requests, either from rows put
 * in the server's store or from scripted answers. Those tests also cover how a load ends when a
 * page fails.
 */
#include "MirrorFixture.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "server/StoredRows.h"
#include "lobby/ContentsUnlockManager.h"
#include "root/scene/VantrelLobbyScene.h"

using nlohmann::json;
using VantrelPuzzle::Network::CallbackId;
using VantrelPuzzle::Network::CommonPacketTable;
namespace CG = PellowShare::Packet::CGPacket;
using PellowShare::Packet::CGPacketId;
namespace Stored = VantrelPuzzle::StandIn::Stored;

namespace {

// The values are one flag per star, so {1, 0, 1} means two stars. They count only when clears is
// above 0.
PellowBase::StageData Stage(int id, int clears, std::vector<uint8_t> values = {}) {
  PellowBase::StageData d;
  d.StageId = id;
  d.StageClearCount = clears;
  d.StageClearValueList = std::move(values);
  return d;
}

std::vector<int32_t> StageIds() {
  std::vector<int32_t> ids;
  for (auto& d : MirrorTest::M()->StageDataList) ids.push_back(d.StageId);
  return ids;
}

// Cost and user limits are fixed at free and everyone, so products differ only in type, limit and
// reset. A limit of 0 means no limit: such a product stays available.
PellowBase::ShopMerchandiseData Product(int id, PellowBase::ShopMerchandiseType type, int limit = 0,
                                        PellowBase::ShopResetType reset = PellowBase::ShopResetType::None) {
  PellowBase::ShopMerchandiseData d;
  d.MerchandiseId = id;
  d.MerchandiseType = type;
  d.CostType = PellowBase::ShopCostType::CostFree;
  d.LimitUserType = PellowBase::ShopLimitUserType::All;
  d.BuyLimitCount = limit;
  d.BuyLimitResetType = reset;
  d.SaleStartDate = Engine::DateTime(1900, 1, 1);  // no sale period
  return d;
}

}  // namespace

class StagesShopTest : public MirrorTest {
 protected:
  void SetUp() override {
    MirrorTest::SetUp();
    VantrelPuzzle::Localization::ImportSheet(
        "Key,ko\nSearch/Alarm_IncreaseSearchLevel,{0} 탐색 레벨 상승\nSearch/Map_1,초원\n",
        "localization/Localization.csv");
    // Shop opens with stage 7, battle with stage 8, mail with stage 9.
    auto unlock = [](int id, int type, int stage) {
      return json{{"id", id},
                  {"ContentsType", type},
                  {"UnlockConditionType_Array", {static_cast<int>(VantrelPuzzle::Data::UnlockConditionType::StageClear)}},
                  {"UnlockConditionValue_Array", {stage}}};
    };
    // Each unlock row has a single condition, a stage clear. Search level 2 of map 1 names stage 7
    // as its condition, so the first clear of stage 7 both opens the shop and announces the level,
    // with the map's name filling {0} in the text.
    root = MakeRoot({{"ContentsUnlockTable", Rows("data", json::array({unlock(1, 0, 7), unlock(2, 1, 8), unlock(3, 9, 9)}))},
                     {"SearchMapTable", Rows("datas", json::array({{{"Id", 1}, {"Name", "Search/Map_1"}}}))},
                     {"SearchLevelTable",
                      Rows("datas", json::array({{{"MapId", 1}, {"SearchLevel", 1}},
                                                 {{"MapId", 1}, {"SearchLevel", 2}, {"LevelUpCondition", 7}}}))}});
    M();  // the mirror binds its common packet rows when it is made
  }
  VantrelPuzzle::Data::DataTable* root = nullptr;
};

TEST_F(StagesShopTest, StageClearsAndStars) {
  // A null page is accepted and adds nothing.
  M()->_InitStageDatas(nullptr, 1);
  std::vector<PellowBase::StageData> page = {Stage(5, 1, {1, 0, 1}), Stage(2, 0, {1, 1, 1}), Stage(9, 3, {0, 0, 0})};
  M()->_InitStageDatas(&page, 1);
  // Stages 0 and below count as cleared, but without stars. Stage 2 has all three flags set and a
  // clear count of 0, so it is neither cleared nor starred. Stage 9 is cleared with no flag set,
  // and stage 4 has no record at all.
  struct Case {
    int32_t stage;
    bool cleared;
    int32_t stars;
  } cases[] = {{0, true, 0}, {-3, true, 0}, {5, true, 2}, {2, false, 0}, {9, true, 0}, {4, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    EXPECT_EQ(M()->CheckStageClear(c.stage), c.cleared);
    EXPECT_EQ(M()->GetClearedStarCount(c.stage), c.stars);
  }
  EXPECT_EQ(M()->GetLastCleardStage(), 9);
  // The page came as 5, 2, 9 and is stored in id order. The page number decides what happens to
  // older records: 2 keeps them and puts stage 1 at the end, while 1 drops them.
  EXPECT_EQ(StageIds(), (std::vector<int32_t>{2, 5, 9}));

  // A second page appends; a new first page empties first.
  std::vector<PellowBase::StageData> more = {Stage(1, 1)};
  M()->_InitStageDatas(&more, 2);
  EXPECT_EQ(StageIds(), (std::vector<int32_t>{2, 5, 9, 1}));
  M()->_InitStageDatas(&more, 1);
  EXPECT_EQ(StageIds(), (std::vector<int32_t>{1}));
  M()->StageDataList.clear();
  EXPECT_EQ(M()->GetLastCleardStage(), 0);
}

TEST_F(StagesShopTest, OnlyTheFirstClearReEvaluatesUnlocksAndAnnouncesTheSearchLevel) {
  using VantrelPuzzle::Data::ContentsType;
  using VantrelPuzzle::Lobby::ContentsUnlockManager;
  // Collects the three locked contents from the unlock table. It has to run before the first
  // clear, or there would be no locked set to shrink.
  ContentsUnlockManager::PrepareLockedContents();
  ASSERT_EQ(ContentsUnlockManager::LockedContents().size(), 3u);
  M()->UpdateStageClearData(Stage(7, 1, {1, 0, 0}));
  EXPECT_EQ(shownToasts, std::vector<std::string>{"초원 탐색 레벨 상승"});
  // Content type 0, the shop, has left the set. Types 1 and 9 still wait for stages 8 and 9.
  EXPECT_EQ(ContentsUnlockManager::LockedContents(),
            (std::set<ContentsType>{static_cast<ContentsType>(1), static_cast<ContentsType>(9)}));
  shownToasts.clear();
  // Stage 9's record arrives without its clear: only a re-evaluation would open mail.
  M()->StageDataList.push_back(Stage(9, 1));
  M()->UpdateStageClearData(Stage(7, 2, {1, 1, 0}));
  EXPECT_TRUE(shownToasts.empty());
  EXPECT_EQ(ContentsUnlockManager::LockedContents().size(), 2u) << "a repeat clear re-evaluates nothing";
  // Stages 9 and 7: the second clear of 7 overwrote its record, and the new flags {1, 1, 0} give
  // two stars.
  ASSERT_EQ(M()->StageDataList.size(), 2u);
  EXPECT_EQ(M()->GetClearedStarCount(7), 2);
  // A first clear that opens no search level announces nothing, yet re-evaluates every unlock.
  M()->UpdateStageClearData(Stage(8, 1));
  EXPECT_TRUE(shownToasts.empty());
  // Stage 8 opens type 1. Type 9 opens in the same pass, because the record of stage 9 pushed in
  // earlier is only now looked at.
  EXPECT_TRUE(ContentsUnlockManager::LockedContents().empty());
  // The locked set and the lobby commands are static and would otherwise carry over into later
  // tests.
  ContentsUnlockManager::ResetForTests();
  Drovane::VantrelLobbyScene::LobbyCommands.clear();  // the unlock windows queued for the lobby
}

TEST_F(StagesShopTest, AFirstClearReEvaluatesTheUnlocksBeforeItsToastAfterTheRecordIsIn) {
  using VantrelPuzzle::Network::ServerDataContainer;
  const auto id = VantrelPuzzle::Network::CallbackId::Make();
  ServerDataContainer::OnUnlockConditionChanged.Add(id, [this](VantrelPuzzle::Data::UnlockConditionType type) {
    // The suffix is added only if the record is already stored when the callback runs, so the
    // trace proves the order of storing and announcing.
    Mark("unlock " + std::to_string(static_cast<int>(type)) + (M()->CheckStageClear(7) ? ", cleared" : ""));
  });
  ServerDataContainer::OnToastMessage.Add(id, [this](const std::string& text) { Mark("toast " + text); });
  Frame();
  // Taken just before the clear, so the trace check also requires both marks to fall in this same
  // frame.
  const int frame = Engine::Time::frameCount();
  M()->UpdateStageClearData(Stage(7, 1, {1, 0, 0}));
  M()->UpdateStageClearData(Stage(7, 2, {1, 1, 0}));  // not the first clear: nothing
  // The events are static and the callbacks capture this fixture, so they must not outlive the
  // test.
  ServerDataContainer::OnUnlockConditionChanged.Remove(id);
  ServerDataContainer::OnToastMessage.Remove(id);
  EXPECT_EQ(trace, InFrame(frame, {"unlock 1, cleared", "toast 초원 탐색 레벨 상승"}));
}

TEST_F(StagesShopTest, StarAreaRewardsAreReplacedByTheNotify) {
  // Stored beforehand so that its absence after the notify shows a replacement and not a merge. An
  // empty list replaces the set as well.
  M()->UpdateStageStarRewardId(4);
  CG::GCSendStageAreaRewardNotifyPacket p;
  p.StageAreaRewardList = {1, 2};
  CommonPacketTable::Instance().Apply(p);
  EXPECT_EQ(M()->stageAreaRewardList, (std::set<int32_t>{1, 2}));
  EXPECT_FALSE(M()->CheckStarAreaRewardInfo(4));
  p.StageAreaRewardList.clear();
  CommonPacketTable::Instance().Apply(p);
  EXPECT_TRUE(M()->stageAreaRewardList.empty());
}

TEST_F(StagesShopTest, FreeProductBadgesCountWhatCanStillBeTaken) {
  EXPECT_EQ(M()->GetShopProductData(1), nullptr);  // before the first page
  std::vector<PellowBase::ShopMerchandiseData> page = {
      Product(1, PellowBase::ShopMerchandiseType::Main, 1, PellowBase::ShopResetType::Day),
      Product(2, PellowBase::ShopMerchandiseType::Gacha), Product(3, PellowBase::ShopMerchandiseType::Gacha, 2)};
  M()->_InitShopProducts(&page, 1);
  ASSERT_NE(M()->GetShopProductData(2), nullptr);
  // No shop state yet: nothing was bought.
  M()->_CheckShopFreeProductAlarm();
  // With nothing bought, product 1 is the one free item of the main shop, and products 2 and 3
  // both count for the gacha badge.
  EXPECT_EQ(AlarmCount(Alarm::상점_무료_상품_구매_가능), 1);
  EXPECT_EQ(AlarmCount(Alarm::캐릭터_광고_가챠_가능), 2);

  int changed = 0;
  M()->OnShopStateChanged.Add(CallbackId::Make(), [&] { ++changed; });
  CG::GCShopMainUserStateAnsPacket state;
  state.UserState.emplace();
  // Product 1 has used its daily limit of 1, so the shop badge drops to 0. Product 3 has used its
  // lifetime limit of 2, which leaves the unlimited product 2 and a gacha badge of 1.
  state.UserState->BuyLImitDay = {{1, 1}};
  state.UserState->BuyLImitInfinite = {{3, 2}};
  state.UserState->GachaLimitedWishPoint = {{7, 40}};
  CommonPacketTable::Instance().Apply(state);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(AlarmCount(Alarm::상점_무료_상품_구매_가능), 0);
  EXPECT_EQ(AlarmCount(Alarm::캐릭터_광고_가챠_가능), 1);
  EXPECT_EQ(M()->GetShopBuyCount(3, PellowBase::ShopResetType::None), 2);  // the lifetime map
  // Each reset type has its own counts, so the daily purchase of product 1 does not appear under
  // the week.
  EXPECT_EQ(M()->GetShopBuyCount(1, PellowBase::ShopResetType::Week), 0);
  EXPECT_EQ(M()->GetGachaLimitedWishPoint(7), 40);
  // An unknown gacha gives -1, which keeps it apart from one with 0 points. The same value comes
  // back below when there is no shop state.
  EXPECT_EQ(M()->GetGachaLimitedWishPoint(8), -1);

  // A missing record changes nothing.
  CG::GCShopMainUserStateAnsPacket none;
  CommonPacketTable::Instance().Apply(none);
  EXPECT_EQ(changed, 1);
  M()->ShopState.reset();
  EXPECT_EQ(M()->GetGachaLimitedWishPoint(7), -1);
  M()->ShopProducts.reset();
  M()->_CheckShopFreeProductAlarm();
  EXPECT_EQ(AlarmCount(Alarm::캐릭터_광고_가챠_가능), 0);
}

TEST_F(StagesShopTest, TheGachaLineUpKeepsOnlyWhatTheScreensDoNotReadFromTheTable) {
  CG::GCShopMainInfoAnsPacket p;
  PellowBase::ShopGachaData g;
  g.GachaId = 7;
  g.Gacha1MerchandiseId = 71;
  g.Gacha10MerchandiseId = 72;
  // Nonzero, like the ticket id, so the zeros read back show that the mirror drops both while
  // keeping the merchandise ids.
  g.LimitedWishPointMax = 100;
  g.GachaTicketId = 5;
  p.ShopGachaDatas = {g};
  CommonPacketTable::Instance().Apply(p);
  ASSERT_TRUE(M()->ShopGachas);
  ASSERT_EQ(M()->ShopGachas->size(), 1u);
  EXPECT_EQ(M()->ShopGachas->front().Gacha10MerchandiseId, 72);
  EXPECT_EQ(M()->ShopGachas->front().LimitedWishPointMax, 0);
  EXPECT_EQ(M()->ShopGachas->front().GachaTicketId, 0);
}

TEST_F(StagesShopTest, ARepeatedMerchandiseIdFailsItsPage) {
  std::vector<PellowBase::ShopMerchandiseData> page = {Product(1, PellowBase::ShopMerchandiseType::Main),
                                                       Product(1, PellowBase::ShopMerchandiseType::Main)};
  // Called directly, the page throws. Inside a load the same error is logged and turned into a
  // false result, as a later test shows.
  EXPECT_THROW(M()->_InitShopProducts(&page, 1), Engine::Error);
}

// ---- the paged loads over the stand-in ----

class StagesShopLoadTest : public StagesShopTest {
 protected:
  void SetUp() override {
    StagesShopTest::SetUp();
    StartServer();
    // A fatal failure in SetUp makes the test framework skip the test body, so the tests can count
    // on a logged-in session.
    ASSERT_TRUE(LoginThroughStandIn());
    auto account =
        server->Store().FindByKey(static_cast<int32_t>(PellowBase::LoginPlatformType::Guest), "mirror-test-key");
    ASSERT_TRUE(account);
    // Rows in the server's store are keyed by user, so the tests need this id to place data for
    // the logged-in account.
    user = account->UserId;
  }
  int64_t user = 0;
};

TEST_F(StagesShopLoadTest, TheStageAndShopLoadsRunOverSeveralPagesFromTheServersRows) {
  // The last flag is id % 2, so odd stages have two stars and even ones have one; stage 3 is
  // checked for 2.
  for (int id = 1; id <= 7; ++id)
    server->Store().Put(Stored::kStages, user, id, {.count = 1, .values = {1, 0, id % 2}});
  for (int id = 11; id <= 14; ++id) server->Store().Put(Stored::kShopProducts, user, id, {.cost = 1});
  ASSERT_EQ(Await(M()->ReqStageDatas()), std::optional<bool>(true));
  // Seven stage rows take three requests, and the four products below take two, so both loads
  // really do cross a page boundary.
  EXPECT_EQ(server->ReceivedCount(static_cast<int>(CGPacketId::CG_StageDataReqPacketId)), 3u);
  EXPECT_EQ(StageIds(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(M()->GetClearedStarCount(3), 2);

  ASSERT_EQ(Await(M()->ReqShopDatas()), std::optional<bool>(true));
  EXPECT_EQ(server->ReceivedCount(static_cast<int>(CGPacketId::CG_ShopMainMerchandiseInfoReqPacketId)), 2u);
  ASSERT_TRUE(M()->ShopProducts);
  EXPECT_EQ(M()->ShopProducts->size(), 4u);
  EXPECT_EQ(AlarmCount(Alarm::상점_무료_상품_구매_가능), 4);  // the end step ran
  EXPECT_EQ(LockCount("PellowShare.Packet.CGPacket.GCShopMainMerchandiseInfoAnsPacket"), 0);
}

TEST_F(StagesShopLoadTest, AFailedLaterPageKeepsTheEarlierPagesAndYieldsFalse) {
  using Answer = CG::GCShopMainMerchandiseInfoAnsPacket;
  ScriptPages<CG::CGShopMainMerchandiseInfoReqPacket>(
      static_cast<int>(CGPacketId::CG_ShopMainMerchandiseInfoReqPacketId), [](int32_t page) {
        // The false passed to Page marks page 1 as not the last, so the load goes on to ask for
        // page 2 and meets the error there.
        if (page == 1)
          return Page<Answer>(
              1, false, [](Answer& a) { a.MerchandiseDatas = {Product(5, PellowBase::ShopMerchandiseType::Main)}; });
        return ErrorPage<Answer>(PellowBase::ContentsErrorCode::UNKNOWN);
      });
  ASSERT_EQ(Await(M()->ReqShopDatas()), std::optional<bool>(false));
  ASSERT_TRUE(M()->ShopProducts);
  EXPECT_EQ(M()->ShopProducts->size(), 1u);
  // The badge was counted from the one product kept, so the closing step of the load runs after a
  // failure too.
  EXPECT_EQ(AlarmCount(Alarm::상점_무료_상품_구매_가능), 1);

  // A page repeating a merchandise id fails the load; it ends, reported.
  ScriptPages<CG::CGShopMainMerchandiseInfoReqPacket>(
      static_cast<int>(CGPacketId::CG_ShopMainMerchandiseInfoReqPacketId), [](int32_t page) {
        // The repeated id is within a single page, so the load already breaks on page 1. Await
        // must still return, with false, instead of letting the error escape.
        return Page<Answer>(page, false, [](Answer& a) {
          a.MerchandiseDatas = {Product(6, PellowBase::ShopMerchandiseType::Main),
                                Product(6, PellowBase::ShopMerchandiseType::Main)};
        });
      });
  ASSERT_EQ(Await(M()->ReqShopDatas()), std::optional<bool>(false));
  EXPECT_TRUE(LoggedError("twice in the shop catalogue"));

  // The stage load: an error on page 2 keeps page 1.
  using StageAnswer = CG::GCStageDataAnsPacket;
  ScriptPages<CG::CGStageDataReqPacket>(static_cast<int>(CGPacketId::CG_StageDataReqPacketId), [](int32_t page) {
    if (page == 1) return Page<StageAnswer>(1, false, [](StageAnswer& a) { a.StageDataList = {Stage(1, 1)}; });
    return ErrorPage<StageAnswer>(PellowBase::ContentsErrorCode::UNKNOWN);
  });
  ASSERT_EQ(Await(M()->ReqStageDatas()), std::optional<bool>(false));
  EXPECT_EQ(StageIds(), (std::vector<int32_t>{1}));
}

TEST_F(StagesShopLoadTest, TheServersErrorRowFailsTheNextLoadOnce) {
  server->Store().Put(Stored::kStages, user, 1, {.count = 1, .values = {}});
  // The row is keyed by the request's packet id and is used up by the first request that meets it,
  // so the second load succeeds without any cleanup.
  server->Store().Put(Stored::kScriptedErrors, user, static_cast<int64_t>(CGPacketId::CG_StageDataReqPacketId),
                      {.code = 1});
  ASSERT_EQ(Await(M()->ReqStageDatas()), std::optional<bool>(false));
  ASSERT_EQ(Await(M()->ReqStageDatas()), std::optional<bool>(true));
  EXPECT_EQ(StageIds(), (std::vector<int32_t>{1}));
}

TEST_F(StagesShopLoadTest, TheWishPointTotalRoundTripsAndAnErrorKeepsTheOldTotal) {
  server->Store().Put(Stored::kGachaPoints, user, 0, {.total = 77});
  M()->GachaTotalWishPoinPacket();
  ASSERT_TRUE(Pump([] { return M()->GetTotalGachaPoint() == 77; }));
  // Changed so that a kept total of 77 can be told apart from a fresh answer of 90.
  server->Store().Put(Stored::kGachaPoints, user, 0, {.total = 90});
  server->Store().Put(Stored::kScriptedErrors, user,
                      static_cast<int64_t>(CGPacketId::CG_ShopMainTotalGachaLimitedWishPointReqPacketId), {.code = 1});
  M()->GachaTotalWishPoinPacket();
  const auto id = static_cast<int>(CGPacketId::CG_ShopMainTotalGachaLimitedWishPointReqPacketId);
  // The second request having arrived is not enough, since its answer may still be on the way.
  // Waiting for no pending requests makes sure the error has been handled before the total is
  // read.
  ASSERT_TRUE(Pump([&] { return server->ReceivedCount(id) == 2 && Session()->PendingCount() == 0; }));
  EXPECT_EQ(M()->GetTotalGachaPoint(), 77);
}
