/*
 * Registers two scenes that each build one object, then loads, holds and unloads them frame by
 * frame. A request only queues the change; a later Frame carries it out, and the returned
 * AsyncOperation reports progress and completion.
 */
#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"

using namespace Engine;

namespace {

class Scenes : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The scene list is static and outlives a test. Clearing it makes "Login" the first entry
    // again, which gives it build index 0.
    SceneManager::ClearRegisteredScenes();
    SceneManager::RegisterScene("Login", [](Scene) { GameObject::Create("Title"); });
    SceneManager::RegisterScene("Battle", [](Scene) { GameObject::Create("Board"); });
  }
};

class Loader : public Component {
 public:
  AsyncOperation op;
  bool asked = false;
  void Update() override {
    // Asking from Update places the request inside a running frame, so the test can show that this
    // same frame does not complete it.
    if (!asked) op = SceneManager::LoadSceneAsync("Login");
    asked = true;
  }
};

TEST_F(Scenes, AsyncLoadCompletesOnALaterFrame) {
  auto* loader = GameObject::Create("loader")->AddComponent<Loader>();
  // A default load replaces the current scene, which would otherwise take the loader with it.
  GameObject::DontDestroyOnLoad(loader->gameObject());
  bool done = false;
  Frame();
  AsyncOperation op = loader->op;
  op.OnCompleted([&] { done = true; });
  EXPECT_FALSE(op.isDone()) << "not in the frame of the request";
  Frame();
  EXPECT_TRUE(op.isDone());
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(op.progress(), 1.0f);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Login");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
}

TEST_F(Scenes, AdditiveLoadAddsAndUnloadRemoves) {
  SceneManager::LoadScene("Login");
  Frame();
  SceneManager::LoadScene("Battle", LoadSceneMode::Additive);
  Frame();
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Login");
  Scene battle = SceneManager::GetSceneByName("Battle");
  ASSERT_TRUE(battle.isLoaded());
  ASSERT_EQ(battle.rootCount(), 1);
  // The Ref turns false once its object is destroyed, which a raw pointer could not show after the
  // unload.
  Ref<GameObject> board(battle.GetRootGameObjects()[0]);
  EXPECT_EQ(board->scene(), battle);
  SceneManager::UnloadSceneAsync(battle);
  Frame(2);
  EXPECT_FALSE(board);
  EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(Scenes, UnknownSceneIsLoggedAndIgnored) {
  AsyncOperation op = SceneManager::LoadSceneAsync("Nowhere");
  Frame(3);
  // An unknown name still returns an operation, but it stays unfinished.
  EXPECT_FALSE(op.isDone());
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(Scenes, ActivationCanBeHeldAtNinetyPercent) {
  AsyncOperation op = SceneManager::LoadSceneAsync("Battle");
  op.SetAllowSceneActivation(false);
  Frame(4);
  EXPECT_FALSE(op.isDone());
  EXPECT_FLOAT_EQ(op.progress(), 0.9f);
  // Loading has already stopped at 0.9, so one more frame is enough to finish.
  op.SetAllowSceneActivation(true);
  Frame();
  EXPECT_TRUE(op.isDone());
}

}  // namespace
