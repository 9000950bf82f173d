// The ticket widget against the mirror: the first display, the count-up when
// tickets are added, a drop, the countdown to the next ticket, the maximum,
// a missing record and the kind switch.
#include "MirrorFixture.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "engine/GameObject.h"
#include "gameui/item/TicketCount.h"

using PellowBase::TicketType;
using VantrelPuzzle::GameTime;
using VantrelPuzzle::GameItem::TicketCount;
namespace CG = PellowShare::Packet::CGPacket;

namespace {

class TicketCountTest : public MirrorTest {
 protected:
  void SetUp() override {
    MirrorTest::SetUp();
    MakeRoot(
        {{"SearchConfigTable", SearchConfigFile({{"MaxSearchTicketDefault", 5},
                                                 {"SearchTicketChargeMinute", 30},
                                                 {"RechargeDiamondSearchTicketCountPerDay", 3}})},
         {"CommonConfigTable", CommonConfigFile({{"MaxStageTicketDefault", 4}, {"StageTicketChargeMinute", 10}})}});
  }
  // `count` search tickets with the next one `nextSeconds` away (30-minute charges).
  void Tickets(int32_t count, int nextSeconds = 125) {
    const DateTime base = GameTime::UtcNow().AddSeconds(nextSeconds - 30.0 * 60.0 * (count + 1));
    CG::GCUpdateTicketPacket p;
    p.UpdateTicketMap[TicketType::Search] = Packets::TimeCount{base, 0};
    M()->UpdateTicket(p);
  }
  TicketCount* Widget(TicketType type = TicketType::Search) {
    Engine::GameObject* go = Engine::GameObject::CreateUI("TicketCount");
    go->SetActive(false);
    auto* w = go->AddComponent<TicketCount>();
    w->ticketType = type;
    w->ticketCount = Engine::GameObject::CreateUI("Count")->AddComponent<Engine::Text>();
    w->ticketNextChargeTime = Engine::GameObject::CreateUI("Next")->AddComponent<Engine::Text>();
    w->chargeFx = Engine::GameObject::CreateUI("ChargeFx");
    go->SetActive(true);
    return w;
  }
  static std::string Count(TicketCount* w) { return w->ticketCount->text(); }
  static std::string Next(TicketCount* w) { return w->ticketNextChargeTime->text(); }
  static bool NextShown(TicketCount* w) { return w->ticketNextChargeTime->gameObject()->activeSelf(); }
};

TEST_F(TicketCountTest, CountsDownToTheNextTicketAndCountsUpWhenTicketsAreAdded) {
  Tickets(3);
  TicketCount* w = Widget();
  ASSERT_EQ(M()->GetTicketCount(TicketType::Search), 3);
  EXPECT_EQ(Count(w), "3/5");  // the first display: no count-up
  EXPECT_FALSE(w->chargeFx->activeSelf());
  EXPECT_TRUE(NextShown(w));
  EXPECT_EQ(Next(w), "02:05");
  Frame(70);
  EXPECT_EQ(Next(w), "02:04");

  Tickets(4);  // the mirror's update: 3 -> 4 over a second with the effect
  EXPECT_TRUE(w->chargeFx->activeSelf());
  Frame(32);
  EXPECT_NE(Count(w), "4/5");
  Frame(40);
  EXPECT_EQ(Count(w), "4/5");
  EXPECT_FALSE(w->chargeFx->activeSelf());

  Tickets(1);  // spent: at once
  EXPECT_EQ(Count(w), "1/5");
  EXPECT_FALSE(w->chargeFx->activeSelf());

  Tickets(5);  // at the maximum the countdown hides
  Frame(80);
  EXPECT_EQ(Count(w), "5/5");
  EXPECT_FALSE(NextShown(w));
}

TEST_F(TicketCountTest, WithoutATicketRecordTheCountdownReadsInvalidData) {
  ASSERT_NE(M(), nullptr);
  TicketCount* w = Widget();
  EXPECT_EQ(Count(w), "0/5");
  EXPECT_EQ(Next(w), TicketCount::InvalidData);
}

TEST_F(TicketCountTest, WithoutAMirrorTheCountReadsZeroOverTheConfiguredMaximum) {
  ASSERT_EQ(Mirror::TryInstance(), nullptr);
  const struct Case {
    TicketType type;
    const char* shown;
  } cases[] = {{TicketType::Search, "0/5"}, {TicketType::Stage, "0/4"}, {TicketType::None, "0/0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    TicketCount* w = Widget(c.type);
    EXPECT_EQ(Count(w), c.shown);
    EXPECT_FALSE(NextShown(w));
    ASSERT_EQ(Mirror::TryInstance(), nullptr);
  }
}

// The stage cap comes through the common sheet's look-up: a sheet without it
// gives -1, shown as it is, with or without a mirror.
TEST_F(TicketCountTest, AStageCapTheSheetLacksShowsAsMinusOne) {
  ReplaceTable("CommonConfigTable", CommonConfigFile({{"StageTicketChargeMinute", 10}}));
  ASSERT_EQ(Mirror::TryInstance(), nullptr);
  EXPECT_EQ(Count(Widget(TicketType::Stage)), "0/-1");
  CG::GCUpdateTicketPacket p;
  p.UpdateTicketMap[TicketType::Stage] = Packets::TimeCount{GameTime::UtcNow().AddMinutes(-45), 0};
  M()->UpdateTicket(p);
  TicketCount* w = Widget(TicketType::Stage);
  EXPECT_EQ(Count(w), "-1/-1");
  EXPECT_FALSE(NextShown(w));
}

TEST_F(TicketCountTest, SwitchingKindResubscribesAndTheSameKindDoesNothing) {
  Tickets(3);
  TicketCount* w = Widget();
  w->ticketCount->SetText("marked");
  w->SetTicketType(TicketType::Search);
  EXPECT_EQ(Count(w), "marked");
  w->SetTicketType(TicketType::Stage);
  EXPECT_TRUE(w->Registered());
  EXPECT_EQ(Count(w).substr(Count(w).find('/')), "/4");
  Tickets(2);  // the old kind's updates no longer reach it
  EXPECT_EQ(Count(w).substr(Count(w).find('/')), "/4");
}

TEST_F(TicketCountTest, SecondsToAFarChargeTimeAreClamped) {
  const DateTime now = GameTime::UtcNow();
  EXPECT_EQ(TicketCount::SecondsUntil(now.AddSeconds(125.9), now), 125);
  EXPECT_EQ(TicketCount::SecondsUntil(DateTime::MaxValue(), DateTime::MinValue()), INT32_MAX);
  EXPECT_EQ(TicketCount::SecondsUntil(DateTime::MinValue(), DateTime::MaxValue()), INT32_MIN);
}

}  // namespace
