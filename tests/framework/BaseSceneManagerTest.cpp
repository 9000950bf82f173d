/*
 * Runs the scene loader over small registered scenes and reads the order of its work from a shared
 * journal. Scene hooks and load callbacks append to Journal(), the recording window keeps the
 * progress values it is given, and the tests compare both with reference counts and frame numbers.
 * A load spans several frames, so the loader tests run frames until it is idle before they judge
 * the result. Both lists are static and outlive a test, which is why SetUp clears them. The
 * LoadingScreen tests check the window's gauge and pictures without loading a scene.
 */
#include <algorithm>

#include "SceneFixture.h"
#include "engine/Time.h"
#include "framework/scene/UILoading.h"
#include "framework/scene/WindowTemplates.h"
#include "framework/ui/FadeOutUI.h"

using namespace Drovane;

namespace scenetest {

// Hook calls of the test scenes, and the loader's releases seen at Init.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

class HookScene : public BaseScene {
 public:
  ENGINE_TYPE_NAME(scenetest, HookScene)
  ENGINE_COMPONENT(HookScene)
  std::string label;
  // Makes LoadResource return null instead of the base class's operation, which stands for a scene
  // that has nothing to wait for.
  bool noOperation = false;
  void Init() override {
    // The number is taken at the moment of Init, so a cache release that came later than Init
    // would still show as 0 here.
    Journal().push_back(label + ".Init releases=" + std::to_string(BaseSceneManager::LoadHistory().releases.size()));
  }
  Operation LoadResource(std::shared_ptr<BaseSceneParam> p) override {
    Journal().push_back(label + ".LoadResource");
    return noOperation ? nullptr : BaseScene::LoadResource(std::move(p));
  }
  void OnSceneStart() override {
    BaseScene::OnSceneStart();
    Journal().push_back(label + ".OnSceneStart");
  }
  void OnSceneEnd() override {
    // The presentation test parses the text after '=' back into a number, so the frame has to stay
    // at the end of the entry.
    Journal().push_back(label + ".OnSceneEnd frame=" + std::to_string(Engine::Time::frameCount()));
  }
};

// The loading screen with its progress calls recorded.
class RecordingLoading : public UILoading {
 public:
  ENGINE_TYPE_NAME(scenetest, RecordingLoading)
  ENGINE_COMPONENT(RecordingLoading)
  static inline std::vector<float> progress;
  // Records the value before passing it on, so the list holds what the loader asked for, whatever
  // the window then does with it.
  void SetProgress(float value) override {
    progress.push_back(value);
    UILoading::SetProgress(value);
  }
};

}  // namespace scenetest

namespace {

using scenetest::HookScene;
using scenetest::Journal;
using scenetest::RecordingLoading;

void RegisterHookScene(const std::string& name, const std::string& label, bool noOperation = false) {
  // The scene builder runs long after this function has returned, so label and flag are captured
  // by value.
  Engine::SceneManager::RegisterScene(name, [label, noOperation](Engine::Scene) {
    auto* s = Engine::GameObject::Create("HookScene")->AddComponent<HookScene>();
    // Label and flag are set after AddComponent returns. The hooks must run later than that; one
    // called while the component is being added would journal an empty label.
    s->label = label;
    s->noOperation = noOperation;
  });
  // The scene is registered twice: SceneManager knows how to fill it, and the catalog entry lets
  // it be found by address.
  Engine::CatalogEntry e;
  e.address = name;
  e.type = Engine::AssetType::Scene;
  e.scene = name;
  Engine::AssetCatalog::Register(e);
}

class SceneLoader : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Journal().clear();
    RecordingLoading::progress.clear();
    RegisterHookScene("HookA", "A");
    RegisterHookScene("HookB", "B");
    RegisterHookScene("HookC", "C", true);
    // Loads well but holds no scene component, for the failure test.
    Engine::SceneManager::RegisterScene("Bare", [](Engine::Scene) { Engine::GameObject::Create("Nothing"); });
    Engine::CatalogEntry bare;
    bare.address = "Bare";
    bare.type = Engine::AssetType::Scene;
    bare.scene = "Bare";
    Engine::AssetCatalog::Register(bare);
    // Takes the place of the real loading window, so progress can be recorded. TearDown registers
    // the real one again for the tests that follow.
    WindowTemplates::Register("UILoading", [](Engine::GameObject* go, const nlohmann::json&) {
      auto* w = go->AddComponent<RecordingLoading>();
      w->alwaysIgnoreAllClose = true;
      w->safeAreaObj = Engine::GameObject::CreateUI("SafeArea");
      w->safeAreaObj->transform()->SetParent(go->transform(), false);
      return w;
    });
    MainRoot::InstantiateNow();
    Frame();
  }
  void TearDown() override {
    GameSceneSetup::RegisterAll();  // the real loading window again
    SceneTest::TearDown();
  }
  // The flag is set by the success callback alone, so after a failed load it keeps the caller's
  // value. A failed ASSERT in here leaves this helper but not the calling test.
  void LoadAndWait(const std::string& name, SceneLoadingUIType type, AssetCacheType cache, bool* succeeded = nullptr) {
    Loader()->LoadScene(name, nullptr, type, cache, [succeeded] {
      Journal().push_back("onSuccessLoad");
      if (succeeded) *succeeded = true;
    });
    ASSERT_TRUE(FramesUntil(Idle));
  }
};

TEST_F(SceneLoader, HookOrderAndCacheReleaseForEachPresentationAndCacheType) {
  struct Case {
    SceneLoadingUIType type;
    AssetCacheType cache;
    // True where the new cache type differs from OutGame, the type HookA was loaded under:
    // changing the type releases the old cache, staying with it does not.
    bool releases;
  };
  const Case cases[] = {
      {SceneLoadingUIType::None, AssetCacheType::OutGame, false},
      {SceneLoadingUIType::None, AssetCacheType::Ingame, true},
      {SceneLoadingUIType::Loading, AssetCacheType::OutGame, false},
      {SceneLoadingUIType::Loading, AssetCacheType::Ingame, true},
      {SceneLoadingUIType::FadeInOut, AssetCacheType::OutGame, false},
      {SceneLoadingUIType::FadeInOut, AssetCacheType::Ingame, true},
  };
  for (const Case& c : cases) {
    // Prints the case as one number, presentation type times ten plus cache type, so type 2 with
    // cache 1 would read 21.
    SCOPED_TRACE(static_cast<int>(c.type) * 10 + static_cast<int>(c.cache));
    LoadAndWait("HookA", SceneLoadingUIType::None, AssetCacheType::OutGame);
    // Something cached under OutGame, to see whether it is released.
    Sound()->PlaySound(3, AssetCacheType::OutGame, 0, 1, false);
    Frame(2);
    ASSERT_EQ(Engine::Assets::ReferenceCount("bgm_ranch"), 1);
    // Drops what the preparation wrote, so the positions and the release count below belong to the
    // load of HookB alone.
    Journal().clear();
    RecordingLoading::progress.clear();
    BaseSceneManager::LoadHistory().releases.clear();
    const int requestFrame = Engine::Time::frameCount();

    LoadAndWait("HookB", c.type, c.cache);
    ASSERT_EQ(Journal().size(), 5u);
    const std::string released = c.releases ? "1" : "0";
    // rfind with position 0 asks whether the entry starts with this text; the frame number behind
    // it varies from run to run.
    EXPECT_EQ(Journal()[0].rfind("A.OnSceneEnd", 0), 0u);
    EXPECT_EQ(Journal()[1], "B.Init releases=" + released);
    EXPECT_EQ(Journal()[2], "B.LoadResource");
    EXPECT_EQ(Journal()[3], "B.OnSceneStart");
    EXPECT_EQ(Journal()[4], "onSuccessLoad");
    EXPECT_EQ(Engine::Assets::ReferenceCount("bgm_ranch"), c.releases ? 0 : 1);
    EXPECT_EQ(Loader()->CurrentCacheType(), c.cache);
    EXPECT_FALSE(Sound()->IsLocked());
    EXPECT_FALSE(IsOpen<UILoading>());

    // An entry such as "A.OnSceneEnd frame=120" yields 120, the frame in which the old scene
    // ended.
    const int endFrame = std::stoi(Journal()[0].substr(Journal()[0].find('=') + 1));
    if (c.type == SceneLoadingUIType::FadeInOut) {
      EXPECT_GE(endFrame - requestFrame, 32);  // after the 0.5 s fade-out
      Frame(40);                               // the fade-in began before OnSceneStart and uncovers
      EXPECT_FALSE(UI()->fadeOutUI->IsCovering());
    } else {
      // Without a fade the old scene ends within a few frames. The wide gap between 8 and 32 keeps
      // the two cases apart without tying the test to an exact frame.
      EXPECT_LT(endFrame - requestFrame, 8);
    }
    if (c.type == SceneLoadingUIType::Loading) {
      const auto& p = RecordingLoading::progress;
      ASSERT_FALSE(p.empty());
      EXPECT_EQ(p.front(), 0.0f);
      EXPECT_EQ(p.back(), 1.0f);
      // Progress must not fall back on its way from 0 to 1, and it must touch 0.5 exactly, the
      // mark where the share of the scene loads ends.
      EXPECT_TRUE(std::is_sorted(p.begin(), p.end()));
      EXPECT_NE(std::find(p.begin(), p.end(), 0.5f), p.end());
    } else {
      EXPECT_TRUE(RecordingLoading::progress.empty());
    }
    // Back to OutGame for the next case.
    LoadAndWait("HookA", SceneLoadingUIType::None, AssetCacheType::OutGame);
    // Going from OutGame to OutGame releases nothing, so the sound's clip is dropped by hand
    // before the next case caches it afresh.
    Drovane::AddressablesManager::Instance()->ReleaseCache(AssetCacheType::OutGame);
  }
}

TEST_F(SceneLoader, TwoScenesShareTheFirstHalfOfTheProgress) {
  BaseSceneManager::SceneLoadData data;
  data.loadingUIType = SceneLoadingUIType::Loading;
  data.sceneDatas = {{"HookB", true, false}, {"CharacterScene", true, false}};
  Loader()->LoadScene(data, {});
  ASSERT_TRUE(FramesUntil(Idle));
  const auto& p = RecordingLoading::progress;
  // Two scenes split the first half evenly: HookB covers 0 to 0.25 and CharacterScene 0.25 to 0.5.
  // These values are exact in binary floating point, so searching for them by equality works.
  auto firstHalf = std::find(p.begin(), p.end(), 0.5f);
  ASSERT_NE(firstHalf, p.end());
  for (auto it = p.begin(); it != firstHalf; ++it) EXPECT_LE(*it, 0.5f);
  EXPECT_NE(std::find(p.begin(), firstHalf, 0.25f), firstHalf);  // the second scene's base
  for (auto it = firstHalf; it != p.end(); ++it) EXPECT_GE(*it, 0.5f);
  EXPECT_EQ(p.back(), 1.0f);
  EXPECT_EQ(BaseSceneManager::LoadHistory().loads.back(), "CharacterScene additive addressable");
  EXPECT_EQ(Engine::SceneManager::sceneCount(), 2);
}

TEST_F(SceneLoader, NoOperationStartsRightAfterInitAndASecondRequestIsRefused) {
  // The first load's own callback still counts as inside the load.
  Loader()->LoadScene("HookC", nullptr, SceneLoadingUIType::None, AssetCacheType::OutGame, [] {
    Journal().push_back("first done");
    // The loader still counts as busy inside its own success callback, so this request is dropped
    // and "from the callback" does not reach the journal.
    Loader()->LoadScene("HookA", nullptr, SceneLoadingUIType::None, AssetCacheType::OutGame,
                        [] { Journal().push_back("from the callback"); });
  });
  Loader()->LoadScene("HookB", nullptr, SceneLoadingUIType::None, AssetCacheType::OutGame,
                      [] { Journal().push_back("second done"); });
  // The refusal is logged inside the call, before a frame has run. HookB is dropped and not
  // queued, as the journal below shows by lacking "second done".
  EXPECT_TRUE(Logged("아직 Scene 로딩 루틴이 돌아가고 있다.HookB 로드 취소"));
  ASSERT_TRUE(FramesUntil(Idle));
  EXPECT_EQ(Journal(),
            (std::vector<std::string>{"C.Init releases=0", "C.LoadResource", "C.OnSceneStart", "first done"}));
  EXPECT_TRUE(Logged("아직 Scene 로딩 루틴이 돌아가고 있다.HookA 로드 취소"));
  EXPECT_FALSE(Loader()->IsLoading());
}

TEST_F(SceneLoader, FailedLoadsCleanUpAndFreeTheLoader) {
  struct Case {
    std::string scene;
    SceneLoadingUIType type;
    std::string error;
  };
  const Case cases[] = {
      {"Nowhere", SceneLoadingUIType::Loading, "\"Nowhere\" did not load"},
      {"Bare", SceneLoadingUIType::FadeInOut, "no scene component in \"Bare\""},
      {"Nowhere", SceneLoadingUIType::None, "\"Nowhere\" did not load"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    // Emptied so that the message of an earlier case cannot satisfy the check on the last error.
    errors.clear();
    bool succeeded = false;
    LoadAndWait(c.scene, c.type, AssetCacheType::OutGame, &succeeded);
    // Gives a fade time to uncover the screen again before the clean-up is checked.
    Frame(40);
    EXPECT_FALSE(succeeded);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find(c.error), std::string::npos) << errors.back();
    EXPECT_FALSE(Sound()->IsLocked());
    EXPECT_FALSE(IsOpen<UILoading>());
    EXPECT_FALSE(UI()->fadeOutUI->IsCovering());
    // The flag is still false from the failed load, so it can turn true only if this load
    // succeeds, which shows that the loader is free again.
    LoadAndWait("HookA", SceneLoadingUIType::None, AssetCacheType::OutGame, &succeeded);
    EXPECT_TRUE(succeeded);
  }
}

TEST_F(SceneLoader, AMissingLoadingWindowOrClosedOneDoesNotHoldTheLoad) {
  Engine::Assets::InjectFailure("UILoading", "gone");
  bool succeeded = false;
  LoadAndWait("HookB", SceneLoadingUIType::Loading, AssetCacheType::OutGame, &succeeded);
  EXPECT_TRUE(succeeded);
  EXPECT_TRUE(Logged("UILoading could not be shown"));
  Engine::Assets::ClearInjections();

  // Someone closes the loading window while the loader waits for its gauge.
  succeeded = false;
  Loader()->LoadScene("HookA", nullptr, SceneLoadingUIType::Loading, AssetCacheType::OutGame,
                      [&succeeded] { succeeded = true; });
  ASSERT_TRUE(FramesUntil([] { return IsOpen<UILoading>(); }));
  // Removes the window under the running load. The loader has to go on without a gauge that can no
  // longer report its end.
  Engine::Object::Destroy(UI()->GetUI<UILoading>()->gameObject());
  ASSERT_TRUE(FramesUntil(Idle));
  EXPECT_TRUE(succeeded);
}

// Builds on SceneTest directly, without the recording window that SceneLoader registers.
class LoadingScreen : public SceneTest {};

TEST_F(LoadingScreen, GaugeEasesHalfTheRestAndEndsOnItsSixthFrame) {
  Engine::GameObject* go = Engine::GameObject::CreateUI("UILoading");
  auto* w = go->AddComponent<UILoading>();
  w->safeAreaObj = Engine::GameObject::CreateUI("SafeArea");
  w->InitLoading();  // no pictures: the gauge may move at once
  ASSERT_TRUE(w->IsLoadingStart());
  EXPECT_TRUE(w->IsInitComplete());
  w->SetProgress(1.0f);
  // Each frame covers half of what is left to the target: 0 to 0.5, then 0.25 more to 0.75, then
  // 0.125 more to 0.875, and so on.
  const float expected[] = {0.5f, 0.75f, 0.875f, 0.9375f, 0.96875f, 0.984375f};
  for (int i = 0; i < 6; ++i) {
    Frame();
    EXPECT_FLOAT_EQ(w->GaugeValue(), expected[i]);
    // Halving by itself would not land on 1 within these frames, so the window ends the gauge when
    // it is close enough. With 1/32 left on the fifth frame it still runs; with 1/64 left on the
    // sixth it is done.
    EXPECT_EQ(w->IsLoadingEnd(), i == 5);
  }
}

TEST_F(LoadingScreen, FailedBackgroundStillStartsTheGaugeAndPicturesAreGivenBack) {
  MainRoot::InstantiateNow();
  Frame();
  // Both backgrounds are made to fail, so the test does not depend on which one the window picks.
  for (const char* a : {"loading_bg_1", "loading_bg_2"}) Engine::Assets::InjectFailure(a, "lost");
  UILoading* window = nullptr;
  UI()->Show<UILoading>([&window](UILoading* w) {
    window = w;
    w->InitLoading();
  });
  ASSERT_TRUE(FramesUntil([&] { return window != nullptr; }));
  EXPECT_FALSE(window->IsInitComplete());
  EXPECT_FALSE(window->IsLoadingStart());
  // A picture that failed must leave the pending count too, or the gauge would wait for it without
  // end.
  ASSERT_TRUE(FramesUntil([&] { return window->PendingPictures() == 0; }, 10));
  EXPECT_TRUE(window->IsLoadingStart());
  EXPECT_TRUE(window->IsInitComplete());
  // One of the two tips is shown, and the test does not care which, so the counts are added up.
  int tipRefs = Engine::Assets::ReferenceCount("loading_tip_1") + Engine::Assets::ReferenceCount("loading_tip_2");
  EXPECT_EQ(tipRefs, 1);
  // Closing all windows leaves the loading screen; closing it gives its pictures back.
  UI()->CloseAllUI();
  EXPECT_TRUE(IsOpen<UILoading>());
  UI()->CloseUI(window);
  Frame(2);
  EXPECT_EQ(Engine::Assets::ReferenceCount("loading_tip_1") + Engine::Assets::ReferenceCount("loading_tip_2"), 0);
}

}  // namespace
