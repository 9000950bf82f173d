/*
 * Exercises object pooling from registration to removal: PoolManager finds or makes a pool for a
 * prototype, BasePool hands copies out and takes them back, and ParticleManager adds effects that
 * are loaded from templates. Chip stands for plain objects, while Marker, ParticleObject and
 * FollowMoveObject are components whose activation and parent change with each spawn. Tests step
 * frames where a destruction, a template load or an effect's duration has to run its course. The
 * fixture resets the world around each test, so pools and managers do not carry over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FrameworkFixture.h"
#include "engine/SceneManager.h"
#include "engine/TemplateRegistry.h"
#include "engine/anim/ParticleSystem.h"
#include "framework/core/BasePoolExtension.h"
#include "framework/core/FollowMoveObject.h"
#include "framework/core/ParticleManager.h"
#include "framework/core/PoolHandle.h"
#include "framework/core/PoolManager.h"

using namespace Drovane;

namespace {

// A plain pooled object; its prototype decides its key and whether Allocate yields.
class Chip final : public IPoolObject {
 public:
  // With yields set to false Allocate returns null, which gives the pool a prototype that can
  // never be copied.
  explicit Chip(int id = 1, bool yields = true) : id_(id), yields_(yields) {}
  int spawns = 0, despawns = 0, removes = 0;
  int GetObjectID() const override { return id_; }
  std::string GetPoolName() const override { return "Chip" + std::to_string(id_); }
  void OnRegist(BasePool*) override {}
  IPoolObject* Allocate(BasePool* pool) override {
    // Ownership of the new copy passes to the pool through Adopt. The copy takes the prototype's
    // id and flag, so both report the same key.
    return yields_ ? pool->Adopt(std::make_unique<Chip>(id_, yields_)) : nullptr;
  }
  // The three counters let a test see how often the pool called each hook, not just that it did.
  void OnRemove() override { ++removes; }
  void OnSpawn(BasePool*) override { ++spawns; }
  void OnDespawn(BasePool*) override { ++despawns; }

 private:
  int id_;
  bool yields_;
};

// Smallest scene component that can be pooled. It adds no behaviour, so what the tests observe
// comes from its base class and the pool.
class Marker : public MonoBehaviourPoolObject {
 public:
  ENGINE_TYPE_NAME(Drovane, Marker)
  ENGINE_COMPONENT(Marker)
};

}  // namespace

class PoolTest : public FrameworkTest {
 protected:
  // Looked up on each call instead of stored, because a world reset discards the manager and the
  // next read has to create a new one.
  PoolManager* pools() { return PoolManager::Instance(); }
};

TEST_F(PoolTest, GrowsByTheIncrementWhenDry) {
  BasePool* pool = pools()->RegistPool(std::make_unique<Chip>(), "t", 2, 3);
  // Two copies are made at registration. The third Spawn finds none ready and adds the increment
  // of 3, so the count becomes 5; copies that are handed out still count.
  EXPECT_EQ(pool->objectCount(), 2);
  pool->Spawn();
  pool->Spawn();
  EXPECT_EQ(pool->objectCount(), 2);
  pool->Spawn();
  EXPECT_EQ(pool->objectCount(), 5);
  // The pool's object takes its name from the prototype's GetPoolName() plus a suffix, and sits
  // under the manager's object.
  EXPECT_EQ(pool->gameObject()->name(), "Chip1 풀");
  EXPECT_EQ(pool->gameObject()->parent(), pools()->gameObject());
}

TEST_F(PoolTest, SecondRegistrationReturnsTheFirstPool) {
  BasePool* first = pools()->RegistPool(std::make_unique<Chip>(7), "first", 1, 1);
  // The key is the prototype's GetObjectID(). With 7 already registered, the call returns the
  // existing pool, and its tag and starting count stay as the first call set them.
  BasePool* second = pools()->RegistPool(std::make_unique<Chip>(7), "second", 4, 4);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->Tag(), "first");
  EXPECT_EQ(first->objectCount(), 1);
  EXPECT_TRUE(pools()->IsRegisted(7));
}

TEST_F(PoolTest, DespawnTwiceQueuesOnceAndEndsHandles) {
  BasePool* pool = pools()->RegistPool(std::make_unique<Chip>(), "t", 1, 1);
  auto* chip = static_cast<Chip*>(pool->Spawn());
  PoolHandle<Chip> handle(chip);
  ASSERT_TRUE(handle.IsAssigned());
  pool->Despawn(chip);
  // The second call must neither queue the chip again nor repeat OnDespawn. Two entries for one
  // chip would let two later spawns hand out the same object.
  pool->Despawn(chip);
  EXPECT_EQ(pool->ReadyCount(), 1);
  EXPECT_EQ(chip->despawns, 1);
  // A handle belongs to one use of the object, not to its address. That is why it stays empty
  // below even though the next Spawn returns the same chip.
  EXPECT_FALSE(handle.IsAssigned());
  EXPECT_EQ(pool->Spawn(), chip);  // reused, old handle stays empty
  EXPECT_FALSE(handle.IsAssigned());
}

TEST_F(PoolTest, RemoveAllByTagOrEverything) {
  pools()->RegistPool(std::make_unique<Chip>(1), "Battle", 1, 1);
  pools()->RegistPool(std::make_unique<Chip>(2), "Battle", 1, 1);
  BasePool* kept = pools()->RegistPool(std::make_unique<Chip>(3), "Lobby", 1, 1);
  // IDs 1 and 2 share the tag and go together; the pool tagged "Lobby" stays registered and can
  // still be found by its ID.
  pools()->RemoveAll("Battle");
  EXPECT_FALSE(pools()->IsRegisted(1));
  EXPECT_FALSE(pools()->IsRegisted(2));
  EXPECT_EQ(pools()->GetRegistedPoolByID(3), kept);
  pools()->RemoveAll("");
  EXPECT_EQ(pools()->PoolCount(), 0u);
  // A caller may still hold a pointer to a removed pool. Until a frame is stepped it reports
  // IsRemoved(), and Spawn returns null instead of growing the pool again.
  EXPECT_TRUE(kept->IsRemoved());
  EXPECT_EQ(kept->Spawn(), nullptr);
}

// An increment below 1 would leave a dry pool with nothing to hand out, and a
// prototype that yields nothing would spin forever.
TEST_F(PoolTest, SpawnNeverSpins) {
  // Starts with 0 copies and an increment of 0, yet both spawns must succeed, so a dry pool has to
  // grow by at least 1.
  BasePool* zero = pools()->RegistPool(std::make_unique<Chip>(1), "t", 0, 0);
  EXPECT_NE(zero->Spawn(), nullptr);
  EXPECT_NE(zero->Spawn(), nullptr);

  // Allocate yields nothing here, so Spawn gives up with null and reports it. The fixture's logs
  // list leaves out plain messages, so an entry means a warning or an error.
  BasePool* barren = pools()->RegistPool(std::make_unique<Chip>(2, false), "t", 3, 3);
  EXPECT_EQ(barren->Spawn(), nullptr);
  EXPECT_FALSE(logs.empty());
}

TEST_F(PoolTest, SceneComponentCopiesMoveBetweenPoolAndScene) {
  auto* proto = Engine::GameObject::Create("Marker")->AddComponent<Marker>();
  // Registration turns the scene object itself into the prototype: it is switched off and moved
  // under the pool's object.
  proto->RegistPool("fx", 2, 1);
  BasePool* pool = pools()->GetRegistedPool(proto);
  ASSERT_NE(pool, nullptr);
  EXPECT_FALSE(proto->gameObject()->activeSelf());
  EXPECT_EQ(proto->gameObject()->parent(), pool->gameObject());

  Marker* copy = proto->Spawn<Marker>();
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->IsSpawned);
  EXPECT_TRUE(copy->gameObject()->activeSelf());
  // Without a parent the copy is placed at the top of the scene; Despawn switches it off and puts
  // it back under the pool.
  EXPECT_EQ(copy->gameObject()->parent(), nullptr);
  copy->Despawn();
  EXPECT_FALSE(copy->IsSpawned);
  EXPECT_FALSE(copy->gameObject()->activeSelf());
  EXPECT_EQ(copy->gameObject()->parent(), pool->gameObject());

  // Removing the pool destroys its copies.
  Engine::Ref<Marker> copyRef(copy);
  pools()->RemovePool(pool);
  // Steps a frame so that a deferred destruction is carried out before the reference is read.
  Frame();
  EXPECT_FALSE(copyRef.IsAssigned());
}

// Spawning under a parent must place the copy exactly as a spawn to the top
// followed by a reparenting keeping the world placement would.
TEST_F(PoolTest, SpawnUnderAParentMatchesSpawnThenReparent) {
  auto* proto = Engine::GameObject::Create("Marker")->AddComponent<Marker>();
  proto->RegistPool("fx", 2, 1);
  BasePool* pool = pools()->GetRegistedPool(proto);
  ASSERT_NE(pool, nullptr);
  // Pool and target get different positions and scales, and the target is also turned by 30
  // degrees. A spawn that ignored either transform would end with other local values than the
  // reference.
  pool->transform()->SetPosition({3, -2, 1});
  pool->transform()->SetLocalScale({2, 2, 2});
  auto* parent = Engine::GameObject::Create("Target")->transform();
  parent->SetPosition({-5, 4, 0});
  parent->SetLocalEulerAngles({0, 0, 30});
  parent->SetLocalScale({0.5f, 0.5f, 0.5f});

  Marker* a = proto->Spawn<Marker>();
  ASSERT_NE(a, nullptr);
  a->transform()->SetParent(parent, true);
  // These local values are the reference: the copy went to the top first and was then reparented
  // with its world placement kept.
  const Engine::Vector3 pos = a->transform()->localPosition(), scale = a->transform()->localScale();
  const Engine::Quaternion rot = a->transform()->localRotation();
  a->Despawn();

  Marker* b = pools()->Spawn<Marker>(proto, parent);
  ASSERT_NE(b, nullptr);
  // The comparison needs an untouched copy, since the transform of the first one was already
  // changed by the reparenting.
  ASSERT_NE(b, a);  // the second fresh copy: first in, first out
  EXPECT_TRUE(b->IsSpawned);
  EXPECT_TRUE(b->gameObject()->activeInHierarchy());
  EXPECT_EQ(b->gameObject()->parent(), parent->gameObject());
  EXPECT_EQ(b->transform()->localPosition(), pos);
  EXPECT_EQ(b->transform()->localScale(), scale);
  EXPECT_EQ(b->transform()->localRotation(), rot);
  // The parent was for that spawn only.
  EXPECT_EQ(pool->SpawnParent(), nullptr);
  b->Despawn();
  // Spawns once more without a parent; a parent remembered from the previous call would show up
  // here.
  Marker* c = proto->Spawn<Marker>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->gameObject()->parent(), nullptr);
}

// A handed-out copy lives at the top of the scene, where a scene change or
// other code can destroy it; the pool must not hand it out again.
TEST_F(PoolTest, CopiesDestroyedBehindThePoolAreDropped) {
  auto* proto = Engine::GameObject::Create("Marker")->AddComponent<Marker>();
  BasePool* pool = pools()->RegistPool(proto, "fx", 1, 1);
  Engine::Ref<BasePool> poolRef(pool);

  Marker* copy = pool->Spawn<Marker>();
  Engine::Ref<Marker> copyRef(copy);
  Engine::Object::Destroy(copy->gameObject());
  Frame();
  // Only the copy was destroyed. The pool has to survive the frame for the calls below to mean
  // anything.
  ASSERT_TRUE(poolRef.IsAssigned());
  ASSERT_FALSE(copyRef.IsAssigned());
  pool->Despawn(copy);  // a dead copy handed back: ignored, no crash
  pool->DespawnAll();
  Marker* next = pool->Spawn<Marker>();
  ASSERT_NE(next, nullptr);
  // Compared through Ref instead of by raw pointer, because a new copy may be allocated at the
  // address of the destroyed one.
  EXPECT_NE(Engine::Ref<Marker>(next), copyRef);
  EXPECT_TRUE(next->gameObject()->activeSelf());

  // Destroyed while parked in the queue: skipped too.
  Engine::Ref<Marker> parked(next);
  next->Despawn();
  Engine::Object::Destroy(next->gameObject());
  Frame();
  ASSERT_FALSE(parked.IsAssigned());
  Marker* fresh = pool->Spawn<Marker>();
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(Engine::Ref<Marker>(fresh), parked);
}

TEST_F(PoolTest, ReleaseIfAssignedCreatesNoManager) {
  BasePool* pool = pools()->RegistPool(std::make_unique<Chip>(5), "t", 1, 1);
  // With a live manager the call unregisters the pool, which the next line confirms by ID.
  BasePoolExtension::ReleaseIfAssigned(pool, true);
  EXPECT_FALSE(pools()->IsRegisted(5));
  Engine::World::Reset();
  // The reset has discarded the manager. Reading Instance() here would create a new one, so the
  // outcome is checked with IsAssigned().
  BasePoolExtension::ReleaseIfAssigned(nullptr, true);
  EXPECT_FALSE(PoolManager::IsAssigned());
}

// Registers two templates for its tests. FX/Hit has one-shot emitters of 2 s and 0.5 s and no
// ParticleObject of its own, so the duration has to come from the emitters. FX/Timed carries a
// ParticleObject with its duration already set.
class ParticleTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    Engine::TemplateRegistry::Register("FX/Hit", [] {
      auto* go = Engine::GameObject::Create("Hit");
      auto* emitter = Engine::GameObject::Create("spark");
      emitter->transform()->SetParent(go->transform(), false);
      auto* spark = emitter->AddComponent<Engine::ParticleSystem>();
      spark->main.loop = false;
      spark->main.duration = 2.0f;
      // Found first and shorter: the effect lasts as long as its longest emitter.
      auto* smoke = go->AddComponent<Engine::ParticleSystem>();
      smoke->main.loop = false;
      smoke->main.duration = 0.5f;
      return go;
    });
    Engine::TemplateRegistry::Register("FX/Timed", [] {
      auto* go = Engine::GameObject::Create("Timed");
      go->AddComponent<ParticleObject>()->duration = 0.5f;
      go->AddComponent<Engine::ParticleSystem>();  // loops for 5 s by default
      return go;
    });
  }
  void TearDown() override {
    // Pairs with the registrations in SetUp, so neither template name outlives its test.
    Engine::TemplateRegistry::Unregister("FX/Hit");
    Engine::TemplateRegistry::Unregister("FX/Timed");
    FrameworkTest::TearDown();
  }
};

TEST_F(ParticleTest, RegistTwiceBeforeTheLoadMakesOnePoolAndReleasesTheDuplicate) {
  ParticleManager* particles = ParticleManager::Instance();
  particles->Regist("FX/Hit", "fx", 1, 1);
  particles->Regist("FX/Hit", "fx", 1, 1);
  // Loading finishes on a later frame, so both requests are open at the same time, and until then
  // there is no pool to report or spawn from.
  EXPECT_FALSE(particles->IsRegisted("FX/Hit"));
  EXPECT_EQ(particles->Spawn("FX/Hit"), nullptr);
  Frame();
  ASSERT_TRUE(particles->IsRegisted("FX/Hit"));
  // The extra frame gives the duplicate clone time to be destroyed before the objects are counted.
  Frame();
  int loaded = 0;
  for (Engine::GameObject* go : Engine::World::Objects())
    if (go && go->name() == "Hit(Clone)") ++loaded;
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(PoolManager::Instance()->PoolCount(), 1u);
  particles->UnRegist("FX/Hit");
  EXPECT_FALSE(particles->IsRegisted("FX/Hit"));
  EXPECT_EQ(PoolManager::Instance()->PoolCount(), 0u);
}

TEST_F(ParticleTest, EffectDespawnsItselfAfterItsDurationAndNeverHitsALaterUse) {
  ParticleManager* particles = ParticleManager::Instance();
  particles->Regist("FX/Hit", "fx", 1, 1);
  Frame();
  ParticleObject* fx = particles->Spawn("FX/Hit");
  ASSERT_NE(fx, nullptr);
  EXPECT_FALSE(fx->IsLoop());
  // The template sets no duration on the effect, so the longest emitter decides: the larger of 2.0
  // and 0.5.
  EXPECT_FLOAT_EQ(fx->duration, 2.0f);
  ASSERT_EQ(fx->Particles().size(), 2u);
  // Entry 0 is the emitter on the root object and entry 1 the one on its child, so this is the 2 s
  // emitter.
  Engine::ParticleSystem* spark = fx->Particles()[1].Get();
  ASSERT_NE(spark, nullptr);
  EXPECT_TRUE(spark->isPlaying());  // the spawn's activation starts it
  Frame(1.0f);
  EXPECT_TRUE(fx->IsSpawned);
  Frame(1.0f);
  EXPECT_FALSE(fx->IsSpawned);  // 2 s of game time after the spawn

  ParticleObject* again = particles->Spawn("FX/Hit");
  // The pool holds a single copy, which has returned to the queue, so the same object comes out
  // again. The timing checks below depend on that reuse.
  ASSERT_EQ(again, fx);
  // Ends the second use 1.5 s into its 2 s. If that wait kept running, it would fire 0.5 s into
  // the third use and despawn it too early; the third use must last its own full 2 s.
  Frame(1.5f);
  again->Despawn();  // early
  EXPECT_FALSE(spark->isPlaying());
  ParticleObject* third = particles->Spawn("FX/Hit");
  ASSERT_EQ(third, fx);
  EXPECT_TRUE(spark->isPlaying());
  // A new play, not the cut one resumed.
  EXPECT_FLOAT_EQ(spark->time(), 0.0f);
  Frame(1.0f);  // the first wait would have ended here
  EXPECT_TRUE(third->IsSpawned);
  Frame(1.0f);
  EXPECT_FALSE(third->IsSpawned);
}

TEST_F(ParticleTest, DurationOnTheTemplateWinsAndADestroyedEmitterIsSkipped) {
  auto* proto = Engine::GameObject::Create("Burst");
  auto* fx = proto->AddComponent<ParticleObject>();
  auto* child = Engine::GameObject::Create("ring");
  child->transform()->SetParent(proto->transform(), false);
  child->AddComponent<Engine::ParticleSystem>()->main.loop = true;
  auto* own = proto->AddComponent<Engine::ParticleSystem>();
  own->main.loop = false;
  own->main.duration = 3.0f;
  // Reading Particles() makes the look-up happen while the looping child still exists, so
  // PlayParticle() later meets an entry whose emitter is gone.
  ASSERT_EQ(fx->Particles().size(), 2u);
  Engine::Object::DestroyImmediate(child);  // gone after the look-up: its loop no longer counts
  fx->PlayParticle();
  EXPECT_FALSE(fx->IsLoop());
  EXPECT_FLOAT_EQ(fx->duration, 3.0f);

  ParticleManager::Instance()->Regist("FX/Timed", "fx", 1, 1);
  Frame();
  ParticleObject* timed = ParticleManager::Instance()->Spawn("FX/Timed");
  ASSERT_NE(timed, nullptr);
  // The emitter loops, but the 0.5 s set on the template's ParticleObject takes precedence, so the
  // effect counts as timed and ends after 0.5 s.
  EXPECT_FALSE(timed->IsLoop());
  Frame(0.5f);
  EXPECT_FALSE(timed->IsSpawned);
}

TEST_F(ParticleTest, LoopingEffectStaysAndFollowerEasesToItsTarget) {
  auto* proto = Engine::GameObject::Create("Trail");
  auto* follower = proto->AddComponent<FollowMoveObject>();
  proto->AddComponent<Engine::ParticleSystem>()->main.loop = true;
  follower->isFollowX = true;
  follower->moveSpeed = 2;
  BasePool* pool = PoolManager::Instance()->RegistPool(follower, "fx", 1, 1);
  auto* copy = pool->Spawn<FollowMoveObject>();
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->IsLoop());
  // Settings made on the prototype before registration are carried over to its copies.
  EXPECT_FLOAT_EQ(copy->moveSpeed, 2);
  auto* target = Engine::GameObject::Create("target");
  target->transform()->SetPosition({10, 5, 0});
  copy->Init(target->transform(), {0, 0, 0});
  // The share of the way covered is moveSpeed times frame time, 2 * 0.25 = 0.5, which moves x from
  // 0 to 5 on its way to 10.
  Frame(0.25f);  // t = 0.5: halfway in x, y not followed
  EXPECT_FLOAT_EQ(copy->transform()->position().x, 5);
  EXPECT_FLOAT_EQ(copy->transform()->position().y, 0);
  Frame(5.0f);
  // After 5.25 s the copy is still out: a looping effect has no timed end and goes back only when
  // Despawn is called.
  EXPECT_TRUE(copy->IsSpawned);
  copy->Despawn();
  // Despawn also clears the follow state, so the next use of this copy does not chase the old
  // target.
  EXPECT_FALSE(copy->IsOn());
  EXPECT_FALSE(copy->followTargetTr.IsAssigned());
}
