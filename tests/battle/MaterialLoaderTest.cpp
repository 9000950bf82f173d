// The material loader: by name over reference, one load per frame of
// enabling, a newer load cancelling the one under way, and a failed load
// leaving the renderer without a material.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/staging/MaterialLoader.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "framework/asset/AddressablesManager.h"

using VantrelPuzzle::Battle::MaterialLoader;

namespace {

// Exercises the loader against three catalog materials, of which mat_ref alone carries a guid, so
// the name that ends up on the renderer tells which route served it. Loader builds a disabled
// object with a renderer, an old material and the component under test; the test then enables the
// object, steps frames and reads the result through Shown. The renderer member points at the
// object built last, so Shown has to be read before the next call to Loader.
constexpr const char* kRefGuid = "00000000000000000000000000000c01";

class MaterialLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
    for (const char* address : {"mat_ref", "mat_a", "mat_b"}) {
      Engine::CatalogEntry e;
      e.address = address;
      e.type = Engine::AssetType::Material;
      // Name and address are the same string, which lets Shown be compared directly with the
      // address a case asked for.
      e.name = address;
      e.shader = "Toon";
      if (std::string(address) == "mat_ref") e.guid = kRefGuid;
      Engine::AssetCatalog::Register(e);
    }
    Drovane::AddressablesManager::CreateInstance();
  }
  void TearDown() override {
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
    Engine::Log::SetQuiet(false);
  }
  // A step of 1/64 s is exact in binary floating point, so frame counts turn into times without
  // rounding drift.
  static void Frame(int n = 1) { Engine::World::StepFrames(n, 1.0f / 64.0f); }
  // A loader on an object that starts disabled, so the test enables it.
  MaterialLoader* Loader(const std::string& name, const std::string& guid) {
    Engine::GameObject* go = Engine::GameObject::Create("Decor");
    go->SetActive(false);
    renderer = go->AddComponent<Engine::Renderer>();
    auto old = std::make_shared<Engine::Material>();
    old->name = "scene default";
    renderer->SetMaterials({old});
    auto* loader = go->AddComponent<MaterialLoader>();
    loader->assetRefName = name;
    loader->materialRef = MaterialLoader::AssetReferenceMaterial(guid);
    return loader;
  }
  std::string Shown() const {
    const Engine::Material* m = renderer->material();
    return m ? m->name : "<none>";
  }
  Engine::Renderer* renderer = nullptr;
};

TEST_F(MaterialLoaderTest, TheNameWinsOverTheReferenceAndTheReferenceServesAlone) {
  struct Case {
    std::string name, guid, shown;
  };
  // With neither name nor guid the old material stays. That differs from a load that was tried and
  // failed, which clears the renderer.
  const Case cases[] = {{"mat_a", kRefGuid, "mat_a"}, {"", kRefGuid, "mat_ref"}, {"", "", "scene default"}};
  for (const Case& c : cases) {
    MaterialLoader* loader = Loader(c.name, c.guid);
    loader->gameObject()->SetActive(true);
    Frame(4);
    EXPECT_EQ(Shown(), c.shown) << "name \"" << c.name << "\"";
    EXPECT_EQ(renderer->material() ? renderer->material()->shaderName : "", c.shown == "scene default" ? "" : "Toon");
  }
}

TEST_F(MaterialLoaderTest, EnablingTwiceInAFrameLoadsOnceInTheNext) {
  MaterialLoader* loader = Loader("mat_a", "");
  Engine::GameObject* go = loader->gameObject();
  go->SetActive(true);
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(loader->LoadsStarted(), 0) << "nothing before the next frame";
  Frame();
  EXPECT_EQ(loader->LoadsStarted(), 1);
  Frame(3);
  EXPECT_EQ(loader->LoadsStarted(), 1);
  EXPECT_EQ(Shown(), "mat_a");
}

TEST_F(MaterialLoaderTest, ANewerEnablingCancelsTheLoadUnderWay) {
  // The delay has to outlast the two frames stepped below; otherwise mat_a would already be shown
  // and there would be no load left to cancel.
  Engine::Assets::InjectDelay("mat_a", 6);
  MaterialLoader* loader = Loader("mat_a", "");
  Engine::GameObject* go = loader->gameObject();
  go->SetActive(true);
  Frame(2);
  loader->assetRefName = "mat_b";
  go->SetActive(false);
  go->SetActive(true);
  // Checked after every step, because a late mat_a that mat_b then replaced would not show in the
  // final comparison.
  for (int i = 0; i < 12; ++i) {
    Frame();
    EXPECT_NE(Shown(), "mat_a") << "frame " << i << ": the cancelled load never reaches the renderer";
  }
  // The cancelled load still counts as started, hence 2.
  EXPECT_EQ(loader->LoadsStarted(), 2);
  EXPECT_EQ(Shown(), "mat_b");
}

TEST_F(MaterialLoaderTest, AFailedLoadLeavesNoMaterial) {
  for (const bool byName : {true, false}) {
    Engine::Assets::InjectFailure(byName ? "mat_a" : "mat_ref", "gone");
    MaterialLoader* loader = Loader(byName ? "mat_a" : "", kRefGuid);
    loader->gameObject()->SetActive(true);
    Frame(4);
    EXPECT_EQ(Shown(), "<none>") << (byName ? "by name" : "by reference");
    Engine::Assets::ClearInjections();
  }
}

}  // namespace
