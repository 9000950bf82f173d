// The ticket charging window: which rows it lists for each ticket type, each
// row's state and its disabled touches, the advert road's input lock, and the
// item callbacks a destroyed row leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PellowRecords.h"
#include "StageFixture.h"
#include "boot/AdManager.h"
#include "boot/AdPlatformManager.h"
#include "boot/CohortManager.h"
#include "data/ConfigTables.h"
#include "data/EnumNames.h"
#include "data/ItemTable.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Text.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/UIInputLockManager.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/item/ItemComponent.h"
#include "lobby/PlatformPump.h"
#include "platform/StandInServices.h"
#include "stage/search/UIChargeTicket.h"

using namespace VantrelPuzzle::Search;
namespace Data = VantrelPuzzle::Data;
using PellowBase::TicketType;
using VantrelPuzzle::Network::ServerResetValueType;

namespace {

// The rewarded adverts the cohorts were told of.
class AdvertCohort : public VantrelPuzzle::Boot::ICohort {
 public:
  std::vector<std::string> rewarded;
  // The other overrides do nothing; RewardedAd is the one that leaves a trace.
  void Init() override {}
  void TestEvent(const std::string&, const std::string&) override {}
  void InitLogin() override {}
  void Purchase(const std::string&, float, int, const std::string&, const std::string&, const std::string&) override {}
  void CompleteQuest(int) override {}
  void SuccessLogin() override {}
  void PopUpProduct(int) override {}
  void RewardedAd(const std::string& name) override { rewarded.push_back(name); }
  void ResultStoryStage(int, int) override {}
  void SendPreregistrationReward() override {}
};

class ChargeTicketTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    tables->itemTable = std::make_shared<Data::ItemTable>();
    // Two search charge items and one stage charge item, out of id order, between other items.
    tables->itemTable->Load(nlohmann::json::parse(R"({"datas": [
        {"Id": 1, "Name": "Item/Gold", "Type": 1},
        {"Id": 3, "Name": "Item/FreeDia", "Type": 3},
        {"Id": 2, "Name": "Item/CashDia", "Type": 2},
        {"Id": 5002, "Name": "Item/SearchCharge2", "Desc": "Item/SearchCharge2_Desc", "Type": 18},
        {"Id": 5001, "Name": "Item/SearchCharge1", "Type": 18},
        {"Id": 6001, "Name": "Item/StageCharge1", "Type": 28}]})"),
                            "ItemTable");
    nlohmann::json search;
    // Every required key first gets 1 so that the table has them all; the keys the tests read are
    // then overwritten.
    for (auto k : Data::SearchConfigTable::RequiredKeys()) search["keyValues"][Data::EnumName(k)] = 1;
    search["keyValues"]["RechargeDiamondSearchTicketAmount"] = 4;
    search["keyValues"]["RechargeDiamondSearchTicketConsume"] = 50;
    search["keyValues"]["RechargeAdSearchTicketAmount"] = 6;
    search["keyValues"]["RechargeDiamondSearchTicketCountPerDay"] = 3;
    search["keyValues"]["RechargeAdSearchTicketCountPerDay"] = 2;
    tables->searchConfigTable = std::make_shared<Data::SearchConfigTable>();
    tables->searchConfigTable->Load(search, "SearchConfigTable");
    nlohmann::json common;
    for (auto k : Data::CommonConfigTable::RequiredKeys()) common["keyValues"][Data::EnumName(k)] = 1;
    // The stage values differ from the search values for the same purpose (7 against 4, 30 against
    // 50, 9 against 6), so a row that reads the wrong table shows a wrong number.
    common["keyValues"]["RechargeDiamondStageTicketAmount"] = 7;
    common["keyValues"]["RechargeDiamondStageTicketConsume"] = 30;
    common["keyValues"]["RechargeAdStageTicketAmount"] = 9;
    common["keyValues"]["RechargeDiamondStageTicketCountPerDay"] = 2;
    common["keyValues"]["RechargeAdStageTicketCountPerDay"] = 1;
    tables->commonConfigTable = std::make_shared<Data::CommonConfigTable>();
    tables->commonConfigTable->Load(common, "CommonConfigTable");
    // The {0} takes the amount of the charge. Keys left out of this sheet, such as the window
    // titles and the toasts, are expected back as the key itself.
    VantrelPuzzle::Localization::ImportSheet(
        "Key,ko,en\nItem/StaminaCharge_AdReward,Advert,Advert\nItem/StaminaCharge_Diamond,Diamonds,Diamonds\n"
        "Item/StaminaCharge_DiamondDesc,+{0} search,+{0} search\n"
        "Item/StageStaminaCharge_DiamondDesc,+{0} stage,+{0} stage\n"
        "Item/StaminaCharge_AdRewardDesc,+{0} by advert,+{0} by advert\n"
        "Item/StageStaminaCharge_AdRewardDesc,+{0} stage by advert,+{0} stage by advert\n"
        "Item/SearchCharge2,Compass,Compass\n",
        "ChargeTicketTest.csv");
    for (auto type :
         {ServerResetValueType::SearchTicketChargeCount_Ad, ServerResetValueType::SearchTicketChargeCount_Diamond,
          ServerResetValueType::StageTicketChargeCount_Ad, ServerResetValueType::StageTicketChargeCount_Diamond})
      Used(type, 0);
    // The handler captures this fixture, so TearDown clears it before the base class takes the
    // rest down.
    VantrelPuzzle::UIToastMessage::OnShowRequested() = [this](const std::string& t) { toasts.push_back(t); };
  }
  void TearDown() override {
    VantrelPuzzle::UIToastMessage::OnShowRequested() = nullptr;
    StageTest::TearDown();
  }
  // Charges used today; the reset lies ahead, so the count stands.
  void Used(ServerResetValueType type, int32_t used) {
    mirror->SetServerResetValue(type, used, Engine::DateTime::UtcNow().AddDays(1));
  }
  // Sets the amount held and does not add to it: Hold(3, 20) followed by Hold(3, 21) leaves 21.
  void Hold(int32_t itemId, int64_t amount) {
    PellowBase::Item item;
    item.TableId = itemId;
    item.Amount = amount;
    mirror->UpdateItem(item);
  }
  // The type is handed over in the Show callback, and two frames pass before the window is looked
  // up, so that its rows can be read at once.
  UIChargeTicket* OpenWindow(TicketType type) {
    UI()->Show<UIChargeTicket>([type](UIChargeTicket* w) { w->Init(type); });
    Frame(2);
    return Newest<UIChargeTicket>();
  }
  // Returns the rows in the order the list shows them and skips cells without a row component.
  static std::vector<ChargeSearchTicketItem*> Rows(UIChargeTicket* w) {
    std::vector<ChargeSearchTicketItem*> rows;
    for (auto* cell : w->listView->ShownItems())
      if (auto* row = cell->gameObject()->GetComponent<ChargeSearchTicketItem>()) rows.push_back(row);
    return rows;
  }
  // Turns the rows into short words for comparison; for a charge item, param is the item's id.
  static std::vector<std::string> Kinds(UIChargeTicket* w) {
    std::vector<std::string> out;
    for (auto* row : Rows(w)) {
      const TicketChargeItemData& d = row->chargeItemData();
      out.push_back(d.chargeType == TicketChargeType::AdReward  ? "ad"
                    : d.chargeType == TicketChargeType::Diamond ? "diamond"
                                                                : "item " + std::to_string(d.param));
    }
    return out;
  }
  std::vector<std::string> toasts;
};

TEST_F(ChargeTicketTest, RowsFollowTheAdvertsLeftAndTheChargeItemsOfTheType) {
  struct Case {
    const char* name;
    TicketType type;
    int32_t adsUsed;
    std::vector<std::string> rows;
    const char* title;
  };
  // The limits are two search adverts and one stage advert a day, so adsUsed 1 still leaves a
  // search advert but no stage advert. Items 5002 and 5001 keep the order of the table, not of
  // their ids.
  const Case cases[] = {
      {"search with adverts left",
       TicketType::Search,
       1,
       {"ad", "diamond", "item 5002", "item 5001"},
       "Item/StaminaCharge"},
      {"search without adverts: diamonds first",
       TicketType::Search,
       2,
       {"diamond", "item 5002", "item 5001"},
       "Item/StaminaCharge"},
      {"stage", TicketType::Stage, 0, {"ad", "diamond", "item 6001"}, "Item/StageStaminaCharge"},
      {"stage without adverts", TicketType::Stage, 1, {"diamond", "item 6001"}, "Item/StageStaminaCharge"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh window and fresh counters. The first pass takes down what the test
    // framework set up, and the set-up of the last pass is left for the framework to take down.
    TearDown();
    SetUp();
    Used(c.type == TicketType::Stage ? ServerResetValueType::StageTicketChargeCount_Ad
                                     : ServerResetValueType::SearchTicketChargeCount_Ad,
         c.adsUsed);
    UIChargeTicket* w = OpenWindow(c.type);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ticketType(), c.type);
    EXPECT_EQ(Kinds(w), c.rows);
    EXPECT_EQ(w->title->text(), c.title);
  }
}

TEST_F(ChargeTicketTest, AnUnknownTicketTypeLogsAndCloses) {
  OpenWindow(TicketType::None);
  Frame(2);
  EXPECT_TRUE(Open<UIChargeTicket>().empty());
  // The message says "wrong ticket type" and ends with the number of the type, 0 for None.
  EXPECT_EQ(ErrorsWith("잘못 된 티켓 타입:0"), 1u);
}

TEST_F(ChargeTicketTest, RowTextsStatesAndDisabledTouches) {
  Used(ServerResetValueType::SearchTicketChargeCount_Ad, 1);
  Used(ServerResetValueType::SearchTicketChargeCount_Diamond, 1);
  // Items 3 and 2, free and cash diamonds, count together against the price of 50.
  Hold(3, 20);
  Hold(2, 29);  // 49 diamonds, one short of the price
  Hold(5002, 2);
  UIChargeTicket* w = OpenWindow(TicketType::Search);
  ASSERT_NE(w, nullptr);
  auto rows = Rows(w);
  ASSERT_EQ(rows.size(), 4u);
  ChargeSearchTicketItem* ad = rows[0];
  ChargeSearchTicketItem* diamond = rows[1];
  ChargeSearchTicketItem* held = rows[2];
  ChargeSearchTicketItem* missing = rows[3];

  EXPECT_EQ(ad->itemName->text(), "Advert (1/2)");
  EXPECT_EQ(ad->itemDesc->text(), "+6 by advert");
  // The first number is the charges left, not those used: one of three is used, so it reads 2/3.
  EXPECT_EQ(diamond->itemName->text(), "Diamonds (2/3)");
  EXPECT_EQ(diamond->itemDesc->text(), "+4 search");
  EXPECT_EQ(held->itemName->text(), "Compass");

  // The advert row's count is a dash and its button is never disabled, though no charge item of the first row is held.
  EXPECT_EQ(ad->item->count->text(), "-");
  ASSERT_NE(ad->UseButton(), nullptr);
  EXPECT_FALSE(ad->UseButton()->Disabled());

  EXPECT_EQ(diamond->state(), TicketChargeItemState::NotEnough);
  EXPECT_TRUE(diamond->UseButton()->Disabled());
  EXPECT_EQ(held->state(), TicketChargeItemState::Enough);
  EXPECT_FALSE(held->UseButton()->Disabled());
  EXPECT_EQ(missing->state(), TicketChargeItemState::NotEnough);
  EXPECT_TRUE(missing->UseButton()->Disabled());
  // A forced click gets through although the button is disabled; that is how the row comes to say
  // why it can't be used.
  diamond->UseButton()->OnClickForce();

  // A diamond more makes exactly the price: the row turns usable through its item callback.
  Hold(3, 21);
  EXPECT_EQ(diamond->state(), TicketChargeItemState::Enough);
  EXPECT_FALSE(diamond->UseButton()->Disabled());
  // The last charge used: the counter's end wins over the diamonds held.
  Used(ServerResetValueType::SearchTicketChargeCount_Diamond, 3);
  // This item update reaches the row after the counter stands at 3 of 3, so its new state must
  // come from the counter although 22 + 29 = 51 diamonds cover the price.
  Hold(3, 22);
  EXPECT_EQ(diamond->state(), TicketChargeItemState::MaxCharge);
  EXPECT_EQ(diamond->itemName->text(), "Diamonds (0/3)");
  diamond->UseButton()->OnClickForce();
  // One toast for each forced click, in order: first too few diamonds, then no charges left.
  EXPECT_EQ(toasts, (std::vector<std::string>{"Item/StaminaChargeFail_NotEnough", "Item/StaminaChargeFail_MaxCharge"}));
}

TEST_F(ChargeTicketTest, StageRowsUseTheStageValues) {
  Used(ServerResetValueType::StageTicketChargeCount_Diamond, 1);
  // Exactly the stage price. Against the search price of 50 this row would be NotEnough.
  Hold(3, 30);
  UIChargeTicket* w = OpenWindow(TicketType::Stage);
  ASSERT_NE(w, nullptr);
  auto rows = Rows(w);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->itemDesc->text(), "+9 stage by advert");
  EXPECT_EQ(rows[1]->itemName->text(), "Diamonds (1/2)");
  EXPECT_EQ(rows[1]->itemDesc->text(), "+7 stage");
  EXPECT_EQ(rows[1]->state(), TicketChargeItemState::Enough);
  // Item 6001 was never given, so its row has nothing to use.
  EXPECT_EQ(rows[2]->state(), TicketChargeItemState::NotEnough);
}

TEST_F(ChargeTicketTest, AnAdvertThatIsNotShownLeavesInputUnlocked) {
  UIChargeTicket* w = OpenWindow(TicketType::Search);
  ASSERT_NE(w, nullptr);
  auto rows = Rows(w);
  ASSERT_FALSE(rows.empty());
  ASSERT_EQ(rows[0]->chargeItemData().chargeType, TicketChargeType::AdReward);
  // This test sets up no advert platform, so the click cannot lead to a shown advert. A lock left
  // behind here would block input for good.
  rows[0]->UseButton()->OnClickForce();
  Frame(2);
  EXPECT_FALSE(Drovane::UIInputLockManager::IsLock(ChargeSearchTicketItem::_InputLockKey));
  // Nothing was charged, so the window stays.
  EXPECT_EQ(Open<UIChargeTicket>().size(), 1u);
}

TEST_F(ChargeTicketTest, TheAdvertLockEndsWithEveryAdvertOutcome) {
  using VantrelPuzzle::Platform::PlatformStandIns;
  VantrelPuzzle::Platform::StandInConfig config;
  // RaiseLoaded below must name this same unit for the advert to count as loaded.
  config.advertUnitId = "00000000000000ab";
  config.advertSdkKey = "test-sdk-key";
  config.advertLoad = "loaded";
  auto platform = std::make_unique<PlatformStandIns>(config, temp.string());
  // Only a plain pointer is handed over and the unique_ptr stays the owner, so the pointer is
  // reset at the end of the test before the object goes. It is set before the pump and the advert
  // managers start.
  PlatformStandIns::SetCurrent(platform.get());
  PlatformPump::Install();
  Engine::GameObject::Create("AdPlatformManager")->AddComponent<VantrelPuzzle::Boot::AdPlatformManager>();
  Drovane::StaticInstance<VantrelPuzzle::Boot::AdManager>::CreateInstance()->InitAdmanager();
  auto cohort = std::make_shared<AdvertCohort>();
  // Replaces the whole list of cohorts, so the recorder is the only one told of rewards.
  VantrelPuzzle::Boot::CohortManager::CreateUnder(nullptr)->Cohorts() = {cohort};
  Frame(3);
  UIChargeTicket* w = OpenWindow(TicketType::Search);
  ASSERT_NE(w, nullptr);
  struct Case {
    const char* show;
    bool rewarded;  // the charge goes ahead and is reported
  };
  // All passes use the one window opened above. The reward, the only outcome that charges, comes
  // last.
  for (const Case& c : {Case{"closed", false}, Case{"displayFailed", false}, Case{"reward", true}}) {
    SCOPED_TRACE(c.show);
    cohort->rewarded.clear();
    // The outcome is switched on the running platform, and an advert is then reported as loaded
    // again for each pass.
    platform->config.advertShow = c.show;
    platform->adverts.RaiseLoaded("00000000000000ab");
    Frame(3);
    auto rows = Rows(w);
    ASSERT_FALSE(rows.empty());
    ASSERT_EQ(rows[0]->chargeItemData().chargeType, TicketChargeType::AdReward);
    rows[0]->UseButton()->OnClickForce();
    EXPECT_TRUE(Drovane::UIInputLockManager::IsLock(ChargeSearchTicketItem::_InputLockKey)) << "locked while it plays";
    // Waits frame by frame for the outcome and stops once the lock is gone. If it still holds
    // after 64 frames, the check below fails instead of the test hanging.
    for (int i = 0; i < 64 && Drovane::UIInputLockManager::IsLock(ChargeSearchTicketItem::_InputLockKey); ++i) Frame();
    EXPECT_FALSE(Drovane::UIInputLockManager::IsLock(ChargeSearchTicketItem::_InputLockKey));
    // Closing the advert early or failing to display it must release the lock without reporting a
    // reward.
    EXPECT_EQ(cohort->rewarded, c.rewarded ? std::vector<std::string>{"search_ticket"} : std::vector<std::string>{});
  }
  PlatformStandIns::SetCurrent(nullptr);
}

TEST_F(ChargeTicketTest, ADestroyedRowNoLongerHearsItemUpdates) {
  // Item 5002 is held so that its row starts out usable; taking it away later is a change that a
  // row still listening would react to.
  Hold(5002, 1);
  UIChargeTicket* w = OpenWindow(TicketType::Search);
  ASSERT_NE(w, nullptr);
  w->Close();
  // Gives the closed window time to be destroyed, which the next check confirms before any update
  // is sent.
  Frame(3);
  ASSERT_TRUE(Open<UIChargeTicket>().empty());
  // Updates after the window is gone reach no destroyed row (the sanitizers would see one).
  Hold(5002, 0);
  Hold(3, 100);
  Hold(2, 100);
  // rfind with position 0 matches only at the start of the text, so this asks whether the error
  // begins with "assets:". Any other error fails the test.
  for (const std::string& e : errors) EXPECT_EQ(e.rfind("assets:", 0), 0u) << e;  // only the missing icons
}

}  // namespace
