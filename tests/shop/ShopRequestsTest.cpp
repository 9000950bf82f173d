// The main shop's and the mail box's openings against a loopback stand-in whose
// answers the tests script: an answer to the buy counts opens the shop on its
// counts, an error only releases the lobby's lock; a refused mail load still
// opens the box.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <vector>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsB.h"
#include "engine/GameObject.h"
#include "framework/ui/UIInputLockManager.h"
#include "framework/ui/UIManager.h"
#include "network_state/ScreenMirrorFixture.h"
#include "shop/MailUI.h"
#include "shop/UIShop.h"

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using PellowBase::ContentsErrorCode;
using PellowShare::Packet::CGPacketId;
using VantrelPuzzle::Shop::UIShop;

class ShopRequests : public ScreenMirrorTest {
 protected:
  void SetUp() override {
    ScreenMirrorTest::SetUp();
    MakeRoot({});
    ConnectScreens();
  }
};

TEST_F(ShopRequests, AnErrorAnswerToTheBuyCountsOnlyReleasesTheLock) {
  struct Case {
    const char* what;
    ContentsErrorCode code;
    bool opens;
  };
  const Case cases[] = {
      {"refused", ContentsErrorCode::NOT_MATCHED_UUID_PCINFO, false},
      {"answered", ContentsErrorCode::SUCCESS, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::atomic<int> asked{0};
    server->SetAnswer(static_cast<int>(CGPacketId::CG_ShopMainUserStateReqPacketId),
                      [&asked, code = c.code](const PellowBase::PacketBase&) {
                        ++asked;
                        auto answer = std::make_unique<CG::GCShopMainUserStateAnsPacket>();
                        answer->ErrorCode = code;
                        PellowBase::ShopUserStateData counts;
                        counts.BuyLImitDay = {{31, 1}};
                        answer->UserState = counts;
                        std::vector<PacketPtr> out;
                        out.push_back(std::move(answer));
                        return out;
                      });
    M()->ShopState.reset();
    // As the lobby opens it: its lock first, then the window's Init.
    Drovane::UIInputLockManager::StartLock(UIShop::LockKey);
    UI()->Show<UIShop>(
        [](UIShop* shop) { shop->Init(PellowBase::ItemType::None, VantrelPuzzle::Data::MainShopTabType::Package); });
    ASSERT_TRUE(Pump([&] { return asked.load() == 1 && !Drovane::UIInputLockManager::IsLock(UIShop::LockKey); }));
    Pump([n = 0]() mutable { return ++n > 4; });
    UIShop* shop = UI()->GetUI<UIShop>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->contentsRoot->activeSelf(), c.opens);
    EXPECT_EQ(M()->ShopState.has_value(), c.opens) << "an error stores no counts";
    EXPECT_EQ(M()->GetShopBuyCount(31, PellowBase::ShopResetType::Day), c.opens ? 1 : 0);
    UI()->CloseUI<UIShop>();
    Pump([] { return UI()->GetUI<UIShop>() == nullptr; });
    server->ClearAnswer(static_cast<int>(CGPacketId::CG_ShopMainUserStateReqPacketId));
  }
}

// The box's opening lock has no time limit: a refused load must still open the box and end it.
TEST_F(ShopRequests, ARefusedMailLoadStillOpensTheBoxOnTheCacheAndEndsItsLock) {
  std::atomic<int> asked{0};
  server->SetAnswer(static_cast<int>(CGPacketId::CG_LoadMailReqPacketId), [&asked](const PellowBase::PacketBase&) {
    ++asked;
    auto answer = std::make_unique<CG::GCLoadMailAnsPacket>();
    answer->ErrorCode = ContentsErrorCode::NOT_MATCHED_UUID_PCINFO;
    std::vector<PacketPtr> out;
    out.push_back(std::move(answer));
    return out;
  });
  VantrelPuzzle::Mail::MailUI::ShowMail();
  ASSERT_TRUE(Pump([&] { return asked.load() == 1 && UI()->GetUI<VantrelPuzzle::Mail::MailUI>() != nullptr; }));
  Pump([n = 0]() mutable { return ++n > 4; });
  EXPECT_FALSE(Drovane::UIInputLockManager::IsLock("MailUI"));
}

}  // namespace
