// The shop, the gacha and the mail box from the client's own windows to the
// stand-in game server and back, in one booted process; then the stand-in
// restarts on the same database and a second boot finds everything kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "PellowRecords.h"
#include "PellowTypes.h"
#include "ScriptRun.h"
#include "battle/testing/BattleRun.h"
#include "devtools/LobbyScript.h"
#include "engine/core/Log.h"
#include "network/BaseSession.h"
#include "network/state/ServerDataContainer.h"
#include "shop/gacha/GachaCutsceneManager.h"

using VantrelPuzzle::Battle::Testing::BattleRun;
using VantrelPuzzle::DevTools::LobbyScript;
using VantrelPuzzle::Network::ServerDataContainer;

namespace {

// A new account's goods: 1000 gold (1001), 3000 free diamonds (3001), no cash
// diamonds (2001) and 9 tickets (26001) of the first gacha.
constexpr int32_t kGold = 1001;
constexpr int32_t kCashDiamond = 2001;
constexpr int32_t kFreeDiamond = 3001;
constexpr int32_t kTicket = 26001;

// A gold product of the common tab, the first mail collected, then one draw
// (paid by a ticket) and ten (the eight tickets left are too few: paid in
// diamonds, the show skipped), ending on the gacha page.
constexpr const char* kRoad = R"(
wait VantrelLobbyUI
press OnClickMainShop
wait UIShop
expect GCShopMainUserStateAnsPacket(5409)
press ClickCommonTab
press ClickProduct 1
wait UIShopProductInfo
press ClickPurchase
expect GCShopMainPurchaseAnsPacket(5407)
wait RewardUI
back
press ExitShop
wait VantrelLobbyUI
press OnClickMail
wait MailUI
press OnClickGetItem 0
expect GCReadMailAnsPacket(2439)
wait RewardUI
back
back
wait VantrelLobbyUI
press OnClickGacha
wait UIGachaPage
expect GCShopMainUserStateAnsPacket(5409)
press OnClickOneBtn
expect GCShopMainPurchaseAnsPacket(5407)
expect 1 card spread
press OnClickCard 0
wait RewardUI
back
expect GCShopMainTotalGachaLimitedWishPointAnsPacket(5415)
wait UIGachaPage
press OnClickTenBtn
expect GCShopMainPurchaseAnsPacket(5407)
expect 10 cards spread
press OnSkipAnimation
wait RewardUI
back
expect GCShopMainTotalGachaLimitedWishPointAnsPacket(5415)
wait UIGachaPage
)";

// The second boot's mail box, opened on the login's first batch.
constexpr const char* kMailBox = R"(
wait VantrelLobbyUI
press OnClickMail
wait MailUI
)";

ServerDataContainer* Mirror() { return ServerDataContainer::Instance(); }

// The login's first batch of mail: what a box shows before it pages on.
constexpr size_t kMailBatch = 20;

// What the player holds (goods, and the drawn items) and what the mail box's
// first batch shows, as one comparable text.
std::string Kept(const std::set<int32_t>& drawn) {
  ServerDataContainer* mirror = Mirror();
  std::string out = "user " + std::to_string(mirror->UserId);
  std::set<int32_t> ids = {kGold, kCashDiamond, kFreeDiamond, kTicket};
  ids.insert(drawn.begin(), drawn.end());
  for (int32_t id : ids) out += ", " + std::to_string(id) + " x" + std::to_string(mirror->GetItemCount(id));
  out += "; mail of " + std::to_string(mirror->MaxServerMailCount()) + ":";
  if (mirror->MailList)
    for (size_t i = 0; i < mirror->MailList->size() && i < kMailBatch; ++i)
      out += " " + std::to_string((*mirror->MailList)[i].MailId) + ((*mirror->MailList)[i].MailRead ? " read" : "");
  return out;
}

int64_t Held(const std::set<int32_t>& ids) {
  int64_t n = 0;
  for (int32_t id : ids) n += Mirror()->GetItemCount(id);
  return n;
}

class ShopRoundTripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetQuiet(std::getenv("VANTREL_LOG") == nullptr);
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-shop-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    VantrelPuzzle::Network::BaseSession::OnPacket = nullptr;
    VantrelPuzzle::Shop::GachaCutsceneManager::OnPresent() = nullptr;
    Engine::Log::SetQuiet(false);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // Runs the script to its end; the draws' answers are counted on the way.
  LobbyScript::Status Run(BattleRun& run, const char* source) {
    return testing_scripts::RunScript(run, source, failures, [this](const PellowBase::PacketBase& p) {
      if (auto* bought = dynamic_cast<const PellowShare::Packet::CGPacket::GCShopMainPurchaseAnsPacket*>(&p);
          bought && bought->GachaId != 0)
        for (const auto& card : bought->RewardItems) {
          drawn.insert(card.ItemTableId);
          cards += card.ItemAmount;
        }
    });
  }

  std::string dir;
  std::vector<std::string> failures;
  // The items the draws answered and how many cards they made.
  std::set<int32_t> drawn;
  int64_t cards = 0;
};

TEST_F(ShopRoundTripTest, PurchasesDrawsAndMailOutliveAStandInRestart) {
  BattleRun::Options options;
  options.directory = dir;
  std::string kept;
  {
    BattleRun run(options);
    ASSERT_TRUE(run.BootToLobby()) << run.failure;
    const ServerDataContainer* mirror = Mirror();
    ASSERT_EQ(mirror->GetItemCount(kTicket), 9);
    ASSERT_EQ(mirror->GetItemCount(kFreeDiamond), 3000);
    const int64_t gold = mirror->GetItemCount(kGold);
    // The sample equipment items (the draws answer some of them) as held before.
    std::map<int32_t, int64_t> before;
    for (int32_t id = 1000001; id <= 1000008; ++id) before[id] = mirror->GetItemCount(id);

    ASSERT_EQ(Run(run, kRoad), LobbyScript::Status::Done) << ::testing::PrintToString(failures);
    mirror = Mirror();
    EXPECT_NE(mirror->GetItemCount(kGold), gold) << "the gold product was paid";
    EXPECT_EQ(mirror->GetItemCount(kTicket), 8) << "one ticket for the one-draw, none for the ten";
    EXPECT_EQ(cards, 11) << "one card, then ten";
    int64_t heldBefore = 0;
    for (int32_t id : drawn) heldBefore += before.count(id) ? before[id] : 0;
    EXPECT_EQ(Held(drawn), heldBefore + cards) << "every drawn card is owned";
    ASSERT_TRUE(mirror->MailList && !mirror->MailList->empty());
    EXPECT_EQ(std::count_if(mirror->MailList->begin(), mirror->MailList->end(),
                            [](const PellowBase::MailData& mail) { return mail.MailRead; }),
              1)
        << "the collected mail";
    kept = Kept(drawn);
  }

  // The stand-in starts again on the same database, on new ports; the client
  // boots again over its kept settings as the same guest.
  BattleRun again(options);
  ASSERT_TRUE(again.BootToLobby()) << again.failure;
  ASSERT_EQ(Run(again, kMailBox), LobbyScript::Status::Done) << ::testing::PrintToString(failures);
  again.StepUntil([] { return false; }, 60);
  EXPECT_EQ(Kept(drawn), kept);
}

}  // namespace
