// The battle's result and exit windows open by class through the window
// manager; the defeat window shows the battle world and leaves by its buttons.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "BattleWindowsFixture.h"
#include "battle/BattleManager.h"
#include "battle/modes/BattleInfo.h"
#include "battle/ui/BattleWindows.h"
#include "battle/ui/CaptureFail.h"
#include "battle/ui/StageResultUI.h"
#include "battle/ui/UIBattleExit.h"
#include "battle/ui/UIBattleExit_Stage.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RenderTexture.h"
#include "engine/World.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "framework/scene/WindowTemplates.h"
#include "framework/ui/UICanvasTemplate.h"
#include "framework/ui/UIManager.h"
#include "story/DialogueManager.h"

using namespace VantrelPuzzle::Battle;

namespace {

// Opens the battle's windows by class through the UI manager and checks what they show and how
// they leave. Open shows a window and steps two frames before fetching it, so the tests read it
// after those frames. The exit hook turns a button press into an entry in exits, which makes
// leaving observable. The defeat window is tried both with a battle that has a world camera and
// with no battle at all.
class BattleWindowsTest : public BattleWindowsFixture {};

TEST_F(BattleWindowsTest, EveryWindowOpensByItsClassName) {
  EXPECT_NE(Open<StageResultUI>(), nullptr);
  EXPECT_NE(Open<CaptureFail>(), nullptr);
  EXPECT_NE(Open<UIBattleExit_Stage>(), nullptr);
  EXPECT_NE(Open<UIBattleExit>(), nullptr);
}

TEST_F(BattleWindowsTest, TheDefeatWindowShowsTheBattleWorldAndLeavesByEachButton) {
  auto* battle = Engine::GameObject::Create("Battle")->AddComponent<BattleManager>();
  battle->worldCamera = Engine::GameObject::Create("WorldCamera")->AddComponent<Engine::Camera>();
  // Adding the BattleManager above runs its Awake, which takes the exit hook for itself, so the
  // recorder has to go back in afterwards. Set any earlier it would be replaced, and exits would
  // stay empty.
  BattleWindows::exitGame = [this](BattleExitType type) { exits.push_back(type); };

  CaptureFail* fail = Open<CaptureFail>();
  ASSERT_NE(fail, nullptr);
  const Engine::RenderTexturePtr texture = fail->fullScreenRenderTarget->RenderTexture();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), Engine::Screen::Width());
  EXPECT_EQ(texture->descriptor().depthStencilFormat, Engine::GraphicsFormat::D32_SFloat_S8_UInt);
  EXPECT_EQ(fail->fullScreenRenderTarget->rawImage->texture, texture);
  EXPECT_EQ(Engine::RenderTexture::CameraTarget(*battle->worldCamera), texture);
  EXPECT_EQ(VantrelPuzzle::Story::DialogueManager::Instance()->Triggers().back(), "열림_탐색_결과팝업");

  struct Case {
    const char* name;
    std::function<void()> press;
    BattleExitType exit;
  };
  const Case cases[] = {
      {"exit", [&] { fail->OnExitButton(); }, BattleExitType::None},
      {"growth", [&] { fail->ClickCharacterGrowth(); }, BattleExitType::CharacterGrowth},
      {"gacha", [&] { fail->ClickCharacterGacha(); }, BattleExitType::CharacterGacha},
      {"back key", [] { BackKey(); }, BattleExitType::None},
  };
  // The cases share one open window, so exits is emptied each round and must then hold exactly one
  // entry; a press that left twice would fail as well.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    exits.clear();
    c.press();
    EXPECT_EQ(exits, std::vector<BattleExitType>{c.exit});
    EXPECT_EQ(UI()->GetUI<CaptureFail>(), fail) << "it closes with the next loading screen";
  }
  // None of the presses took the window down. This reserved close does, with one frame stepped
  // before the manager is asked again.
  UI()->CloseUIsReservedCloseOnLoading();
  Frame();
  EXPECT_EQ(UI()->GetUI<CaptureFail>(), nullptr);
}

TEST_F(BattleWindowsTest, TheDefeatWindowWithoutABattleStillOpensItsPicture) {
  CaptureFail* fail = Open<CaptureFail>();
  ASSERT_NE(fail, nullptr);
  EXPECT_NE(fail->fullScreenRenderTarget->RenderTexture(), nullptr);
}

}  // namespace
