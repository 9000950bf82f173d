// The on-screen debug supporters: GUI scaling, a button over a world object,
// and the event list's missing-connection line.
#include <gtest/gtest.h>

#include "devtools/dev/supporter/OnGUISupporter.h"
#include "devtools/dev/supporter/RuntimeMethodCallSupporter.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "engine/ui/GUI.h"

namespace {

using Supporter::OnGUISupporter;

// World, screen and GUI are process-wide, so they are reset both before and after a test.
class SupporterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    Engine::Screen::ResetForTests();
    Engine::GUI::ResetForTests();
  }
  void TearDown() override {
    Engine::GUI::ResetForTests();
    Engine::Screen::ResetForTests();
    Engine::World::Reset();
  }
};

TEST_F(SupporterTest, ResizingScalesToTheReferenceResolution) {
  Engine::Screen::SetResolution(960, 540);
  // Half the reference size gives 960 / 1920 = 0.5, times the factor 1.
  OnGUISupporter::GUIResizing(1920, 1080, 1);
  EXPECT_FLOAT_EQ(Engine::GUI::matrix().scale.x, 0.5f);
  EXPECT_FLOAT_EQ(Engine::GUI::matrix().scale.y, 0.5f);
  EXPECT_FLOAT_EQ(Engine::GUI::matrix().translation.x, 0.0f);
  // The factor 2 gives 0.5 * 2 = 1. The call replaces the matrix, since multiplying it onto the
  // earlier 0.5 would leave 0.5.
  OnGUISupporter::GUIResizing(1920, 1080, 2);
  EXPECT_FLOAT_EQ(Engine::GUI::matrix().scale.x, 1.0f);
  EXPECT_FLOAT_EQ(Engine::GUI::matrix().scale.y, 1.0f);
}

TEST_F(SupporterTest, SimpleButtonIsCentredOnTheTargetWithYFlipped) {
  Engine::Screen::SetResolution(960, 540);
  auto* camera = Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>();
  Engine::GameObject* target = Engine::GameObject::Create("Target");
  target->transform()->SetPosition({1, 2, 0});
  // The expected point comes from the camera itself, so the test does not depend on its default
  // settings.
  const Engine::Vector3 p = camera->WorldToScreenPoint({1, 2, 0});
  EXPECT_FALSE(OnGUISupporter::DrawGUIButtonSimply(nullptr, target, "none"));
  // Scripted before the draw, because the button reports its click as the return value of the
  // drawing call.
  Engine::GUI::ScriptClick("hit");
  EXPECT_TRUE(OnGUISupporter::DrawGUIButtonSimply(camera, target, "hit"));
  auto drawn = Engine::GUI::DrawnWithLabel("hit");
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_TRUE(Engine::GUI::DrawnWithLabel("none").empty()) << "no camera draws nothing";
  EXPECT_FLOAT_EQ(drawn[0].rect.width, 50.0f);
  EXPECT_FLOAT_EQ(drawn[0].rect.height, 50.0f);
  EXPECT_FLOAT_EQ(drawn[0].rect.x + 25.0f, p.x);
  // Screen y counts from the bottom and GUI y from the top, hence 540 - p.y. The 25 is half the
  // button's size.
  EXPECT_FLOAT_EQ(drawn[0].rect.y + 25.0f, 540.0f - p.y);
  EXPECT_EQ(drawn[0].fontSize, 20);
  // Must be read before the next call, which sets the same style object to 11.
  EXPECT_EQ(OnGUISupporter::GetGUIButtonStyle(9).fontSize, 9);
  EXPECT_EQ(&OnGUISupporter::GetGUIButtonStyle(11), &OnGUISupporter::GUIStyleButton()) << "one shared style";
  EXPECT_EQ(OnGUISupporter::GUIStyleButton().fontSize, 11) << "the shared style keeps the last size";
}

TEST_F(SupporterTest, SendMessageWithoutAnEventListLogsAndInvokesNothing) {
  std::vector<std::string> logs;
  // The listener receives messages even while the log is quiet. It holds a reference to logs, so
  // it is removed before that goes out of scope.
  const int token = Engine::Log::AddListener(
      [&](Engine::LogType, std::string_view msg, std::string_view) { logs.emplace_back(msg); });
  auto* supporter = Engine::GameObject::Create("Caller")->AddComponent<Supporter::RuntimeMethodCallSupporter>();
  supporter->SendMessage();
  int calls = 0;
  // An empty optional means no list is connected. Once it is filled, the second call invokes the
  // listener and logs nothing, so one message in all is expected.
  supporter->eventList.emplace();
  supporter->eventList->AddListener([&] { ++calls; });
  supporter->SendMessage();
  Engine::Log::RemoveListener(token);
  EXPECT_EQ(logs, std::vector<std::string>{"인스펙터 연결 확인."});
  EXPECT_EQ(calls, 1);
}

}  // namespace
