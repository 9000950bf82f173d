// The stage victory window: stars and their animation trigger, the two reward
// pairs, the boss trophy, and the full-screen picture of the battle world the
// world camera draws into behind it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BattleWindowsFixture.h"
#include "PellowEnums.h"
#include "PellowRecords.h"
#include "battle/BattleManager.h"
#include "battle/modes/BattleInfo.h"
#include "battle/ui/BattleWindows.h"
#include "battle/ui/FullScreenRenderTargetUI.h"
#include "battle/ui/StageResultUI.h"
#include "bench/BenchTables.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RenderTexture.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "framework/asset/AddressablesManager.h"
#include "framework/scene/WindowTemplates.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UICanvasTemplate.h"
#include "framework/ui/UIManager.h"

using namespace VantrelPuzzle::Battle;
using PellowBase::SimpleRewardItem;

namespace {

// Opens the stage victory window in a test UI, gives it met conditions and rewards, and checks
// what it shows, plays and triggers. A test sets the battle's stage row first, since stage type
// and chapter decide between the normal path, with pose and camera picture, and the boss trophy
// path. SetClearCondition then starts the sequence, and the helpers read the outcome from the
// window, the animator's call log and the sound requests. The stage row and the sound requests are
// shared state, so loops set or clear them before opening the next window. The last test uses an
// animator alone, without the window.
class StageResultTest : public BattleWindowsFixture {
 protected:
  void SetUp() override {
    BattleWindowsFixture::SetUp();
    sound = Drovane::SoundManager::CreateInstance();
  }
  // Creates a battle with a world camera and returns the camera, so a test can ask what it draws
  // into. Both users call it before they open the window.
  Engine::Camera* Battle() {
    auto* battle = Engine::GameObject::Create("Battle")->AddComponent<BattleManager>();
    battle->worldCamera = Engine::GameObject::Create("WorldCamera")->AddComponent<Engine::Camera>();
    Hooks();
    return battle->worldCamera.Get();
  }

  // Runs two frames between showing and fetching the window. The result can be null if it did not
  // come up, so callers assert on it first.
  static StageResultUI* Open() {
    UI()->Show<StageResultUI>();
    Frame(2);
    return UI()->GetUI<StageResultUI>();
  }
  // The extra frame lets the close take effect before a loop opens the next window.
  static void Close(StageResultUI* window) {
    UI()->CloseUI(window);
    Frame();
  }
  // Returns the requested sound ids in order and checks on the way that they all use the in-game
  // cache. Requests pile up, so clear them first when only part of a test matters.
  std::vector<int> Sounds() const {
    std::vector<int> ids;
    for (auto& r : sound->requests) {
      EXPECT_EQ(r.cacheType, Drovane::AssetCacheType::Ingame);
      ids.push_back(r.audioEventNum);
    }
    return ids;
  }
  // The animator logs other kinds of calls too, so only SetTrigger entries are kept. They hold
  // hashes, which tests compare beside the names from Triggers() to see that the trigger really
  // reached the animator.
  static std::vector<int> AnimatorTriggers(StageResultUI* window) {
    std::vector<int> hashes;
    for (const auto& call : window->GetComponent<Engine::Animator>()->calls())
      if (call.kind == Engine::Animator::Call::Kind::SetTrigger) hashes.push_back(call.hash);
    return hashes;
  }
  // Writes the shared row that the window consults, so call it before SetClearCondition. The id of
  // 7 plays no part in the checks.
  static void BattleStage(PellowBase::StageType type, int chapter) {
    VantrelPuzzle::Data::StageData row;
    row.Id = 7;
    row.StageType = type;
    row.ChapterId = chapter;
    BattleInfo::Instance().StageBattleData = row;
  }
  // The amount is ten times the id, item 21 coming with 210, so a swap of id and amount or of two
  // items would show.
  static std::vector<SimpleRewardItem> Rewards(std::vector<int> ids) {
    std::vector<SimpleRewardItem> out;
    for (int id : ids) {
      SimpleRewardItem item;
      item.ItemTableId = id;
      item.ItemAmount = id * 10;
      out.push_back(item);
    }
    return out;
  }
  // Slots 0 and 1 belong to the first reward list, 2 and 3 to the second.
  static std::vector<bool> SlotsShown(StageResultUI* window) {
    std::vector<bool> out;
    for (auto& root : window->rewardRoots) out.push_back(root->activeSelf());
    return out;
  }

  Drovane::SoundManager* sound = nullptr;
};

TEST_F(StageResultTest, TheStarsLightByTheMetConditionsAndTriggerTheirAnimation) {
  BattleStage(PellowBase::StageType::Normal, 1);
  struct Case {
    std::vector<uint8_t> met;
    std::vector<bool> stars;
    const char* trigger;
  };
  // Stars fill from the left by how many conditions were met, not by which: {1, 0, 1} is two, so
  // stars 1 and 2 light up and the trigger is Star2. With none met, or an empty list, no star
  // lights but Star1 still fires, so the window's animation always has a trigger.
  const Case cases[] = {
      {{1, 0, 1}, {true, true, false}, "Star2"},  {{0, 0, 0}, {false, false, false}, "Star1"},
      {{1, 0, 0}, {true, false, false}, "Star1"}, {{1, 1, 1}, {true, true, true}, "Star3"},
      {{}, {false, false, false}, "Star1"},
  };
  std::vector<bool> poses;
  // Keeps the arguments, so the check covers both that the pose was set once and that it was the
  // winning one.
  BattleWindows::setBattleResultPose = [&poses](bool win) { poses.push_back(win); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trigger);
    poses.clear();
    // Cleared before the window opens, so a sound requested by opening it would also fail the
    // exact list below.
    sound->requests.clear();
    StageResultUI* window = Open();
    ASSERT_NE(window, nullptr);
    window->SetClearCondition(c.met, Rewards({1}), std::nullopt);
    EXPECT_EQ(window->star1->IsComplete(), c.stars[0]);
    EXPECT_EQ(window->star2->IsComplete(), c.stars[1]);
    EXPECT_EQ(window->star3->IsComplete(), c.stars[2]);
    EXPECT_EQ(window->Triggers(), std::vector<std::string>{c.trigger});
    EXPECT_EQ(AnimatorTriggers(window), std::vector<int>{Engine::Animator::StringToHash(c.trigger)});
    EXPECT_NE(window->fullScreenRenderTarget->RenderTexture(), nullptr);
    EXPECT_EQ(poses, std::vector<bool>{true});
    EXPECT_FALSE(window->waitForTrophy->activeSelf());
    EXPECT_EQ(Sounds(), (std::vector<int>{StageResultUI::StarSound, StageResultUI::ResultSound}));
    Close(window);
  }
}

TEST_F(StageResultTest, TheWorldCameraDrawsIntoAScreenSizedTargetBehindTheWindow) {
  // Set before the window makes its texture, because the size is read at that moment.
  Engine::Screen::SetResolution(720, 1280);
  Engine::Camera* camera = Battle();
  BattleStage(PellowBase::StageType::Normal, 1);
  StageResultUI* window = Open();
  ASSERT_NE(window, nullptr);
  window->SetClearCondition({1, 1, 1}, {}, std::nullopt);

  const Engine::RenderTexturePtr texture = window->fullScreenRenderTarget->RenderTexture();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->descriptor(), (Engine::RenderTextureDescriptor{720, 1280, Engine::GraphicsFormat::R8G8B8A8_UNorm,
                                                                    Engine::GraphicsFormat::D32_SFloat_S8_UInt}));
  // The same texture must sit at both ends: the camera draws into it and the window's image shows
  // it. If only one were set, the background would not show the battle.
  EXPECT_EQ(window->fullScreenRenderTarget->rawImage->texture, texture);
  EXPECT_EQ(Engine::RenderTexture::CameraTarget(*camera), texture);

  // Each call makes a new texture at the screen's size of the moment.
  Engine::Screen::SetResolution(1080, 1920);
  // Called again on the open window. The image must switch to the new texture, or it would keep
  // showing the one in the old size.
  const Engine::RenderTexturePtr second = window->fullScreenRenderTarget->CreateRenderTarget();
  EXPECT_NE(second, texture);
  EXPECT_EQ(second->width(), 1080);
  EXPECT_EQ(window->fullScreenRenderTarget->rawImage->texture, second);
}

// Three stars on a boss stage replace the normal ending: a trophy sprite is loaded, and the pose
// and camera picture are left out.
TEST_F(StageResultTest, ABossStageWithEveryStarShowsItsChaptersTrophyWithoutThePoseOrTarget) {
  Engine::Camera* camera = Battle();
  Drovane::AddressablesManager::CreateInstance();
  // The trophy is loaded by address, so the five sprites must be in the catalog before the window
  // asks for one.
  for (int chapter = 1; chapter <= 5; ++chapter) {
    Engine::CatalogEntry e;
    e.address = "BossTrophy_" + std::to_string(chapter);
    e.type = Engine::AssetType::Sprite;
    Engine::AssetCatalog::Register(e);
  }
  int poses = 0;
  BattleWindows::setBattleResultPose = [&poses](bool) { ++poses; };
  // Chapters outside the five trophies are clamped to the nearest end: 7 takes the fifth, 0 takes
  // the first, and 2 keeps its own.
  const std::pair<int, const char*> cases[] = {{7, "BossTrophy_5"}, {0, "BossTrophy_1"}, {2, "BossTrophy_2"}};
  for (const auto& [chapter, trophy] : cases) {
    SCOPED_TRACE(chapter);
    BattleStage(PellowBase::StageType::Boss, chapter);
    sound->requests.clear();
    StageResultUI* window = Open();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->bossTrophies.size(), 5u);
    window->SetClearCondition({1, 1, 1}, Rewards({1}), Rewards({2}));
    // The trigger waits for the sprite, which may take some frames. The loop stops as soon as it
    // fires and gives up after ten frames, leaving the next check to fail.
    for (int i = 0; i < 10 && window->Triggers().empty(); ++i) Frame();
    EXPECT_EQ(window->Triggers(), std::vector<std::string>{"BossStar3"});
    EXPECT_EQ(AnimatorTriggers(window), std::vector<int>{StageResultUI::_triggerBossStar3});
    ASSERT_NE(window->trophyImage->sprite, nullptr);
    EXPECT_EQ(window->trophyImage->sprite->name, trophy);
    EXPECT_FALSE(window->waitForTrophy->activeSelf());
    // The camera exists here, so a missing target shows that the boss path left it alone, not that
    // there was nothing to draw from.
    EXPECT_EQ(window->fullScreenRenderTarget->RenderTexture(), nullptr);
    EXPECT_EQ(Engine::RenderTexture::CameraTarget(*camera), nullptr);
    EXPECT_EQ(poses, 0);
    // The trophy sound takes the place of the star sound; the result sound follows in both paths.
    EXPECT_EQ(Sounds(), (std::vector<int>{StageResultUI::TrophySound, StageResultUI::ResultSound}));
    Close(window);
  }
}

// The trophy path needs both a boss stage and three met conditions. Two of three give Star2, as on
// a normal stage.
TEST_F(StageResultTest, ABossStageBelowThreeStarsTakesTheNormalPath) {
  BattleStage(PellowBase::StageType::Boss, 2);
  StageResultUI* window = Open();
  ASSERT_NE(window, nullptr);
  window->SetClearCondition({1, 1, 0}, {}, std::nullopt);
  // Gives a late boss trigger time to appear; the exact comparison that follows would catch it as
  // a second entry.
  Frame(3);
  EXPECT_EQ(window->Triggers(), std::vector<std::string>{"Star2"});
  EXPECT_NE(window->fullScreenRenderTarget->RenderTexture(), nullptr);
  EXPECT_EQ(Sounds(), (std::vector<int>{StageResultUI::StarSound, StageResultUI::ResultSound}));
}

// With no trophies to choose from there is no load to wait for. The boss trigger must still fire
// and the waiting object must go off, or the player would be stuck in front of the window.
TEST_F(StageResultTest, ATrophylessWindowLoadsNothingAndStillEndsTheBossSequence) {
  BattleStage(PellowBase::StageType::Boss, 3);
  StageResultUI* window = Open();
  ASSERT_NE(window, nullptr);
  window->bossTrophies.clear();
  window->SetClearCondition({1, 1, 1}, {}, std::nullopt);
  Frame();
  EXPECT_EQ(window->Triggers(), std::vector<std::string>{"BossStar3"});
  EXPECT_FALSE(window->waitForTrophy->activeSelf());
  EXPECT_EQ(window->trophyImage->sprite, nullptr);
}

TEST_F(StageResultTest, RewardSlotsShowTwoOfEachListAndTheLateAnswerRefillsThem) {
  // Slots show items the item table knows.
  nlohmann::json items = nlohmann::json::array();
  for (int id : {11, 12, 13, 21, 22}) items.push_back({{"Id", id}, {"Type", 1}});
  // Installed before rewards are set, because a slot looks its item up in this table.
  bench::InstallTableRoot({{"ItemTable", items}});
  StageResultUI* window = Open();
  ASSERT_NE(window, nullptr);
  // The state while the rewards are still unknown: all four slots are hidden and no star animation
  // has started.
  window->HideRewards();
  EXPECT_EQ(SlotsShown(window), (std::vector<bool>{false, false, false, false}));
  EXPECT_TRUE(window->Triggers().empty()) << "no stars before the answer";

  struct Case {
    std::vector<int> init;
    std::optional<std::vector<int>> perfect;
    std::vector<bool> shown;
  };
  // Lists keep to their own pair of slots. Of {11, 12, 13} the third item is dropped, and with
  // {11} and {21, 22} slot 1 stays empty and nothing moves up. A missing second list and an empty
  // one look the same: slots 2 and 3 hidden.
  const Case cases[] = {
      {{11, 12, 13}, std::nullopt, {true, true, false, false}},
      {{}, std::vector<int>{21}, {false, false, true, false}},
      {{11}, std::vector<int>{21, 22}, {true, false, true, true}},
      {{}, std::vector<int>{}, {false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.init.size());
    std::optional<std::vector<SimpleRewardItem>> perfect;
    if (c.perfect) perfect = Rewards(*c.perfect);
    // Works on the same open window each time, so a refill must also hide old slots: the second
    // case has to switch off the two that the first one filled.
    window->SetClearCondition({1, 1, 1}, Rewards(c.init), perfect);
    EXPECT_EQ(SlotsShown(window), c.shown);
    for (size_t i = 0; i < 2; ++i) {
      if (i < c.init.size()) {
        EXPECT_EQ(window->rewardItems[i]->ItemId(), c.init[i]);
      }
      if (c.perfect && i < c.perfect->size()) {
        EXPECT_EQ(window->rewardItems[2 + i]->ItemId(), (*c.perfect)[i]);
        EXPECT_EQ(window->rewardItems[2 + i]->Amount(), (*c.perfect)[i] * 10);
      }
    }
  }
}

// The back key must neither close the window nor leave the battle; only the two buttons do, and
// they pass on different exit types.
TEST_F(StageResultTest, ButtonsLeaveTheBattleAndTheBackKeyIsTakenForNothing) {
  StageResultUI* window = Open();
  ASSERT_NE(window, nullptr);
  Engine::Input::InjectBackKey();
  Frame(2);
  EXPECT_EQ(UI()->GetUI<StageResultUI>(), window);
  EXPECT_TRUE(exits.empty());
  window->ClickExit();
  window->ClickGotoRanch();
  EXPECT_EQ(exits, (std::vector<BattleExitType>{BattleExitType::None, BattleExitType::Ranch}));

  sound->requests.clear();
  window->PlayStartSound();
  window->PlayShineTrophy();
  EXPECT_EQ(Sounds(), (std::vector<int>{StageResultUI::StartSound, StageResultUI::ShineTrophySound}));
}

// Plays a one-second Start state that leads into a looping Idle, to pin down what stopping means:
// time no longer counts, yet the state and its position are kept.
TEST_F(StageResultTest, AStoppedAnimatorHoldsItsStateUntilTheNextPlay) {
  auto controller = std::make_shared<Engine::AnimatorController>();
  Engine::AnimatorLayer layer;
  layer.name = "Base Layer";
  Engine::AnimatorState start;
  start.name = "Start";
  start.length = 1.0f;
  start.next = "Idle";
  Engine::AnimatorState idle;
  idle.name = "Idle";
  idle.length = 1.0f;
  idle.loop = true;
  layer.states = {start, idle};
  controller->layers.push_back(layer);
  auto* animator = Engine::GameObject::Create("Window")->AddComponent<Engine::Animator>();
  animator->SetController(controller);

  animator->Update(0.5f);
  animator->StopPlayback();
  // Two seconds would carry Start well past its end. Staying at 0.5 proves that the update was
  // ignored.
  animator->Update(2.0f);
  EXPECT_TRUE(animator->isPlaybackStopped());
  EXPECT_EQ(animator->currentStateName(), "Start");
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);

  // Play also ends the stop. It begins at 0.5, and 0.6 more makes 1.1, past the one-second length,
  // so Idle follows.
  animator->Play("Start", 0, 0.5f);
  EXPECT_FALSE(animator->isPlaybackStopped());
  animator->Update(0.6f);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  // The stop is the first logged call, so setting the controller and updating leave no entries in
  // the log.
  EXPECT_EQ(animator->calls()[0].kind, Engine::Animator::Call::Kind::StopPlayback);
}

}  // namespace
