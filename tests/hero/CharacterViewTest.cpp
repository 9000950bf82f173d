// The out-game character view: the model cache, which request is shown,
// dressing, turning and the social tap, and the render texture's size.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/RenderTexture.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/RawImage.h"
#include "gameui/character/CharacterAnimationController.h"
#include "gameui/character/CharacterBase.h"
#include "gameui/character/CharacterPartsHolder.h"
#include "hero/CharacterRenderWindowContoller.h"
#include "hero/RenderTextureResizer.h"

namespace {

using VantrelPuzzle::GameItem::C_CharacterType;
using VantrelPuzzle::GameItem::CharacterBase;
using VantrelPuzzle::Hero::CHARACTER_SCENE_TYPE;
using VantrelPuzzle::Hero::CharacterRenderDrag;
using VantrelPuzzle::Hero::CharacterRenderWindowContoller;
using VantrelPuzzle::Hero::CharacterRenderWorld;
using VantrelPuzzle::Hero::RenderTextureResizer;
using Window = CharacterRenderWindowContoller;

// A power of two, so the step is exact in binary and frame times add up without rounding: 32
// frames are exactly half a second.
constexpr float kFrame = 1.0f / 64.0f;

// Loads held open until the test opens their gate; each made model has two parts and an animator.
struct Loads {
  // The newest gate for a world and id. Asking the loader again for the same pair replaces the
  // entry, while a model already waiting keeps its own shared copy of the older gate.
  std::map<std::pair<CHARACTER_SCENE_TYPE, int32_t>, std::shared_ptr<bool>> gates;
  // Every loader call in order, repeats included, so its size or a count tells a cache hit from a
  // second load.
  std::vector<std::pair<CHARACTER_SCENE_TYPE, int32_t>> asked;
  // Read at the moment the loader is called. Setting it back to false opens later gates but leaves
  // those already made closed.
  bool holdAll = false;

  // Does nothing for a pair the loader was not asked for, so the request has to reach the loader
  // before its gate is opened.
  void Open(CHARACTER_SCENE_TYPE type, int32_t id) {
    if (auto it = gates.find({type, id}); it != gates.end()) *it->second = true;
  }
};

// Stands in for the real loader as a coroutine: it waits on its gate, then builds the model. Both
// parameters are taken by value because they must live in the coroutine frame across the wait; a
// reference to the caller's local would dangle.
Engine::Task<CharacterBase*> MakeModel(std::shared_ptr<bool> gate, int32_t id) {
  // The lambda holds its own share of the flag, so it sees Open() write through the map's share.
  Engine::Task<> wait = Engine::Task<>::WaitUntil([gate] { return *gate; });
  co_await wait;
  // A negative id is the failing load. It throws after the gate, so the failure comes out through
  // the task and not from the call that asked for it.
  if (id < 0) throw std::runtime_error("no such model");
  Engine::DeferAwake defer;
  // The plain name matters: the tests expect a model taken into the cache to be called after its
  // world and id, so an object still called "model" is one that nobody took.
  Engine::GameObject* go = Engine::GameObject::Create("model");
  auto* parts = go->AddComponent<VantrelPuzzle::GameItem::CharacterPartsHolder>();
  VantrelPuzzle::GameItem::PartsPresetData preset;
  // Both parts go into one preset, so a test can put on one and see the other switched off.
  for (const char* name : {"hair_a", "hair_b"}) {
    Engine::GameObject* mesh = Engine::GameObject::Create(name);
    mesh->transform()->SetParent(go->transform(), false);
    preset.partsData.push_back({name, {Engine::Ref<Engine::GameObject>(mesh)}});
  }
  parts->partsPreset.push_back(preset);
  auto* animation = go->AddComponent<VantrelPuzzle::GameItem::CharacterAnimationController>();
  animation->animator = go->AddComponent<Engine::Animator>();
  auto* model = go->AddComponent<CharacterBase>();
  model->partsHolder = parts;
  model->animationController = animation;
  co_return model;
}

class CharacterViewTest : public ::testing::Test {
 protected:
  // Builds the window with its three worlds on a fresh engine world. The loader is replaced before
  // the window exists, so no request of a test can reach the real one.
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    // A static hook whose lambda captures this fixture; TearDown clears it, or it would point at a
    // destroyed test.
    Window::modelLoader = [this](CHARACTER_SCENE_TYPE type, int32_t id, std::vector<std::string>) {
      // The gate starts open unless loads are held, so by default a load has nothing to wait for.
      auto gate = std::make_shared<bool>(!loads.holdAll);
      loads.gates[{type, id}] = gate;
      loads.asked.emplace_back(type, id);
      return MakeModel(gate, id);
    };
    // Lives to the end of SetUp, so the three scenes are assigned to the window while the guard
    // still stands.
    Engine::DeferAwake defer;
    Engine::GameObject* go = Engine::GameObject::Create("CharacterRenderWindow");
    window = go->AddComponent<Window>();
    // Makes one render world under the window, with the desk that a shown model is parented to.
    auto world = [&](const char* name) {
      Engine::GameObject* w = Engine::GameObject::Create(name);
      w->transform()->SetParent(go->transform(), false);
      auto* renderWorld = w->AddComponent<CharacterRenderWorld>();
      Engine::GameObject* desk = Engine::GameObject::Create("Desk");
      desk->transform()->SetParent(w->transform(), false);
      renderWorld->desk = desk->transform();
      return renderWorld;
    };
    window->riderScene = world("Rider");
    window->mountScene = world("Mount");
    window->totalWarScene = world("TotalWar");
  }
  // The loader goes first, as it refers to this fixture; then the world is reset so that no object
  // reaches the next test.
  void TearDown() override {
    Window::modelLoader = nullptr;
    Engine::World::Reset();
    Engine::Log::SetQuiet(false);
  }
  // Loads run as tasks across frames, so a test steps a few frames after a request before it looks
  // at the result.
  static void Frame(int n = 1) { Engine::World::StepFrames(n, kFrame); }

  // True for an entry that is still loading as well as for a loaded one, since it compares just
  // the world and the id.
  bool Cached(CHARACTER_SCENE_TYPE type, int32_t id) const {
    const auto& cache = window->LoadedCharacters();
    return std::any_of(cache.begin(), cache.end(), [&](const Window::LoadData& d) { return d.Same(type, id); });
  }
  CharacterBase* Shown() const { return window->ShownCharacter(); }
  // False both for a part that is switched off and for one that is not found. It reads the part's
  // own flag, not whether its parents are active.
  static bool PartShown(CharacterBase* model, const char* name) {
    Engine::GameObject* go = model->partsHolder->GetPartsGO(name);
    return go && go->activeSelf();
  }

  Loads loads;
  Window* window = nullptr;
};

TEST_F(CharacterViewTest, TheSameHeroTwiceOnlyRedressesItsCachedModel) {
  ASSERT_EQ(Window::Instance(), window);
  window->LoadHero(1, {"hair_a"});
  Frame(3);
  CharacterBase* first = Shown();
  ASSERT_NE(first, nullptr);
  // The object is named after its world and id, which is how the later tests tell which model is
  // on show.
  EXPECT_EQ(first->gameObject()->name(), "RIDER_SCENE_1");
  EXPECT_EQ(first->transform()->parent(), window->riderScene->desk.Get());
  EXPECT_TRUE(window->riderScene->gameObject()->activeSelf());
  EXPECT_FALSE(window->mountScene->gameObject()->activeSelf());
  EXPECT_TRUE(PartShown(first, "hair_a"));

  // The second outfit replaces the first, so hair_a must go off. The empty name matches no part
  // and must do no harm.
  window->LoadHero(1, {"", "HAIR_B"});
  Frame(3);
  EXPECT_EQ(Shown(), first);
  EXPECT_EQ(loads.asked.size(), 1u) << "a hit loads nothing";
  EXPECT_FALSE(PartShown(first, "hair_a"));
  EXPECT_TRUE(PartShown(first, "hair_b")) << "part names match whatever their case";
}

TEST_F(CharacterViewTest, OnlyTheLatestRequestIsShownThoughEarlierLoadsEnterTheCache) {
  // With loads held, the order of arrival is the test's choice: hero 1 is asked for first but
  // arrives after mount 5.
  loads.holdAll = true;
  window->LoadHero(1, {});
  Frame();
  window->LoadCharacter(C_CharacterType::Mount, 5);
  Frame();
  loads.Open(CHARACTER_SCENE_TYPE::MOUNT_SCENE, 5);
  Frame(3);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->gameObject()->name(), "MOUNT_SCENE_5");
  loads.Open(CHARACTER_SCENE_TYPE::RIDER_SCENE, 1);
  Frame(3);
  EXPECT_EQ(Shown()->gameObject()->name(), "MOUNT_SCENE_5") << "a late hero load is not shown";
  EXPECT_TRUE(Cached(CHARACTER_SCENE_TYPE::RIDER_SCENE, 1));
  EXPECT_TRUE(window->mountScene->gameObject()->activeSelf());
  EXPECT_FALSE(window->riderScene->gameObject()->activeSelf());

  // Asked again while its first load runs: one load, and the second request shows it.
  window->LoadCharacter(C_CharacterType::Mount, 6);
  // The entry from the line above is still loading, so this request has to join it. With a second
  // loader call the count below would be 2.
  window->LoadCharacter(C_CharacterType::Mount, 6);
  Frame();
  loads.Open(CHARACTER_SCENE_TYPE::MOUNT_SCENE, 6);
  Frame(3);
  EXPECT_EQ(std::count(loads.asked.begin(), loads.asked.end(), std::pair{CHARACTER_SCENE_TYPE::MOUNT_SCENE, 6}), 1);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->gameObject()->name(), "MOUNT_SCENE_6");

  // Any other kind switches every world off and shows nothing.
  window->LoadCharacter(C_CharacterType::None, 6);
  Frame(2);
  EXPECT_EQ(Shown(), nullptr);
  // With no world selected there is also no model, so both getters give null after an unsupported
  // kind.
  EXPECT_EQ(window->SelectedRenderWorld(), nullptr);
  EXPECT_FALSE(window->mountScene->gameObject()->activeSelf());
}

TEST_F(CharacterViewTest, TheCachePushesOutTheOldestEvenWhileItLoads) {
  window->maxCacheSize = 3;
  // Fills the cache to its limit of three. Entries stand in order of request, so the front one is
  // mount 1.
  for (int id = 1; id <= 3; ++id) window->PreLoadCharacter(C_CharacterType::Mount, id);
  Frame(3);
  // A Ref reads as unassigned once its object is destroyed, so it can be asked after the eviction,
  // when a raw pointer would dangle.
  Engine::Ref<CharacterBase> oldest(window->LoadedCharacters().front().loadedObj.Get());
  ASSERT_TRUE(oldest.IsAssigned());
  EXPECT_EQ(Shown(), nullptr) << "a preload shows nothing";
  window->LoadCharacter(C_CharacterType::Mount, 4);
  Frame(3);
  EXPECT_FALSE(oldest.IsAssigned()) << "the first model is destroyed by the fourth";
  EXPECT_FALSE(Cached(CHARACTER_SCENE_TYPE::MOUNT_SCENE, 1));
  EXPECT_EQ(window->LoadedCharacters().size(), 3u);

  // An entry still loading is pushed out: its model is destroyed on arrival.
  loads.holdAll = true;
  // The cache holds 2, 3, 4 here. Asking for 7 leaves 3, 4, 7, and the preloads of 8, 9 and 10
  // then push out 3, 4 and 7 in turn.
  window->LoadCharacter(C_CharacterType::Mount, 7);
  for (int id = 8; id <= 10; ++id) window->PreLoadCharacter(C_CharacterType::Mount, id);
  // No frame has been stepped since the requests: the eviction happens in the call itself, not
  // when a load ends.
  EXPECT_FALSE(Cached(CHARACTER_SCENE_TYPE::MOUNT_SCENE, 7));
  loads.Open(CHARACTER_SCENE_TYPE::MOUNT_SCENE, 7);
  Frame(3);
  // Both names are looked for, as the late model could have been left behind either renamed or
  // still under its first name.
  EXPECT_EQ(Engine::GameObject::Find("MOUNT_SCENE_7"), nullptr);
  EXPECT_EQ(Engine::GameObject::Find("model"), nullptr) << "the late model is not left behind";
  EXPECT_EQ(Shown(), nullptr);

  // A failed load leaves no entry behind, so asking again loads again.
  loads.holdAll = false;
  // The id -1 makes the loader throw. Its gate is open from the start, so the failure arrives
  // within the next frames.
  window->LoadCharacter(C_CharacterType::Mount, -1);
  Frame(3);
  EXPECT_FALSE(Cached(CHARACTER_SCENE_TYPE::MOUNT_SCENE, -1));
  EXPECT_EQ(Shown(), nullptr);
}

TEST_F(CharacterViewTest, DragsTurnTheModelByAddingAndTheTapEndingADragPlaysNoSocial) {
  Engine::GameObject* image = Engine::GameObject::Create("ModelView");
  auto* drag = image->AddComponent<CharacterRenderDrag>();
  window->LoadHero(2, {});
  Frame(3);
  CharacterBase* model = Shown();
  ASSERT_NE(model, nullptr);
  Engine::Animator* animator = model->animationController->animator.Get();
  // Counts in the animator's record of calls, so a trigger counts even if no animation plays from
  // it.
  auto socials = [&] {
    return std::count_if(animator->calls().begin(), animator->calls().end(), [](const Engine::Animator::Call& c) {
      return c.kind == Engine::Animator::Call::Kind::SetTrigger && c.name == "social";
    });
  };

  // Only the horizontal part turns the model, by -3 degrees per unit: 10 gives -30 and 20 gives
  // -60. The vertical 4 must leave x at zero.
  drag->MouseDragTargetModel({10.0f, 4.0f});
  drag->MouseDragTargetModel({20.0f, 0.0f});
  // Half a second, long enough for both turns to finish before the angle is read.
  Frame(32);
  // Two overlapping turns add up: -30 and -60 degrees about the vertical axis.
  const Engine::Vector3 euler = model->transform()->localEulerAngles();
  // The sum of -90 degrees reads as 270. Had the second drag replaced the first, the model would
  // stand at -60, read as 300.
  EXPECT_NEAR(euler.y, 270.0f, 0.1f);
  EXPECT_NEAR(euler.x, 0.0f, 0.1f);

  drag->OnClickModelView();
  EXPECT_EQ(socials(), 0) << "the tap ending a drag only ends it";
  // The first tap used up the drag, so this one counts as a real tap and plays the greeting once.
  drag->OnClickModelView();
  EXPECT_EQ(socials(), 1);

  // Every showing faces the default direction again.
  window->LoadHero(2, {});
  Frame(2);
  EXPECT_NEAR(model->transform()->localEulerAngles().y, 0.0f, 0.1f);
}

TEST_F(CharacterViewTest, ATotalWarMonsterPlaysItsEntranceOnceShownInItsOwnWorld) {
  // Returns a task, kept here so that the test can see it finish without an error.
  auto show = window->LoadTotalwarCharacter(9);
  Frame(3);
  ASSERT_TRUE(show.IsCompletedSuccessfully());
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->gameObject()->name(), "TOTALWAR_SCENE_9");
  EXPECT_EQ(window->SelectedRenderWorld(), window->totalWarScene.Get());
  EXPECT_FALSE(window->riderScene->gameObject()->activeSelf());
  const auto& calls = Shown()->animationController->animator->calls();
  // Looks for the trigger anywhere in the record, so other animator calls before or after it do
  // not matter.
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const Engine::Animator::Call& c) {
    return c.kind == Engine::Animator::Call::Kind::SetTrigger && c.name == "totalwar";
  }));
}

TEST_F(CharacterViewTest, TheResizerSizesTheTextureOnceItsCameraIsFound) {
  struct Case {
    RenderTextureResizer::ScaleMode mode;
    float w, h;
    int width, height;
  };
  // HorizontalExpand keeps the height at 1080 and scales the width: 1080 * 200 / 100 = 2160 and
  // 1080 * 100 / 300 = 360. VerticalExpand keeps the width: 1080 * 150 / 100 = 1620.
  for (const Case& c : {Case{RenderTextureResizer::ScaleMode::HorizontalExpand, 200, 100, 2160, 1080},
                        Case{RenderTextureResizer::ScaleMode::HorizontalExpand, 100, 300, 360, 1080},
                        Case{RenderTextureResizer::ScaleMode::VerticalExpand, 100, 150, 1080, 1620}}) {
    int width = 0;
    int height = 0;
    ASSERT_TRUE(RenderTextureResizer::TextureSize(c.mode, 1080, c.w, c.h, width, height));
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
  }
  // A value no case produces, so an output written in spite of the refusal would show.
  int width = 7;
  int height = 7;
  EXPECT_FALSE(RenderTextureResizer::TextureSize(RenderTextureResizer::ScaleMode::HorizontalExpand, 1080, 100, 0, width,
                                                 height));
  EXPECT_EQ(width, 7) << "a zero side resizes nothing";

  Engine::GameObject* image = Engine::GameObject::CreateUI("ModelView");
  static_cast<Engine::RectTransform*>(image->transform())->SetSizeDelta({200.0f, 100.0f});
  auto* raw = image->AddComponent<Engine::RawImage>();
  auto* resizer = image->AddComponent<RenderTextureResizer>();
  Frame(3);
  EXPECT_EQ(resizer->renderTexture, nullptr) << "nothing happens without a camera";

  // The resizer finds its camera by this name, so one created later than the image is still picked
  // up.
  auto* camera = Engine::GameObject::Create(RenderTextureResizer::CameraName)->AddComponent<Engine::Camera>();
  Frame();
  EXPECT_EQ(resizer->renderTexture, nullptr) << "the resize waits one frame after the camera is found";
  Frame(2);
  ASSERT_NE(resizer->renderTexture, nullptr);
  // The image is 200 by 100, so this is the first case from above, now through the component.
  EXPECT_EQ(resizer->renderTexture->width(), 2160);
  EXPECT_EQ(resizer->renderTexture->height(), 1080);
  EXPECT_EQ(resizer->renderTexture->depth(), 24);
  // The camera draws into the same texture that the image shows; with two different textures the
  // picture would stay empty.
  EXPECT_EQ(Engine::RenderTexture::CameraTarget(*camera), resizer->renderTexture);
  EXPECT_EQ(raw->texture, resizer->renderTexture);
  EXPECT_EQ(resizer->RenderCount(), 1);
  Frame(3);
  EXPECT_EQ(resizer->RenderCount(), 1) << "the camera draws once per resize, not each frame";

  // Shown again at another shape: the same texture takes the new size.
  Engine::RenderTexturePtr texture = resizer->renderTexture;
  // A square shape this time: 1080 * 100 / 100 gives 1080 on both sides.
  static_cast<Engine::RectTransform*>(image->transform())->SetSizeDelta({100.0f, 100.0f});
  // Switching the component off and on stands for hiding and showing the view, and starts another
  // resize.
  resizer->SetEnabled(false);
  resizer->SetEnabled(true);
  Frame(3);
  // The pointer must be the same, so whoever already holds the texture sees the new size without
  // being told.
  ASSERT_EQ(resizer->renderTexture, texture);
  EXPECT_TRUE(texture->IsCreated());
  EXPECT_EQ(resizer->renderTexture->width(), 1080);
  EXPECT_EQ(resizer->renderTexture->height(), 1080);
  EXPECT_EQ(Engine::RenderTexture::CameraTarget(*camera), resizer->renderTexture);
  EXPECT_EQ(raw->texture, resizer->renderTexture);
  // One draw for the first size and one for the second.
  EXPECT_EQ(resizer->RenderCount(), 2);
}

}  // namespace
