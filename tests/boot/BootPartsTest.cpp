#include <algorithm>

#include "BootFixture.h"
#include "PellowEnums.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "boot/CheckPrivacyPolicyState.h"
#include "boot/IAPManager.h"
#include "boot/PlatformManager.h"
#include "boot/PlayPrologue.h"
#include "boot/UIAccountConnect.h"
#include "boot/UILogin.h"
#include "boot/UIPrivacyPolicy.h"
#include "data/localization/Localization.h"
#include "framework/ui/UIInputLockManager.h"
#include "network/state/LastLoginInfo.h"
#include "network/state/ServerDataContainer.h"
#include "server/Families.h"
#include "server/StoredRows.h"

namespace CG = PellowShare::Packet::CGPacket;
using PellowBase::ContentsErrorCode;
using VantrelPuzzle::Localization;
using VantrelPuzzle::Boot::LastLoginInfo;
using VantrelPuzzle::Boot::LoginPlatformType;

namespace {

// Null while no UI manager is assigned as well as when GetUI finds no such window, so a test can
// poll it from the first frame of a boot and again to see a window close.
template <typename T>
T* Window() {
  return Drovane::UIManager::IsAssigned() ? Drovane::UIManager::Instance()->GetUI<T>() : nullptr;
}

// Settings written before the client starts, as an earlier run left them.
void Stored(const std::string& dir, const std::function<void()>& write) {
  // The order matters: the path is set and the settings reset before `write`, so its values land
  // in this test's directory, and Save comes last because BeginRun reads the settings again from
  // there. Call this before BeginRun, not after it.
  Engine::PlayerPrefs::SetStoragePath(dir + "/config/settings.json");
  Engine::PlayerPrefs::ResetForTests();
  write();
  Engine::PlayerPrefs::Save();
}

// Adds the way to the lobby that the linking and purchase tests start from, and short access to
// the client's copy of the server's data.
class BootParts : public BootTest {
 public:
  // Boots with nothing stored beforehand and lets the auto-answer press through the windows, so it
  // ends as a guest login. It must return void, as the fatal gtest assertion inside requires; on
  // failure the message names the last boot state reached.
  void BootToLobby() {
    BeginRun();
    ASSERT_TRUE(Until(InLobby)) << "last state " << (states.empty() ? "-" : states.back());
    // At 64 frames a second, 100 ms is 6.4 frames, so at least 6 frames run however slow the
    // machine is, giving work begun on entering the lobby time to finish.
    Settle(100);
  }
  VantrelPuzzle::Network::ServerDataContainer* Mirror() {
    return VantrelPuzzle::Network::ServerDataContainer::Instance();
  }
};

}  // namespace

// Walks the consent window through one toggle, both toggles and the agree-to-all button. The
// confirm button must follow the two single toggles at every step, and consent may be stored only
// by a confirm made while both are on.
TEST_F(BootParts, TheConsentWindowKeepsItsTogglesInStepAndStoresOnlyBothAgreed) {
  // The auto-answer would press the windows itself during Frame, so it stays off while the test
  // presses them by hand.
  autoAnswer = false;
  BeginRun();
  ASSERT_TRUE(Until([] { return Window<VantrelPuzzle::Boot::UILogin>() != nullptr; }));
  Window<VantrelPuzzle::Boot::UILogin>()->guestButton->Press();
  ASSERT_TRUE(Until([] { return Window<VantrelPuzzle::Boot::UIPrivacyPolicy>() != nullptr; }));
  Settle(30);
  auto* w = Window<VantrelPuzzle::Boot::UIPrivacyPolicy>();
  EXPECT_TRUE(w->disableStateButton->Disabled());

  // With one of the two consents given, the agree-to-all mark stays off and confirming stays
  // disabled; both change together once the second consent is on.
  w->privacyPolicy->SetIsOn(true);
  EXPECT_FALSE(w->policyAll->isOn());
  EXPECT_TRUE(w->disableStateButton->Disabled());
  // A refusal explains itself and stores nothing.
  w->disableStateButton->OnClickForce();
  // The forced click gets past the disabled look of the button, so this checks the handler's own
  // refusal: a box is shown, neither the state nor the stored key changes, and the boot waits
  // where it was.
  ASSERT_FALSE(boxes.empty());
  EXPECT_NE(boxes.back().find(Localization::GetLocalString("SystemInfo/Policy_MessageBox_Dec")), std::string::npos);
  EXPECT_FALSE(VantrelPuzzle::Boot::CheckPrivacyPolicyState::GetPrivacyPolicyState());
  EXPECT_FALSE(Engine::PlayerPrefs::HasKey("PrivacyPolicyState"));
  EXPECT_TRUE(LastState("CheckPrivacyPolicyFsm"));

  w->purposeCollectionUse->SetIsOn(true);
  EXPECT_TRUE(w->policyAll->isOn());
  EXPECT_FALSE(w->disableStateButton->Disabled());
  w->purposeCollectionUse->SetIsOn(false);
  EXPECT_FALSE(w->policyAll->isOn());
  EXPECT_TRUE(w->disableStateButton->Disabled());

  // The button switches both consents together: from all off, the first press turns everything on,
  // the second turns everything off, and the third turns it on again for the confirm below.
  w->policyAllButton->Press();
  EXPECT_TRUE(w->privacyPolicy->isOn() && w->purposeCollectionUse->isOn() && w->policyAll->isOn());
  EXPECT_FALSE(w->disableStateButton->Disabled());
  w->policyAllButton->Press();
  EXPECT_FALSE(w->privacyPolicy->isOn() || w->purposeCollectionUse->isOn() || w->policyAll->isOn());
  w->policyAllButton->Press();
  w->disableStateButton->OnClickForce();
  w->disableStateButton->OnClickForce();  // a second press completes nothing more
  EXPECT_TRUE(VantrelPuzzle::Boot::CheckPrivacyPolicyState::GetPrivacyPolicyState());
  // The fixture records a transition's source only when it differs from the last entry, so A to B
  // to C is stored as A, B, C. One entry here therefore means the state was entered once, although
  // no frame ran between the two presses.
  EXPECT_EQ(std::count(states.begin(), states.end(), "CheckServerOnline"), 1);
  Settle(10);
  EXPECT_EQ(Window<VantrelPuzzle::Boot::UIPrivacyPolicy>(), nullptr);
  // The boot goes on to the lobby (nothing is left half loaded), through the
  // prologue battle played as a new player would.
  autoAnswer = true;
  EXPECT_TRUE(Until(InLobby));
}

// Boots once per row with different stored settings and counts the windows that opened. A stored
// login alone skips the login window, but the consent window is skipped only when a readable login
// and the consent are both stored.
TEST_F(BootParts, StoredLoginsAndConsentDecideWhichWindowsOpen) {
  struct Case {
    const char* name;
    std::function<void()> stored;
    size_t loginWindows, consentWindows;
  } cases[] = {
      {"nothing stored", [] {}, 1, 1},
      {"a stored login completes at once",
       [] { Engine::PlayerPrefs::SetString("LastLoginInfo", R"({"platform":1,"key":"k-1"})"); }, 0, 1},
      {"consent without a login still asks", [] { Engine::PlayerPrefs::SetInt("PrivacyPolicyState", 1); }, 1, 1},
      {"a corrupt record counts as none",
       [] {
         // The JSON is cut off after the colon, so it cannot be parsed. Consent is stored as well,
         // which shows that an unreadable login brings back both windows, just as having no login
         // does.
         Engine::PlayerPrefs::SetString("LastLoginInfo", "{\"platform\":");
         Engine::PlayerPrefs::SetInt("PrivacyPolicyState", 1);
       },
       1, 1},
      {"login and consent skip both",
       [] {
         Engine::PlayerPrefs::SetString("LastLoginInfo", R"({"platform":1,"key":"k-2"})");
         Engine::PlayerPrefs::SetInt("PrivacyPolicyState", 1);
       },
       0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A boot writes its own login and consent here, which would decide the next row's windows. The
    // server's database lies outside this directory and is kept across the rows.
    std::filesystem::remove_all(dir + "/config");
    Stored(dir, c.stored);
    BeginRun();
    ASSERT_TRUE(Until(InLobby)) << "last state " << (states.empty() ? "-" : states.back());
    EXPECT_EQ(Opened("UILogin"), c.loginWindows);
    EXPECT_EQ(Opened("UIPrivacyPolicy"), c.consentWindows);
  }
  // BeginRun clears the recorded windows and states but not the log lines, so a search after the
  // loop still covers the run with the corrupt record.
  EXPECT_TRUE(Logged("stored login record is unreadable"));
}

// Tries each sign-in outcome in turn on the same open login window: a fault shows a box, a cancel
// shows nothing, and both leave the window open with no login stored. Success stores the Google
// key, closes the window and lets the boot go on.
TEST_F(BootParts, LoginWindowGuestGoogleAppleAndSignInOutcomes) {
  autoAnswer = false;
  config.signInResult = "faulted";
  BeginRun();
  ASSERT_TRUE(Until([] { return Window<VantrelPuzzle::Boot::UILogin>() != nullptr; }));
  auto* login = Window<VantrelPuzzle::Boot::UILogin>();
  login->appleButton->Press();
  login->googleButton->Press();
  Settle(10);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back(), "Error|Google Login Fault");
  EXPECT_FALSE(LastLoginInfo::GetLastLoginInfo());
  ASSERT_NE(Window<VantrelPuzzle::Boot::UILogin>(), nullptr);

  platform->config.signInResult = "cancelled";
  login->googleButton->Press();
  Settle(10);
  // Still the single box from the fault, so neither the Apple press nor the cancelled sign-in
  // showed one.
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_FALSE(LastLoginInfo::GetLastLoginInfo());

  platform->config.signInResult = "signedIn";
  login->googleButton->Press();
  ASSERT_TRUE(Until([] { return Window<VantrelPuzzle::Boot::UILogin>() == nullptr; }));
  auto stored = LastLoginInfo::GetLastLoginInfo();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->platform, LoginPlatformType::Google);
  EXPECT_EQ(stored->key, "test-google-user");
  EXPECT_EQ(platform->signIn.configureCount, 1);  // configured once per run
  // One entry after three Google presses: the faulted and cancelled attempts did not move the boot
  // forward.
  EXPECT_EQ(std::count(states.begin(), states.end(), "UpdateAddressablesCatalog"), 1);
  // The user id doubles as the stored login key, and it must not appear in any line logged since
  // SetUp.
  EXPECT_FALSE(Logged("test-google-user"));
}

// Needs no boot: it sets the hero's level and experience, the stored flag and the skip setting
// directly, then asks IsBrandNew.
TEST(BootPrologue, OnlyABrandNewPlayerWithTheFlagPlaysIt) {
  Engine::World::Reset();
  auto* mirror = VantrelPuzzle::Network::ServerDataContainer::Instance();
  // The first row is the accepted case, and each of the four refused rows changes one value of it:
  // level 2, experience 1, flag 0, or skip on. The last row shows that level 0 is accepted just
  // like level 1.
  struct Case {
    int level;
    int64_t exp;
    int flag;
    bool skip;
    bool expected;
  } cases[] = {{1, 0, 1, false, true},  {2, 0, 1, false, false}, {1, 1, 1, false, false},
               {1, 0, 0, false, false}, {1, 0, 1, true, false},  {0, 0, 1, false, true}};
  for (const auto& c : cases) {
    mirror->HeroLevel = c.level;
    mirror->HeroExp = c.exp;
    Engine::PlayerPrefs::SetInt("PlayPrologueBattle", c.flag);
    VantrelPuzzle::Boot::BootSettings::skipPrologue = c.skip;
    EXPECT_EQ(VantrelPuzzle::Boot::PlayPrologue::IsBrandNew(), c.expected) << c.level << " " << c.exp << " " << c.flag;
  }
  // The static setting and the stored key would outlast this test, so both are cleared for
  // whatever runs next in the process.
  VantrelPuzzle::Boot::BootSettings::skipPrologue = false;
  Engine::PlayerPrefs::DeleteKey("PlayPrologueBattle");
  Engine::World::Reset();
}

// Takes one guest through a refused link, a cancelled and a faulted sign-in, an accepted link and
// the link reward. The stored login decides how the next boot logs in, so it must stay the guest's
// until the server has accepted the link.
TEST_F(BootParts, LinkingStoresTheGoogleLoginOnlyWhenTheServerAcceptsAndOnlyItsAnswerEndsTheLinkingState) {
  BootToLobby();
  ASSERT_EQ(LastLoginInfo::GetLastLoginInfo()->platform, LoginPlatformType::Guest);
  const std::string guestKey = LastLoginInfo::GetLastLoginInfo()->key;
  Drovane::UIManager::Instance()->Show<VantrelPuzzle::Boot::UIAccountConnect>();
  ASSERT_TRUE(Until([] { return Window<VantrelPuzzle::Boot::UIAccountConnect>() != nullptr; }));
  auto* window = Window<VantrelPuzzle::Boot::UIAccountConnect>();
  auto* google = window->platforms[1].Get();
  auto* reward = window->platformReward.Get();
  // Only the guest is linked: the reward waits for a link.
  EXPECT_TRUE(reward->rewardButton->Disabled());
  // The forced click reaches the handler of the disabled button, which answers with a toast saying
  // that a link is needed first.
  reward->rewardButton->OnClickForce();
  EXPECT_EQ(std::count(shownToasts.begin(), shownToasts.end(),
                       Localization::GetLocalString("Menu/Account_ConnectRewardNeedDesc")),
            1);

  // A refused link: the session's error box; the stored login stays the
  // guest's and the window stays in its linking state (the back key passes).
  const int linkId = static_cast<int>(CG::CGAddNewLoginPlatformTypeReqPacket::kId);
  server->SetErrorCode(linkId, std::make_unique<CG::GCAddNewLoginPlatformTypeAnsPacket>(),
                       ContentsErrorCode::CANNOT_ADD_LOGIN_PLATFORM_TYPE);
  auto* controller = VantrelPuzzle::Network::NetworkController::Instance();
  // Counts the link requests the client still awaits, looked up by the id of the answer packet and
  // not of the request.
  auto pendingLinks = [&] {
    return controller->GetGameSession()->PendingCount(
        PellowShare::Packet::CGPacketId::GC_AddNewLoginPlatformTypeAnsPacketId);
  };
  google->ClickConnect();
  ASSERT_TRUE(window->PlatformConnecting());
  EXPECT_FALSE(window->OnBackButton());
  // Both halves are needed: nothing is pending before the request goes out, and the server has
  // received it before the client has handled the answer. Together they mean that the refusal has
  // been processed.
  ASSERT_TRUE(Until([&] { return server->ReceivedCount(linkId) == 1 && pendingLinks() == 0; }));
  Settle(10);
  // Out of the linking state the back key would close the window under the test.
  ASSERT_TRUE(window->PlatformConnecting());
  EXPECT_FALSE(window->OnBackButton());
  EXPECT_EQ(LastLoginInfo::GetLastLoginInfo()->key, guestKey);
  EXPECT_FALSE(Mirror()->LoginPlatformTypeSet->contains(LoginPlatformType::Google));

  // A cancelled or faulted sign-in sends nothing and leaves the linking state
  // set; only the fault shows its box.
  const size_t links = server->ReceivedCount(linkId);
  // `links` is 1 here, from the refused request, and must stay 1 through both endings because a
  // sign-in that yields no user has nothing to send.
  const struct Case {
    const char* result;
    bool box;
  } endings[] = {{"cancelled", false}, {"faulted", true}};
  for (const Case& c : endings) {
    SCOPED_TRACE(c.result);
    platform->config.signInResult = c.result;
    const size_t before = boxes.size();
    google->ClickConnect();
    // There is no event to wait for when nothing should happen, so a fixed time gives a wrong
    // request or box the chance to appear.
    Settle(20);
    ASSERT_TRUE(window->PlatformConnecting());
    EXPECT_FALSE(window->OnBackButton());
    EXPECT_EQ(server->ReceivedCount(linkId), links);
    EXPECT_EQ(boxes.size() > before, c.box);
    if (c.box) {
      EXPECT_NE(boxes.back().find("Google Login Fault"), std::string::npos);
    }
    EXPECT_EQ(LastLoginInfo::GetLastLoginInfo()->key, guestKey);
  }

  // An accepted link: then, and only then, the next boot logs in with Google.
  server->ClearAnswer(linkId);
  platform->config.signInResult = "signedIn";
  google->ClickConnect();
  // While the link request waits for its answer (a fast server may answer
  // within the frame that sends it, so the wait is the client's own).
  ASSERT_TRUE(Until([&] { return pendingLinks() > 0; }));
  // Checked while the answer is still outstanding: signing in with Google is not enough to replace
  // the stored guest login.
  EXPECT_EQ(LastLoginInfo::GetLastLoginInfo()->platform, LoginPlatformType::Guest);
  ASSERT_TRUE(Until([&] {
    return server->ReceivedCount(static_cast<int>(CG::CGAddNewLoginPlatformTypeReqPacket::kId)) == links + 1;
  }));
  ASSERT_TRUE(Until([&] { return !window->PlatformConnecting(); }));
  EXPECT_EQ(LastLoginInfo::GetLastLoginInfo()->platform, LoginPlatformType::Google);
  EXPECT_TRUE(Mirror()->LoginPlatformTypeSet->contains(LoginPlatformType::Google));
  EXPECT_FALSE(reward->rewardButton->Disabled());
  // The linked Google key now reaches the guest's account, so the next boot keeps the player.
  const auto guestAccount = server->Store().FindByKey(static_cast<int32_t>(LoginPlatformType::Guest), guestKey);
  const auto googleAccount = server->Store().FindByKey(static_cast<int32_t>(LoginPlatformType::Google),
                                                       LastLoginInfo::GetLastLoginInfo()->key);
  ASSERT_TRUE(guestAccount && googleAccount);
  EXPECT_EQ(googleAccount->UserId, guestAccount->UserId);

  // The reward once: the answer marks it taken and the panel closes.
  reward->rewardButton->OnClickForce();
  ASSERT_TRUE(Until([&] { return Mirror()->ReceivePlatformReward; }));
  Settle(5);
  EXPECT_TRUE(reward->rewardButton->Disabled());
  EXPECT_FALSE(reward->rewardRoot->activeSelf());
  // A total of one also proves that the forced click made before any link sent no request.
  EXPECT_EQ(server->ReceivedCount(static_cast<int>(CG::CGReceivePlatformRewardReqPacket::kId)), 1u);
  // The next login answer reports the link and the taken reward.
  std::set<LoginPlatformType> platforms;
  bool rewardTaken = false;
  // Reads the link and the reward from the server's store instead of the client's copy, so it
  // shows that both were saved and not just reflected in the open session.
  VantrelPuzzle::StandIn::AddLinkedLogins(server->Store(), guestAccount->UserId, platforms, rewardTaken);
  EXPECT_TRUE(platforms.contains(LoginPlatformType::Google));
  EXPECT_TRUE(rewardTaken);
}

// Follows purchases through five situations: left over from an earlier run, started here, refused
// by the server, unreadable, and already granted. A purchase stays pending in the store until it
// is confirmed, so the pending list shows what a later start would take up again. The callback
// counters run on across the phases.
TEST_F(BootParts, PurchasesKeepOneRecordPerTransactionAndConfirmOnlyAfterTheServer) {
  BootToLobby();
  auto* mirror = Mirror();
  // The shop offers one store product and one without a store id.
  std::map<int32_t, VantrelPuzzle::Data::CertifiedShopProductData> products;
  VantrelPuzzle::Network::ShopMerchandiseData a, b;
  a.MerchandiseId = 1;
  b.MerchandiseId = 2;
  products.emplace(1, VantrelPuzzle::Data::CertifiedShopProductData(a));
  products.emplace(2, VantrelPuzzle::Data::CertifiedShopProductData(b));
  products.at(1).ProductID = "vantrel_cash_01";
  products.at(2).ProductID = "";
  // Has to be in place before the manager is created below, because its registered products are
  // checked straight after Create, with no frame in between.
  mirror->ShopProducts = products;
  // The server sells the store product as cash goods.
  const auto account =
      server->Store().FindByKey(static_cast<int32_t>(LoginPlatformType::Guest), LastLoginInfo::GetLastLoginInfo()->key);
  ASSERT_TRUE(account);
  server->Store().Put(
      VantrelPuzzle::StandIn::Stored::kShopProducts, account->UserId, 1,
      {.cost = 4, .costValue = 199, .reward = 2001, .rewardCount = 100, .productId = "vantrel_cash_01"});
  // Two undelivered purchases of an earlier run, with tokens the store signed.
  const std::string tokenA = platform->store->MakeToken("vantrel_cash_01");
  platform->store->AddPendingForTests(
      {"T-a", "vantrel_cash_01", platform->store->MakeReceipt("T-a", "vantrel_cash_01", tokenA)});
  platform->store->AddPendingForTests(
      {"T-b", "vantrel_cash_01",
       platform->store->MakeReceipt("T-b", "vantrel_cash_01", platform->store->MakeToken("vantrel_cash_01"))});
  // The manager from the boot is replaced so that a new one starts with the two purchases already
  // pending, as after a restart of the client.
  Engine::Object::DestroyImmediate(VantrelPuzzle::Boot::IAPManager::Instance->gameObject());
  auto* iap = VantrelPuzzle::Boot::IAPManager::Create();
  EXPECT_EQ(iap->RegisteredProducts(), std::vector<std::string>{"vantrel_cash_01"});
  ASSERT_TRUE(Until([&] { return platform->store->PendingPurchases().empty(); }));
  EXPECT_EQ(server->ReceivedCount(static_cast<int>(CG::CGShopMainPurchaseCashReqPacket::kId)), 2u);
  EXPECT_TRUE(
      Until([&] { return VantrelPuzzle::Platform::PlatformCalls::Count("Store.ConfirmPendingPurchase T-") == 2; }));
  // The wait above counts confirmations by their shared prefix, which two calls for the same
  // transaction would also satisfy, so each id is checked on its own.
  EXPECT_EQ(VantrelPuzzle::Platform::PlatformCalls::Count("Store.ConfirmPendingPurchase T-a"), 1u);
  EXPECT_EQ(VantrelPuzzle::Platform::PlatformCalls::Count("Store.ConfirmPendingPurchase T-b"), 1u);
  EXPECT_EQ(iap->WaitingRecords(), 0u);
  EXPECT_TRUE(iap->HasStoreExtension());
  EXPECT_FALSE(iap->PurchasingProduct().has_value());

  // A purchase started here: locked until the server answers, then confirmed and reported.
  int success = 0, fail = 0;
  // Event and toast counts are taken first because the two recovered purchases may already have
  // added to them; the checks below look at the growth.
  const size_t shopEvents = platform->analytics.events.size();
  const std::string delivered = Localization::GetLocalString("Shop/IAPResult");
  const size_t deliveredToasts = static_cast<size_t>(std::count(shownToasts.begin(), shownToasts.end(), delivered));
  VantrelPuzzle::Boot::IAPManager::PurchaseProduct(
      "vantrel_cash_01", [&] { ++success; }, [&] { ++fail; });
  EXPECT_TRUE(Drovane::UIInputLockManager::IsLock(VantrelPuzzle::Boot::IAPManager::_LockString));
  // Refused within the call itself: `fail` is 1 before any frame has run, while the first purchase
  // goes on undisturbed. Later checks count on from this 1.
  VantrelPuzzle::Boot::IAPManager::PurchaseProduct(
      "vantrel_cash_01", [&] { ++success; }, [&] { ++fail; });
  EXPECT_EQ(fail, 1);  // one at a time
  // While the server has the receipt, the product waits for confirmation.
  ASSERT_TRUE(Until([&] { return iap->PurchasingProduct().has_value() || success == 1; }));
  // The wait above also ends on success, so a purchase that finished without ever showing its
  // product fails here at once instead of using up the whole timeout.
  ASSERT_TRUE(iap->PurchasingProduct().has_value());
  EXPECT_EQ(iap->PurchasingProduct()->id, "vantrel_cash_01");
  EXPECT_EQ(iap->PurchasingProduct()->isoCurrencyCode, "USD");
  ASSERT_TRUE(Until([&] { return success == 1; }));
  EXPECT_FALSE(iap->PurchasingProduct().has_value());
  EXPECT_FALSE(Drovane::UIInputLockManager::IsLock(VantrelPuzzle::Boot::IAPManager::_LockString));
  EXPECT_TRUE(platform->store->PendingPurchases().empty());
  EXPECT_EQ(static_cast<size_t>(std::count(shownToasts.begin(), shownToasts.end(), delivered)), deliveredToasts + 1);
  ASSERT_GT(platform->analytics.events.size(), shopEvents);
  EXPECT_EQ(platform->analytics.events.back().name, "log_shop_iap");
  EXPECT_EQ(platform->analytics.events.back().params[0].first, "server");

  // The server refuses: the box, no callback either way, and the purchase stays pending.
  server->SetErrorCode(static_cast<int>(CG::CGShopMainPurchaseCashReqPacket::kId),
                       std::make_unique<CG::GCShopMainPurchaseCashAnsPacket>(),
                       ContentsErrorCode::INVALID_REWARD_AMOUNT);
  const size_t boxesBefore = boxes.size();
  VantrelPuzzle::Boot::IAPManager::PurchaseProduct(
      "vantrel_cash_01", [&] { ++success; }, [&] { ++fail; });
  ASSERT_TRUE(Until([&] { return boxes.size() > boxesBefore; }));
  EXPECT_NE(boxes.back().find("Purchase Error:INVALID_REWARD_AMOUNT"), std::string::npos);
  // A few more frames give a wrong callback time to arrive; the counters must stay at one failure,
  // from the refused second call, and one success.
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(fail, 1);
  EXPECT_EQ(success, 1);
  EXPECT_FALSE(iap->PurchasingProduct().has_value());
  EXPECT_EQ(platform->store->PendingPurchases().size(), 1u);
  EXPECT_FALSE(Drovane::UIInputLockManager::IsLock(VantrelPuzzle::Boot::IAPManager::_LockString));

  // An unreadable receipt: unlocked, failed, left pending, nothing sent.
  server->ClearAnswer(static_cast<int>(CG::CGShopMainPurchaseCashReqPacket::kId));
  platform->config.purchase = "unreadable";
  const size_t sent = server->ReceivedCount(static_cast<int>(CG::CGShopMainPurchaseCashReqPacket::kId));
  VantrelPuzzle::Boot::IAPManager::PurchaseProduct(
      "vantrel_cash_01", [&] { ++success; }, [&] { ++fail; });
  // The second failure is this purchase's own, since the server's refusal before it called neither
  // callback.
  ASSERT_TRUE(Until([&] { return fail == 2; }));
  EXPECT_EQ(server->ReceivedCount(static_cast<int>(CG::CGShopMainPurchaseCashReqPacket::kId)), sent);
  // Two are left: the purchase the server refused and this unreadable one.
  EXPECT_EQ(platform->store->PendingPurchases().size(), 2u);
  EXPECT_FALSE(Drovane::UIInputLockManager::IsLock(VantrelPuzzle::Boot::IAPManager::_LockString));
  EXPECT_EQ(success, 1);

  // A token the server already granted: success without goods, and still confirmed.
  platform->config.purchase = "receipt";
  // This reuses the token already redeemed for T-a under a new transaction id, so the server has
  // nothing more to grant but the store still needs its confirmation.
  platform->store->AddPendingForTests(
      {"T-again", "vantrel_cash_01", platform->store->MakeReceipt("T-again", "vantrel_cash_01", tokenA)});
  const std::string plain = Localization::GetLocalString("Shop/PurchaseSuccess");
  const size_t plainToasts = static_cast<size_t>(std::count(shownToasts.begin(), shownToasts.end(), plain));
  Engine::Object::DestroyImmediate(VantrelPuzzle::Boot::IAPManager::Instance->gameObject());
  VantrelPuzzle::Boot::IAPManager::Create();
  // Waits for this transaction by name, not for an empty pending list, because the two purchases
  // left over from the phases above are in the store as well.
  ASSERT_TRUE(Until(
      [&] { return VantrelPuzzle::Platform::PlatformCalls::Count("Store.ConfirmPendingPurchase T-again") == 1; }));
  EXPECT_EQ(static_cast<size_t>(std::count(shownToasts.begin(), shownToasts.end(), plain)), plainToasts + 1);
}
