#include "../data/DataFixture.h"
#include "SceneFixture.h"
#include "data/localization/Localization.h"
#include "framework/scene/UILoading.h"
#include "gameui/common/UIMessageBox.h"
#include "hero/InventoryUI.h"
#include "hero/UIHero.h"
#include "lobby/VantrelLobbyUI.h"
#include "scenenav/GameSceneShotCut.h"
#include "shop/PopupStoreUI.h"
#include "stage/StageWindows.h"
#include "stage/UIStagePage.h"
#include "stage/search/UIWorldMap.h"
#include "story/facility/DialogueSystemController.h"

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
    // Boxes join the commands' turns, so a command that asks shows its place.
    VantrelPuzzle::UIMessageBox::OnShowRequested() = [this](const std::string&, const std::string& text) {
      boxes.push_back(text);
      runs.push_back("box " + text);
    };
  }
  static std::string ResumeBox() {
    return "box " + VantrelPuzzle::Localization::GetLocalString("Battle/ContinueBattleDesc");
  }
  static void AnswerBox() {
    auto* box = UI()->GetUI<VantrelPuzzle::UIMessageBox>();
    ASSERT_NE(box, nullptr);
    box->OnClickCancel();
  }
  static const std::vector<std::string>& Runs() { return runs; }
  // A quest table holding one main quest with its conversation, kept across scene loads.
  static void QuestWithDialogue(int id, const std::string& conversation) {
    nlohmann::json row = {{"Id", id},          {"QuestType", static_cast<int>(PellowBase::QuestType::Main)},
                          {"CompleteCount", 3}, {"DialogueAssetName", "QuestDialogue_Main"},
                          {"DialogueId", conversation}, {"IsUse", 1}};
    auto* root = DataTest::MakeRoot({{"QuestTable", DataTest::Rows("datas", nlohmann::json::array({row}))}});
    Engine::DontDestroyOnLoad(root->gameObject());
  }
};

TEST_F(LobbyScene, FirstEntryOnTheHeroPageWaitsForTheFirstRanchStart) {
  Boot();
  InterruptCapture();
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
  // The first later lobby start on the ranch page does both. The battle scene
  // loaded with no battle set up fails as it should: its error box, then the
  // way back to the lobby.
  Loader()->LoadScene("Field", nullptr, SceneLoadingUIType::Loading, AssetCacheType::Ingame);
  ASSERT_TRUE(FramesUntil(Idle));
  const std::string failed = "box " + VantrelPuzzle::Localization::GetLocalString("SystemInfo/Error");
  EXPECT_EQ(Runs(), std::vector<std::string>{failed});
  EnterRanch();
  EXPECT_FALSE(IsOpen<VantrelPuzzle::Lobby::TitleUI>());
  EXPECT_EQ(Runs(), (std::vector<std::string>{failed, ResumeBox()}));
}

TEST_F(LobbyScene, CommandsRunInOrderAndAFalseOneStopsTheRestWithOneLockPerUnlock) {
  Boot();
  InterruptCapture();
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
  EXPECT_EQ(Runs(), (std::vector<std::string>{"run c", ResumeBox()}));
  AnswerBox();
  Frame(2);
  EXPECT_FALSE(VantrelLobbyScene::NowProcessingLobbyCommand);
  EXPECT_EQ(Dialogue()->LockCount(), 0);
}

TEST_F(LobbyScene, OneOfferPerStartQuestDialogueOnlyWhenKnownAndRestartDropsTheQueue) {
  using VantrelPuzzle::Shop::PopupStoreUI;
  Boot();
  Engine::PlayerPrefs::SetInt(VantrelPuzzle::Story::DialogueManager::_DialogueProgressKey, 7);
  auto* mirror = Mirror();
  InterruptCapture();
  mirror->PopupStoreList.clear();
  for (auto [id, shown] : {std::pair{11, true}, {12, false}, {13, false}}) {
    VantrelPuzzle::Network::ClientPopupStoreData offer;
    offer.PopUpStoreId = id;
    offer.isPopuped = shown;
    offer.EndDate = Engine::DateTime{2999, 1, 1};
    mirror->PopupStoreList.push_back(offer);
  }
  EnterRanch();
  // The capture check runs first and asks; the offer waits for its answer.
  EXPECT_EQ(Runs(), std::vector<std::string>{ResumeBox()});
  EXPECT_FALSE(IsOpen<PopupStoreUI>());
  AnswerBox();
  ASSERT_TRUE(FramesUntil(IsOpen<PopupStoreUI>, 30));
  // One offer, the first not yet shown.
  PopupStoreUI* store = UI()->GetUI<PopupStoreUI>();
  ASSERT_NE(store->selectedTab(), nullptr);
  EXPECT_EQ(store->selectedTab()->ClientData().PopUpStoreId, 12);
  EXPECT_EQ(VantrelLobbyScene::LobbyCommands.size(), 0u);
  // No main quest known yet: no dialogue loaded, no stored progress read.
  EXPECT_FALSE(Dialogue()->IsDirty());
  EXPECT_EQ(Dialogue()->PendingProgress(), -1);

  // A restart forgets the previous login's commands.
  VantrelLobbyScene::LobbyCommands.push_back(std::make_shared<ScriptedCommand>("stale", true));
  GameSceneShotCut::RestartGame();
  ASSERT_TRUE(FramesUntil([] { return IsOpen<VantrelPuzzle::Lobby::TitleUI>() && Idle(); }));
  EXPECT_TRUE(VantrelLobbyScene::LobbyCommands.empty());
  mirror = Mirror();
  mirror->PopupStoreList.clear();
  mirror->MainQuestInfo.emplace();
  mirror->MainQuestInfo->QuestTableId = 301;  // objective not met
  QuestWithDialogue(301, "MainQuest_3");
  runs.clear();
  EnterRanch();
  EXPECT_TRUE(Runs().empty());
  // The quest's conversation is loaded, and the stored progress went with its first key.
  EXPECT_TRUE(Dialogue()->IsDirty());
  EXPECT_EQ(Dialogue()->questDialogueData.conversationId, "MainQuest_3");
  ASSERT_NE(Dialogue()->dialogueSystem.Get(), nullptr);
  EXPECT_EQ(Dialogue()->dialogueSystem->GetVariableAsInt("Progress"), 7);
  EXPECT_EQ(Dialogue()->PendingProgress(), -1);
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
  // The map was asked for area 3; without the search tables it says so and opens nothing.
  EXPECT_TRUE(IsOpen<VantrelPuzzle::Stage::UIWorldMap>());
  EXPECT_TRUE(Logged("world map has no search area 3; not opened"));
  EXPECT_EQ(Lobby()->ViewType(), LobbySceneViewType::Character);
}

}  // namespace
