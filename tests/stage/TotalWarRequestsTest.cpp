// The total war screen and its entry popup against a loopback stand-in whose
// answers each test scripts: the state load and its refusal, and the start's
// request and its refusal.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsA.h"
#include "data/localization/Localization.h"
#include "engine/ui/Text.h"
#include "framework/ui/GameObjectSelector.h"
#include "framework/ui/UIInputLockManager.h"
#include "framework/ui/UIManager.h"
#include "network_state/ScreenMirrorFixture.h"
#include "stage/totalwar/UITotalWar.h"
#include "stage/totalwar/UITotalWarEnter.h"

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using nlohmann::json;
using PellowBase::TotalWarDifficult;
using PellowShare::Packet::CGPacketId;
using VantrelPuzzle::Stage::UISeasonState;
using VantrelPuzzle::Stage::UITotalWar;
using VantrelPuzzle::Stage::UITotalWarEnter;

// Season 1 runs its challenge over the fixture's clock (March 2026); its normal boss is monster 100.
class TotalWarRequests : public ScreenMirrorTest {
 protected:
  void SetUp() override {
    ScreenMirrorTest::SetUp();
    // The rows are linked by id: the season and the battle row share BattleGroupId 1, and the
    // battle row's BossId 100 is the monster's Id. Change one side and the other has to follow.
    // The config table is a set of key values, not a list of rows.
    MakeRoot({{"TotalWarSeasonTable",
               Rows("datas", json::array({{{"Id", 1},
                                           {"SeasonId", 1},
                                           {"StartTime", "1/1/2026 00:00:00"},
                                           {"EndTime", "12/1/2026 00:00:00"},
                                           {"StartRewardTime", "12/2/2026 00:00:00"},
                                           {"EndRewardTime", "12/3/2026 00:00:00"},
                                           {"BattleGroupId", 1}}}))},
              {"TotalWarBattleTable",
               Rows("datas", json::array({{{"Id", 1}, {"BattleGroupId", 1}, {"BossId", 100}, {"Difficult", 1}}}))},
              {"MonsterTable",
               Rows("datas", json::array({{{"Id", 100}, {"Name", "Monster/Boss"}, {"Hp", 1000}}}))},
              {"TotalWarConfigTable", json{{"keyValues",
                                            {{"ConsumeStartToralWarDiamond1", 50},
                                             {"ConsumeStartToralWarDiamond2", 100},
                                             {"ConsumeStartToralWarDiamond3", 200},
                                             {"MaxTotalWarTicket", 5}}}}
                                          .dump()}});
    // Both languages get the same pattern, so the expected "5/8" doesn't depend on which one is
    // active.
    VantrelPuzzle::Localization::ImportSheet("Key,ko,en\nTotalWar/TodayRemainChallengeCount,{0}/{1},{0}/{1}\n",
                                             "TotalWarRequests.csv");
    ConnectScreens();
  }
  // Shows the window and pumps until the manager can return it. The result is null if it never
  // appears, so callers assert on it before use.
  template <class W>
  W* Open() {
    UI()->Show<W>();
    if (!Pump([] { return UI()->GetUI<W>() != nullptr; })) return nullptr;
    return UI()->GetUI<W>();
  }
};

}  // namespace

TEST_F(TotalWarRequests, TheLoadShowsTheAnsweredTicketsOrFallsBackToNoSeasonOnARefusal) {
  struct Case {
    const char* what;
    bool refused;
    std::string tickets;
    UISeasonState state;
    // The index the view's state selector must end on: 0 for the challenge period, 3 for no
    // season.
    int child;
  };
  // The order matters. The refused load runs on a screen that already shows 4 tickets and an open
  // season, so it has to clear real values to end with empty text and child 3.
  const Case cases[] = {
      {"answered", false, "4", UISeasonState::ChallengeTime, 0},
      {"refused", true, "", UISeasonState::NoSeason, 3},
  };
  // One screen serves both cases, so the second load starts from whatever the first one left.
  UITotalWar* hub = Open<UITotalWar>();
  ASSERT_NE(hub, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The handler counts and the test reads, hence the atomic. Only the answered case installs a
    // counting handler, so the count is checked only there.
    std::atomic<int> asked{0};
    if (c.refused) {
      server->SetErrorCode(static_cast<int>(CGPacketId::CG_EnterTotalWarReqPacketId),
                           std::make_unique<CG::GCEnterTotalWarAnsPacket>(),
                           PellowBase::ContentsErrorCode::NOT_MATCHED_UUID_PCINFO);
    } else {
      server->SetAnswer(static_cast<int>(CGPacketId::CG_EnterTotalWarReqPacketId),
                        [&asked](const PellowBase::PacketBase&) {
                          ++asked;
                          auto answer = std::make_unique<CG::GCEnterTotalWarAnsPacket>();
                          // These 4 tickets are the "4" expected on the screen. The play count
                          // below feeds the separate counter of remaining tries.
                          answer->RemainTotlaWarTicket = 4;
                          PellowBase::TotalWarInfoData info;
                          info.SeasonId = 1;
                          info.PlayCount = 3;
                          answer->TotalWarInfoData = info;
                          std::vector<PacketPtr> out;
                          out.push_back(std::move(answer));
                          return out;
                        });
    }
    bool loaded = false;
    // The callback has to run after a refusal as well as after an answer, because the wait below
    // relies on it in both cases.
    Engine::Task<> load = hub->LoadingTotalWarInfo([&loaded] { loaded = true; }, true);
    // Checked before anything is pumped. In the second pass the text still held "4" from the
    // first, so the load itself must have emptied it.
    EXPECT_EQ(hub->totalwarEnergy->text(), "") << "emptied until an answer comes";
    ASSERT_TRUE(Pump([&] { return loaded; }));
    EXPECT_EQ(hub->totalwarEnergy->text(), c.tickets);
    EXPECT_EQ(hub->prevSeasonState(), c.state);
    EXPECT_EQ(hub->uiTotalWarView->stateSelector->SelectedIndex, c.child);
    // A refusal changes what the screen shows but doesn't close it.
    EXPECT_TRUE(hub->NowShowing());
    if (!c.refused) {
      EXPECT_EQ(asked.load(), 1);
      // The answer's record reached the mirror before the view counted the tries: 8 - 3.
      EXPECT_EQ(hub->uiTotalWarView->remainTryCount->text(), "5/8");
    }
    // The counting handler refers to this pass's counter, so it must be gone before the pass ends.
    server->ClearAnswer(static_cast<int>(CGPacketId::CG_EnterTotalWarReqPacketId));
  }
}

TEST_F(TotalWarRequests, TheStartSendsTheChosenDifficultyAndTheRiderAndARefusalKeepsThePopup) {
  // Only the start request is scripted in this test. The season record, the chosen difficulty and
  // one ticket are therefore written straight into the mirror before the popup opens.
  PellowBase::TotalWarInfoData info;
  info.SeasonId = 1;
  info.SelectDifficult = 0;
  info.Difficult = TotalWarDifficult::Normal;
  M()->TotalWarInfo = info;
  M()->TotalWarDifficultForLocalSelect = TotalWarDifficult::Normal;
  M()->SetNonRechargeTicketDic(PellowBase::NonRechargeTicketType::TotalWar, 1);
  std::mutex lock;
  std::vector<int32_t> asked;  // difficulty, rider, power
  server->SetAnswer(static_cast<int>(CGPacketId::CG_StartTotalWarReqPacketId),
                    [&](const PellowBase::PacketBase& request) {
                      std::vector<PacketPtr> out;
                      const auto* req = dynamic_cast<const CG::CGStartTotalWarReqPacket*>(&request);
                      if (!req) return out;
                      {
                        std::lock_guard<std::mutex> hold(lock);
                        // The assignment replaces the whole list, so it holds the three values of
                        // the latest request and not a history.
                        asked = {static_cast<int32_t>(req->Difficult), req->HeroId, req->TotalCombatPower};
                      }
                      auto answer = std::make_unique<CG::GCStartTotalWarAnsPacket>();
                      // Inventory full: a code with a common box of its own.
                      answer->ErrorCode = static_cast<PellowBase::ContentsErrorCode>(688);
                      out.push_back(std::move(answer));
                      return out;
                    });
  // The popup's opening task is started and not awaited, so the test has to watch for the window
  // itself.
  UI()->Show<UITotalWarEnter>([](UITotalWarEnter* w) { w->OpenTotalWarUI().Forget(); });
  // The window may exist before it is showing, so both are required. The first half also keeps the
  // second from being called on a null window.
  ASSERT_TRUE(Pump([] { return UI()->GetUI<UITotalWarEnter>() && UI()->GetUI<UITotalWarEnter>()->NowShowing(); }));
  UITotalWarEnter* enter = UI()->GetUI<UITotalWarEnter>();
  // Counted just before the tap, so a box that was already there can't pass for the refusal's.
  const size_t boxesBefore = boxes.size();
  // A ticket and a stored difficulty: the start asks nothing first.
  enter->ClickBattleStart();
  ASSERT_TRUE(Pump([&] { return boxes.size() > boxesBefore; })) << "the refusal's common box";
  EXPECT_EQ(boxes.back(), "SystemInfo/MaxStack_Inventory");
  ASSERT_NE(UI()->GetUI<UITotalWarEnter>(), nullptr) << "the popup stays";
  // The refusal must give input back, or the popup would stay open without reacting to the player.
  EXPECT_FALSE(Drovane::UIInputLockManager::IsLock());
  std::lock_guard<std::mutex> hold(lock);
  // The rider is compared with the one the popup holds, so the test doesn't depend on a particular
  // rider being chosen.
  EXPECT_EQ(asked, (std::vector<int32_t>{static_cast<int32_t>(TotalWarDifficult::Normal), enter->HeroId(), 1000}));
}
