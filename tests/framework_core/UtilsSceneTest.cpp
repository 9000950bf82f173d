/*
 * Runs the helpers that need live objects: reference checks, hierarchy searches, placement,
 * animation data, image copies, delayed calls and cache deletion. Objects are created directly in
 * the fixture's scene, and Frame moves time on wherever destruction, tweens or delayed calls need
 * it. Delayed calls share one static runner object that belongs to the scene, so a scene change
 * drops what is still pending. The cache tests work on real directories, built before each test
 * and removed afterwards, and put the application's cache path back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "FrameworkFixture.h"
#include "engine/SceneManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Error.h"
#include "engine/device/Application.h"
#include "engine/device/GUIUtility.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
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
  // Made inactive first, so the later activation would have something to change if the object
  // still looked alive.
  go->SetActive(false);
  Engine::Object::Destroy(go);
  Frame();
  // Three states are told apart: a reference once set whose object is gone is a fake null, while
  // only one never set is a native null. A destroyed object therefore fails the native test.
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
  // Lower-casing applies to the node names and not to the text searched for. Depth first matters
  // for the third case: okbutton2 also contains the text, but the walk goes through Panel's
  // children before it reaches Root's second child.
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
  // Unlike the search above, this one ignores case on both sides, and it passes over inactive
  // objects.
  EXPECT_EQ(Utils::GetChildWithContainName(root, "BUTTON2"), second);
  EXPECT_EQ(Utils::GetChildWithContainName(root, "hidden"), nullptr);  // inactive
  EXPECT_EQ(Utils::GetParentWithContainName(button->transform(), "PANEL"), panel);
  EXPECT_EQ(Utils::GetChildWithName(root, "Panel/OkButton"), button);
  EXPECT_EQ(Utils::GetHierarchyPath(root->transform()), "/Root");
  EXPECT_EQ(Utils::GetHierarchyPath(button->transform()), "/Root/Panel/OkButton");
  // The five are the start node itself and its four descendants, the inactive one included.
  EXPECT_EQ(Utils::GetAllComponents<Engine::Transform>(root->transform()).size(), 5u);
}

TEST_F(UtilsScene, AttachResetsTheLocalPlacement) {
  auto* parent = GameObject::Create("parent");
  parent->transform()->SetPosition({5, 0, 0});
  auto* node = GameObject::Create("node");
  node->transform()->SetPosition({1, 2, 3});
  node->transform()->SetLocalScale({2, 2, 2});
  Utils::AttachTransformKeepLocalScale(node->transform(), parent->transform());
  // The local position is reset, so the node lands on its parent at 5 and its old 1, 2, 3 is gone.
  // The two attach helpers differ in the scale: the first leaves the 2s alone, the second sets
  // them to one.
  EXPECT_EQ(node->transform()->position(), Engine::Vector3(5, 0, 0));
  EXPECT_EQ(node->transform()->localScale(), Engine::Vector3(2, 2, 2));
  Utils::AttachTransform(node->transform(), parent->transform());
  EXPECT_EQ(node->transform()->localScale(), Engine::Vector3::one());

  auto* ui = GameObject::CreateUI("ui");
  Utils::StretchRectTransform(ui->rectTransform());
  EXPECT_TRUE(Utils::IsStretched(ui->rectTransform()));
}

TEST_F(UtilsScene, MoveTargetViewPosLocalCentresOnTheItemAtOnceOrOverATween) {
  auto* strip = GameObject::Create("strip");
  strip->transform()->SetLocalPosition({0, 7, 2});
  auto* item = Child(strip, "item");
  item->transform()->SetLocalPosition({40, 3, 0});

  Utils::MoveTargetViewPosLocal(strip->transform(), item->transform(), false);
  // The strip takes the item's local x with its sign turned, which brings the item to the parent's
  // origin. Its own y and z, 7 and 2, become zero, and the item's y of 3 plays no part.
  EXPECT_EQ(strip->transform()->localPosition(), Engine::Vector3(-40, 0, 0));

  item->transform()->SetLocalPosition({-10, 0, 0});
  Utils::MoveTargetViewPosLocal(strip->transform(), item->transform(), true);
  EXPECT_FLOAT_EQ(strip->transform()->localPosition().x, -40);  // the tween starts in the next update
  // The target is now 10. After 0.15 seconds the strip must be strictly between -40 and 10, and
  // after 0.3 it must have arrived. The third frame shows that it then stays there.
  Frame(0.15f);
  const float midway = strip->transform()->localPosition().x;
  EXPECT_GT(midway, -40);
  EXPECT_LT(midway, 10);
  Frame(0.15f);
  EXPECT_NEAR(strip->transform()->localPosition().x, 10, 1e-4);
  Frame(0.15f);
  EXPECT_NEAR(strip->transform()->localPosition().x, 10, 1e-4);
}

TEST_F(UtilsScene, AnimationLengthsComeFromTheControllerAndThePlayingState) {
  // An empty clip name makes the state's own name serve as the clip's, which is why "idle" and
  // "blink" appear as clips below.
  auto state = [](std::string name, std::string clip, float length) {
    Engine::AnimatorState s;
    s.name = std::move(name);
    s.clipName = std::move(clip);
    s.length = length;
    return s;
  };
  auto controller = std::make_shared<Engine::AnimatorController>();
  Engine::AnimatorLayer base;
  base.states = {state("idle", "", 1.2345f), state("run", "idle", 1.2345f)};
  Engine::AnimatorLayer face;
  face.name = "Face";
  face.states = {state("blink", "", 0.0019f)};
  controller->layers = {base, face};
  auto* animator = GameObject::Create("hero")->AddComponent<Engine::Animator>();
  animator->SetController(controller);

  EXPECT_FLOAT_EQ(Utils::GetCurrentPlayingClipLength(animator, 0), 1.2345f);
  // The length is 1234.5 ms and loses its half; on the next layer 1.9 ms becomes 1, where rounding
  // would give 2.
  EXPECT_EQ(Utils::GetCurrentPlayingClipLengthToMS(animator, 0), 1234);  // truncated, not rounded
  EXPECT_EQ(Utils::GetCurrentPlayingClipLengthToMS(animator, 1), 1);

  // "run" plays the "idle" clip: one clip, listed once.
  const std::map<std::string, float> seconds = Utils::GetAnimationClipLengthDic(animator);
  EXPECT_EQ(seconds, (std::map<std::string, float>{{"idle", 1.2345f}, {"blink", 0.0019f}}));
  const std::map<int, int> ms = Utils::GetAnimationClipLengthMilisconds(animator);
  // The same clips keyed by the hash of their names, with lengths cut to whole milliseconds.
  EXPECT_EQ(ms, (std::map<int, int>{{Engine::Animator::StringToHash("idle"), 1234},
                                    {Engine::Animator::StringToHash("blink"), 1}}));

  // An animator without a controller and a null animator both give empty results instead of an
  // error.
  auto* bare = GameObject::Create("bare")->AddComponent<Engine::Animator>();
  EXPECT_TRUE(Utils::GetAnimationClipLengthDic(bare).empty());
  EXPECT_EQ(Utils::GetCurrentPlayingClipLength(nullptr, 0), 0.0f);
  EXPECT_TRUE(Utils::GetAnimationClipLengthMilisconds(nullptr).empty());
}

TEST_F(UtilsScene, HumanoidBonesListEveryIdBeforeTheEndMarker) {
  EXPECT_TRUE(Utils::GetAllHumanoidBones(nullptr).empty());
  auto* body = GameObject::Create("body");
  auto* animator = body->AddComponent<Engine::Animator>();
  auto* hips = Child(body, "hips");
  auto* head = Child(hips, "head");
  auto* chest = Child(hips, "upperChest");
  animator->SetHumanBone(Engine::HumanBodyBones::Hips, hips->transform());
  // This bone is given by name and the other two by transform; all three must come out as
  // transforms.
  animator->SetHumanBone(Engine::HumanBodyBones::Head, "head");
  animator->SetHumanBone(Engine::HumanBodyBones::UpperChest, chest->transform());

  const auto bones = Utils::GetAllHumanoidBones(animator);
  // The position in the list is the bone's enum value, as the checks at 0, 10 and 54 show. Bones
  // the avatar lacks keep an empty slot, because leaving them out would shift every later index.
  ASSERT_EQ(bones.size(), 55u);
  EXPECT_EQ(bones[0], hips->transform());
  EXPECT_EQ(bones[10], head->transform());
  EXPECT_EQ(bones[54], chest->transform());
  EXPECT_TRUE(bones[1].IsNativeNull());  // a bone the avatar lacks

  // Kept past a frame, a bone destroyed meanwhile tests as gone.
  Engine::Object::Destroy(head);
  Frame();
  // The list holds references, so this entry can be tested after the destruction; a raw pointer
  // kept here could not.
  EXPECT_FALSE(bones[10].IsAssigned());
}

TEST_F(UtilsScene, CloneImageObjectCopiesThePictureAndTheRectangleOnly) {
  auto* canvas = GameObject::CreateUI("canvas");
  auto* source = GameObject::CreateUI("icon");
  source->transform()->SetParent(canvas->transform(), false);
  auto* image = source->AddComponent<Engine::Image>();
  // The properties are given distinctive values, so that a copy which missed one would be caught
  // holding something else.
  image->sprite = Engine::Sprite::Create("gem", {0, 0, 32, 32});
  image->overrideSprite = Engine::Sprite::Create("other", {0, 0, 8, 8});
  image->color = Engine::Color(1, 0.5f, 0.25f, 0.5f);
  image->type = Engine::Image::Type::Filled;
  image->fillCenter = false;
  image->fillMethod = Engine::Image::FillMethod::Vertical;
  image->SetFillAmount(0.3f);
  image->raycastTarget = false;
  Engine::RectTransform* rect = source->rectTransform();
  rect->SetAnchorMin({0.1f, 0.2f});
  rect->SetAnchorMax({0.3f, 0.4f});
  rect->SetPivot({0, 1});
  rect->SetSizeDelta({50, 60});
  rect->SetAnchoredPosition({7, -8});

  Engine::Image* copy = Utils::CloneImageObject(image);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, image);
  EXPECT_EQ(copy->sprite, image->sprite);
  // The override sprite is left behind even though the source has one.
  EXPECT_EQ(copy->overrideSprite, nullptr);
  EXPECT_EQ(copy->color, image->color);
  EXPECT_EQ(copy->type, Engine::Image::Type::Filled);
  EXPECT_FALSE(copy->fillCenter);
  EXPECT_EQ(copy->fillMethod, Engine::Image::FillMethod::Vertical);
  EXPECT_FLOAT_EQ(copy->fillAmount(), 0.3f);
  EXPECT_FALSE(copy->raycastTarget);
  Engine::RectTransform* to = copy->gameObject()->rectTransform();
  ASSERT_NE(to, nullptr);
  EXPECT_EQ(to->anchorMin(), rect->anchorMin());
  EXPECT_EQ(to->anchorMax(), rect->anchorMax());
  EXPECT_EQ(to->pivot(), rect->pivot());
  EXPECT_EQ(to->sizeDelta(), rect->sizeDelta());
  EXPECT_EQ(to->anchoredPosition(), rect->anchoredPosition());
  // The source sits under a canvas, but the copy has no parent. A caller has to attach it, and the
  // anchors only mean something relative to a parent.
  EXPECT_EQ(to->parent(), nullptr);
  EXPECT_NE(copy->gameObject()->name(), "icon");
  EXPECT_EQ(Utils::CloneImageObject(nullptr), nullptr);
}

TEST_F(UtilsScene, HexToColorColoursTheTextItReturns) {
  auto* text = GameObject::CreateUI("label")->AddComponent<Engine::Text>();
  // Returning the text it was given lets calls be chained, and a null text comes back as null.
  // Alpha is taken from the fourth pair, with or without the leading hash.
  EXPECT_EQ(Utils::HexToColor(text, "#00FF0080"), text);
  EXPECT_EQ(text->color, Utils::GetHexToColor("00FF0080"));
  EXPECT_EQ(Utils::HexToColor(nullptr, "#00FF00"), nullptr);
  EXPECT_THROW(Utils::HexToColor(text, "#GG0000"), Engine::Error);
}

TEST_F(UtilsScene, DelayedCallsRunNextFrameAndDieWithTheScene) {
  int afterFrame = 0, afterZeroDelay = 0, afterDelay = 0;
  // The counters are captured by reference, so they must outlive the frames in which the calls
  // run.
  PhaseProbe::Create()->onUpdate = [&] {  // frame N
    Utils::CallAfterFrame([&] { ++afterFrame; });
    Utils::CallAfterDelay(0, [&] { ++afterZeroDelay; });
    Utils::CallAfterDelay(0.5f, [&] { ++afterDelay; });
  };
  Frame(0.25f);
  ASSERT_TRUE(Utils::CallActionClass::_instance.IsAssigned());
  EXPECT_EQ(Utils::CallActionClass::_instance->gameObject()->name(), "Utils_CallActionClass");
  // Even a delay of zero waits for the next frame; nothing runs in the frame that asked for it.
  EXPECT_EQ(afterFrame + afterZeroDelay, 0);
  Frame(0.25f);  // N+1
  EXPECT_EQ(afterFrame, 1);
  EXPECT_EQ(afterZeroDelay, 1);
  EXPECT_EQ(afterDelay, 0);
  // The 0.5 seconds are used up in this frame, but the call comes in the following one, so the
  // count is read only after both.
  Frame(0.25f);  // 0.5 s have passed; one more frame
  Frame(0.25f);
  EXPECT_EQ(afterDelay, 1);

  Engine::SceneManager::RegisterScene("Other", [](Engine::Scene) {});
  int dropped = 0;
  PhaseProbe::Create()->onUpdate = [&] {
    Utils::CallAfterFrame([&] { ++dropped; });
    // The scene goes at the end of the frame, before the call just registered has had its turn.
    Engine::SceneManager::LoadScene("Other");  // at the end of this frame
  };
  Frame();
  // The runner went with its scene and the static reference now reads as unassigned.
  EXPECT_FALSE(Utils::CallActionClass::_instance.IsAssigned());
  // This frame would have run the pending call, so the zero below shows that it was dropped and
  // not merely late.
  Frame();
  EXPECT_EQ(dropped, 0);
  // With the old runner gone, the next request has to create another one in the new scene.
  Utils::CallAfterFrame([&] { ++dropped; });  // a new runner
  Frame();
  Frame();
  EXPECT_EQ(dropped, 1);
}

TEST_F(UtilsScene, CallbackThatThrowsEndsOnlyItsOwnCall) {
  int later = 0;
  // Registered first on purpose: if its exception escaped the runner, the second call would be
  // lost with it.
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
    // The process id keeps test processes that run at the same time out of each other's
    // directories. Removing the tree first clears anything left by a run that did not finish.
    base = std::filesystem::temp_directory_path() / ("fwcore-cache-" + std::to_string(::getpid()));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base / "cache" / "bundles" / "deep");
    std::filesystem::create_directories(base / "outside");
    std::ofstream(base / "cache" / "a.bin") << "x";
    std::ofstream(base / "cache" / "bundles" / "deep" / "b.bin") << "x";
    std::ofstream(base / "outside" / "keep.txt") << "x";
    // The link inside the cache points at a directory beside it, so following it while deleting
    // would remove keep.txt.
    std::filesystem::create_directory_symlink(base / "outside", base / "cache" / "link");
    // Remembered before any test changes the path, since the setting belongs to the application
    // and would reach later tests.
    saved = Engine::Application::TemporaryCachePath();
  }
  void TearDown() override {
    Engine::Application::SetTemporaryCachePath(saved);
    // This removes a remaining link itself and does not follow it.
    std::filesystem::remove_all(base);
    FrameworkTest::TearDown();
  }
  std::filesystem::path base;
  std::string saved;
};

TEST_F(DeleteCacheTest, EmptiesTheCacheWithoutFollowingLinks) {
  Engine::Application::SetTemporaryCachePath((base / "cache").string());
  EXPECT_TRUE(Utils::DeleteCache());
  // The cache directory stays and only its contents go, so later writers still find it. The link
  // is removed as an entry while its target keeps its file.
  EXPECT_TRUE(std::filesystem::exists(base / "cache"));
  EXPECT_TRUE(std::filesystem::is_empty(base / "cache"));
  EXPECT_TRUE(std::filesystem::exists(base / "outside" / "keep.txt"));
}

TEST_F(DeleteCacheTest, RefusesPathsItMustNotEmpty) {
  // Nothing to delete, the root in two spellings, and a path that is itself a link to another
  // directory.
  std::vector<std::string> refused{"", "/", "/.", base.string() + "/cache/link"};
  // The home directory and its parent are added only when the variable is set. These are the real
  // paths of the machine running the test, so a refusal has to come before anything is removed;
  // keep that order when changing DeleteCache.
  if (const char* home = std::getenv("HOME")) {
    refused.emplace_back(home);
    refused.push_back(std::filesystem::path(home).parent_path().string());
  }
  for (const std::string& path : refused) {
    Engine::Application::SetTemporaryCachePath(path);
    EXPECT_FALSE(Utils::DeleteCache()) << '"' << path << '"';
  }
  // A false result alone is not enough: the files behind the link and in the cache must still be
  // there.
  EXPECT_TRUE(std::filesystem::exists(base / "outside" / "keep.txt"));
  EXPECT_TRUE(std::filesystem::exists(base / "cache" / "a.bin"));
}

TEST_F(UtilsScene, ClipboardTakesTheText) {
  // Goes through the engine's copy buffer, which is read back to compare.
  Utils::CopyToClipboard("invite-code");
  EXPECT_EQ(Engine::GUIUtility::SystemCopyBuffer(), "invite-code");
}
