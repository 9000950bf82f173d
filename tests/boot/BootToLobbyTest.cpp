#include <sys/stat.h>

#include <algorithm>

#include "BootFixture.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "PellowLobby.h"
#include "boot/CheckPrivacyPolicyState.h"
#include "data/localization/Localization.h"
#include "network/state/LastLoginInfo.h"
#include "network/state/ServerDataContainer.h"
#include "story/DialogueManager.h"

using VantrelPuzzle::Localization;
using VantrelPuzzle::Boot::LastLoginInfo;

namespace {

// The states of a boot that needs no download, in the order they are entered. Tests compare it
// with the whole recorded list, so a state that is missing, repeated or out of order fails them.
const std::vector<std::string> kFullRoad = {"WaitForServicesInit",
                                            "WaitCachingComplete",
                                            "CheckCachedLoginInfo",
                                            "UpdateAddressablesCatalog",
                                            "CheckContentsDownload",
                                            "CheckPrivacyPolicyFsm",
                                            "CheckServerOnline",
                                            "LoadDefaultData",
                                            "LoadLocalizationData",
                                            "ConnectToLobbyServer",
                                            "ConnectToGameServer",
                                            "ReqGameData",
                                            "PlayPrologue",
                                            "PrepareBeforeEnterLobby",
                                            "EnterLobby"};

// The sample content has a PreDown bundle: a fresh machine downloads it once.
std::vector<std::string> WithDownload() {
  auto road = kFullRoad;
  // Index 5 puts the new state right behind CheckContentsDownload, which sits at index 4, and
  // before CheckPrivacyPolicyFsm. A state inserted earlier in kFullRoad has to move this offset
  // too.
  road.insert(road.begin() + 5, "DownloadContents");
  return road;
}

int Mode(const std::string& path) {
  // The mask below drops the file type, so a regular file with mode 0100600 gives 0600. A path on
  // which stat fails gives -1, which equals no expected mode, so a missing file fails the
  // comparison.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return -1;
  return static_cast<int>(st.st_mode & 0777);
}

}  // namespace

TEST_F(BootTest, ANewPlayerSignsInConsentsPlaysThePrologueAndReachesTheLobbyThenGoesStraightThrough) {
  std::vector<std::string> presented;
  VantrelPuzzle::Story::DialogueManager::OnPresent() = [&](const std::string& line) { presented.push_back(line); };
  // The hook captures presented by reference. This guard is declared after the vector and so is
  // destroyed before it, which clears the hook even when an ASSERT leaves the test early.
  struct Unhook {
    ~Unhook() { VantrelPuzzle::Story::DialogueManager::OnPresent() = nullptr; }
  } unhook;
  BeginRun();
  ASSERT_TRUE(Until(InLobby)) << "last state " << (states.empty() ? "-" : states.back());
  Settle(300);  // the lobby's first frames (commands, screens)

  EXPECT_EQ(states, WithDownload());
  EXPECT_EQ(Opened("UILogin"), 1u);
  EXPECT_EQ(Opened("UIPrivacyPolicy"), 1u);
  EXPECT_TRUE(boxes.empty()) << boxes.front();

  // Title texts in order, localised.
  const std::vector<std::string> expectedTitles = {Localization::GetLocalString("SystemInfo/TitleStep_ConnectToServer"),
                                                   Localization::GetLocalString("SystemInfo/TitleStep_ReqData") + " 1",
                                                   Localization::GetLocalString("SystemInfo/TitleStep_ReqData") + " 2",
                                                   Localization::GetLocalString("SystemInfo/TitleStep_ReqData") + " 3"};
  // With five titles the first one cannot be among the last four compared below, and the iterator
  // arithmetic stays inside the vector.
  ASSERT_GE(titles.size(), 5u);
  EXPECT_EQ(titles[0], Localization::GetLocalString("SystemInfo/TitleStep_InitGame"));
  // A lookup that merely hands back its key would satisfy the line above; this rules it out.
  EXPECT_NE(titles[0], "SystemInfo/TitleStep_InitGame");
  EXPECT_EQ(std::vector<std::string>(titles.end() - 4, titles.end()), expectedTitles);
  EXPECT_NE(expectedTitles[0], "SystemInfo/TitleStep_ConnectToServer");

  // Requests up to the lobby, in order.
  auto requests = Requests();
  const std::vector<int> road = {
      static_cast<int>(PellowShare::Packet::CLPacket::CLEnterLobbyReqPacket::kId),
      static_cast<int>(PellowShare::Packet::CGPacket::CGLoginReqPacket::kId),
      static_cast<int>(PellowShare::Packet::CGPacket::CGGameDataAfterLoginReqPacket::kId),
      static_cast<int>(PellowShare::Packet::CGPacket::CGGameDataAfterLoginReqPacket::kId),
      static_cast<int>(PellowShare::Packet::CGPacket::CGGameDataAfterLoginReqPacket::kId),
      static_cast<int>(PellowShare::Packet::CGPacket::CGSendEquipmentListReqPacket::kId),
      static_cast<int>(PellowShare::Packet::CGPacket::CGSendMountListReqPacket::kId),
      static_cast<int>(PellowShare::Packet::CGPacket::CGLoginItemListReqPacket::kId),
      static_cast<int>(PellowShare::Packet::CGPacket::CGStageDataReqPacket::kId),
      static_cast<int>(PellowShare::Packet::CGPacket::CGShopMainMerchandiseInfoReqPacket::kId)};
  // Just the start of the list is fixed: more requests may follow these ten. The size is asserted
  // first because the iterator range needs that many elements.
  ASSERT_GE(requests.size(), road.size());
  EXPECT_EQ(std::vector<int>(requests.begin(), requests.begin() + static_cast<long>(road.size())), road);

  // The login as the boot builds it: version 209, the account's key, platform
  // and uuid, and nothing else set (no push flag, language, patch or market).
  // (The printer shows a secret that is set as <redacted>, one that is not as null.)
  size_t logins = 0;
  for (const auto& r : server->Received()) {
    if (r.packetId != static_cast<int>(PellowShare::Packet::CGPacket::CGLoginReqPacket::kId)) continue;
    ++logins;
    // The dump is compared from this field to its end, so what is printed before it does not
    // matter, while an extra field after it would fail. The assertion on npos comes first because
    // substr throws for a start past the end.
    const size_t from = r.dump.find("DevelopmentVersion:");
    ASSERT_NE(from, std::string::npos) << r.dump;
    EXPECT_EQ(r.dump.substr(from),
              "DevelopmentVersion: 209, IsPushOn: false, Key: <redacted>, Language: KR, LoginPlatformType: Guest, "
              "PatchVersion: 0, ServiceMarketType: 0, Uuid: <redacted>}");
  }
  EXPECT_EQ(logins, 1u);

  // "Field" for the prologue, then the lobby behind the loading screen.
  const auto& loads = Drovane::BaseSceneManager::LoadHistory().loads;
  ASSERT_GE(loads.size(), 3u);
  // rfind with position 0 looks for the text at the very start, so a result of 0 means the scene
  // name begins with it, whatever follows.
  EXPECT_EQ(loads[0].rfind("LoginScene", 0), 0u);
  EXPECT_EQ(loads[1].rfind("Field", 0), 0u);
  EXPECT_EQ(loads[2].rfind("VantrelLobbyScene", 0), 0u);
  EXPECT_GE(Opened("UILoading"), 2u);
  // The real prologue battle: its conversation loaded and played once, then
  // dropped when the mount fell.
  EXPECT_EQ(std::count(presented.begin(), presented.end(), "start Prologue_0"), 1);
  EXPECT_EQ(std::count(presented.begin(), presented.end(), "end Prologue_0"), 1);
  ASSERT_TRUE(VantrelPuzzle::Story::DialogueManager::IsAssigned());
  EXPECT_FALSE(VantrelPuzzle::Story::DialogueManager::Instance()->IsDirty());

  // Analytics: the user id and the connect event.
  auto* mirror = VantrelPuzzle::Network::ServerDataContainer::Instance();
  ASSERT_NE(mirror, nullptr);
  EXPECT_EQ(platform->analytics.userId, std::to_string(mirror->UserId));
  bool connect = false;
  for (auto& e : platform->analytics.events) connect |= e.name == "log_game_connect";
  EXPECT_TRUE(connect);

  // Stored: the guest login, the consent, the prologue done.
  auto login = LastLoginInfo::GetLastLoginInfo();
  ASSERT_TRUE(login);
  EXPECT_EQ(login->platform, VantrelPuzzle::Boot::LoginPlatformType::Guest);
  EXPECT_EQ(login->key, platform->device->UniqueId());
  EXPECT_EQ(login->key.size(), 32u);
  EXPECT_TRUE(VantrelPuzzle::Boot::CheckPrivacyPolicyState::GetPrivacyPolicyState());
  EXPECT_TRUE(Engine::PlayerPrefs::HasKey("PlayPrologueBattle"));
  // The fallback of 1 differs from the expected 0, so a value that is not stored could not pass
  // for a finished prologue.
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("PlayPrologueBattle", 1), 0);

  // Owner-only files in owner-only directories; no secret in any log line.
  EXPECT_EQ(Mode(dir + "/config"), 0700);
  EXPECT_EQ(Mode(dir + "/config/settings.json"), 0600);
  EXPECT_EQ(Mode(dir + "/config/platform-state.json"), 0600);
  EXPECT_FALSE(Logged(login->key));
  for (const auto& call : VantrelPuzzle::Platform::PlatformCalls::All())
    EXPECT_EQ(call.find(login->key), std::string::npos);

  // The second run goes straight through.
  const std::string key = login->key;
  BeginRun();
  ASSERT_TRUE(Until(InLobby)) << "last state " << (states.empty() ? "-" : states.back());
  // The full list without DownloadContents: the bundle is already there from the first run.
  // PlayPrologue is still entered, but no Field scene is loaded, so the lobby moves up from the
  // third load to the second.
  EXPECT_EQ(states, kFullRoad);
  EXPECT_EQ(Opened("UILogin"), 0u);
  EXPECT_EQ(Opened("UIPrivacyPolicy"), 0u);
  const auto& again = Drovane::BaseSceneManager::LoadHistory().loads;
  for (const auto& load : again) EXPECT_NE(load.rfind("Field", 0), 0u) << "no prologue battle again";
  ASSERT_GE(again.size(), 2u);
  EXPECT_EQ(again[1].rfind("VantrelLobbyScene", 0), 0u);
  EXPECT_EQ(LastLoginInfo::GetLastLoginInfo()->key, key);
  EXPECT_FALSE(Logged(key));
}

TEST_F(BootTest, TheStartSceneRoadThroughBootstrapAlsoReachesTheTitleAndTheLobby) {
  BeginRun(/*viaStartScene=*/true);
  // IsAssigned is tested before Instance is used, since the manager may not exist yet in the early
  // frames of this road.
  ASSERT_TRUE(Until([] {
    return Drovane::UIManager::IsAssigned() && Drovane::UIManager::Instance()->GetUI<VantrelPuzzle::Lobby::TitleUI>();
  }));
  ASSERT_TRUE(Until(InLobby)) << "last state " << (states.empty() ? "-" : states.back());
  EXPECT_EQ(states.front(), "WaitForServicesInit");
  EXPECT_EQ(states.back(), "EnterLobby");
}

#include "gameui/common/TabButtonFunc.h"

TEST(TabButtonFunc, OnShowsOneGroupAndHidesTheOtherTheOffGroupWinning) {
  Engine::World::Reset();
  Engine::DeferAwake defer;
  auto* on = Engine::GameObject::Create("On");
  auto* both = Engine::GameObject::Create("Both");
  auto* off = Engine::GameObject::Create("Off");
  auto* tab = Engine::GameObject::Create("Tab")->AddComponent<VantrelPuzzle::Lobby::TabButtonFunc>();
  // The object both is in the two groups at once. With the state on, OnGroup would show it and
  // OffGroup hide it, and the expected result is hidden.
  tab->OnGroup = {on, both};
  tab->OffGroup = {off, both};
  tab->ChangeState(true);
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());
  EXPECT_FALSE(both->activeSelf());
  tab->ChangeState(false);
  EXPECT_FALSE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf());
  auto* empty = Engine::GameObject::Create("Empty")->AddComponent<VantrelPuzzle::Lobby::TabButtonFunc>();
  empty->ChangeState(true);  // nothing to do, nothing breaks
  Engine::World::Reset();
}
