/*
 * Tests objects built from template assets and the load that each one holds. InstantiateAsync
 * finishes on a later frame, and from then on the instance is tracked and keeps one reference to
 * its asset. The tests end instances in different ways, copy them, make the build fail or release
 * it early, and after a few frames compare reference, unload and object counts to show that
 * nothing was kept or given back twice.
 */
#include "AssetsFixture.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/assets/TemplateAsset.h"

using namespace Engine;

TEST_F(AssetsTest, InstantiateBuildsTheTemplateUnderItsParentOnALaterFrame) {
  GameObject* root = GameObject::Create("root");
  auto h = Assets::InstantiateAsync("mount_horse", root->transform());
  EXPECT_FALSE(h.IsDone());
  // Before completion the result is null, so callers have to wait for the handle before using the
  // object.
  EXPECT_EQ(h.Result(), nullptr);
  Frame();
  ASSERT_EQ(h.Status(), AsyncOperationStatus::Succeeded) << h.ErrorText();
  GameObject* horse = h.Result();
  ASSERT_NE(horse, nullptr);
  EXPECT_EQ(horse->name(), "mount_horse(Clone)");
  EXPECT_EQ(horse->parent(), root);
  ASSERT_EQ(horse->childCount(), 1);
  EXPECT_EQ(horse->GetChild(0)->name(), "Model");
  EXPECT_TRUE(Assets::IsTrackedInstance(horse));
  EXPECT_EQ(Assets::ReferenceCount("mount_horse"), 1);
}

// However the instance goes, its load is given back exactly once.
TEST_F(AssetsTest, EveryWayOfEndingAnInstanceGivesBackItsLoadOnce) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because none of the lambdas below captures anything.
    void (*end)(const AsyncOperationHandle<GameObject>& h);
  };
  const Case cases[] = {
      {"destroy", [](const AsyncOperationHandle<GameObject>& h) { Object::Destroy(h.Result()); }},
      {"destroy immediately", [](const AsyncOperationHandle<GameObject>& h) { Object::DestroyImmediate(h.Result()); }},
      {"release instance", [](const AsyncOperationHandle<GameObject>& h) { EXPECT_TRUE(Assets::ReleaseInstance(h.Result())); }},
      {"release handle", [](const AsyncOperationHandle<GameObject>& h) { h.Release(); }},
      {"release instance then destroy",
       [](const AsyncOperationHandle<GameObject>& h) {
         // The pointer is taken before the first release, so the later steps do not need to ask
         // the handle for it.
         GameObject* go = h.Result();
         Assets::ReleaseInstance(go);
         Object::Destroy(go);
         Assets::ReleaseInstance(go);
         h.Release();
       }},
      {"destroy a never-woken instance",
       [](const AsyncOperationHandle<GameObject>& h) {
         // Under an inactive parent nothing wakes, so no OnDestroy runs: the sweep notices.
         Object::Destroy(h.Result()->parent() ? h.Result()->parent() : h.Result());
       }},
      {"single scene load", [](const AsyncOperationHandle<GameObject>&) { SceneManager::LoadScene("Empty"); }},
  };
  // The scene builds nothing, so the instance goes away only through the change of scene.
  SceneManager::RegisterScene("Empty", [](Scene) {});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row uses the same address, so the counts must start again from zero for an unload count
    // of 1 to mean this row's unload.
    Assets::ResetForTests();
    Transform* parent = nullptr;
    // The row is picked by its name, so renaming it in the table without changing this text would
    // test an awake instance instead.
    if (std::string(c.name) == "destroy a never-woken instance") {
      GameObject* sleeper = GameObject::Create("sleeper");
      sleeper->SetActive(false);
      parent = sleeper->transform();
    }
    auto h = Assets::InstantiateAsync("mount_bull", parent);
    Frame();
    ASSERT_EQ(h.Status(), AsyncOperationStatus::Succeeded) << h.ErrorText();
    ASSERT_EQ(Assets::ReferenceCount("mount_bull"), 1);
    // The Ref tells whether the object still exists without following a raw pointer that may be
    // dangling by then.
    Ref<GameObject> instance(h.Result());
    c.end(h);
    // Two frames leave time for a deferred destroy and for the sweep that finds instances whose
    // OnDestroy never ran.
    Frame(2);
    EXPECT_FALSE(instance.IsAssigned());
    EXPECT_EQ(Assets::ReferenceCount("mount_bull"), 0);
    EXPECT_EQ(Assets::UnloadCount("mount_bull"), 1);
    EXPECT_EQ(Assets::TrackedInstanceCount(), 0u);
    EXPECT_FALSE(h.IsValid());
    // One more release on an invalid handle must change nothing, so the unload count stays at 1.
    h.Release();
    EXPECT_EQ(Assets::UnloadCount("mount_bull"), 1);
  }
}

TEST_F(AssetsTest, ACopyOfAnInstanceIsNotTrackedAndAnObjectNotMadeHereIsNotInvolved) {
  auto h = Assets::InstantiateAsync("rider_muscleman");
  Frame();
  ASSERT_EQ(h.Status(), AsyncOperationStatus::Succeeded);
  // The copy holds no reference of its own: the count is 1 with it alive and must still be 1 after
  // it is destroyed.
  GameObject* copy = GameObject::Instantiate(h.Result());
  GameObject* other = GameObject::Create("other");
  EXPECT_FALSE(Assets::IsTrackedInstance(copy));
  EXPECT_FALSE(Assets::ReleaseInstance(other));
  Object::Destroy(copy);
  Object::Destroy(other);
  Frame(2);
  EXPECT_EQ(Assets::ReferenceCount("rider_muscleman"), 1);
  EXPECT_TRUE(Assets::IsTrackedInstance(h.Result()));
}

TEST_F(AssetsTest, FailedInstantiationLeavesNoObjectAndNoReference) {
  // Counted before the doomed parent is created; the parent is destroyed again below, so the two
  // totals can be compared directly.
  size_t before = World::ObjectCount();
  Assets::InjectFailure("mount_horse");
  auto failed = Assets::InstantiateAsync("mount_horse");
  auto missing = Assets::InstantiateAsync("no_such_template");
  GameObject* doomed = GameObject::Create("doomed parent");
  auto orphaned = Assets::InstantiateAsync("mount_bull", doomed->transform());
  // The parent dies while the instantiation is in flight. Building under it is no longer possible,
  // so the load of mount_bull has to be given back.
  Object::DestroyImmediate(doomed);
  Frame(2);
  for (auto* h : {&failed, &missing, &orphaned}) {
    EXPECT_STREQ(StatusName(h->Status()), "Failed");
    EXPECT_EQ(h->Result(), nullptr);
  }
  EXPECT_EQ(World::ObjectCount(), before);
  EXPECT_EQ(Assets::ReferenceCount("mount_horse"), 0);
  EXPECT_EQ(Assets::ReferenceCount("mount_bull"), 0);
}

TEST_F(AssetsTest, ReleasingAnInstantiationInFlightBuildsNothing) {
  size_t before = World::ObjectCount();
  Assets::InjectDelay("mount_horse", 2);
  auto h = Assets::InstantiateAsync("mount_horse");
  Frame();
  h.Release();
  // With a delay of 2 the build would have come due during these three frames, had the release
  // after the first frame not called it off.
  Frame(3);
  EXPECT_EQ(World::ObjectCount(), before);
  EXPECT_EQ(Assets::ReferenceCount("mount_horse"), 0);
}
