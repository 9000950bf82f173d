// The item sale and the search revival from the client's own windows to the
// stand-in game server and back, in one booted process: what the server
// stored, what the mirror then holds, and how a refusal reaches the window.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PellowTypes.h"
#include "battle/modes/BattleInfo.h"
#include "battle/testing/BattleRun.h"
#include "battle/ui/BattleRetry.h"
#include "data/DataTable.h"
#include "data/ItemTable.h"
#include "data/localization/Localization.h"
#include "engine/core/Log.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/UIItemCharge.h"
#include "gameui/common/UIMessageBox.h"
#include "gameui/item/ItemInfoUI.h"
#include "gameui/item/RewardUI.h"
#include "network/BaseSession.h"
#include "network/state/ServerDataContainer.h"
#include "server/PlayerStore.h"
#include "server/StandInServer.h"
#include "server/StoredRows.h"
#include "tests/server/HeldRows.h"

using PellowBase::ContentsErrorCode;
using VantrelPuzzle::Battle::BattleInfo;
using VantrelPuzzle::Battle::Testing::BattleRun;
using VantrelPuzzle::GameItem::ItemInfoUI;
using VantrelPuzzle::GameItem::RewardUI;
using VantrelPuzzle::InGameUI::BattleRetry;
using VantrelPuzzle::Network::ServerDataContainer;
using VantrelPuzzle::Network::ServerResetValueType;
using VantrelPuzzle::StandIn::Testing::AmountRow;
using VantrelPuzzle::StandIn::Testing::PutAmount;

namespace {

// The shipped item table: 7001 sells for 10 gold (1001), 9001 is the revival
// potion; a new account holds 5 and 3 of them, 1000 gold and 3000 free diamonds.
constexpr int kBook = 7001;
constexpr int kGold = 1001;
constexpr int kPotion = 9001;
constexpr int kMap = 1;

class StandInRoundTripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetQuiet(std::getenv("VANTREL_LOG") == nullptr);
    ASSERT_TRUE(run.BootToLobby()) << run.failure;
    run.PressBoxes(false);
    user = Mirror()->UserId;
    ASSERT_NE(user, 0);
    VantrelPuzzle::Network::BaseSession::OnPacket = [this](const char*, bool outgoing,
                                                           const PellowBase::PacketBase& packet) {
      if (outgoing) return;
      if (auto* answer = dynamic_cast<const PellowBase::ErrorCodePackeBase*>(&packet))
        answers.emplace_back(packet.PacketId, answer->ErrorCode);
    };
  }
  void TearDown() override {
    VantrelPuzzle::Network::BaseSession::OnPacket = nullptr;
    BattleRetry::showRewardedAd = nullptr;
    BattleInfo::Instance() = {};
    Engine::Log::SetQuiet(false);
  }

  static ServerDataContainer* Mirror() { return ServerDataContainer::Instance(); }
  static Drovane::UIManager* UI() { return Drovane::UIManager::Instance(); }
  void Frames(int n) { run.StepUntil([] { return false; }, n); }
  // The window once it has opened (its template loads over a few frames).
  template <typename T>
  T* Opened() {
    run.StepUntil([] { return UI()->GetUI<T>() != nullptr; }, 64 * 2);
    return UI()->GetUI<T>();
  }
  // The error code of the last answer with this id, once it came.
  std::optional<ContentsErrorCode> AnswerTo(int packetId) {
    run.StepUntil(
        [&] {
          for (auto& [id, code] : answers)
            if (id == packetId) return true;
          return false;
        },
        64 * 5);
    std::optional<ContentsErrorCode> out;
    for (auto& [id, code] : answers)
      if (id == packetId) out = code;
    answers.clear();
    return out;
  }
  std::string Row(const char* family, int64_t key) {
    return AmountRow(run.server().Store(), user, family, key).value_or("none");
  }

  BattleRun run;
  int64_t user = 0;
  std::vector<std::pair<int, ContentsErrorCode>> answers;
};

TEST_F(StandInRoundTripTest, ASaleTakesOneItemPaysItsPriceAndARefusalChangesNothing) {
  const auto* book = VantrelPuzzle::Data::DataTable::Instance()->itemTable->TryGetItem(kBook);
  ASSERT_NE(book, nullptr);
  ASSERT_EQ(Mirror()->GetItemCount(kBook), 5);
  const int64_t gold = Mirror()->GetItemCount(kGold);

  auto sell = [&] {
    if (!UI()->GetUI<ItemInfoUI>()) ItemInfoUI::ShowMyItem(book, Mirror()->GetItemCount(kBook));
    // Filled once its template has loaded.
    run.StepUntil([] { return UI()->GetUI<ItemInfoUI>() && UI()->GetUI<ItemInfoUI>()->ItemData(); }, 64 * 2);
    ItemInfoUI* window = UI()->GetUI<ItemInfoUI>();
    EXPECT_NE(window, nullptr);
    if (!window) return false;
    window->OnClickSellItem();
    auto* box = Opened<VantrelPuzzle::UIMessageBox>();
    EXPECT_NE(box, nullptr);
    if (!box) return false;
    const auto* gold = VantrelPuzzle::Data::DataTable::Instance()->itemTable->TryGetItem(kGold);
    EXPECT_EQ(box->description->text(), VantrelPuzzle::Localization::GetLocalString(
                                             "SystemInfo/Sell_Pop_Dec_Item", book->LocalizedName(),
                                             gold ? gold->LocalizedName() : std::string(), 10));
    box->OnClickYes();
    return true;
  };
  ASSERT_TRUE(sell());
  EXPECT_EQ(AnswerTo(static_cast<int>(PellowShare::Packet::CGPacket::GCSellItemAnsPacket::kId)), ContentsErrorCode::SUCCESS);
  Frames(2);
  EXPECT_EQ(Mirror()->GetItemCount(kBook), 4);
  EXPECT_EQ(Mirror()->GetItemCount(kGold), gold + 10);
  EXPECT_EQ(Row("items", kBook), "4");
  RewardUI* reward = Opened<RewardUI>();
  ASSERT_NE(reward, nullptr) << "the price is shown as a reward";
  EXPECT_EQ(reward->title->text(), VantrelPuzzle::Localization::GetLocalString("Quest/Get_Item_Complit"));
  EXPECT_EQ(UI()->GetUI<ItemInfoUI>(), nullptr);
  UI()->CloseUI(reward);
  Frames(4);

  // The server no longer holds what the mirror still shows: refused, nothing paid.
  PutAmount(run.server().Store(), user, "items", kBook, 0);
  ASSERT_TRUE(sell());
  EXPECT_EQ(AnswerTo(static_cast<int>(PellowShare::Packet::CGPacket::GCSellItemAnsPacket::kId)), ContentsErrorCode::CANT_SELL_ITEM);
  Frames(2);
  EXPECT_EQ(Mirror()->GetItemCount(kGold), gold + 10);
  EXPECT_EQ(UI()->GetUI<RewardUI>(), nullptr);
  EXPECT_NE(UI()->GetUI<ItemInfoUI>(), nullptr) << "a refused sale leaves the popup open";
}

TEST_F(StandInRoundTripTest, RevivalsPayWithPotionsThenAnAdvertAndStopAtTheThirdOrAnUnknownPoint) {
  run.server().Store().Put(VantrelPuzzle::StandIn::Stored::kSearches, user, kMap,
                           {.spots = {0, 3, 5}, .groups = {}, .clear = {}});
  BattleInfo::Instance().searchMapID = kMap;
  Engine::GameObject* root = BattleRetry::Build();
  auto* panel = root->GetComponent<BattleRetry>();
  std::vector<bool> revived;
  auto show = [&] { panel->ShowRetry([&](bool r) { revived.push_back(r); }); };
  auto waitRevived = [&](size_t n) { return run.StepUntil([&] { return revived.size() >= n; }, 64 * 5); };

  // A point the player's records lack.
  BattleInfo::Instance().selectedSeachIndex = 9;
  show();
  panel->OnClickRevive();
  EXPECT_EQ(AnswerTo(static_cast<int>(PellowShare::Packet::CGPacket::GCRetrySearchAnsPacket::kId)), ContentsErrorCode::NOT_EXIST_SEARCH_DATA);
  Frames(2);
  EXPECT_TRUE(revived.empty());
  EXPECT_EQ(Mirror()->GetItemCount(kPotion), 3);

  // First and second revivals: one potion, then two.
  BattleInfo::Instance().selectedSeachIndex = 3;
  for (int64_t left : {2, 0}) {
    SCOPED_TRACE(left);
    show();
    EXPECT_FALSE(panel->IsBuyState());
    panel->OnClickRevive();
    EXPECT_EQ(AnswerTo(static_cast<int>(PellowShare::Packet::CGPacket::GCRetrySearchAnsPacket::kId)), ContentsErrorCode::SUCCESS);
    ASSERT_TRUE(waitRevived(revived.size() + 1));
    EXPECT_EQ(revived.back(), true);
    EXPECT_EQ(Mirror()->GetItemCount(kPotion), left);
    EXPECT_EQ(Row("items", kPotion), std::to_string(left));
  }
  EXPECT_EQ(BattleInfo::Instance().retryCount, 2);

  // The third: 150 diamonds are more than the 100 held, so the charge
  // pop-up's confirm is locked: a tap toasts and sends nothing. The account
  // starts with more; both sides are brought down to 100.
  PutAmount(run.server().Store(), user, "assets", 3001, 100);
  PellowBase::Item poor;
  poor.Id = poor.TableId = 3001;
  poor.Amount = 100;
  Mirror()->UpdateItem(poor);
  show();
  EXPECT_TRUE(panel->IsBuyState());
  EXPECT_EQ(panel->RetryNeedDiamond(), 150);
  panel->OnClickRevive();
  auto* charge = Opened<VantrelPuzzle::UIItemCharge>();
  ASSERT_NE(charge, nullptr);
  EXPECT_TRUE(charge->confirmButton->Disabled());
  charge->confirmButton->Press();
  Frames(2);
  EXPECT_TRUE(answers.empty());
  // A client that believes it holds enough still meets the server's refusal.
  PellowBase::Item rich;
  rich.Id = rich.TableId = 3001;
  rich.Amount = 200;
  Mirror()->UpdateItem(rich);
  panel->OnClickRevive();
  run.StepUntil(
      [] {
        return UI()->GetUI<VantrelPuzzle::UIItemCharge>() &&
               UI()->GetUI<VantrelPuzzle::UIItemCharge>()->gameObject()->activeSelf();
      },
      64 * 2);
  charge = UI()->GetUI<VantrelPuzzle::UIItemCharge>();
  ASSERT_TRUE(charge && !charge->confirmButton->Disabled());
  charge->confirmButton->Press();
  EXPECT_EQ(AnswerTo(static_cast<int>(PellowShare::Packet::CGPacket::GCRetrySearchAnsPacket::kId)), ContentsErrorCode::NOT_ENOUGH_ITEM);
  Frames(2);
  EXPECT_EQ(revived.size(), 2u);

  // An advert pays for it instead; the daily allowance goes down by one.
  const int32_t adverts = Mirror()->GetServerResetValueCount(ServerResetValueType::SearchBattleRetryCount_Ad);
  ASSERT_GE(adverts, 1);
  BattleRetry::showRewardedAd = [](VantrelPuzzle::Data::AdPlacementType, std::function<void()> rewarded) {
    rewarded();
  };
  panel->OnClickReviveAd();
  EXPECT_EQ(AnswerTo(static_cast<int>(PellowShare::Packet::CGPacket::GCRetrySearchAnsPacket::kId)), ContentsErrorCode::SUCCESS);
  ASSERT_TRUE(waitRevived(3));
  EXPECT_EQ(Mirror()->GetServerResetValueCount(ServerResetValueType::SearchBattleRetryCount_Ad), adverts - 1);
  EXPECT_EQ(BattleInfo::Instance().retryCount, 3);

  // A fourth is refused whatever pays for it.
  show();
  panel->OnClickReviveAd();
  EXPECT_EQ(AnswerTo(static_cast<int>(PellowShare::Packet::CGPacket::GCRetrySearchAnsPacket::kId)), ContentsErrorCode::OVER_SEARCH_REVIVAL_RETRY_COUNT);
  Frames(2);
  EXPECT_EQ(revived.size(), 3u);
}

}  // namespace
