// Board and skill effects: pools sized by quality (stack blocks always one),
// the first preparation of a type wins, and anything unprepared spawns none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/staging/PuzzleFxManager.h"
#include "battle/staging/SkillEffectFx.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/device/QualitySettings.h"
#include "framework/asset/AddressablesManager.h"
#include "framework/core/ParticleObject.h"
#include "framework/core/PoolManager.h"
#include "gameui/presentation/GuidedMissileObject.h"
#include "gameui/presentation/LineObject.h"

using VantrelPuzzle::Battle::Skill::PuzzleFx;
using VantrelPuzzle::Battle::Skill::PuzzleFxManager;
using VantrelPuzzle::Puzzle::PuzzleFxType;

namespace {

// Checks how effect rows become pools and how pools hand out copies. A test gives a manager
// default and custom rows, prepares them, steps a frame so that the templates arrive, then spawns
// or measures the pool found through the prepared row's cached template. Default rows are prepared
// together and custom rows one type at a time, both into the same set of prepared types. The last
// test covers the effect holders, which own their templates directly and need no catalog load.
constexpr float kFrame = 1.0f / 64.0f;
constexpr const char* kFireGuid = "00000000000000000000000000000a01";
constexpr const char* kOtherGuid = "00000000000000000000000000000a02";
constexpr const char* kPlainGuid = "00000000000000000000000000000a03";

// Lets the tables use plain type numbers, including types that no row of the manager mentions.
PuzzleFxType Type(int value) { return static_cast<PuzzleFxType>(value); }

class PuzzleFxManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
    Engine::QualitySettings::ResetForTests();
    // Three names make levels 0 to 2 valid; the size tests rely on level 0 giving the small pools.
    Engine::QualitySettings::SetNames({"Low", "Medium", "High"});
    PuzzleFxManager::RegisterTemplateKinds();
    Effect("fx_a", kFireGuid, "PuzzleFx");
    Effect("fx_b", kOtherGuid, "PuzzleFx");
    // The "object" kind yields a template without a pooled object, the case in which a type is
    // prepared yet cannot spawn.
    Effect("fx_plain", kPlainGuid, "object");
    token_ = Engine::Log::AddListener(
        [this](Engine::LogType, std::string_view msg, std::string_view) { lines.emplace_back(msg); });
  }
  void TearDown() override {
    // The listener captures this fixture, so it has to go before the fixture does; a later log
    // line would otherwise write into a destroyed vector.
    Engine::Log::RemoveListener(token_);
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
    Engine::QualitySettings::ResetForTests();
    Engine::Log::SetQuiet(false);
  }
  static void Effect(const std::string& address, const std::string& guid, const std::string& kind) {
    Engine::CatalogEntry e;
    e.address = address;
    e.guid = guid;
    e.kind = kind;
    e.params = {{"name", address}, {"duration", 0.5}};
    Engine::AssetCatalog::Register(e);
  }
  static PuzzleFx Row(int type, const char* guid) {
    PuzzleFx row;
    row.fxType = Type(type);
    row.asset = Engine::AssetReference(guid);
    return row;
  }
  static PuzzleFxManager* Manager(std::vector<PuzzleFx> defaults, std::vector<PuzzleFx> customs = {}) {
    // The guard is released on return, so the manager wakes with both row lists in place.
    Engine::DeferAwake defer;
    auto* manager = Engine::GameObject::Create("FxManager")->AddComponent<PuzzleFxManager>();
    manager->defaultFx = std::move(defaults);
    manager->customFx = std::move(customs);
    return manager;
  }
  // Copies made for the type's pool; -1 without a pool.
  static int PoolObjects(PuzzleFxType type) {
    const PuzzleFxManager* manager = PuzzleFxManager::Instance();
    // Follows manager, prepared row, cached template and pool in turn. A gap at any link gives -1,
    // which cannot be confused with a pool that exists but holds no copies.
    const PuzzleFx* row = manager ? manager->PreparedRow(type) : nullptr;
    if (!row || !row->CachedAsset.IsAssigned()) return -1;
    const Drovane::BasePool* pool = Drovane::PoolManager::Instance()->GetRegistedPool(row->CachedAsset.Get());
    return pool ? pool->objectCount() : -1;
  }
  int Logged(const std::string& part) const {
    int n = 0;
    // Adds a bool per line, so a line that contains the text twice still counts once.
    for (const auto& l : lines) n += l.find(part) != std::string::npos;
    return n;
  }
  static void Frame(int n = 1) { Engine::World::StepFrames(n, kFrame); }

  std::vector<std::string> lines;

 private:
  int token_ = 0;
};

TEST_F(PuzzleFxManagerTest, PoolSizeFollowsQualityAndStackBlocksStayAtOne) {
  struct Case {
    int type;
    bool custom;
    int quality;
    int copies;
  };
  // Default type 1200 drops from 10 copies at quality 1 to 1 at quality 0. Types 1712 and 1724
  // stay at 1 even at quality 2 and 1, while 1725, the next number up, gets 10 at quality 1 and so
  // marks the end of the fixed range.
  const Case cases[] = {
      {1200, false, 1, 10}, {1200, false, 0, 1}, {1712, true, 2, 1}, {1700, true, 0, 1},
      {1724, true, 1, 1},   {1800, true, 1, 10}, {1800, true, 0, 1}, {1725, true, 1, 10},
  };
  for (const Case& c : cases) {
    // Removes the previous case's manager and its pools, so Instance() and the pool count refer to
    // the current row.
    Engine::World::Reset();
    Engine::QualitySettings::SetQualityLevel(c.quality);
    if (c.custom) {
      Manager({}, {Row(c.type, kFireGuid)});
      PuzzleFxManager::Prepare(Type(c.type));
    } else {
      Manager({Row(c.type, kFireGuid)});
      PuzzleFxManager::PrepareDefaultFx();
    }
    // Templates arrive on a later frame; measured before this step, the pool would not exist yet.
    Frame();
    EXPECT_EQ(PoolObjects(Type(c.type)), c.copies) << c.type << " at quality " << c.quality;
    EXPECT_EQ(Drovane::PoolManager::Instance()
                  ->GetRegistedPool(PuzzleFxManager::Instance()->PreparedRow(Type(c.type))->CachedAsset.Get())
                  ->Tag(),
              "BattlePool");
  }
}

TEST_F(PuzzleFxManagerTest, FirstPreparationOfATypeFixesItsRowAndSize) {
  Engine::QualitySettings::SetQualityLevel(0);
  // Type 1200 occurs three times: twice among the defaults and once among the customs. The first
  // default row has to win, with the size for quality 0, although quality rises to 2 before the
  // later preparations.
  PuzzleFxManager* manager = Manager({Row(1200, kFireGuid), Row(1200, kOtherGuid)}, {Row(1200, kOtherGuid)});
  PuzzleFxManager::PrepareDefaultFx();
  Engine::QualitySettings::SetQualityLevel(2);
  PuzzleFxManager::Prepare(Type(1200));
  PuzzleFxManager::PrepareDefaultFx();
  Frame();
  // Compares addresses, so the prepared row has to be the manager's own first element and not an
  // equal copy.
  EXPECT_EQ(manager->PreparedRow(Type(1200)), &manager->defaultFx[0]);
  EXPECT_EQ(PoolObjects(Type(1200)), 1);
  // A losing row is not even loaded, so its asset costs nothing.
  EXPECT_EQ(Engine::Assets::LoadCount("fx_b"), 0);
  EXPECT_EQ(Engine::Assets::LoadCount("fx_a"), 1);
  // 1500 names both the user's skill line and the match-4 line: one row.
  manager->customFx.push_back(Row(1500, kOtherGuid));
  PuzzleFxManager::Prepare(Type(1500));
  Frame();
  EXPECT_NE(PuzzleFxManager::Spawn(Type(1500)), nullptr);
}

TEST_F(PuzzleFxManagerTest, AnythingUnpreparedSpawnsNone) {
  // The static call has to cope with there being no manager at all and return null.
  EXPECT_EQ(PuzzleFxManager::Spawn(Type(1200)), nullptr) << "no manager";
  EXPECT_EQ(PuzzleFxManager::BoardFx().Spawn(Type(1200)), nullptr);

  PuzzleFxManager* manager = Manager({Row(1200, kFireGuid), Row(1201, kPlainGuid)}, {Row(1800, kFireGuid)});
  EXPECT_EQ(PuzzleFxManager::Spawn(Type(1300)), nullptr);
  EXPECT_EQ(PuzzleFxManager::Spawn(Type(1300)), nullptr);
  EXPECT_EQ(Logged("effect 1300 was never prepared"), 1) << "logged once per type";

  PuzzleFxManager::Prepare(Type(1801));  // not among the custom rows
  EXPECT_FALSE(manager->IsPrepared(Type(1801)));

  // Prepared through BoardFx and spawned through the static call below: both work on the same
  // manager.
  PuzzleFxManager::BoardFx().PrepareDefaultFx();
  EXPECT_EQ(PuzzleFxManager::Spawn(Type(1200)), nullptr) << "template not arrived in the same frame";
  Frame();
  EXPECT_NE(PuzzleFxManager::BoardFx().Spawn(Type(1200)), nullptr);
  // A template without a pooled object stays entered and shows nothing.
  EXPECT_TRUE(manager->IsPrepared(Type(1201)));
  EXPECT_EQ(PuzzleFxManager::Spawn(Type(1201)), nullptr);
  EXPECT_EQ(Logged("effect 1201 has no pooled object"), 1);

  // Destroying the manager also ends spawning for type 1200, which had worked a few lines earlier.
  Engine::Object::Destroy(manager->gameObject());
  Frame();
  EXPECT_EQ(PuzzleFxManager::Instance(), nullptr);
  EXPECT_EQ(PuzzleFxManager::Spawn(Type(1200)), nullptr);
}

TEST_F(PuzzleFxManagerTest, AnEmptyPoolGrowsByFiveAndCopiesReturnByThemselves) {
  Engine::QualitySettings::SetQualityLevel(1);
  Manager({Row(1200, kFireGuid)});
  PuzzleFxManager::PrepareDefaultFx();
  Frame();
  std::vector<Drovane::MonoBehaviourPoolObject*> out;
  // Ten spawns use up the starting pool without growing it. The eleventh finds it empty and adds
  // five copies, which makes 15.
  for (int i = 0; i < 10; ++i) out.push_back(PuzzleFxManager::Spawn(Type(1200)));
  EXPECT_EQ(PoolObjects(Type(1200)), 10);
  ASSERT_NE(PuzzleFxManager::Spawn(Type(1200)), nullptr);
  EXPECT_EQ(PoolObjects(Type(1200)), 15);
  // 40 frames are 0.625 s, enough for the effects to finish and return with nobody handing them
  // back.
  Frame(40);  // past the sample effect's 0.5 s
  for (auto* fx : out) EXPECT_FALSE(fx->IsSpawned);
}

TEST_F(PuzzleFxManagerTest, ALoadArrivingAfterTheManagerIsGoneIsDropped) {
  PuzzleFxManager* manager = Manager({Row(1200, kFireGuid)});
  PuzzleFxManager::PrepareDefaultFx();
  // Destroyed in the frame of the request, so the load completes with nobody left to take it. The
  // counts below show that the late asset is released and that neither an instance nor a pool
  // remains.
  Engine::Object::Destroy(manager->gameObject());
  Frame(4);
  EXPECT_EQ(Engine::Assets::ReferenceCount("fx_a"), 0);
  EXPECT_EQ(Engine::Assets::TrackedInstanceCount(), 0u);
  EXPECT_EQ(Drovane::PoolManager::Instance()->PoolCount(), 0u);
}

TEST_F(PuzzleFxManagerTest, SampleCatalogManagerPreparesItsRows) {
  Engine::Assets::ResetForTests();  // back to the sample catalog only
  Engine::QualitySettings::SetQualityLevel(1);
  // The chain lightning and the missile are a line and a missile, not particles.
  VantrelPuzzle::LineObject::RegisterTemplateKind();
  VantrelPuzzle::GuidedMissileObject::RegisterTemplateKind();
  Engine::GameObject* made = nullptr;
  Drovane::AddressablesManager::Instance()->LoadInstanceAsync(std::string("PuzzleFxManager"),
                                                              [&](Engine::GameObject* go) { made = go; });
  Frame();
  ASSERT_NE(made, nullptr);
  ASSERT_NE(PuzzleFxManager::Instance(), nullptr);
  PuzzleFxManager::PrepareDefaultFx();
  PuzzleFxManager::Prepare(Type(1700));
  PuzzleFxManager::Prepare(Type(1800));
  PuzzleFxManager::Prepare(Type(1900));
  // One frame serves all the requests above, since they were made together.
  Frame();
  EXPECT_EQ(PoolObjects(Type(1200)), 10);
  EXPECT_EQ(PoolObjects(Type(1001)), 10);
  // At quality 1 an ordinary type gets 10 copies, so the 1 here comes from the stack block rule
  // and not from low quality.
  EXPECT_EQ(PoolObjects(Type(1700)), 1);
  EXPECT_EQ(PoolObjects(Type(1800)), 10);
  EXPECT_EQ(PoolObjects(Type(1900)), 10);
}

// A particle template kept inactive as a pool's original.
Drovane::ParticleObject* Particle(const char* name) {
  Engine::GameObject* go = Engine::GameObject::Create(name);
  auto* particle = go->AddComponent<Drovane::ParticleObject>();
  particle->duration = 0.5f;
  // Switched off after the component is set up, so the original itself does not play; the pool
  // makes its copies from it.
  go->SetActive(false);
  return particle;
}

// Looks the pool up by the original directly, since the holders have no prepared rows; -1 again
// means no pool.
int PoolSize(const Drovane::IPoolObject* original) {
  const Drovane::BasePool* pool = Drovane::PoolManager::Instance()->GetRegistedPool(original);
  return pool ? pool->objectCount() : -1;
}

TEST_F(PuzzleFxManagerTest, EffectHoldersRegisterTheirPoolsOnlyWhenPreparedWithTheirSizes) {
  using namespace VantrelPuzzle::Battle;
  struct Case {
    int quality;
    int blockChange, blockChangeAfterGrowth;
  };
  // Quality 1 starts with 10 copies and grows by 5 to 15; quality 0 starts with 3 and grows by 1
  // to 4.
  for (const Case& c : {Case{1, 10, 15}, Case{0, 3, 4}}) {
    Engine::World::Reset();
    Engine::QualitySettings::SetQualityLevel(c.quality);
    auto* holder = Engine::GameObject::Create("BlockChange")->AddComponent<BlockChangeFx>();
    holder->thunder = Particle("Thunder");
    holder->hit = Particle("Hit");
    // Having the template is not enough: without Prepare no pool is registered and the spawn gives
    // null.
    EXPECT_EQ(holder->SpawnThunder(), nullptr) << "before Prepare";
    holder->Prepare();
    EXPECT_EQ(PoolSize(holder->thunder.Get()), c.blockChange) << "quality " << c.quality;
    EXPECT_EQ(PoolSize(holder->hit.Get()), c.blockChange);
    EXPECT_EQ(Drovane::PoolManager::Instance()->GetRegistedPool(holder->hit.Get())->Tag(), "BattlePool");
    // The <= makes one spawn more than the pool holds, for example four spawns from a pool of
    // three, which forces a single growth step.
    for (int i = 0; i <= c.blockChange; ++i) ASSERT_NE(holder->SpawnHit(), nullptr);
    EXPECT_EQ(PoolSize(holder->hit.Get()), c.blockChangeAfterGrowth) << "one past the start grows by the step";
  }

  // From here on the quality is still 0, left by the last pass of the loop.
  auto* shield = Engine::GameObject::Create("Shield")->AddComponent<ShieldFx>();
  shield->shield = Particle("ShieldFx");
  shield->hit = Particle("ShieldHit");
  shield->Prepare();
  EXPECT_EQ(PoolSize(shield->shield.Get()), 1);
  EXPECT_EQ(PoolSize(shield->hit.Get()), 2);
  ASSERT_NE(shield->SpawnShield(), nullptr);
  // The first shield is still out, so the pool of one has to grow to two.
  ASSERT_NE(shield->SpawnShield(), nullptr);
  EXPECT_EQ(PoolSize(shield->shield.Get()), 2);

  auto* plain = Engine::GameObject::Create("Default")->AddComponent<DefaultSkillEffectFx>();
  plain->fxObject = Particle("Plain");
  // The size comes from the holder's own field and is used as it stands, even at quality 0.
  plain->defaultPoolSize = 4;
  plain->Prepare();
  EXPECT_EQ(PoolSize(plain->fxObject.Get()), 4);
  EXPECT_NE(plain->SpawnFx(), nullptr);
  auto* empty = Engine::GameObject::Create("Empty")->AddComponent<DefaultSkillEffectFx>();
  empty->Prepare();  // no template: nothing
  EXPECT_EQ(empty->SpawnFx(), nullptr);
}

}  // namespace
