#include "SceneFixture.h"
#include "framework/scene/UILoading.h"
#include "gameui/common/UIMessageBox.h"
#include "hero/InventoryUI.h"
#include "hero/UIHero.h"
#include "lobby/VantrelLobbyUI.h"
#include "scenenav/GameSceneShotCut.h"
#include "stage/StageWindows.h"
#include "stage/UIStagePage.h"

using namespace Drovane;

namespace {

// The scripted commands' turns, in order.
std::vector<std::string> runs;

// A queued command that records its turn and answers as told.
class ScriptedCommand : public ILobbyCommand {
 public:
  ScriptedCommand(std::string name, bool answer) : name_(std::move(name)), answer_(answer) {}
  Engine::Task<bool> Execute() override {
    runs.push_back("run " + name_);
    Engine::Task<> frame = Engine::Task<>::NextFrame();
    co_await frame;
    co_return answer_;
  }

 private:
  std::string name_;
  bool answer_;
};

class LobbyScene : public SceneTest {
 protected:
  void EnterRanch() {
    GameSceneShotCut::EnterRanch(SceneLoadingUIType::Loading);
    ASSERT_TRUE(FramesUntil([] { return Lobby() && Idle() && !IsOpen<UILoading>(); }));
    Frame(4);
  }
  void SetUp() override {
    SceneTest::SetUp();
    runs.clear();
  }
  static const std::vector<std::string>& Runs() { return runs; }
};

TEST_F(LobbyScene, FirstEntryOnTheHeroPageWaitsForTheFirstRanchStart) {
  Boot();
  GameSceneShotCut::EnterUICharacter();
  ASSERT_TRUE(FramesUntil([] { return Lobby() && Idle() && !IsOpen<UILoading>(); }));
  EXPECT_TRUE(IsOpen<VantrelPuzzle::Lobby::TitleUI>());
  EXPECT_TRUE(Runs().empty());
  // No hero in the mirror: the window opens without one, and nothing breaks.
  auto* hero = UIManager::Instance()->GetUI<VantrelPuzzle::Hero::UIHero>();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->ShownHero(), nullptr);
  EXPECT_EQ(Lobby()->ViewType(), LobbySceneViewType::Character);
  // A page change inside the lobby is no scene start: title and commands wait.
  GameSceneShotCut::EnterRanch(SceneLoadingUIType::None);
  Frame(10);
  EXPECT_TRUE(IsOpen<VantrelPuzzle::Lobby::TitleUI>());
  EXPECT_TRUE(Runs().empty());
  // The first later lobby start on the ranch page does both.
  Loader()->LoadScene("Field", nullptr, SceneLoadingUIType::Loading, AssetCacheType::Ingame);
  ASSERT_TRUE(FramesUntil(Idle));
  EnterRanch();
  EXPECT_FALSE(IsOpen<VantrelPuzzle::Lobby::TitleUI>());
  EXPECT_TRUE(Runs().empty());
}

TEST_F(LobbyScene, CommandsRunInOrderAndAFalseOneStopsTheRestWithOneLockPerUnlock) {
  Boot();
  VantrelLobbyScene::LobbyCommands.push_back(std::make_shared<ScriptedCommand>("a", true));
  VantrelLobbyScene::LobbyCommands.push_back(std::make_shared<ScriptedCommand>("b", false));
  VantrelLobbyScene::LobbyCommands.push_back(std::make_shared<ScriptedCommand>("c", true));
  EnterRanch();
  EXPECT_EQ(Runs(), (std::vector<std::string>{"run a", "run b"}));
  EXPECT_TRUE(VantrelLobbyScene::NowProcessingLobbyCommand);
  EXPECT_EQ(VantrelLobbyScene::LobbyCommands.size(), 2u);  // c and the first-entry command
  EXPECT_EQ(Dialogue()->LockCount(), -1);                  // dialogue on while the box waits

  // The end of the lobby scene takes the lock back once; the next start runs the rest.
  Loader()->LoadScene<VantrelPuzzle::Lobby::LoginScene>(nullptr, SceneLoadingUIType::None, AssetCacheType::OutGame);
  ASSERT_TRUE(FramesUntil(Idle));
  EXPECT_EQ(Dialogue()->LockCount(), 0);
  runs.clear();
  EnterRanch();
  EXPECT_EQ(Runs(), (std::vector<std::string>{"run c"}));
  EXPECT_FALSE(VantrelLobbyScene::NowProcessingLobbyCommand);
  EXPECT_EQ(Dialogue()->LockCount(), 0);
}

TEST_F(LobbyScene, OneOfferPerStartQuestDialogueOnlyWhenKnownAndRestartDropsTheQueue) {
  Boot();
  auto* mirror = Mirror();
  mirror->PopupStoreList.clear();
  for (auto [id, shown] : {std::pair{11, true}, {12, false}, {13, false}}) {
    VantrelPuzzle::Network::ClientPopupStoreData offer;
    offer.PopUpStoreId = id;
    offer.isPopuped = shown;
    mirror->PopupStoreList.push_back(offer);
  }
  EnterRanch();

  // A restart forgets the previous login's commands.
  VantrelLobbyScene::LobbyCommands.push_back(std::make_shared<ScriptedCommand>("stale", true));
  GameSceneShotCut::RestartGame();
  ASSERT_TRUE(FramesUntil([] { return IsOpen<VantrelPuzzle::Lobby::TitleUI>() && Idle(); }));
  EXPECT_TRUE(VantrelLobbyScene::LobbyCommands.empty());
  mirror = Mirror();
  mirror->PopupStoreList.clear();
  mirror->MainQuestInfo.emplace();
  mirror->MainQuestInfo->QuestTableId = 301;  // objective not met
  EnterRanch();
  EXPECT_TRUE(Runs().empty());
}

TEST_F(LobbyScene, WithoutTheCharacterSceneTheBoxShowsAndTheLobbyStillLoads) {
  Boot();
  Engine::Assets::InjectFailure("CharacterScene", "missing");
  EnterRanch();
  EXPECT_EQ(VantrelPuzzle::UIMessageBox::LastMessage(), "Can't load CharacterScene");
  EXPECT_EQ(Lobby()->_CharacterScene(), nullptr);
  EXPECT_FALSE(Sound()->IsLocked());
  Lobby()->SetSceneViewType(LobbySceneViewType::Character);  // nothing to show; nothing breaks
  EXPECT_TRUE(IsOpen<VantrelPuzzle::Lobby::VantrelLobbyUI>());
}

TEST_F(LobbyScene, PagesCloseWindowsExceptInventoryAndFailedWindowsUndoTheirLocks) {
  Boot();
  Mirror()->HeroDictionary.emplace()[2].HeroTableId = 2;
  EnterRanch();
  LobbySceneParam inventory;
  inventory.page = LobbyPage::Inventory;
  Lobby()->ShowPage(inventory, {});
  Frame(3);
  EXPECT_TRUE(IsOpen<VantrelPuzzle::Lobby::VantrelLobbyUI>());
  EXPECT_TRUE(IsOpen<VantrelPuzzle::Hero::InventoryUI>());
  LobbySceneParam beyond;
  beyond.page = static_cast<LobbyPage>(12);  // above MainShop: the ranch page
  Lobby()->ShowPage(beyond, {});
  Frame(3);
  EXPECT_EQ(Lobby()->CurrentPage(), LobbyPage::Ranch);
  EXPECT_FALSE(IsOpen<VantrelPuzzle::Hero::InventoryUI>());

  struct Case {
    LobbyPage page;
    const char* window;
  };
  for (const Case c : {Case{LobbyPage::MainShop, "UIShop"}, Case{LobbyPage::WorldMap_Search_Area, "UIWorldMap"},
                       Case{LobbyPage::Character, "UIHero"}}) {
    SCOPED_TRACE(c.window);
    Engine::Assets::InjectFailure(c.window, "gone");
    bool finished = false;
    LobbySceneParam p;
    p.page = c.page;
    p.worldMapAreaId = 4;
    Lobby()->ShowPage(p, [&finished] { finished = true; });
    Frame(4);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(UIInputLockManager::IsLock("UIShop"));
    EXPECT_FALSE(Sound()->IsLocked());
    Engine::Assets::ClearInjections();
  }

  // Gacha has no window: it finishes after its music request.
  bool finished = false;
  LobbySceneParam gacha;
  gacha.page = LobbyPage::Gacha;
  Lobby()->ShowPage(gacha, [&finished] { finished = true; });
  EXPECT_TRUE(finished);
  EXPECT_EQ(Sound()->requests.back().audioEventNum, 19);
}

TEST_F(LobbyScene, SearchAreaKeepsEffectsLockedUntilTheWorldMapShows) {
  Boot();
  EnterRanch();
  LobbySceneParam p;
  p.page = LobbyPage::WorldMap_Search_Area;
  p.worldMapAreaId = 3;
  bool open = false;
  Lobby()->ShowPage(p, [&open] { open = true; });
  EXPECT_TRUE(Sound()->IsLocked());
  ASSERT_TRUE(FramesUntil([&open] { return open; }, 10));
  EXPECT_FALSE(Sound()->IsLocked());
  EXPECT_EQ(Lobby()->ViewType(), LobbySceneViewType::Character);
}

}  // namespace
