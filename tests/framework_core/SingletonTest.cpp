/*
 * Checks the lifetime rules of two ways to reach one shared component. Singleton creates its
 * object on the first Instance() read, destroys a duplicate component and stays empty after quit.
 * StaticInstance exposes a reference that is filled by CreateInstance, LoadInstance or a waking
 * component, and it leaves extra components alone. Tests step frames where destruction or loading
 * is deferred, and count objects by name to show that nothing surplus was made.
 */
#include <gtest/gtest.h>

#include "FrameworkFixture.h"
#include "engine/SceneManager.h"
#include "engine/TemplateRegistry.h"
#include "framework/core/DontDestroyOnLoad.h"
#include "framework/core/Singleton.h"
#include "framework/core/StaticInstance.h"
#include "framework/core/TimerManager.h"

namespace Drovane::Testing {

// Used by several tests. The world reset between them clears the registered instance, so each one
// starts with none.
class SoloManager : public Singleton<SoloManager> {
 public:
  ENGINE_TYPE_NAME(Drovane::Testing, SoloManager)
};

// Only ever used by the quit test: its closing flag stays set for the run.
class QuitManager : public Singleton<QuitManager> {
 public:
  ENGINE_TYPE_NAME(Drovane::Testing, QuitManager)
};

class SoundManager : public StaticInstance<SoundManager> {
 public:
  ENGINE_TYPE_NAME(Drovane::Testing, SoundManager)
  ENGINE_COMPONENT(SoundManager)
};

}  // namespace Drovane::Testing

using namespace Drovane;
using Drovane::Testing::QuitManager;
using Drovane::Testing::SoloManager;
using Drovane::Testing::SoundManager;

namespace {
// Skips empty slots and objects whose destruction is already requested, so an object waiting for
// the end of the frame does not count as live.
int CountNamed(const std::string& name) {
  int n = 0;
  for (Engine::GameObject* go : Engine::World::Objects())
    if (go && go->name() == name && !go->IsDestroyRequested()) ++n;
  return n;
}
}  // namespace

using SingletonTest = FrameworkTest;

TEST_F(SingletonTest, FirstReadCreatesOneObjectNamedAfterTheFullType) {
  EXPECT_FALSE(TimerManager::IsAssigned());
  TimerManager* first = TimerManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name(), "Drovane.TimerManager");
  EXPECT_EQ(TimerManager::Instance(), first);
  EXPECT_EQ(CountNamed("Drovane.TimerManager"), 1);
  EXPECT_TRUE(TimerManager::IsAssigned());
  EXPECT_EQ(first->gameObject()->parent(), nullptr);
  // The created object is an ordinary root object, so a scene load destroys it unless something
  // else keeps it.
  EXPECT_FALSE(first->gameObject()->IsDontDestroyOnLoad());
}

TEST_F(SingletonTest, TryInstanceNeverCreatesAndFollowsTheRegisteredInstance) {
  EXPECT_EQ(SoloManager::TryInstance(), nullptr);
  EXPECT_EQ(CountNamed("Drovane.Testing.SoloManager"), 0);
  SoloManager* made = SoloManager::Instance();
  EXPECT_EQ(SoloManager::TryInstance(), made);
  // DestroyImmediate needs no frame step, so TryInstance() has to report null straight away.
  Engine::Object::DestroyImmediate(made->gameObject());
  EXPECT_EQ(SoloManager::TryInstance(), nullptr);
  EXPECT_EQ(CountNamed("Drovane.Testing.SoloManager"), 0);
}

TEST_F(SingletonTest, InactiveHolderIsRegisteredAndNothingIsCreated) {
  auto* holder = Engine::GameObject::Create("holder");
  holder->SetActive(false);
  auto* component = holder->AddComponent<SoloManager>();
  // The component is registered although its holder is inactive; otherwise this read would create
  // a second instance.
  EXPECT_EQ(SoloManager::Instance(), component);
  EXPECT_EQ(CountNamed("Drovane.Testing.SoloManager"), 0);
}

TEST_F(SingletonTest, DuplicateComponentIsDestroyedAndItsObjectSurvives) {
  auto* first = Engine::GameObject::Create("first")->AddComponent<SoloManager>();
  auto* secondObject = Engine::GameObject::Create("second");
  secondObject->AddComponent<SoloManager>();
  Engine::Ref<Engine::GameObject> secondRef(secondObject);
  // The surplus component is gone after this frame. Only the component is removed, so the object
  // that carried it must still be assigned.
  Frame();
  EXPECT_EQ(SoloManager::Instance(), first);
  ASSERT_TRUE(secondRef.IsAssigned());
  EXPECT_EQ(secondRef->GetComponent<SoloManager>(), nullptr);
}

TEST_F(SingletonTest, DestroyedInstanceIsFoundOrCreatedAgain) {
  SoloManager* first = SoloManager::Instance();
  Engine::Object::Destroy(first->gameObject());
  Frame();
  EXPECT_FALSE(SoloManager::IsAssigned());
  SoloManager* second = SoloManager::Instance();
  ASSERT_NE(second, nullptr);
  // Checks the count instead of comparing with the old pointer, since the new object may be
  // allocated at the same address.
  EXPECT_EQ(CountNamed("Drovane.Testing.SoloManager"), 1);
}

TEST_F(SingletonTest, AfterQuitInstanceIsEmptyAndCreatesNothing) {
  ASSERT_NE(QuitManager::Instance(), nullptr);
  // Quitting sets the type's closing flag. From then on neither Instance() nor CreateInstance()
  // makes an object.
  Engine::World::Quit();
  EXPECT_FALSE(QuitManager::IsAssigned());
  EXPECT_EQ(QuitManager::Instance(), nullptr);
  QuitManager::CreateInstance();
  EXPECT_EQ(CountNamed("Drovane.Testing.QuitManager"), 0);
}

TEST_F(SingletonTest, DontDestroyOnLoadKeepsTheObjectAcrossLoads) {
  // The scene builds nothing, so whatever exists after the load must have survived it.
  Engine::SceneManager::RegisterScene("Empty", [](Engine::Scene) {});
  auto* kept = Engine::GameObject::Create("kept");
  kept->AddComponent<DontDestroyOnLoad>();
  Engine::Ref<Engine::GameObject> keptRef(kept);
  Engine::Ref<SoloManager> solo(SoloManager::Instance());
  Engine::SceneManager::LoadScene("Empty");
  Frame();
  EXPECT_TRUE(keptRef.IsAssigned());
  EXPECT_FALSE(solo.IsAssigned());  // a singleton's own object is not kept
}

using StaticInstanceTest = FrameworkTest;

TEST_F(StaticInstanceTest, CreateMakesANamedObjectUnderTheParentOnce) {
  auto* root = Engine::GameObject::Create("MainRoot");
  auto* other = Engine::GameObject::Create("Other");
  SoundManager* made = SoundManager::CreateInstance(root->transform());
  ASSERT_NE(made, nullptr);
  // The object is named after the short type name, whereas Singleton uses the full dotted one.
  EXPECT_EQ(made->gameObject()->name(), "SoundManager(static instance)");
  EXPECT_EQ(made->gameObject()->parent(), root);
  // With an instance already live, the call returns it and ignores the new parent.
  EXPECT_EQ(SoundManager::CreateInstance(other->transform()), made);
  EXPECT_EQ(made->gameObject()->parent(), root);  // not moved
}

TEST_F(StaticInstanceTest, WakingComponentIsStoredOnlyWhenNoneIsLive) {
  auto* first = Engine::GameObject::Create("a")->AddComponent<SoundManager>();
  EXPECT_EQ(SoundManager::Instance.Get(), first);
  auto* second = Engine::GameObject::Create("b")->AddComponent<SoundManager>();
  EXPECT_EQ(SoundManager::Instance.Get(), first);
  Engine::Ref<SoundManager> secondRef(second);
  Frame();
  EXPECT_TRUE(secondRef.IsAssigned());  // neither stored nor destroyed
  Engine::Object::Destroy(first->gameObject());
  Frame();
  // The second component does not take over when the stored one dies. The reference stays empty
  // until CreateInstance() searches for a live component, and only then is the second one used.
  EXPECT_FALSE(SoundManager::Instance.IsAssigned());
  EXPECT_EQ(SoundManager::CreateInstance(), second);  // found among active objects
}

TEST_F(StaticInstanceTest, LoadInstanceStoresTheLoadedComponentOnALaterFrame) {
  Engine::TemplateRegistry::Register("Sound/SoundManager", [] {
    auto* go = Engine::GameObject::Create("SoundManager");
    go->AddComponent<SoundManager>();
    return go;
  });
  Engine::TemplateRegistry::Register("Sound/Empty", [] { return Engine::GameObject::Create("Empty"); });
  int calls = 0;
  // The loaded template has no SoundManager component, so nothing is stored and the callback does
  // not run.
  SoundManager::LoadInstance("Sound/Empty", [&] { ++calls; });
  Frame();
  EXPECT_FALSE(SoundManager::Instance.IsAssigned());
  EXPECT_EQ(calls, 0);

  SoundManager::LoadInstance("Sound/SoundManager", [&] { ++calls; });
  EXPECT_EQ(calls, 0);  // never inside the request
  Frame();
  ASSERT_TRUE(SoundManager::Instance.IsAssigned());
  EXPECT_EQ(calls, 1);

  // An instance is already live, so this request neither runs its callback nor leaves a second
  // clone behind.
  SoundManager::LoadInstance("Sound/SoundManager", [&] { ++calls; });
  Frame();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(CountNamed("SoundManager(Clone)"), 1);
  Engine::TemplateRegistry::Unregister("Sound/SoundManager");
  Engine::TemplateRegistry::Unregister("Sound/Empty");
}
