// The mail box's page count over the server's mail total, and a mail row's
// countdown to its expiry on the game clock.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/core/DateTime.h"
#include "gameui/presentation/UITimeCounterComponent.h"
#include "lobby/LobbyFixture.h"
#include "shop/MailUI.h"

namespace VantrelPuzzle::Mail {
namespace {

// The cases amount to the total divided by twenty, rounded up and held between one and five: 45
// gives 3, 150 would need 8 but stops at 5, and both 0 and -3 still give one page.
TEST(MailBox, PagesAreTwentyMailsFromOneToFive) {
  struct Case {
    int32_t total;
    int pages;
  };
  for (const Case c : {Case{0, 1}, Case{20, 1}, Case{21, 2}, Case{45, 3}, Case{100, 5}, Case{150, 5}, Case{-3, 1}})
    EXPECT_EQ(MailUI::PageCountOf(c.total), c.pages) << c.total;
}

class MailRowTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    now = Engine::DateTime(2026, 3, 1, 12, 0, 0, 0, Engine::DateTimeKind::Utc);
    // Both clocks read this fixture's now, so mail times and countdowns move only when Run()
    // changes it.
    Engine::DateTime::SetClocks([this] { return now; }, [this] { return now; });
    row = MailElement::Build(Engine::GameObject::CreateUI("UIMail_ListItem"));
  }
  void Run(double seconds) {
    // The half added before the cast rounds to whole frames, so Run(3) is 192 steps. The clock
    // moves before Frame(), so each frame already sees its own time.
    for (int i = 0; i < static_cast<int>(seconds * 64.0 + 0.5); ++i) {
      now = now.AddSeconds(kFrame);
      Frame();
    }
  }
  PellowBase::MailData Mail(double expiresIn, uint8_t noExpire) {
    PellowBase::MailData mail;
    mail.MailId = 1;
    mail.SendTime = now.AddSeconds(-60);
    mail.ExpireTime = now.AddSeconds(expiresIn);
    mail.NoExpire = noExpire;
    return mail;
  }
  Engine::DateTime now;
  MailElement* row = nullptr;
};

TEST_F(MailRowTest, AnUnreadMailTurnsExpiredWhenItsCountdownEndsAndANeverExpiringOneDoesNot) {
  row->SetMailData(Mail(2, 0), nullptr);
  ASSERT_NE(row->expireTimeComponentAction.Get(), nullptr);
  EXPECT_TRUE(row->expireTimeComponentAction->IsCounting());
  EXPECT_TRUE(row->sendBtn->activeSelf());
  EXPECT_FALSE(row->overTimeBtn->activeSelf());
  Run(3);
  EXPECT_FALSE(row->sendBtn->activeSelf()) << "expired: nothing to collect";
  EXPECT_TRUE(row->overTimeBtn->activeSelf());

  // The same row is refilled after expiring: this fill must undo the expired look, and NoExpire
  // must win over an ExpireTime only two seconds ahead.
  row->SetMailData(Mail(2, 1), nullptr);
  EXPECT_FALSE(row->expireTimeComponentAction->IsCounting());
  EXPECT_FALSE(row->timerGroup->activeSelf());
  Run(3);
  EXPECT_TRUE(row->sendBtn->activeSelf());
  EXPECT_FALSE(row->overTimeBtn->activeSelf());
}

}  // namespace
}  // namespace VantrelPuzzle::Mail
