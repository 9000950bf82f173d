/*
 * Checks that table rows and shop products ask whichever IPlayerState is registered, and that they
 * refuse when none is. FakeState answers from plain maps and counts writes, while PassingServices
 * lets purchases through and logs what the player would see. The fixture registers the services in
 * SetUp, each test switches the state with Use, and TearDown puts the mirror's own provider back.
 * Both registrations are global, so a test that left its fake behind would affect the ones after
 * it.
 */
#include <map>
#include <set>

#include "DataFixture.h"
#include "PellowEnums.h"
#include "PellowRecords.h"
#include "data/IPlayerState.h"
#include "data/IShopPurchaseServices.h"
#include "data/ShopTable.h"
#include "network/state/MirrorPlayerState.h"

using namespace VantrelPuzzle::Data;
using nlohmann::json;
using PellowBase::ShopCostType;
using VantrelPuzzle::Network::ShopMerchandiseData;
using VantrelPuzzle::Network::ShopUserStateData;

namespace {

// Answers from its maps; records the shop-state write.
class FakeState : public IPlayerState {
 public:
  // Held amounts by item id; an id that is not in the map counts as 0.
  std::map<int32_t, int64_t> items;
  std::set<int32_t> clearedQuests;
  int32_t townHallLevel = 0;
  // Counts calls to SetShopState, so a test can tell a skipped write from one that happened.
  int32_t writes = 0;

  int64_t GetItemCount(int32_t itemId) const override { return items.count(itemId) ? items.at(itemId) : 0; }
  // The type's number is used as an item id, so both overloads read the same map and an amount for
  // a type is stored under that number.
  int64_t GetItemCount(PellowBase::ItemType type) const override { return GetItemCount(static_cast<int32_t>(type)); }
  int64_t GetItemCountForDiamond(PellowBase::ItemType type) const override { return GetItemCount(type); }
  bool HasEquipment(int32_t) const override { return false; }
  std::optional<int32_t> GetEquipmentGrade(int32_t) const override { return std::nullopt; }
  bool IsEquipedItem(int32_t, PellowBase::EquipmentSlotType, int32_t) const override { return false; }
  PellowBase::MountSlotType IsEquipedMount(int32_t, int32_t) const override { return PellowBase::MountSlotType::None; }
  bool CheckMainQuestClearID(int32_t questID, QuestProgressState) const override {
    return clearedQuests.count(questID) != 0;
  }
  bool CheckStageClear(int32_t) const override { return false; }
  // Building 1 alone has a settable level; other ids read as 0.
  int32_t GetBuildingLevel(int32_t id) const override { return id == 1 ? townHallLevel : 0; }
  const ShopUserStateData* GetShopState() const override { return nullptr; }
  int32_t GetShopBuyCount(int32_t, PellowBase::ShopResetType) const override { return 0; }
  void SetShopState(const ShopUserStateData*) override { ++writes; }
};

// Lets every purchase through and answers it with new shop counters.
class PassingServices : public IShopPurchaseServices {
 public:
  // Sends, message boxes and rewards in call order. Stack checks are not logged here, so the
  // expected lists leave them out.
  std::vector<std::string> calls;
  void SendShopMainPurchase(const ShopMainPurchaseRequest& request, int32_t, bool,
                            std::function<void(const ShopMainPurchaseAnswer&)> onAnswer,
                            std::function<void()>) override {
    calls.push_back("send " + std::to_string(request.MerchandiseId));
    ShopMainPurchaseAnswer answer;
    // Gives the answer a set of counters; the write to the state is then the only thing left that
    // depends on a registered state.
    answer.UserState.emplace();
    // Answers before returning, so the success callback has already run when Purchase comes back
    // and the tests need not wait.
    onAnswer(answer);
  }
  void CheckMaxStack(VantrelPuzzle::GameItem::MaxStackUIType, int32_t, int64_t,
                     std::function<void()> notMaxCallback) override {
    notMaxCallback();
  }
  void ShowOK(const std::string& dec) override { calls.push_back("box " + dec); }
  void PurchaseProduct(const std::string&, std::function<void()>, std::function<void()>) override {}
  void ShowReward(const std::vector<VantrelPuzzle::Network::SimpleRewardItem>&) override { calls.push_back("reward"); }
  void ShowProductInfo(const CertifiedShopProductData&) override {}
};

}  // namespace

class PlayerStateTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // The message box shows localized text, so the key must be imported before a test can compare
    // the Korean wording.
    VantrelPuzzle::Localization::ImportSheet("Key,ko\nAsset/Not_Enough_Asset,재화 부족\n",
                                             "localization/Localization.csv");
    // The unlock row asks for a value of 0 and the recipe needs two of item 5001, the amounts that
    // the cases below meet or miss.
    root = MakeRoot({
        {"ContentsUnlockTable", Rows("data", json::array({{{"id", 1},
                                                           {"ContentsType", 5},
                                                           {"UnlockConditionType_Array", {2}},
                                                           {"UnlockConditionValue_Array", {0}}}}))},
        {"BuildingCraftRecipeTable",
         Rows(
             "datas",
             json::array({{{"Id", 1}, {"CraftMaterialItemID_array", {5001}}, {"CraftMaterialItemCount_array", {2}}}}))},
    });
    services = std::make_shared<PassingServices>();
    IShopPurchaseServices::Register(services);
  }
  void TearDown() override {
    // Drops the registered fake services first, then replaces whatever state provider the test
    // left, which may point to a local that is already gone.
    IShopPurchaseServices::Register(nullptr);
    // The mirror's provider, as its wake installs it, for the tests after this one.
    VantrelPuzzle::Network::MirrorPlayerState::Install();
    DataTest::TearDown();
  }
  // Registers `fake`, or nothing when it is null.
  void Use(FakeState* fake) {
    // The provider captures a raw pointer and owns nothing, so `fake` must outlive its
    // registration. A null pointer registers an empty function, which is how a missing state is
    // expressed.
    IPlayerState::Register(fake ? std::function<IPlayerState*()>([fake] { return fake; })
                                : std::function<IPlayerState*()>());
  }
  // A product that passes the visibility checks by default: no sale period and open to all users.
  // A case then changes just the term it is about.
  static ShopMerchandiseData Terms(ShopCostType cost) {
    ShopMerchandiseData d;
    d.MerchandiseId = 1;
    d.MerchandiseType = PellowBase::ShopMerchandiseType::Main;
    d.SaleStartDate = ShopTable::EmptyDateTime;
    d.LimitUserType = PellowBase::ShopLimitUserType::All;
    d.CostType = cost;
    return d;
  }
  DataTable* root = nullptr;
  std::shared_ptr<PassingServices> services;
};

// Without a registered state a row answers as it did without a mirror: even
// a condition the empty state would meet (town hall level 0, a price of 0) fails.
TEST_F(PlayerStateTest, RowsAskTheRegisteredStateAndFailClosedWithoutOne) {
  // Each case is asked twice, once with the prepared state and once with none; withState is the
  // answer expected the first time, and the second must be false.
  struct Case {
    const char* name;
    std::function<void(FakeState&)> state;
    std::function<bool(const DataTable&)> ask;
    bool withState;
  };
  // The recipe needs 2 of item 5001, so holding 2 passes and holding 1 does not. The short case is
  // false both times and guards against a check that ignores the amount.
  const Case cases[] = {
      {"town hall level 0", [](FakeState&) {},
       [](const DataTable& t) { return t.contentsUnlockTable->data[0].IsUnlock(); }, true},
      {"craft material held", [](FakeState& s) { s.items[5001] = 2; },
       [](const DataTable& t) { return t.buildingCraftRecipeTable->GetCraftRecipeData(1)->IsEnoughMaterial(); }, true},
      {"craft material short", [](FakeState& s) { s.items[5001] = 1; },
       [](const DataTable& t) { return t.buildingCraftRecipeTable->GetCraftRecipeData(1)->IsEnoughMaterial(); }, false},
      {"quest-limited product after its quest", [](FakeState& s) { s.clearedQuests.insert(101); },
       [](const DataTable&) {
         ShopMerchandiseData d = Terms(ShopCostType::CostFree);
         d.LimitQuestCondition = PellowBase::ShopLimitQuestType::QuestAfter;
         d.LimitQuestConditionValue = 101;
         return CertifiedShopProductData(d).IsVisibleProduct();
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeState fake;
    c.state(fake);
    Use(&fake);
    EXPECT_EQ(c.ask(*root), c.withState);
    // Unregisters before `fake` goes out of scope at the end of the iteration, since the provider
    // holds its address.
    Use(nullptr);
    EXPECT_FALSE(c.ask(*root));
  }
}

TEST_F(PlayerStateTest, PurchaseWritesTheAnsweredCountersToTheStateAndSkipsTheWriteWithoutOne) {
  FakeState fake;
  Use(&fake);
  int succeeded = 0;
  int failed = 0;
  // The fake holds no gold, which still covers the price of 0, so the purchase is sent.
  CertifiedShopProductData(Terms(ShopCostType::CostGold)).Purchase([&] { ++succeeded; }, [&] { ++failed; });
  EXPECT_EQ(services->calls, (std::vector<std::string>{"send 1", "reward"}));
  EXPECT_EQ(fake.writes, 1);
  EXPECT_EQ(succeeded, 1);

  // No state: the gold check fails as with no mirror.
  services->calls.clear();
  Use(nullptr);
  CertifiedShopProductData(Terms(ShopCostType::CostGold)).Purchase([&] { ++succeeded; }, [&] { ++failed; });
  EXPECT_EQ(services->calls, (std::vector<std::string>{"box 재화 부족"}));
  EXPECT_EQ(failed, 1);

  // A free product is sent; the answer's counters have nowhere to go and the reward still shows.
  services->calls.clear();
  // Free products skip the asset check, so a missing state does not stop them.
  CertifiedShopProductData(Terms(ShopCostType::CostFree)).Purchase([&] { ++succeeded; }, [&] { ++failed; });
  EXPECT_EQ(services->calls, (std::vector<std::string>{"send 1", "reward"}));
  // Both totals run through the whole test: one success with the state and one for the free
  // product, while the write count stays at 1.
  EXPECT_EQ(succeeded, 2);
  EXPECT_EQ(fake.writes, 1);
}
