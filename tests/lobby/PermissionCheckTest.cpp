#include "LobbyFixture.h"
#include "PlatformPump.h"
#include "gameui/common/PermissionCheck.h"
#include "platform/PlatformCalls.h"

using VantrelPuzzle::PermissionCheck;
using VantrelPuzzle::Platform::PlatformCalls;
using VantrelPuzzle::Platform::PlatformStandIns;

namespace {

class PermissionCheckTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    PlatformCalls::Clear();
    VantrelPuzzle::Platform::StandInConfig config;
    config.permissionFrames = 3;
    platform = std::make_unique<PlatformStandIns>(config, temp.string());
    PlatformStandIns::SetCurrent(platform.get());
    PlatformPump::Install();
    check = Engine::GameObject::Create("PermissionCheck")->AddComponent<PermissionCheck>();
  }
  void TearDown() override {
    // Current holds a raw pointer to an object this fixture owns, so it is cleared while that
    // object still exists. The pump tests the pointer for null, so a later frame does nothing.
    PlatformStandIns::SetCurrent(nullptr);
    LobbyTest::TearDown();
  }
  std::unique_ptr<PlatformStandIns> platform;
  PermissionCheck* check = nullptr;
};

}  // namespace

TEST_F(PermissionCheckTest, OffAndroidNothingIsLoggedOrAsked) {
  Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxPlayer);
  check->Check_Android();
  Frame(30);
  EXPECT_TRUE(check->screenLines.empty());
  EXPECT_EQ(PlatformCalls::Count("Permissions."), 0u);
}

TEST_F(PermissionCheckTest, AllGrantedLogsTheCountsAndAsksNothing) {
  Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
  for (const char* name : PermissionCheck::Permissions) platform->permissions.Grant(name);
  check->Check_Android();
  Frame(2);
  // One number per permission, counting down: five permissions give 4 to 0 between the start and
  // end lines.
  EXPECT_EQ(check->screenLines, (std::vector<std::string>{"Android Permission Check Start", "4", "3", "2", "1", "0",
                                                          "Android Permission Check End"}));
  EXPECT_EQ(PlatformCalls::Count("Permissions.Request"), 0u);
}

TEST_F(PermissionCheckTest, EachRequestWaitsForTheAnswerToTheOneBefore) {
  Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
  platform->config.permissionResult = "denied";
  check->Check_Android();
  Frame(60);
  std::vector<std::string> calls;
  for (const auto& c : PlatformCalls::All())
    if (c.rfind("Permissions.", 0) == 0) calls.push_back(c.substr(0, c.find(' ')));
  // Five requests with one answer each. A denial does not end the run, so the remaining
  // permissions are still asked for.
  ASSERT_EQ(calls.size(), 10u);
  for (size_t i = 0; i < calls.size(); i += 2) {
    EXPECT_EQ(calls[i], "Permissions.Request");
    EXPECT_EQ(calls[i + 1], "Permissions.Denied") << "answered before the next is asked";
  }
  EXPECT_EQ(check->screenLines.back(), "Android Permission Check End");
  EXPECT_FALSE(check->Running());
}
