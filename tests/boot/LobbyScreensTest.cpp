// The lobby's screens over the in-process stand-in with local play seeded:
// the shipped goal scripts end to end, the ranking's paging, own row, errors
// and ranked heroes, and the main-quest bar before and after its claim.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootFixture.h"
#include "PellowGameRequestsB.h"
#include "data/QuestTable.h"
#include "data/localization/Localization.h"
#include "devtools/LobbyScript.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Text.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/UIInputLockManager.h"
#include "gameui/item/RewardUI.h"
#include "hero/UIHero.h"
#include "lobby/RankingSlot.h"
#include "lobby/UIRankingPopUp.h"
#include "lobby/VantrelLobbyUI.h"
#include "network/BaseSession.h"
#include "network/PacketDump.h"
#include "network/state/DotAlarmController.h"
#include "network/state/ServerDataContainer.h"
#include "quest/UIMainQuest.h"
#include "shop/MailUI.h"
#include "stage/search/SearchAreaUI.h"
#include "stage/search/SearchInfoPopup.h"

namespace {

using PellowBase::RankingType;
using PellowShare::Packet::CGPacketId;
using VantrelPuzzle::DevTools::LobbyScript;
using VantrelPuzzle::Lobby::RankingSlot;
using VantrelPuzzle::Lobby::UIRankingPopUp;
using VantrelPuzzle::Network::ServerDataContainer;

// Boots against a server with seeded local play and keeps the lobby screen for the tests. A test
// calls ToLobby first, since lobby is null until then; OpenRanking and the scripts given to Run
// start from the lobby that this leaves open.
class LobbyScreens : public BootTest {
 protected:
  void SetUp() override {
    BootTest::SetUp();
    // The base fixture's server is stopped before its replacement is built, because the old object
    // still exists while make_unique constructs the new one and goes with the assignment. This has
    // to happen before the boot, so that the client connects to the seeded server.
    server->Stop();
    VantrelPuzzle::StandIn::ServerOptions options{0, 0, dir + "/standin.sqlite"};
    options.seedLocalPlay = true;
    server = std::make_unique<VantrelPuzzle::StandIn::StandInServer>(options);
    server->Start();
  }
  void TearDown() override {
    // A test's own packet hook can capture its locals by reference, and a fatal assertion can
    // leave the test before it clears the hook. Clearing it here, ahead of the base teardown,
    // keeps late packets from calling into a dead frame.
    VantrelPuzzle::Network::BaseSession::OnPacket = nullptr;
    BootTest::TearDown();
  }
  void ToLobby() {
    BeginRun();
    ASSERT_TRUE(Until(InLobby)) << "last state " << (states.empty() ? "-" : states.back());
    Settle(300);
    lobby = Drovane::UIManager::Instance()->GetUI<VantrelPuzzle::Lobby::VantrelLobbyUI>();
    ASSERT_NE(lobby, nullptr);
  }
  // Runs the script to its end, hearing windows and packets as the console prints them.
  LobbyScript::Status Run(const std::string& source) {
    // The script lives on this frame while the packet hook and the window listener refer to it, so
    // both are removed before the return. What is heard goes in as one line, such as packet
    // GCReadMailListAnsPacket(2450), and an expect command names the packet in that same form.
    LobbyScript script;
    std::vector<LobbyScript::Command> commands;
    std::string error;
    EXPECT_TRUE(LobbyScript::Parse(source, commands, error)) << error;
    script.Add(std::move(commands));
    script.err = [this](const std::string& line) { failures.push_back(line); };
    VantrelPuzzle::Network::BaseSession::OnPacket = [&script](const char*, bool, const PellowBase::PacketBase& p) {
      script.Heard("packet " + VantrelPuzzle::Network::PacketName(p));
    };
    // Held through a Ref, because the manager may be gone when the script ends; Get then gives
    // null and there is no listener left to remove.
    Engine::Ref<Drovane::UIManager> windows(Drovane::UIManager::Instance());
    const int token = windows->OnUIOpen.AddListener(
        [&script](Drovane::BaseUI* ui) { script.Heard("window open " + ui->ClassName()); });
    lastStep.reset();
    // Every poll advances the script by the real time since its last step. If the limit of 60000
    // runs out first, the status is still Running, which the callers see as not Done.
    Until([&] { return script.Step(RealSecondsSinceLastStep()) != LobbyScript::Status::Running; }, 60000);
    // The script goes with this call: windows opened later must not reach it.
    if (Drovane::UIManager* manager = windows.Get()) manager->OnUIOpen.RemoveListener(token);
    VantrelPuzzle::Network::BaseSession::OnPacket = nullptr;
    return script.status();
  }
  UIRankingPopUp* OpenRanking() {
    // Opening the window and having its first page are two separate moments: the first wait ends
    // with the window, the second when nextPage reaches 1, which means one page of the stage
    // ranking has landed.
    lobby->OnClickShowStageRanking();
    Until([] { return Drovane::UIManager::Instance()->GetUI<UIRankingPopUp>() != nullptr; });
    UIRankingPopUp* ranking = Drovane::UIManager::Instance()->GetUI<UIRankingPopUp>();
    Until([&] { return ranking->nextPage(RankingType::Stage) == 1; });
    Settle(100);
    return ranking;
  }
  static std::vector<std::string> ShownNames(UIRankingPopUp* ranking) {
    std::vector<std::string> out;
    for (auto* item : ranking->listViewRanking->ShownItems())
      if (auto* slot = item->gameObject()->GetComponent<RankingSlot>()) out.push_back(slot->userNameTxt->text());
    return out;
  }
  static const std::vector<PellowBase::RankingData>& StageRows() {
    // Stands in for a list the mirror does not hold, so the returned reference is valid either
    // way. The other reference points into the mirror itself: its size changes as pages arrive or
    // the window closes.
    static const std::vector<PellowBase::RankingData> none;
    auto& list = ServerDataContainer::Instance()->StageRankingList;
    return list ? *list : none;
  }

  VantrelPuzzle::Lobby::VantrelLobbyUI* lobby = nullptr;
  std::vector<std::string> failures;
};

TEST_F(LobbyScreens, TheShippedGoalsRunToTheirEnd) {
  ToLobby();
  // The ranch first: the ranking's row tap leaves the lobby on the hero view.
  for (const char* goal : {"ranch-world", "ranking", "attendance", "main-quest"}) {
    SCOPED_TRACE(goal);
    std::vector<LobbyScript::Command> commands;
    std::string error;
    ASSERT_TRUE(VantrelPuzzle::DevTools::LoadLobbyScript(std::string(LOBBY_SCRIPTS_PATH) + "/" + goal + ".txt",
                                                         commands, error))
        << error;
    // Run takes source text, so the loaded commands are joined again with one command to a line.
    // Loading through LoadLobbyScript first also proves that the file itself can be read and
    // parsed.
    std::string source;
    for (auto& c : commands) source += c.text + "\n";
    EXPECT_EQ(Run(source), LobbyScript::Status::Done) << (failures.empty() ? "" : failures.back());
    // Back to the lobby for the next goal.
    for (auto* ui : Drovane::UIManager::Instance()->OpenWindows())
      if (ui != lobby) Drovane::UIManager::Instance()->CloseUI(ui);
    Settle(200);
  }
  EXPECT_EQ(Run("wait UIRankingPopUp\n"), LobbyScript::Status::Failed) << "a missing window fails";
  ASSERT_FALSE(failures.empty());
  EXPECT_NE(failures.back().find("script: failed 1 wait UIRankingPopUp"), std::string::npos) << failures.back();
}

TEST_F(LobbyScreens, TheStageRankingPagesOnceAtItsLastRowAndStopsAtTheEnd) {
  ToLobby();
  UIRankingPopUp* ranking = OpenRanking();
  EXPECT_EQ(ranking->rankingType(), RankingType::Stage) << "tab 0 is the stage ranking";
  // The seeded ranking has 24 rows: a first page of 20, then one of 4 that ends it.
  ASSERT_EQ(StageRows().size(), 20u);
  EXPECT_FALSE(ranking->loadEnded(RankingType::Stage));
  ASSERT_FALSE(ShownNames(ranking).empty());
  EXPECT_EQ(ShownNames(ranking)[0], "Aldric");
  auto* first = ranking->listViewRanking->ShownItems()[0]->gameObject()->GetComponent<RankingSlot>();
  EXPECT_EQ(first->stageClearInfoTxt->text(), VantrelPuzzle::Localization::GetLocalString("Stage/Slot_12"))
      << "a stage row names the stage whose id is Point";
  EXPECT_NE(first->trophySprite().find("total_war_trophy_5"), std::string::npos) << "rank 1";

  const size_t before = server->ReceivedCount(static_cast<int>(CGPacketId::CG_RankListReqPacketId));
  // Index 19 is the last of the 20 loaded rows; bringing it into view is what asks for the next
  // page.
  ranking->listViewRanking->MovePanelToItemIndex(19);
  Until([&] { return ranking->nextPage(RankingType::Stage) == 2; });
  Settle(100);
  EXPECT_EQ(server->ReceivedCount(static_cast<int>(CGPacketId::CG_RankListReqPacketId)), before + 1);
  EXPECT_EQ(StageRows().size(), 24u);
  EXPECT_TRUE(ranking->loadEnded(RankingType::Stage));
  EXPECT_FALSE(Drovane::UIInputLockManager::IsLock(VantrelPuzzle::Lobby::DefsValue::RankingUILockId));
  // At the end the last row asks for nothing.
  ranking->listViewRanking->MovePanelToItemIndex(23);
  Settle(200);
  EXPECT_EQ(server->ReceivedCount(static_cast<int>(CGPacketId::CG_RankListReqPacketId)), before + 1);

  // Not ranked: the own row shows the stored hero, "-" and the plain trophy.
  RankingSlot* mine = ranking->myRankingSlot.Get();
  EXPECT_EQ(mine->userNameTxt->text(), "-");
  EXPECT_EQ(mine->commonRankTxt->text(), "-");
  EXPECT_NE(mine->trophySprite().find("total_war_trophy_1"), std::string::npos);
  // The icons are indexed from zero, so hero 2 has index 1.
  EXPECT_TRUE(mine->charterIcon[1]->activeSelf()) << "the start hero, 2";

  // Names are plain text.
  bool fenn = false;
  // UserData can be null for a row and is tested before its name is read. The tags are kept in the
  // stored name; richText being off makes the slot draw them as they are.
  for (auto& row : StageRows()) fenn |= row.UserData && row.UserData->Name == "<b>Fenn</b>";
  EXPECT_TRUE(fenn);
  EXPECT_FALSE(first->userNameTxt->richText());

  // Closing the window empties both lists.
  Drovane::UIManager::Instance()->CloseUI(ranking);
  Settle(100);
  EXPECT_TRUE(StageRows().empty());
}

TEST_F(LobbyScreens, AnErrorAnswerReleasesTheLockAndKeepsTheRows) {
  ToLobby();
  UIRankingPopUp* ranking = OpenRanking();
  ASSERT_EQ(StageRows().size(), 20u);
  // Set after the first page has landed, so it is the second page that gets the error.
  server->SetErrorCode(static_cast<int>(CGPacketId::CG_RankListReqPacketId),
                       std::make_unique<PellowShare::Packet::CGPacket::GCRankListAnsPacket>(),
                       PellowBase::ContentsErrorCode::COMMON_INVALID_VALUE);
  const size_t before = server->ReceivedCount(static_cast<int>(CGPacketId::CG_RankListReqPacketId));
  ranking->listViewRanking->MovePanelToItemIndex(19);
  // The request must have reached the server before the lock is looked at. Otherwise the next
  // check could succeed at once, before the lock was ever taken.
  ASSERT_TRUE(
      Until([&] { return server->ReceivedCount(static_cast<int>(CGPacketId::CG_RankListReqPacketId)) > before; }));
  EXPECT_TRUE(Until(
      [] { return !Drovane::UIInputLockManager::IsLock(VantrelPuzzle::Lobby::DefsValue::RankingUILockId); }, 5000));
  EXPECT_EQ(StageRows().size(), 20u);
  // nextPage moves on with a successful answer: it stays 1 here, where a page that arrived would
  // have made it 2.
  EXPECT_EQ(ranking->nextPage(RankingType::Stage), 1) << "the failed page is asked again later";
}

TEST_F(LobbyScreens, ARowTapOpensTheRankedPlayersHeroesReadOnly) {
  ToLobby();
  auto* dots = VantrelPuzzle::Lobby::DotAlarmController::Instance();
  // An alarm of type 46 with count 1 is raised before the tap, so that its absence at the end
  // shows an effect of this road and not an empty start.
  dots->UpdateAlarm(static_cast<VantrelPuzzle::Lobby::DotALARM_TYPE>(46), 1, VantrelPuzzle::Lobby::DotALARM_COLOR::Red);
  UIRankingPopUp* ranking = OpenRanking();
  auto* first = ranking->listViewRanking->ShownItems()[0]->gameObject()->GetComponent<RankingSlot>();
  first->OnClickShowRankingUserInfo();
  ASSERT_TRUE(Until([] { return Drovane::UIManager::Instance()->GetUI<VantrelPuzzle::Hero::UIHero>() != nullptr; }));
  Settle(100);
  auto* hero = Drovane::UIManager::Instance()->GetUI<VantrelPuzzle::Hero::UIHero>();
  ASSERT_NE(hero->ShownHero(), nullptr) << "the ranked player's hero is shown";
  EXPECT_EQ(static_cast<int>(VantrelPuzzle::Lobby::DefsValue::heroUIEnterRoute), 3) << "the ranking route";
  // Either outcome passes: no entry for the type, or an entry whose count is 0. HasEntry is asked
  // first, so GetAlarm runs just for a type that is there.
  EXPECT_FALSE(dots->HasEntry(static_cast<VantrelPuzzle::Lobby::DotALARM_TYPE>(46)) &&
               dots->GetAlarm(static_cast<VantrelPuzzle::Lobby::DotALARM_TYPE>(46)).Count() > 0);
  EXPECT_FALSE(Drovane::UIInputLockManager::IsLock(VantrelPuzzle::Lobby::DefsValue::RankingUILockId));
}

TEST_F(LobbyScreens, TheMainQuestBarShowsTheClaimThenTheNextQuest) {
  ToLobby();
  EXPECT_TRUE(lobby->questBarOpen());
  EXPECT_TRUE(lobby->BtnGetItem->activeSelf()) << "the seeded first quest is done";
  EXPECT_FALSE(lobby->BtnGoto->gameObject()->activeSelf());
  EXPECT_TRUE(lobby->BtnClickIcon->activeInHierarchy()) << "main quest 1 has a completion guide";
  EXPECT_EQ(lobby->txtGoingTitle->text().rfind("<color=#799D07>", 0), 0u) << "the claimable step is coloured";
  const std::string before = lobby->txtGoingTitle->text();

  lobby->QuestClickMainGetItem();
  ASSERT_TRUE(Until([] { return Drovane::UIManager::Instance()->GetUI<VantrelPuzzle::GameItem::RewardUI>(); }));
  Settle(100);
  EXPECT_FALSE(Drovane::UIInputLockManager::IsLock(VantrelPuzzle::Lobby::VantrelLobbyUI::TouchLockQuestGetItem));
  EXPECT_FALSE(Drovane::UIInputLockManager::IsLock(VantrelPuzzle::Lobby::VantrelLobbyUI::TouchLockMaxItem));
  ASSERT_TRUE(ServerDataContainer::Instance()->MainQuestInfo);
  EXPECT_EQ(ServerDataContainer::Instance()->MainQuestInfo->QuestTableId, 102);
  EXPECT_NE(lobby->txtGoingTitle->text(), before) << "the update redrew the bar";
  EXPECT_FALSE(lobby->BtnGetItem->activeSelf()) << "quest 102 is not done";
  EXPECT_TRUE(lobby->BtnGoto->gameObject()->activeSelf());

  // A second claim of the same quest is refused; only the lock goes.
  lobby->QuestClickMainGetItem();
  // The refusal gives nothing to wait for, no window and no new quest, so the test lets time pass
  // before it looks at the lock.
  Settle(300);
  EXPECT_FALSE(Drovane::UIInputLockManager::IsLock(VantrelPuzzle::Lobby::VantrelLobbyUI::TouchLockQuestGetItem));
}

// A page turn while the delete's reload is still coming: both batches land
// and the next page shows them (the reload's answer used to take the page
// turn's callback with it, leaving the page empty until reopened).
TEST_F(LobbyScreens, APageTurnDuringTheDeletesReloadShowsTheNextPage) {
  ToLobby();
  // The script collects the mails first, because the delete needs collected ones to work on, and
  // leaves the mailbox open for the presses below.
  ASSERT_EQ(Run("press OnClickMail\nwait MailUI\npress OnClickAllGetItem\nexpect GCReadMailListAnsPacket(2450)\n"
                "wait RewardUI\nback\n"),
            LobbyScript::Status::Done)
      << (failures.empty() ? "" : failures.back());
  auto* box = Drovane::UIManager::Instance()->GetUI<VantrelPuzzle::Shop::MailUI>();
  ASSERT_NE(box, nullptr);
  // Set by the outgoing request, not by its answer, since the page turn has to fall between the
  // two.
  bool reloadAsked = false;
  VantrelPuzzle::Network::BaseSession::OnPacket = [&](const char*, bool, const PellowBase::PacketBase& p) {
    if (VantrelPuzzle::Network::PacketName(p) == "CGLoadMailReqPacket(2434)") reloadAsked = true;
  };
  // The page must show its collected mails before the delete can pick them.
  ASSERT_TRUE(Until(
      [&] {
        // A mail counts as collected when it is marked read or has no items; one such mail on the
        // page is enough to go on to the delete.
        for (const auto& mail : box->pageMails())
          if (mail.MailRead || mail.ItemList.empty()) return true;
        return false;
      },
      60000))
      << "the collected mails never showed as read";
  box->OnClickAllDelete();
  ASSERT_TRUE(Until([&] { return reloadAsked; }, 60000));
  box->OnClickNext();  // in the frame the reload was asked, before its answer
  VantrelPuzzle::Network::BaseSession::OnPacket = nullptr;
  // The page number changes at once, while its mails come later; that is why the first is checked
  // directly and the second is waited for.
  EXPECT_EQ(box->nowPage(), 2);
  EXPECT_TRUE(Until([&] { return !box->pageMails().empty(); }, 60000)) << "page 2 stayed empty";
}

}  // namespace

// The information popup's level change: the stand-in refuses a level whose
// conditions are not met (the popup stays on it), then an accepting answer is
// applied to the mirror and the area screen and closes the popup.
TEST_F(LobbyScreens, TheSearchInfoPopupSendsTheShownLevelAndAppliesTheAnswer) {
  using VantrelPuzzle::Search::SearchAreaUI;
  using VantrelPuzzle::Search::SearchInfoPopup;
  namespace CG = PellowShare::Packet::CGPacket;
  ToLobby();
  ASSERT_EQ(Run("press OnClickBattle\nwait UIWorldMapSelect\npress ClickSearch\nwait UIWorldMap\n"
                "press OnClick_AreaItem \"탐색 지역 1\"\nwait SearchAreaUI\npress OnClickSearchInfo\n"
                "wait SearchInfoPopup\n"),
            LobbyScript::Status::Done)
      << (failures.empty() ? "" : failures.back());
  auto* manager = Drovane::UIManager::Instance();
  SearchInfoPopup* popup = manager->GetUI<SearchInfoPopup>();
  SearchAreaUI* area = manager->GetUI<SearchAreaUI>();
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(area, nullptr);
  ASSERT_EQ(area->searchLevel(), 1);
  // Changes just the level shown in the popup, 1 to 2; the area keeps level 1 until the server
  // accepts.
  popup->OnClick_Right();
  ASSERT_EQ(popup->shownLevel(), 2);

  // The length of the log before the click marks where the new requests begin. The lambda sent
  // counts from there and fetches the log again on every call, so Until sees requests that arrive
  // later.
  const size_t before = server->Received().size();
  popup->OnClick_SearchLevelChange();
  const int requestId = static_cast<int>(CGPacketId::CG_ChangeSearchLevelReqPacketId);
  auto sent = [&] {
    auto all = server->Received();
    size_t n = 0;
    for (size_t i = before; i < all.size(); ++i) n += all[i].packetId == requestId;
    return n;
  };
  ASSERT_TRUE(Until([&] { return sent() == 1; }));
  Settle(300);
  EXPECT_EQ(manager->GetUI<SearchInfoPopup>(), popup) << "a refused change leaves the popup open";
  EXPECT_EQ(area->searchLevel(), 1);

  // The answer callback writes asked and the test reads it. Both take the lock because the server
  // may call back from a thread of its own.
  std::mutex lock;
  std::vector<std::pair<int32_t, int32_t>> asked;
  // From here the server accepts: the callback replaces the refusal, notes what was asked and
  // echoes the map and level back. A request of another type gets an empty list, so no answer
  // packet is made for it.
  server->SetAnswer(requestId, [&](const PellowBase::PacketBase& request) {
    std::vector<VantrelPuzzle::StandIn::StandInServer::PacketPtr> out;
    const auto* req = dynamic_cast<const CG::CGChangeSearchLevelReqPacket*>(&request);
    if (!req) return out;
    {
      std::lock_guard l(lock);
      asked.emplace_back(req->SearchMapId, req->SearchLevel);
    }
    auto ans = std::make_unique<CG::GCChangeSearchLevelAnsPacket>();
    ans->SearchMapId = req->SearchMapId;
    ans->SearchLevel = req->SearchLevel;
    ans->ExpireTime = Engine::DateTime::UtcNow().AddMinutes(-1);
    out.push_back(std::move(ans));
    return out;
  });
  popup->OnClick_SearchLevelChange();
  ASSERT_TRUE(Until([&] { return manager->GetUI<SearchInfoPopup>() == nullptr; }));
  // The callback refers to asked and lock, so it is taken off the server before these locals end.
  server->ClearAnswer(requestId);
  {
    std::lock_guard l(lock);
    // One request, for map 1 and level 2: the level shown in the popup was sent, not the level 1
    // still in force.
    EXPECT_EQ(asked, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}}));
  }
  const auto* search = ServerDataContainer::Instance()->GetSearchDataByMapId(1);
  ASSERT_NE(search, nullptr);
  EXPECT_EQ(search->SearchLevel, 2);
  EXPECT_EQ(area->searchLevel(), 2) << "the area screen follows the change";
}

// The step popup's collect: the reward window under the quest title, the
// popup closed and both locks released; the same step collected again is
// refused, leaving the popup open with no lock held.
TEST_F(LobbyScreens, TheMainQuestPopupCollectsItsStepOnce) {
  using VantrelPuzzle::Quest::UIMainQuestPopUp;
  ToLobby();
  ASSERT_EQ(Run("press OnClickQuestPopup\nwait UIMainQuest\npress OnClickSubItem 0\nwait UIMainQuestPopUp\n"),
            LobbyScript::Status::Done)
      << (failures.empty() ? "" : failures.back());
  auto* manager = Drovane::UIManager::Instance();
  UIMainQuestPopUp* popup = manager->GetUI<UIMainQuestPopUp>();
  ASSERT_NE(popup, nullptr);
  // Kept beyond the popup's life: the popup closes on its reward, and this step is used below to
  // open a second one.
  auto step = popup->qData;
  ASSERT_TRUE(step && step->questTData);
  ASSERT_EQ(step->questTData->Id, 101);
  ASSERT_TRUE(popup->BtnGet->gameObject()->activeSelf());

  popup->ClickGetItem();
  ASSERT_TRUE(Until([&] { return manager->GetUI<VantrelPuzzle::GameItem::RewardUI>() != nullptr; }));
  Settle(100);
  auto* reward = manager->GetUI<VantrelPuzzle::GameItem::RewardUI>();
  EXPECT_EQ(reward->title->text(), VantrelPuzzle::Localization::GetLocalString("Quest/Get_Item_Complit"));
  EXPECT_EQ(manager->GetUI<UIMainQuestPopUp>(), nullptr) << "the popup closes on its reward";
  EXPECT_FALSE(Drovane::UIInputLockManager::IsLock(UIMainQuestPopUp::TouchLockQuestGetItem));
  EXPECT_FALSE(Drovane::UIInputLockManager::IsLock(UIMainQuestPopUp::TouchLockMaxItem));
  ASSERT_TRUE(ServerDataContainer::Instance()->MainQuestInfo);
  EXPECT_EQ(ServerDataContainer::Instance()->MainQuestInfo->QuestTableId, 102);

  // Opens the popup on the step that has already been collected. Its data still describes quest
  // 101 while the main quest is at 102, so the collect below repeats the first claim.
  manager->Show<UIMainQuestPopUp>([step](UIMainQuestPopUp* p) { p->InitData(step); });
  ASSERT_TRUE(Until([&] { return manager->GetUI<UIMainQuestPopUp>() != nullptr; }));
  UIMainQuestPopUp* stale = manager->GetUI<UIMainQuestPopUp>();
  const size_t before = server->Received().size();
  stale->ClickGetItem();
  const int requestId = static_cast<int>(CGPacketId::CG_ReceiveMainQuestRewardReqPacketId);
  // Ends when the request has reached the server; the refusal still has to travel back, which the
  // settling below leaves time for.
  ASSERT_TRUE(Until([&] {
    auto all = server->Received();
    for (size_t i = before; i < all.size(); ++i)
      if (all[i].packetId == requestId) return true;
    return false;
  }));
  Settle(300);
  EXPECT_EQ(manager->GetUI<UIMainQuestPopUp>(), stale) << "a refused collect leaves the popup open";
  EXPECT_FALSE(Drovane::UIInputLockManager::IsLock(UIMainQuestPopUp::TouchLockQuestGetItem));
  EXPECT_EQ(ServerDataContainer::Instance()->MainQuestInfo->QuestTableId, 102);
}
