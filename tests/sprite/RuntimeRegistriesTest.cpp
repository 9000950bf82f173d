/*
 * Exercises shared services that sprites use at run time: a manager that ticks enrolled objects,
 * one that turns depth into sorting orders, and a cache that reuses copies of a template. For the
 * two managers, components enrol when enabled and leave when disabled. The cache works by integer
 * key and moves copies between an in-use list and an idle one. Many tests step the world before
 * they check, because sorting orders, the in-use record and real destruction take effect in a step
 * and not in the call that leads to them.
 */
#include <gtest/gtest.h>

#include "SpriteFixture.h"
#include "engine/Resources.h"
#include "sprite/CacheKey.h"
#include "sprite/CacheManager.h"
#include "sprite/RenderingOrderManager.h"
#include "sprite/RenderingOrderRegister.h"
#include "sprite/TransformKeeper.h"
#include "sprite/UpdateManager.h"
#include "sprite/UpdateRegister.h"

using namespace Quill::TwoD;
using Engine::GameObject;
using Quill::Cache::CacheKey;
using Quill::Cache::CacheManager;

namespace {

// Points at the tick list of the running test. SetUp has to set it before a Ticker is ticked,
// because Ticker writes through it without a check.
std::vector<std::string>* g_log = nullptr;

class Ticker : public UpdateRegister {
 public:
  std::string tag;
  std::function<void()> onFixed;
  // The tag is logged before the hook runs, so an object made by the hook shows up after its
  // maker.
  void FixedUpdateMe() override {
    g_log->push_back(tag);
    if (onFixed) onFixed();
  }
};

class UpdateManagerTest : public SpriteTest::SpriteWorld {
 protected:
  void SetUp() override {
    SpriteWorld::SetUp();
    g_log = &ticks;
  }
  // The component is already enrolled when its tag is set; the tag is not read until the first
  // tick.
  Ticker* Make(const std::string& tag) {
    auto* t = GameObject::Create(tag)->AddComponent<Ticker>();
    t->tag = tag;
    return t;
  }
  // Counts by name over the whole world, so a second manager would be noticed even if instance()
  // never returned it.
  int ManagerObjects() {
    int n = 0;
    for (GameObject* go : Engine::World::Objects()) n += go->name() == "Update Manager" ? 1 : 0;
    return n;
  }
  std::vector<std::string> ticks;
};

TEST_F(UpdateManagerTest, OneManagerTicksRegistersInEnableOrder) {
  Make("a");
  auto* b = Make("b");
  Make("c");
  EXPECT_EQ(ManagerObjects(), 1);
  // Leaving and enrolling again puts b at the end of the list, behind c.
  b->SetEnabled(false);
  b->SetEnabled(true);
  UpdateManager::instance()->FixedUpdate();
  EXPECT_EQ(ticks, (std::vector<std::string>{"a", "c", "b"}));
}

// The pass has to follow the list as it grows. Walking a copy taken at the start would log just
// "a".
TEST_F(UpdateManagerTest, RegisterEnrolledDuringAPassTicksInThatPass) {
  auto* a = Make("a");
  a->onFixed = [&] {
    a->onFixed = nullptr;
    Make("late");
  };
  UpdateManager::instance()->FixedUpdate();
  EXPECT_EQ(ticks, (std::vector<std::string>{"a", "late"}));
}

TEST_F(UpdateManagerTest, DestroyedManagerClearsItsInstanceAndTheNextEnableMakesANewOne) {
  auto* a = Make("a");
  Engine::Object::Destroy(UpdateManager::instance()->gameObject());
  // The destruction is carried out in this step, after which instance() must be null and not a
  // stale pointer.
  Engine::World::Step(1.0f / 64);
  EXPECT_EQ(UpdateManager::instance(), nullptr);
  a->SetEnabled(false);  // no manager: nothing happens
  a->SetEnabled(true);
  ASSERT_NE(UpdateManager::instance(), nullptr);
  // The register that caused the new manager to be made is enrolled in it once.
  EXPECT_EQ(UpdateManager::instance()->list().size(), 1u);
  EXPECT_EQ(ManagerObjects(), 1);
}

class RenderingOrderTest : public SpriteTest::SpriteWorld {
 protected:
  // The renderer is added before the register, which gives access to it through spriteRenderer().
  RenderingOrderRegister* Sprite(float x, float z) {
    auto* go = GameObject::Create("sprite");
    go->transform()->SetPosition({x, 0, z});
    go->AddComponent<Engine::SpriteRenderer>();
    return go->AddComponent<RenderingOrderRegister>();
  }
  static int Order(RenderingOrderRegister* r) { return r->spriteRenderer()->sortingOrder; }
};

TEST_F(RenderingOrderTest, FartherSpritesGetLowerOrders) {
  auto* a = Sprite(0, 5);
  auto* b = Sprite(0, 1);
  auto* c = Sprite(0, 3);
  Engine::World::Step(1.0f / 64);
  // Depth is the z position: 5, 3 and 1 become the orders 0, 1 and 2.
  EXPECT_EQ(Order(a), 0);
  EXPECT_EQ(Order(b), 2);
  EXPECT_EQ(Order(c), 1);
  EXPECT_EQ(GameObject::Find("Rendering Order Manager") != nullptr, true);
}

// All three share z 2, so x decides and 3 comes before 1. b and c tie on both, which means the
// sort must be stable to keep them in enable order.
TEST_F(RenderingOrderTest, EqualDepthsOrderByLargerXThenKeepEnableOrder) {
  auto* a = Sprite(1, 2);
  auto* b = Sprite(3, 2);
  auto* c = Sprite(3, 2);
  Engine::World::Step(1.0f / 64);
  EXPECT_EQ(Order(b), 0);
  EXPECT_EQ(Order(c), 1);
  EXPECT_EQ(Order(a), 2);
}

TEST_F(RenderingOrderTest, LayeredObjectKeepsItsAuthoredOrderAndTakesOneSlotPerLayer) {
  RenderingOrderRegister* layered = nullptr;
  std::vector<Engine::SpriteRenderer*> layers;
  {
    // Awake is held back until this block ends, so the register wakes with its renderer list and
    // the authored orders in place.
    Engine::DeferAwake defer;
    auto* go = GameObject::Create("layered");
    go->transform()->SetPosition({0, 0, 9});
    for (int authored : {10, 2, 7}) {
      auto* child = GameObject::Create("layer");
      child->transform()->SetParent(go->transform(), false);
      auto* r = child->AddComponent<Engine::SpriteRenderer>();
      r->sortingOrder = authored;
      layers.push_back(r);
    }
    layered = go->AddComponent<RenderingOrderRegister>();
    for (auto* r : layers) layered->m_SpriteRenderers.emplace_back(r);
  }
  auto* next = Sprite(0, 1);
  Engine::World::Step(1.0f / 64);
  // The authored orders 10, 2 and 7 rank as 2, 0 and 1. Counting starts at 0 because z 9 is the
  // farthest, and the three layers push the next sprite to 3.
  EXPECT_EQ(layers[0]->sortingOrder, 2);
  EXPECT_EQ(layers[1]->sortingOrder, 0);
  EXPECT_EQ(layers[2]->sortingOrder, 1);
  EXPECT_EQ(Order(next), 3);
}

TEST_F(RenderingOrderTest, DisabledRegisterKeepsItsLastOrder) {
  auto* a = Sprite(0, 5);
  auto* b = Sprite(0, 1);
  Engine::World::Step(1.0f / 64);
  b->SetEnabled(false);
  b->transform()->SetPosition({0, 0, 10});
  Engine::World::Step(1.0f / 64);
  // At z 10 an enabled b would now be the farthest and get 0; it keeps 1 because it is no longer
  // in the list.
  EXPECT_EQ(Order(b), 1);
  EXPECT_EQ(Order(a), 0);
  EXPECT_EQ(RenderingOrderManager::instance()->list().size(), 1u);
}

TEST_F(RenderingOrderTest, TransformKeeperRestoresOnlyTheScaleByDefault) {
  auto* go = GameObject::Create("kept");
  go->transform()->SetLocalScale({2, 2, 2});
  // The keeper is added while the scale is 2, and that is the value the step brings back.
  go->AddComponent<TransformKeeper>();
  go->transform()->SetLocalScale({5, 5, 5});
  go->transform()->SetLocalPosition({1, 1, 1});
  Engine::World::Step(1.0f / 64);
  EXPECT_EQ(go->transform()->localScale(), (Engine::Vector3{2, 2, 2}));
  EXPECT_EQ(go->transform()->localPosition(), (Engine::Vector3{1, 1, 1}));
}

class CacheManagerTest : public SpriteTest::SpriteWorld {
 protected:
  // The cache is static and outlives a test, so it is reset before and after. The template starts
  // inactive; tests that want live copies from the start activate it first.
  void SetUp() override {
    SpriteWorld::SetUp();
    CacheManager::Reset();
    prefab = GameObject::Create("Arrow");
    prefab->SetActive(false);
    key = CacheManager::GetKeyId(prefab);
  }
  void TearDown() override {
    CacheManager::Reset();
    SpriteWorld::TearDown();
  }
  static void Frame() { Engine::World::Step(1.0f / 64); }
  GameObject* prefab = nullptr;
  int key = 0;
};

TEST_F(CacheManagerTest, ReturnedCopiesAreReusedOldestFirst) {
  GameObject* a = CacheManager::Instantiate(prefab);
  GameObject* b = CacheManager::Instantiate(prefab);
  ASSERT_NE(a, b);
  a->SetActive(true);
  b->SetActive(true);
  Frame();  // both start and are recorded as in use
  EXPECT_EQ(CacheManager::using_(key)->size(), 2u);
  CacheManager::Destroy(a);
  CacheManager::Destroy(b);
  // Accepting a second return would list the copy as idle twice, and two later callers could get
  // the same object.
  CacheManager::Destroy(a);  // already returned: nothing
  EXPECT_EQ(CacheManager::idle(key)->size(), 2u);
  EXPECT_FALSE(a->activeSelf());
  // The copy returned first is handed out first, and it is switched on again here.
  EXPECT_EQ(CacheManager::Instantiate(prefab), a);
  EXPECT_TRUE(a->activeSelf());
}

// A copy is recorded as in use once a frame has run. Until then Destroy has no record to move to
// the idle list, so the copy stays as it is.
TEST_F(CacheManagerTest, DestroyOfANewCopyInItsFirstFrameLeavesItActive) {
  prefab->SetActive(true);
  GameObject* a = CacheManager::Instantiate(prefab);
  CacheManager::Destroy(a);
  EXPECT_TRUE(a->activeSelf());
  Frame();
  EXPECT_EQ(CacheManager::using_(key)->size(), 1u);
}

TEST_F(CacheManagerTest, ObjectWithoutAKeyIsDestroyedOutright) {
  // The handle can tell that its object was destroyed, which a raw pointer could not.
  Engine::Ref<GameObject> plain(GameObject::Create("plain"));
  CacheManager::Destroy(plain.Get());
  Frame();
  EXPECT_TRUE(plain.IsFakeNull());
}

TEST_F(CacheManagerTest, ClearAllDestroysEveryCopyWithoutAWarning) {
  prefab->SetActive(true);
  Engine::Ref<GameObject> a(CacheManager::Instantiate(prefab));
  Engine::Ref<GameObject> b(CacheManager::Instantiate(prefab));
  Frame();
  CacheManager::Destroy(a.Get());
  // The counter is compared with an earlier reading, so it need not start at zero.
  int unloads = Engine::Resources::unloadRequests();
  // One copy is idle and the other in use at this point, so both lists are covered.
  CacheManager::ClearAll(true, false);
  Frame();
  EXPECT_TRUE(a.IsFakeNull());
  EXPECT_TRUE(b.IsFakeNull());
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(Engine::Resources::unloadRequests(), unloads + 1);
}

TEST_F(CacheManagerTest, ClearCacheAloneKeepsCopiesInUseWarnsAndDestroyStillCaches) {
  prefab->SetActive(true);
  Engine::Ref<GameObject> a(CacheManager::Instantiate(prefab));
  Engine::Ref<GameObject> b(CacheManager::Instantiate(prefab));
  Frame();
  CacheManager::Destroy(a.Get());
  CacheManager::ClearCache();
  Frame();
  EXPECT_TRUE(a.IsFakeNull());
  ASSERT_TRUE(b.IsAssigned());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "Some of gameobjects which have been using will not be destroyed");
  CacheManager::Destroy(b.Get());
  // Clearing must not cut off a surviving copy: b still goes back to the idle list under its old
  // key.
  ASSERT_NE(CacheManager::idle(key), nullptr);
  EXPECT_EQ(CacheManager::idle(key)->size(), 1u);
}

TEST_F(CacheManagerTest, RealDestroyForgetsTheCopyAndKeysComeFromTheTemplate) {
  prefab->SetActive(true);
  Engine::Ref<GameObject> a(CacheManager::Instantiate(prefab));
  Frame();
  // The key is the template's instance id, not the copy's, which lets all copies of one template
  // share a list.
  EXPECT_EQ(a->GetComponent<CacheKey>()->id(), prefab->GetInstanceID());
  Engine::Object::Destroy(a.Get());
  Frame();
  EXPECT_TRUE(CacheManager::using_(key)->empty());
  // Instance id 0 is mapped to the largest 32-bit signed integer.
  EXPECT_EQ(CacheManager::KeyOfInstanceId(0), 2147483647);
  auto* keyed = GameObject::Create("keyed");
  keyed->AddComponent<CacheKey>()->SetId(42);
  // An id set on the object's own CacheKey takes precedence over its instance id.
  EXPECT_EQ(CacheManager::GetKeyId(keyed), 42);
}

}  // namespace
