/*
 * Checks that a battle effect's prefab is loaded over several frames and can then be played on a
 * bone. A row's LoadIngameAssets returns a task that moves on as frames are stepped and ends once
 * the prefab is registered or the time limit has passed. BattleFxPlayData then plays a registered
 * prefab by name and answers null when it cannot.
 */
#include "DataFixture.h"
#include "engine/TemplateRegistry.h"
#include "framework/asset/AddressablesManager.h"
#include "framework/core/ParticleManager.h"
#include "framework/core/ParticleObject.h"
#include "framework/core/PoolManager.h"

using namespace VantrelPuzzle::Data;
using nlohmann::json;

class BattleFxTableTest : public DataTest {
 protected:
  // The base set-up resets the world, so it has to run before MakeRoot puts the root object there.
  void SetUp() override {
    DataTest::SetUp();
    Engine::TemplateRegistry::Register("FX/Hit", [] {
      auto* go = Engine::GameObject::Create("Hit");
      go->AddComponent<Drovane::ParticleObject>()->duration = 5.0f;
      return go;
    });
    // Row 2 names a prefab that has no template, so its load can never register.
    root = MakeRoot({{"BattleFxTable", Rows("data", json::array({{{"Id", 1}, {"FxPrefab", "FX/Hit"}},
                                                                 {{"Id", 2}, {"FxPrefab", "FX/Missing"}}}))}});
  }
  void TearDown() override {
    // The base tear-down does not touch the template registry, so the registration is undone here.
    Engine::TemplateRegistry::Unregister("FX/Hit");
    DataTest::TearDown();
  }
  DataTable* root = nullptr;
};

TEST_F(BattleFxTableTest, LoadRegistersThenPlayAttachesUnderALiveBone) {
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { root->battleFx->GetData(3); }), "BattleFxData - 잘못된 ID : 3");
  auto task = root->battleFx->GetData(1).LoadIngameAssets();
  EXPECT_FALSE(task.IsCompleted());
  Frame(3);
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_FALSE(task.IsFaulted());
  auto again = root->battleFx->GetData(1).LoadIngameAssets();
  EXPECT_TRUE(again.IsCompleted());  // already registered: done at its first check

  auto* bone = Engine::GameObject::Create("bone");
  BattleFxPlayData play;
  play.fx_prefab = "FX/Hit";
  play.target_bone = bone->transform();
  Drovane::ParticleObject* fx = play.Play();
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->transform()->parent(), bone->transform());
  play.fx_prefab = "FX/Missing";
  EXPECT_EQ(play.Play(), nullptr);
  // Back to the prefab that worked, so the null that follows is due to the destroyed bone alone.
  play.fx_prefab = "FX/Hit";
  Engine::Object::DestroyImmediate(bone);
  EXPECT_EQ(play.Play(), nullptr);
}

TEST_F(BattleFxTableTest, AParticleThatNeverRegistersFailsAfterTenSeconds) {
  auto task = root->battleFx->GetData(2).LoadIngameAssets();
  // Frames last 1/64 s, so this is 576 frames or 9 s, still inside the limit. The next 66 frames
  // bring the total to 642, just over 10 s.
  Frame(64 * 9);
  EXPECT_FALSE(task.IsCompleted());
  Frame(64 + 2);
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_TRUE(task.IsFaulted());
  EXPECT_EQ(ErrorOf<Engine::Error>([&] { task.GetResult(); }),
            "BattleFxData - FX/Missing was not registered within 10 s");
}
