// The immediate-mode GUI recorder in the draw pass: scripted clicks and holds,
// horizontal rows and the matrix, read back as recorded controls.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/ui/GUI.h"

namespace {

using Engine::GUI;

class GUIRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    GUI::ResetForTests();
  }
  void TearDown() override {
    // The draw hook captures locals of the test body by reference, and they are gone by now, so it
    // must be removed before anything can draw again. Zero means no hook was added.
    if (hook) Engine::World::RemoveDrawHook(hook);
    GUI::ResetForTests();
    Engine::World::Reset();
  }
  int hook = 0;
};

TEST_F(GUIRecorderTest, ClickIsSeenOnceAndAHeldRepeatButtonEveryPass) {
  std::vector<std::string> log;
  hook = Engine::World::AddDrawHook([&] {
    if (GUI::Button({10, 20, 30, 40}, "go")) log.push_back("click");
    if (GUI::RepeatButton({0, 0, 5, 5}, "<<")) log.push_back("held");
  });
  GUI::ScriptClick("go");
  GUI::ScriptHold("<<", true);
  Engine::World::Step(1.0f / 64);
  Engine::World::Step(1.0f / 64);
  GUI::ScriptHold("<<", false);
  Engine::World::Step(1.0f / 64);
  // The scripted click is used up by the first pass. The hold lasts for passes one and two and is
  // released before the third.
  EXPECT_EQ(log, (std::vector<std::string>{"click", "held", "held"}));
  ASSERT_EQ(GUI::Drawn().size(), 2u) << "only the last frame's controls";
  EXPECT_EQ(GUI::Drawn()[0].rect.x, 10.0f);
  EXPECT_EQ(GUI::Drawn()[0].rect.height, 40.0f);
  // Controls are recorded even when they return false, so the released button is still listed.
  EXPECT_FALSE(GUI::Drawn()[1].result);
}

TEST_F(GUIRecorderTest, RowsPlaceLayoutButtonsSideBySideUnderTheMatrix) {
  GUI::SetMatrix(Engine::GUIMatrix::Scale({2, 3, 1}));
  GUI::skin().button.fontSize = 14;
  hook = Engine::World::AddDrawHook([&] {
    GUI::BeginHorizontal({5, 6, 0});
    GUI::LayoutButton("a", 50, 20);
    GUI::LayoutButton("b", 70, 20);
    GUI::EndHorizontal();
  });
  Engine::World::Step(1.0f / 64);
  auto b = GUI::DrawnWithLabel("b");
  ASSERT_EQ(b.size(), 1u);
  // The row starts at x 5 and button a is 50 wide, so b begins at 55.
  EXPECT_EQ(b[0].rect.x, 55.0f);
  EXPECT_EQ(b[0].rect.y, 6.0f);
  EXPECT_EQ(b[0].fontSize, 14);
  // The matrix is recorded beside the rect and not applied to it; otherwise y would read 18, not
  // 6.
  EXPECT_EQ(b[0].matrix.scale.y, 3.0f);
}

}  // namespace
