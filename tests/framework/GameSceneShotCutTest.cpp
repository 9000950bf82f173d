/*
 * Drives the GameSceneShotCut shortcuts through a booted client and checks where each one lands: a
 * lobby page, another scene, a window, or nowhere. The large table runs twice, first from the
 * login scene and then from the lobby's ranch page, and the loader's history of loads tells a real
 * scene load from a page change inside the lobby. The two smaller tests start on the ranch page
 * and cover a locked shop and the order in which windows open and close. Scenes and windows change
 * over several frames, so results are read only after stepping frames.
 */
#include "PellowEnums.h"
#include "SceneFixture.h"
#include "framework/scene/UILoading.h"
#include "gameui/common/UIMessageBox.h"
#include "hero/InventoryUI.h"
#include "hero/UIHero.h"
#include "hero/collection/UICollection.h"
#include "lobby/CharacterGachaScene.h"
#include "root/scene/LoginScene.h"
#include "lobby/VantrelLobbyUI.h"
#include "root/scene/TotalWarScene.h"
#include "scenenav/GameSceneShotCut.h"
#include "shop/UIShop.h"
#include "stage/StageWindows.h"
#include "stage/UIStagePage.h"
#include "stage/search/UIWorldMap.h"

using namespace Drovane;

namespace {

class ShotCut : public SceneTest {};

// Every shortcut from outside the lobby (the login scene) and from inside it.
TEST_F(ShotCut, EveryShortcutReachesItsPageSceneOrWindow) {
  using VantrelPuzzle::Collection::UICollection;
  // Picks the checks a row gets. Page compares the page and the load count, Scene the scene class,
  // Window an open window with no load, and Nothing means that the shortcut does nothing from the
  // login scene.
  enum class Reach { Page, Scene, Window, Nothing };
  struct Case {
    const char* name;
    std::function<void()> take;
    Reach reach;
    // Also read for Nothing rows when inside the lobby. Scene and Window rows give Ranch only to
    // fill the field.
    LobbyPage page;               // Page
    std::string target;           // Scene: scene class; Window: window class
    std::function<bool()> shown;  // the screen the page shows, if checked
  };
  const std::vector<Case> cases = {
      {"EnterRanch", [] { GameSceneShotCut::EnterRanch(SceneLoadingUIType::Loading); }, Reach::Page, LobbyPage::Ranch,
       "", nullptr},
      {"EnterRanchBuilding",
       [] { GameSceneShotCut::EnterRanchBuilding(PellowBase::BuildingType::Gym, SceneLoadingUIType::None); },
       Reach::Page, LobbyPage::Ranch, "", nullptr},
      {"EnterSearchMap(0)", [] { GameSceneShotCut::EnterSearchMap(0, SceneLoadingUIType::None); }, Reach::Page,
       LobbyPage::WorldMap_Search, "", [] { return IsOpen<VantrelPuzzle::Stage::UIWorldMap>(); }},
      {"EnterSearchMap(3)", [] { GameSceneShotCut::EnterSearchMap(3, SceneLoadingUIType::Loading); }, Reach::Page,
       LobbyPage::WorldMap_Search_Area, "", nullptr},
      {"EnterStage", [] { GameSceneShotCut::EnterStage(SceneLoadingUIType::None); }, Reach::Page,
       LobbyPage::WorldMap_Stage_Chapter, "", [] { return IsOpen<VantrelPuzzle::Stage::UIStagePage>(); }},
      {"EnterTeamManage", [] { GameSceneShotCut::EnterTeamManage(SceneLoadingUIType::None); }, Reach::Page,
       LobbyPage::Character, "", nullptr},
      {"EnterUICharacter", [] { GameSceneShotCut::EnterUICharacter(); }, Reach::Page, LobbyPage::Character, "",
       nullptr},
      {"EnterInventory", [] { GameSceneShotCut::EnterInventory(); }, Reach::Page, LobbyPage::Inventory, "", nullptr},
      {"EnterUIVantrelDex", [] { GameSceneShotCut::EnterUIVantrelDex(); }, Reach::Page, LobbyPage::Collection, "",
       nullptr},
      {"EnterUIVantrelDexEquipItem", [] { GameSceneShotCut::EnterUIVantrelDexEquipItem(); }, Reach::Nothing,
       LobbyPage::Collection, "", nullptr},
      {"EnterUIVantrelDexMount", [] { GameSceneShotCut::EnterUIVantrelDexMount(); }, Reach::Nothing,
       LobbyPage::Collection, "", nullptr},
      {"EnterMainShop", [] { GameSceneShotCut::EnterMainShop(PellowBase::ItemType::Gold); }, Reach::Page,
       LobbyPage::MainShop, "", [] { return IsOpen<VantrelPuzzle::Shop::UIShop>(); }},
      {"EnterMapSelectWindow", [] { GameSceneShotCut::EnterMapSelectWindow(); }, Reach::Window, LobbyPage::Ranch,
       "UIWorldMapSelect", nullptr},
      {"EnterTotalWarScene", [] { GameSceneShotCut::EnterTotalWarScene(); }, Reach::Scene, LobbyPage::Ranch,
       "TotalWarScene", nullptr},
      {"EnterCharacterGachaScene", [] { GameSceneShotCut::EnterCharacterGachaScene(); }, Reach::Scene, LobbyPage::Ranch,
       "CharacterGachaScene", nullptr},
  };
  Boot();
  // One hero under key 2 is enough for both passes, because Mirror() keeps its object across the
  // scene loads made below.
  Mirror()->HeroDictionary.emplace()[2].HeroTableId = 2;
  for (bool inside : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (inside ? " inside" : " outside"));
      // Start from the login scene, or from the lobby on the ranch page.
      if (inside && !(Lobby() && Lobby()->CurrentPage() == LobbyPage::Ranch)) {
        // After a Scene row Lobby() is null, and after most Page rows the page is another one.
        // Both return to the ranch here, while a lobby already on the ranch is left as it is.
        GameSceneShotCut::EnterRanch(SceneLoadingUIType::None);
      } else if (!inside && !Loader()->IsSceneType<VantrelPuzzle::Lobby::LoginScene>()) {
        // Skipped when the last shortcut left the login scene in place, as the Nothing rows do in
        // the outside pass.
        Loader()->LoadScene<VantrelPuzzle::Lobby::LoginScene>(nullptr, SceneLoadingUIType::None,
                                                              AssetCacheType::OutGame);
      }
      // Settling first puts the load made by the setup above into the count taken next, so that
      // only the shortcut's own loads are compared later.
      ASSERT_TRUE(FramesUntil([] { return Idle() && !IsOpen<UILoading>(); }));
      size_t loads = BaseSceneManager::LoadHistory().loads.size();
      c.take();
      ASSERT_TRUE(FramesUntil([] { return Idle() && !IsOpen<UILoading>(); }));
      // FramesUntil tests before it steps, so a shortcut that starts no load gets through the wait
      // above without a frame. These four frames give a late load or page change time to show.
      Frame(4);
      switch (c.reach) {
        case Reach::Page:
          // A failed ASSERT leaves the whole test, so a missing lobby ends the remaining rows too
          // and is not dereferenced on the next line.
          ASSERT_NE(Lobby(), nullptr);
          EXPECT_EQ(Lobby()->CurrentPage(), c.page);
          // Outside the lobby every page is a lobby load; inside none is.
          EXPECT_EQ(BaseSceneManager::LoadHistory().loads.size(), loads + (inside ? 0 : 1));
          break;
        case Reach::Scene:
          EXPECT_TRUE(Loader()->IsSceneType(c.target));
          break;
        case Reach::Window:
          // The window opens over the current scene, login or lobby, so the load count must stay
          // the same in both passes.
          EXPECT_TRUE(IsOpen<VantrelPuzzle::Stage::UIWorldMapSelect>());
          EXPECT_EQ(BaseSceneManager::LoadHistory().loads.size(), loads);
          break;
        case Reach::Nothing:
          // From inside, these shortcuts still end on the row's page. From outside, the only
          // demand is that no scene load was recorded.
          if (inside) {
            EXPECT_EQ(Lobby()->CurrentPage(), c.page);
          } else {
            EXPECT_EQ(BaseSceneManager::LoadHistory().loads.size(), loads);
          }
          break;
      }
      // A row's own screen is checked in both passes, except where the shortcut is meant to go
      // nowhere from outside.
      if (c.shown && (inside || c.reach != Reach::Nothing)) {
        EXPECT_TRUE(c.shown());
      }
      // The building entry moves the ranch camera rig towards the gym.
      if (std::string(c.name) == "EnterRanchBuilding") {
        // This row is a Page row, so Lobby() was already found non-null in the switch above.
        Engine::GameObject* rig = Lobby()->ranchCameraRoot.Get();
        ASSERT_NE(rig, nullptr);
        EXPECT_GT(rig->transform()->position().x, 0.0f);
      }
      // Checked after each row, since a lock left behind by one shortcut would carry over into the
      // next.
      EXPECT_FALSE(Sound()->IsLocked());
    }
  }
  // The message is built only when the check fails, so front() is not called on an empty vector.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ShotCut, LockedShopShowsItsUnlockInfoAndChangesNoPage) {
  Boot();
  GameSceneShotCut::EnterRanch(SceneLoadingUIType::Loading);
  ASSERT_TRUE(FramesUntil([] { return Lobby() && Idle() && !IsOpen<UILoading>(); }));
  // Locked only after the ranch has been reached, so the way there is not affected. SetUp clears
  // this set, so the lock does not reach later tests.
  VantrelPuzzle::Lobby::ContentsUnlockManager::LockedContents().insert(VantrelPuzzle::Data::ContentsType::Shop);
  GameSceneShotCut::EnterMainShop(PellowBase::ItemType::Gold);
  // A fixed number of frames, because the expected result is that the page does not change and
  // there is no event to wait for.
  Frame(10);
  EXPECT_EQ(Lobby()->CurrentPage(), LobbyPage::Ranch);
  // Either trace is enough: a log line naming the contents type, or a text in the message box.
  EXPECT_TRUE(Logged("contents type 0") || !VantrelPuzzle::UIMessageBox::LastMessage().empty())
      << "the shop's unlock condition is looked up";
}

TEST_F(ShotCut, InLobbyLoadingPathShowsTheWindowThenThePageThenClosesIt) {
  Boot();
  GameSceneShotCut::EnterRanch(SceneLoadingUIType::Loading);
  ASSERT_TRUE(FramesUntil([] { return Lobby() && Idle() && !IsOpen<UILoading>(); }));
  std::vector<std::string> seen;
  // Added after the first entry has settled, so `seen` holds only events of the second entry and
  // index 0 is its first.
  UI()->OnUIOpen.AddListener([&seen](BaseUI* ui) { seen.push_back("open " + ui->ClassName()); });
  UI()->OnUIClose.AddListener([&seen](BaseUI* ui) { seen.push_back("close " + ui->ClassName()); });
  // Gives the index of the first match, or seen.size() if there is none. An event that never came
  // therefore sorts after all the others, and "less than size" means that it happened.
  auto at = [&seen](const std::string& s) { return std::find(seen.begin(), seen.end(), s) - seen.begin(); };
  GameSceneShotCut::EnterRanch(SceneLoadingUIType::Loading);
  // Waits for the event itself. Idle() would be no use here, as it only reports scene loads and
  // this path stays in the lobby.
  ASSERT_TRUE(FramesUntil([&] { return at("close UILoading") < static_cast<long>(seen.size()); }));
  // The page (which closes the other windows) comes once the loading window is up,
  // and its shown callback closes the loading window.
  EXPECT_EQ(at("open UILoading"), 0);
  // If the lobby window never closed, its index would be seen.size(). This line would still pass,
  // but the next one would fail.
  EXPECT_LT(at("open UILoading"), at("close VantrelLobbyUI"));
  EXPECT_LT(at("close VantrelLobbyUI"), at("close UILoading"));
  EXPECT_LT(at("open VantrelLobbyUI"), static_cast<long>(seen.size()));

  // Without a loading window the page still shows.
  Engine::Assets::InjectFailure("UILoading", "gone");
  GameSceneShotCut::EnterInventory();
  // The limit of 30 frames is just under half a second, so the page must come promptly when the
  // loading window cannot be made.
  ASSERT_TRUE(FramesUntil([] { return IsOpen<VantrelPuzzle::Hero::InventoryUI>(); }, 30));
}

}  // namespace
