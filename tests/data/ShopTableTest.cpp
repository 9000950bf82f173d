/*
 * Checks shop rows, product visibility, the purchase flow for each cost type and the counters
 * behind purchase limits. The fixture freezes the clock, builds the tables and registers
 * FakeServices, which logs calls as text and answers as the test tells it. A purchase runs from
 * the stack check through the asset check to the send, and a successful answer updates the
 * mirror's shop state and shows the reward. Tests compare the whole call log, so a missing, extra
 * or reordered step shows up.
 */
#include "DataFixture.h"
#include "PellowEnums.h"
#include "PellowRecords.h"
#include "data/IShopPurchaseServices.h"
#include "network/state/ServerDataContainer.h"

using namespace VantrelPuzzle::Data;
using nlohmann::json;
using PellowBase::ShopCostType;
using VantrelPuzzle::Network::ServerDataContainer;
using VantrelPuzzle::Network::ShopMerchandiseData;

namespace {

// Records every call; answers sends and stack checks as told.
class FakeServices : public IShopPurchaseServices {
 public:
  // Decides how a send ends: with the answer, with an error, or with neither callback, as if the
  // reply were still on its way.
  enum class Send { Answer, Fail, Hold } send = Send::Answer;
  // When false, the stack check never calls back, which ends the purchase without an error.
  bool stackFits = true;
  ShopMainPurchaseAnswer answer;
  std::vector<std::string> calls;
  ShopMainPurchaseRequest lastRequest;

  void SendShopMainPurchase(const ShopMainPurchaseRequest& request, int32_t answerPacketId, bool showDimmed,
                            std::function<void(const ShopMainPurchaseAnswer&)> onAnswer,
                            std::function<void()> onError) override {
    lastRequest = request;
    calls.push_back("send " + std::to_string(request.MerchandiseId) + " gacha " + std::to_string(request.GachaId) +
                    " for " + std::to_string(answerPacketId) + (showDimmed ? " dimmed" : ""));
    // Callbacks run inside the send, before Purchase returns, while the temporary product the
    // tests call it on still exists. Hold matches neither test and runs nothing.
    if (send == Send::Answer) onAnswer(answer);
    if (send == Send::Fail) onError();
  }
  void CheckMaxStack(VantrelPuzzle::GameItem::MaxStackUIType uiType, int32_t itemId, int64_t itemAmount,
                     std::function<void()> notMaxCallback) override {
    calls.push_back("stack " + std::to_string(static_cast<int>(uiType)) + " " + std::to_string(itemId) + " " +
                    std::to_string(itemAmount));
    if (stackFits) notMaxCallback();
  }
  void ShowOK(const std::string& dec) override { calls.push_back("box " + dec); }
  // Logs the store product and drops both callbacks, so a cash purchase never reaches an outcome
  // in these tests.
  void PurchaseProduct(const std::string& productId, std::function<void()>, std::function<void()>) override {
    calls.push_back("store " + productId);
  }
  void ShowReward(const std::vector<VantrelPuzzle::Network::SimpleRewardItem>& rewards) override {
    calls.push_back("reward " + std::to_string(rewards.size()));
  }
  void ShowProductInfo(const CertifiedShopProductData& p) override {
    calls.push_back("info " + std::to_string(p.MerchandiseId));
  }
};

// Noon on 1 June 2030; the sale dates in the rows and cases are chosen around this moment.
const Engine::DateTime kNow(2030, 6, 1, 12, 0, 0);

}  // namespace

class ShopTableTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // Both clocks are fixed to the same moment, so sale periods give the same result whenever and
    // wherever the tests run.
    Engine::DateTime::SetClocks([] { return kNow; }, [] { return kNow; });
    VantrelPuzzle::Localization::ImportSheet("Key,ko\nShop/Name_1,골드 상자\nAsset/Not_Enough_Asset,재화 부족\n",
                                             "localization/Localization.csv");
    // Id and MerchandiseId differ on purpose in the first three rows, so a lookup by the wrong one
    // finds another row. The Main rows cover no sale period, a sale that starts tomorrow and one
    // that ends exactly now.
    root = MakeRoot({{"ShopTable", Rows("datas", json::array({
                                                     {{"Id", 3},
                                                      {"MerchandiseId", 1},
                                                      {"Name", "Shop/Name_1"},
                                                      {"MerchandiseType", 1},
                                                      {"Pid_AOS", "pid.aos"},
                                                      {"ShowOrder", 2},
                                                      {"SaleStartDate", "1900-01-01 00:00:00"}},
                                                     {{"Id", 1},
                                                      {"MerchandiseId", 2},
                                                      {"MerchandiseType", 1},
                                                      {"SaleStartDate", "2030-06-02"},
                                                      {"SaleEndDate", "2030-07-01"}},
                                                     {{"Id", 2},
                                                      {"MerchandiseId", 3},
                                                      {"MerchandiseType", 1},
                                                      {"SaleStartDate", "2030-01-01"},
                                                      {"SaleEndDate", "6/1/2030 12:00:00"},
                                                      {"ShowOrder", 2}},
                                                     {{"Id", 4}, {"MerchandiseId", 4}, {"MerchandiseType", 2}},
                                                 }))},
                     {"ShopGachaTable", Rows("datas", json::array({{{"Id", 1}, {"GachaId", 7}}}))},
                     {"ItemTable", Rows("datas", json::array({{{"Id", 1}, {"Type", 1}},
                                                              {{"Id", 2}, {"Type", 2}},
                                                              {{"Id", 3}, {"Type", 3}}}))}});
    mirror = ServerDataContainer::Instance();
    services = std::make_shared<FakeServices>();
    IShopPurchaseServices::Register(services);
  }
  void TearDown() override {
    // The services and clocks are global, so both are undone here; empty functions take the frozen
    // time away again.
    IShopPurchaseServices::Register(nullptr);
    Engine::DateTime::SetClocks({}, {});
    DataTest::TearDown();
  }
  // Terms for merchandise 1 that pass the visibility checks unless a case changes them. The
  // reward, 50 of item 1001, is what the stack check is asked about.
  static ShopMerchandiseData Terms(ShopCostType cost, int64_t value = 0) {
    ShopMerchandiseData d;
    d.MerchandiseId = 1;
    d.MerchandiseType = PellowBase::ShopMerchandiseType::Main;
    d.SaleStartDate = ShopTable::EmptyDateTime;
    d.LimitUserType = PellowBase::ShopLimitUserType::All;
    d.CostType = cost;
    d.CostValue = value;
    d.RewardId = 1001;
    d.RewardCount = 50;
    return d;
  }
  DataTable* root = nullptr;
  ServerDataContainer* mirror = nullptr;
  std::shared_ptr<FakeServices> services;
};

TEST_F(ShopTableTest, RowsOutOfDateAndTheSortedPooledList) {
  const ShopTable& t = *root->shopTable;
  // The argument is the merchandise id: 1 is the row with Id 3, whose 1900 start stands for no
  // sale period.
  EXPECT_FALSE(t.GetShopData(1)->IsOutOfDate());  // no sale period
  EXPECT_TRUE(t.GetShopData(4)->IsOutOfDate());   // an empty start is not the empty date
  EXPECT_TRUE(t.GetShopData(2)->IsOutOfDate());   // not started
  EXPECT_FALSE(t.GetShopData(3)->IsOutOfDate());  // ends exactly now
  // Read before a list is taken, so the test depends on the change in the pool and not on what
  // earlier tests left in it.
  size_t before = ShopTable::PooledListsForTests();
  {
    // Merchandise 4 has another type and 2 has not started, which leaves two rows. Both have show
    // order 2, so the id decides and reverses their order in the JSON.
    auto list = t.GetShopDatas(PellowBase::ShopMerchandiseType::Main);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0]->Id, 2);  // show order 2, id 2 before id 3
    EXPECT_EQ((*list)[1]->Id, 3);
  }
  // The inner block ends the list's life first; the list returns to the pool when its holder is
  // destroyed, so the count is one higher only now.
  EXPECT_EQ(ShopTable::PooledListsForTests(), before + 1);
  // The lookup goes by GachaId, not Id: 7 finds the row with Id 1, and 1 finds nothing.
  EXPECT_EQ(root->shopGachaTable->GetData(7).Id, 1);
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { root->shopGachaTable->GetData(1); }),
            "ShopGachaData - 잘못된 ShopGachaData ID : 1");
}

TEST_F(ShopTableTest, VisibilityAndFreeOffersFollowTheirOrderOfTests) {
  // `terms` changes the product and `state` prepares the mirror. Each case after the first changes
  // what it needs to show which test decides.
  struct Case {
    const char* name;
    std::function<void(ShopMerchandiseData&)> terms;
    std::function<void()> state;
    bool visible;
  };
  const Case cases[] = {
      {"plain", [](auto&) {}, [] {}, true},
      {"daily reset after the sale ended",
       [](auto& d) {
         d.BuyLimitResetType = PellowBase::ShopResetType::Day;
         d.SaleStartDate = Engine::DateTime(2030, 1, 1);
         d.SaleEndDate = Engine::DateTime(2030, 2, 1);
         d.LimitUserType = PellowBase::ShopLimitUserType::Return;
       },
       [] {}, true},
      {"bought once of one", [](auto& d) { d.BuyLimitCount = 1; },
       [&] {
         VantrelPuzzle::Network::ShopUserStateData s;
         s.BuyLImitInfinite = std::map<int32_t, int32_t>{{1, 1}};
         mirror->SetShopState(&s);
       },
       false},
      {"sale ends now",
       [](auto& d) {
         d.SaleStartDate = Engine::DateTime(2030, 1, 1);
         d.SaleEndDate = kNow;
       },
       [] {}, false},
      {"return users only", [](auto& d) { d.LimitUserType = PellowBase::ShopLimitUserType::Return; }, [] {}, false},
      {"quest not cleared",
       [](auto& d) {
         d.LimitQuestCondition = PellowBase::ShopLimitQuestType::QuestAfter;
         d.LimitQuestConditionValue = 101;
       },
       [] {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the counters left by the case before, and must come ahead of c.state(), which may set
    // new ones.
    mirror->ShopState.reset();
    c.state();
    ShopMerchandiseData d = Terms(ShopCostType::CostFree);
    c.terms(d);
    EXPECT_EQ(CertifiedShopProductData(d).IsVisibleProduct(), c.visible);
  }

  ShopMerchandiseData d = Terms(ShopCostType::CostFree);
  d.BuyLimitCount = 2;
  d.BuyLimitResetType = PellowBase::ShopResetType::Day;
  // Built once and asked again after the counters change, so it shows that the limit is checked
  // against the mirror at the time of the call, not when the product was made.
  CertifiedShopProductData product(d);
  // The terms carry no name or store id; both come from the shop row with the same merchandise id.
  EXPECT_EQ(product.LocalizedName, "골드 상자");
  EXPECT_EQ(product.ProductID, "pid.aos");
  mirror->ShopState.reset();
  // With no shop state nothing counts as bought, so 0 of 2 leaves the free offer open.
  EXPECT_TRUE(product.IsPurchasableAndFree());
  EXPECT_FALSE(product.IsFreeAdShopDataOn());
  VantrelPuzzle::Network::ShopUserStateData s;
  // Two bought today reaches the daily limit of 2, and the offer closes.
  s.BuyLImitDay = std::map<int32_t, int32_t>{{1, 2}};
  mirror->SetShopState(&s);
  EXPECT_FALSE(product.IsPurchasableAndFree());

  // No shop row has merchandise id 99; the product can still be built and its store id stays
  // empty.
  ShopMerchandiseData none = Terms(ShopCostType::CostFree);
  none.MerchandiseId = 99;
  EXPECT_TRUE(CertifiedShopProductData(none).ProductID.empty());
}

TEST_F(ShopTableTest, PurchaseByCostTypeAgainstTheServices) {
  // `calls` is the full expected log and `outcome` the callback that ran. An empty outcome means
  // neither ran, which is different from a failure.
  struct Case {
    const char* name;
    ShopCostType cost;
    int64_t value;
    FakeServices::Send send;
    bool fits;
    std::vector<std::string> calls;
    const char* outcome;
  };
  const Case cases[] = {
      {"free",
       ShopCostType::CostFree,
       0,
       FakeServices::Send::Answer,
       true,
       {"stack 1 1001 50", "send 1 gacha 0 for 5407 dimmed", "reward 1"},
       "success"},
      {"gold enough",
       ShopCostType::CostGold,
       100,
       FakeServices::Send::Answer,
       true,
       {"stack 1 1001 50", "send 1 gacha 0 for 5407 dimmed", "reward 1"},
       "success"},
      {"dia short",
       ShopCostType::CostDia,
       60,
       FakeServices::Send::Answer,
       true,
       {"stack 1 1001 50", "box 재화 부족"},
       "fail"},
      {"dia enough from both kinds",
       ShopCostType::CostDia,
       50,
       FakeServices::Send::Fail,
       true,
       {"stack 1 1001 50", "send 1 gacha 0 for 5407 dimmed"},
       "fail"},
      {"held answer",
       ShopCostType::CostFree,
       0,
       FakeServices::Send::Hold,
       true,
       {"stack 1 1001 50", "send 1 gacha 0 for 5407 dimmed"},
       ""},
      {"cash",
       ShopCostType::CostCash,
       1200,
       FakeServices::Send::Answer,
       true,
       {"stack 1 1001 50", "store pid.aos"},
       ""},
      {"gacha ticket", ShopCostType::CostGachaTicket, 1, FakeServices::Send::Answer, true, {"stack 1 1001 50"}, ""},
      {"stack overflow", ShopCostType::CostFree, 0, FakeServices::Send::Answer, false, {"stack 1 1001 50"}, ""},
  };
  auto asset = [](int32_t id, PellowBase::ItemType type, int64_t amount) {
    PellowBase::PlayerAssetInfo info;
    info.TableId = id;
    info.ItemType = type;
    info.Amount = amount;
    return info;
  };
  const std::vector<PellowBase::PlayerAssetInfo> wallet{asset(1, PellowBase::ItemType::Gold, 100),
                                                        asset(2, PellowBase::ItemType::CashDiamond, 30),
                                                        asset(3, PellowBase::ItemType::FreeDiamond, 20)};
  // Filled once for all cases. Gold is spent in one case at most, and neither diamond case
  // completes, so no case depends on a refill.
  mirror->UpdateAssets(&wallet);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services->calls.clear();
    services->send = c.send;
    services->stackFits = c.fits;
    // Starts from an empty answer; otherwise reward items would pile up from case to case and
    // "reward 1" would no longer match.
    services->answer = {};
    services->answer.RewardItems.push_back({5, 1001});
    VantrelPuzzle::Network::ShopUserStateData state;
    state.BuyLImitDay = std::map<int32_t, int32_t>{{1, 1}};
    services->answer.UserState = state;
    // Emptied before the purchase so that a value found afterwards can only come from this case's
    // answer.
    mirror->ShopState.reset();
    std::string outcome;
    CertifiedShopProductData(Terms(c.cost, c.value))
        .Purchase([&] { outcome += "success"; }, [&] { outcome += "fail"; });
    EXPECT_EQ(services->calls, c.calls);
    EXPECT_EQ(outcome, c.outcome);
    // The mirror receives counters exactly when the purchase succeeds; a failed, held, cash or
    // stopped purchase leaves it empty.
    EXPECT_EQ(mirror->ShopState.has_value(), std::string(c.outcome) == "success");
  }
}

namespace {

// Needs no fixture, since the counters are read from the struct alone, without tables, mirror or
// services.
TEST(ShopUserState, BuyLImitCounterFollowsTheResetType) {
  using PellowBase::ShopResetType;
  VantrelPuzzle::Network::ShopUserStateData state;
  // Merchandise 7 has a different count in each map, so the number returned shows which counter
  // was read.
  state.BuyLImitDay = std::map<int32_t, int32_t>{{7, 1}};
  state.BuyLImitWeek = std::map<int32_t, int32_t>{{7, 2}};
  state.BuyLImitMonth = std::map<int32_t, int32_t>{{7, 3}};
  state.BuyLImitInfinite = std::map<int32_t, int32_t>{{7, 4}};
  struct Case {
    ShopResetType type;
    int32_t merchandise;
    int32_t bought;
  };
  const Case cases[] = {
      {ShopResetType::Day, 7, 1},  {ShopResetType::Week, 7, 2}, {ShopResetType::Month, 7, 3},
      {ShopResetType::None, 7, 4}, {static_cast<ShopResetType>(9), 7, 4},  // any other type: the lifetime counter
      {ShopResetType::Day, 8, 0},                                           // no entry
  };
  for (const Case& c : cases) {
    EXPECT_EQ(state.BuyLImitCount(c.merchandise, c.type), c.bought) << static_cast<int>(c.type) << " " << c.merchandise;
  }
  // Comparing addresses shows that the accessor returns the field itself and not a copy with equal
  // contents.
  EXPECT_EQ(&state.BuyLImit(ShopResetType::Week), &state.BuyLImitWeek);
  // A counter the server left out counts nothing.
  VantrelPuzzle::Network::ShopUserStateData dayOnly;
  dayOnly.BuyLImitDay = std::map<int32_t, int32_t>{{7, 1}};
  // A missing weekly counter gives 0 and does not borrow the daily one, which still reads 1.
  EXPECT_EQ(dayOnly.BuyLImitCount(7, ShopResetType::Week), 0);
  EXPECT_EQ(dayOnly.BuyLImitCount(7, ShopResetType::Day), 1);
}

}  // namespace
