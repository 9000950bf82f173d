#include "SceneFixture.h"
#include "data/localization/Localization.h"
#include "boot/PlatformManager.h"
#include "engine/SceneManager.h"
#include "engine/device/QualitySettings.h"
#include "framework/scene/GameSceneManager.h"
#include "framework/scene/UILoading.h"
#include "hero/UIHero.h"
#include "root/BattleScenes.h"
#include "root/scene/LoginScene.h"
#include "lobby/VantrelLobbyUI.h"
#include "puzzle/PuzzleManager.h"
#include "scenenav/GameSceneShotCut.h"
#include "root/scene/PuzzleBattleScene.h"
#include "root/scene/TotalWarScene.h"
#include "stage/totalwar/UITotalWar.h"

using namespace Drovane;
using VantrelPuzzle::Hero::UIHero;
using VantrelPuzzle::Lobby::LoginScene;
using VantrelPuzzle::Lobby::TitleUI;
using VantrelPuzzle::Lobby::VantrelLobbyUI;

namespace {

class GameBoot : public SceneTest {
 protected:
  // Scene registrations outlive a test: a test that stands its own "Field" in
  // gives the game's back, so later tests of this process load the real one.
  void TearDown() override {
    VantrelPuzzle::Battle::BattleScenes::Register();
    SceneTest::TearDown();
  }
  // Windows opened, by class, in order.
  std::vector<std::string> opened;
  void Watch() {
    UI()->OnUIOpen.AddListener([this](BaseUI* ui) { opened.push_back(ui->ClassName()); });
  }
  bool Opened(const std::string& cls) const { return std::find(opened.begin(), opened.end(), cls) != opened.end(); }
  // The boxes asking whether to go on with the interrupted capture.
  size_t ResumeBoxes() const { return Boxes(VantrelPuzzle::Localization::GetLocalString("Battle/ContinueBattleDesc")); }
  static void DeclineResume() {
    auto* box = UI()->GetUI<VantrelPuzzle::UIMessageBox>();
    ASSERT_NE(box, nullptr);
    box->OnClickCancel();
  }
  static bool MusicRequested(int event) {
    for (const auto& r : Sound()->requests)
      if (r.audioEventNum == event) return true;
    return false;
  }
  void ExpectOneSetOfManagers() {
    EXPECT_EQ(Count<MainRoot>(), 1u);
    EXPECT_EQ(Count<SoundManager>(), 1u);
    EXPECT_EQ(Count<UIManager>(), 1u);
    EXPECT_EQ(Count<GameSceneManager>(), 1u);
    EXPECT_EQ(Count<VantrelPuzzle::Story::DialogueManager>(), 1u);
    EXPECT_EQ(Count<AddressablesManager>(), 1u);
    EXPECT_EQ(Count<VantrelPuzzle::Boot::PlatformManager>(), 1u);
  }
  void EnterLobbyOnRanch() {
    GameSceneShotCut::EnterRanch(SceneLoadingUIType::Loading);
    ASSERT_TRUE(FramesUntil([] { return Lobby() && Idle() && !IsOpen<UILoading>(); })) << "lobby never ready";
  }
};

TEST_F(GameBoot, BootsToTitleEntersLobbyGoesToBattleAndBackAndRestarts) {
  // Boot: first scene, native boot scene, root object, login scene, title.
  Boot();
  ExpectOneSetOfManagers();
  EXPECT_TRUE(Loader()->IsSceneType<LoginScene>());
  EXPECT_EQ(Loader()->LoadHistory().loads, std::vector<std::string>{"LoginScene single addressable"});
  EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 1);
  EXPECT_FALSE(BootstrapScene::InvariantCulture);
  EXPECT_FALSE(Sound()->IsLocked());
  Watch();

  auto* mirror = Mirror();
  auto& heroes = mirror->HeroDictionary.emplace();  // neither the stored nor the starting hero
  heroes[5].HeroTableId = 5;
  heroes[7].HeroTableId = 7;
  InterruptCapture();

  // Into the lobby on the ranch page.
  EnterLobbyOnRanch();
  // The first entry checks for the interrupted capture; declined, it stays
  // on the server (no session here to delete it).
  EXPECT_EQ(ResumeBoxes(), 1u);
  DeclineResume();
  Frame(2);
  EXPECT_TRUE(Opened("UILoading"));
  EXPECT_EQ(Lobby()->CurrentPage(), LobbyPage::Ranch);
  EXPECT_EQ(Lobby()->ViewType(), LobbySceneViewType::Ranch);
  EXPECT_TRUE(MusicRequested(3));
  EXPECT_TRUE(IsOpen<VantrelLobbyUI>());
  EXPECT_FALSE(IsOpen<TitleUI>());
  EXPECT_FALSE(VantrelLobbyScene::NowProcessingLobbyCommand);
  EXPECT_EQ(Dialogue()->LockCount(), 0);
  EXPECT_EQ(Dialogue()->Triggers().back(), "시작_로비");
  EXPECT_NE(Lobby()->_CharacterScene(), nullptr);
  EXPECT_FALSE(Sound()->IsLocked());
  Frame(4);
  EXPECT_EQ(Sound()->audioSource_BGM->clip->name, "BGM_Ranch");

  // The hero page inside the lobby: loading window, page, window closed.
  opened.clear();
  GameSceneShotCut::EnterUICharacter();
  ASSERT_TRUE(FramesUntil([] { return IsOpen<UIHero>() && !IsOpen<UILoading>(); }));
  EXPECT_EQ(opened, (std::vector<std::string>{"UILoading", "UIHero"}));
  EXPECT_EQ(UI()->GetUI<UIHero>()->SelectedHeroId(), 5);
  EXPECT_EQ(Lobby()->ViewType(), LobbySceneViewType::Character);

  // To a battle scene and back: "Field", here the board alone (the scene road
  // is what counts, not the prologue battle it holds in the game).
  Engine::SceneManager::RegisterScene("Field", [](Engine::Scene) {
    Engine::DeferAwake defer;
    auto* scene = Engine::GameObject::Create("PuzzleBattleScene")->AddComponent<PuzzleBattleScene>();
    scene->cacheType = AssetCacheType::Ingame;
    scene->puzzleManager =
        Engine::GameObject::Create("PuzzleManager")->AddComponent<VantrelPuzzle::Puzzle::PuzzleManager>();
  });
  Loader()->LoadScene("Field", nullptr, SceneLoadingUIType::Loading, AssetCacheType::Ingame);
  ASSERT_TRUE(FramesUntil([] { return Loader()->IsSceneType<PuzzleBattleScene>() && Idle(); }));
  Sound()->PlayChainBGM(AUDIO_EVENT_BGM::BGM_전투_일반_시작, AUDIO_EVENT_BGM::BGM_전투_일반_루프,
                        AssetCacheType::Ingame);
  Frame(8);
  ASSERT_TRUE(Sound()->audioSource_BGM->isPlaying());
  EXPECT_EQ(Engine::Assets::ReferenceCount("bgm_normal_loop"), 1);

  auto releasesBefore = Loader()->LoadHistory().releases.size();
  GameSceneShotCut::EnterRanch(SceneLoadingUIType::None);  // a scene change still shows the loading screen
  opened.clear();
  bool faded = false;
  ASSERT_TRUE(FramesUntil([&] {
    float v = Sound()->audioSource_BGM->volume();
    faded = faded || (v > 0.05f && v < 0.95f);
    return Lobby() && Idle() && !IsOpen<UILoading>();
  }));
  EXPECT_TRUE(faded);
  EXPECT_TRUE(Opened("UILoading"));
  ASSERT_GT(Loader()->LoadHistory().releases.size(), releasesBefore);
  EXPECT_EQ(Loader()->LoadHistory().releases.back(), AssetCacheType::Ingame);
  EXPECT_EQ(Engine::Assets::ReferenceCount("bgm_normal_loop"), 0);
  EXPECT_EQ(ResumeBoxes(), 1u) << "first entry only";

  // Restart: one root object again, title again, first-entry behaviour again.
  // The old dialogue manager drops its conversation before its root goes.
  Engine::Ref<VantrelPuzzle::Story::DialogueManager> oldDialogue(Dialogue());
  Dialogue()->LoadConversation("QuestDialogue_Main", "MainQuest_2", {}, {}).Forget();
  ASSERT_EQ(Dialogue()->questDialogueData.conversationId, "MainQuest_2");
  GameSceneShotCut::RestartGame();
  bool dropped = false;
  ASSERT_TRUE(FramesUntil([&] {
    if (oldDialogue && oldDialogue->questDialogueData.conversationId.empty()) dropped = true;
    return BootstrapScene::InvariantCulture && IsOpen<TitleUI>() && Idle();
  }));
  EXPECT_TRUE(dropped);
  ExpectOneSetOfManagers();
  EXPECT_EQ(Engine::Assets::ReferenceCount("bgm_ranch"), 0);
  EXPECT_TRUE(VantrelLobbyScene::IsFirstEnter());
  InterruptCapture();
  EnterLobbyOnRanch();
  EXPECT_EQ(ResumeBoxes(), 2u);
  DeclineResume();
  Frame(2);
  EXPECT_FALSE(IsOpen<TitleUI>());
  EXPECT_EQ(Dialogue()->LockCount(), 0);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GameBoot, FailedRootInstantiationStopsTheClient) {
  Engine::Assets::InjectFailure("MainRoot", "broken template");
  Engine::SceneManager::LoadScene("FirstEmptyScene");
  Frame(20);
  EXPECT_TRUE(BootstrapNativeScene::BootFailed);
  EXPECT_TRUE(Engine::Application::QuitRequested());
  EXPECT_TRUE(Logged("\"MainRoot\" could not be instantiated"));
  EXPECT_EQ(Count<MainRoot>(), 0u);
}

TEST_F(GameBoot, RestartFromTotalWarAndMidLoadLeavesOneRoot) {
  Boot();
  GameSceneShotCut::EnterTotalWarScene();
  ASSERT_TRUE(FramesUntil([] { return Loader()->IsSceneType<TotalWarScene>() && Idle(); }));
  // The shortcut inside the scene reopens its window without a load.
  size_t loads = Loader()->LoadHistory().loads.size();
  using VantrelPuzzle::Stage::UITotalWar;
  auto* window = UI()->GetUI<UITotalWar>();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->prevSeasonState(), VantrelPuzzle::Stage::UISeasonState::NoSeason);
  GameSceneShotCut::EnterTotalWarScene();
  Frame(4);
  EXPECT_EQ(Loader()->LoadHistory().loads.size(), loads);
  // The reopened window loaded its information again: no season without a session.
  window = UI()->GetUI<UITotalWar>();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->prevSeasonState(), VantrelPuzzle::Stage::UISeasonState::NoSeason);

  // A restart in the middle of a load.
  GameSceneShotCut::EnterRanch(SceneLoadingUIType::Loading);
  Frame(3);
  ASSERT_TRUE(Loader()->IsLoading());
  GameSceneShotCut::RestartGame();
  ASSERT_TRUE(FramesUntil([] { return BootstrapScene::InvariantCulture && IsOpen<TitleUI>() && Idle(); }));
  ExpectOneSetOfManagers();
  EXPECT_FALSE(Sound()->IsLocked());
}

}  // namespace
