#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FrameworkFixture.h"
#include "engine/SceneManager.h"
#include "engine/device/Application.h"
#include "engine/device/GUIUtility.h"
#include "framework/core/Utils.h"

using Drovane::Utils;
using Engine::GameObject;

using UtilsScene = FrameworkTest;

namespace {
GameObject* Child(GameObject* parent, const char* name) {
  auto* go = GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}
}  // namespace

TEST_F(UtilsScene, LivenessAndActivationIgnoreDestroyedObjects) {
  auto* go = GameObject::Create("gone");
  Engine::Ref<GameObject> ref(go);
  go->SetActive(false);
  Engine::Object::Destroy(go);
  Frame();
  EXPECT_TRUE(Utils::IsFakeNull(ref));
  EXPECT_TRUE(Utils::IsNullOrDestroyed(ref));
  EXPECT_FALSE(Utils::IsNativeNull(ref));
  Utils::SetObjectActive(ref, true);  // nothing, no log
  EXPECT_TRUE(logs.empty());
  EXPECT_TRUE(Utils::IsNativeNull(Engine::Ref<GameObject>()));
}

TEST_F(UtilsScene, HierarchySearchesGoParentFirst) {
  auto* root = GameObject::Create("Root");
  auto* panel = Child(root, "Panel");
  auto* button = Child(panel, "OkButton");
  auto* second = Child(root, "okbutton2");
  auto* hidden = Child(root, "HiddenButton");
  hidden->SetActive(false);

  struct Case {
    const char* name;
    bool toLower;
    GameObject* expected;
  };
  const Case cases[] = {
      {"Root", false, root},        // the start node itself
      {"OkButton", false, button},  // exact, depth first
      {"okbutton", true, button},   // lower-cased node names contain it
      {"OkButton", true, nullptr},  // capitals in the name never match
      {"missing", false, nullptr},
  };
  for (const Case& c : cases) {
    Engine::Transform* found = c.toLower ? Utils::GetTransform(root->transform(), c.name, true)
                                         : Utils::GetTransform(root->transform(), c.name);
    EXPECT_EQ(found ? found->gameObject() : nullptr, c.expected) << c.name;
  }
  EXPECT_EQ(Utils::GetChildWithContainName(root, "BUTTON2"), second);
  EXPECT_EQ(Utils::GetChildWithContainName(root, "hidden"), nullptr);  // inactive
  EXPECT_EQ(Utils::GetParentWithContainName(button->transform(), "PANEL"), panel);
  EXPECT_EQ(Utils::GetChildWithName(root, "Panel/OkButton"), button);
  EXPECT_EQ(Utils::GetHierarchyPath(root->transform()), "/Root");
  EXPECT_EQ(Utils::GetHierarchyPath(button->transform()), "/Root/Panel/OkButton");
  EXPECT_EQ(Utils::GetAllComponents<Engine::Transform>(root->transform()).size(), 5u);
}

TEST_F(UtilsScene, AttachResetsTheLocalPlacement) {
  auto* parent = GameObject::Create("parent");
  parent->transform()->SetPosition({5, 0, 0});
  auto* node = GameObject::Create("node");
  node->transform()->SetPosition({1, 2, 3});
  node->transform()->SetLocalScale({2, 2, 2});
  Utils::AttachTransformKeepLocalScale(node->transform(), parent->transform());
  EXPECT_EQ(node->transform()->position(), Engine::Vector3(5, 0, 0));
  EXPECT_EQ(node->transform()->localScale(), Engine::Vector3(2, 2, 2));
  Utils::AttachTransform(node->transform(), parent->transform());
  EXPECT_EQ(node->transform()->localScale(), Engine::Vector3::one());

  auto* ui = GameObject::CreateUI("ui");
  Utils::StretchRectTransform(ui->rectTransform());
  EXPECT_TRUE(Utils::IsStretched(ui->rectTransform()));
}

TEST_F(UtilsScene, DelayedCallsRunNextFrameAndDieWithTheScene) {
  int afterFrame = 0, afterZeroDelay = 0, afterDelay = 0;
  PhaseProbe::Create()->onUpdate = [&] {  // frame N
    Utils::CallAfterFrame([&] { ++afterFrame; });
    Utils::CallAfterDelay(0, [&] { ++afterZeroDelay; });
    Utils::CallAfterDelay(0.5f, [&] { ++afterDelay; });
  };
  Frame(0.25f);
  ASSERT_TRUE(Utils::CallActionClass::_instance.IsAssigned());
  EXPECT_EQ(Utils::CallActionClass::_instance->gameObject()->name(), "Utils_CallActionClass");
  EXPECT_EQ(afterFrame + afterZeroDelay, 0);
  Frame(0.25f);  // N+1
  EXPECT_EQ(afterFrame, 1);
  EXPECT_EQ(afterZeroDelay, 1);
  EXPECT_EQ(afterDelay, 0);
  Frame(0.25f);  // 0.5 s have passed; one more frame
  Frame(0.25f);
  EXPECT_EQ(afterDelay, 1);

  Engine::SceneManager::RegisterScene("Other", [](Engine::Scene) {});
  int dropped = 0;
  PhaseProbe::Create()->onUpdate = [&] {
    Utils::CallAfterFrame([&] { ++dropped; });
    Engine::SceneManager::LoadScene("Other");  // at the end of this frame
  };
  Frame();
  EXPECT_FALSE(Utils::CallActionClass::_instance.IsAssigned());
  Frame();
  EXPECT_EQ(dropped, 0);
  Utils::CallAfterFrame([&] { ++dropped; });  // a new runner
  Frame();
  Frame();
  EXPECT_EQ(dropped, 1);
}

TEST_F(UtilsScene, CallbackThatThrowsEndsOnlyItsOwnCall) {
  int later = 0;
  Utils::CallAfterFrame([] { throw std::runtime_error("bad"); });
  Utils::CallAfterFrame([&] { ++later; });
  Frame();
  Frame();
  EXPECT_EQ(later, 1);
}

class DeleteCacheTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    base = std::filesystem::temp_directory_path() / ("fwcore-cache-" + std::to_string(::getpid()));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base / "cache" / "bundles" / "deep");
    std::filesystem::create_directories(base / "outside");
    std::ofstream(base / "cache" / "a.bin") << "x";
    std::ofstream(base / "cache" / "bundles" / "deep" / "b.bin") << "x";
    std::ofstream(base / "outside" / "keep.txt") << "x";
    std::filesystem::create_directory_symlink(base / "outside", base / "cache" / "link");
    saved = Engine::Application::TemporaryCachePath();
  }
  void TearDown() override {
    Engine::Application::SetTemporaryCachePath(saved);
    std::filesystem::remove_all(base);
    FrameworkTest::TearDown();
  }
  std::filesystem::path base;
  std::string saved;
};

TEST_F(DeleteCacheTest, EmptiesTheCacheWithoutFollowingLinks) {
  Engine::Application::SetTemporaryCachePath((base / "cache").string());
  EXPECT_TRUE(Utils::DeleteCache());
  EXPECT_TRUE(std::filesystem::exists(base / "cache"));
  EXPECT_TRUE(std::filesystem::is_empty(base / "cache"));
  EXPECT_TRUE(std::filesystem::exists(base / "outside" / "keep.txt"));
}

TEST_F(DeleteCacheTest, RefusesPathsItMustNotEmpty) {
  std::vector<std::string> refused{"", "/", "/.", base.string() + "/cache/link"};
  if (const char* home = std::getenv("HOME")) {
    refused.emplace_back(home);
    refused.push_back(std::filesystem::path(home).parent_path().string());
  }
  for (const std::string& path : refused) {
    Engine::Application::SetTemporaryCachePath(path);
    EXPECT_FALSE(Utils::DeleteCache()) << '"' << path << '"';
  }
  EXPECT_TRUE(std::filesystem::exists(base / "outside" / "keep.txt"));
  EXPECT_TRUE(std::filesystem::exists(base / "cache" / "a.bin"));
}

TEST_F(UtilsScene, ClipboardTakesTheText) {
  Utils::CopyToClipboard("invite-code");
  EXPECT_EQ(Engine::GUIUtility::SystemCopyBuffer(), "invite-code");
}
