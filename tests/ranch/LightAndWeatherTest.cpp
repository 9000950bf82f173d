/*
 * Drives the ranch's weather and light managers frame by frame and checks what ends up on
 * materials, models and lights. The weather tests share one manager and one material from SetUp.
 * Model requests collect in loads and are answered by index through Arrive, so a test decides in
 * which order they come back and can make an older request finish last.
 */
#include "RanchFixture.h"
#include "engine/Light.h"
#include "engine/Renderer.h"
#include "ranch/world/RanchLightManager.h"
#include "ranch/world/RanchWeatherManager.h"

using namespace VantrelPuzzle::Ranch;
using Engine::GameObject;

namespace {

class LightAndWeatherTest : public RanchTest {
 protected:
  void SetUp() override {
    RanchTest::SetUp();
    manager = GameObject::Create("Weather")->AddComponent<RanchWeatherManager>();
    // The list of materials starts empty, so the first test counts only what its objects add. That
    // test finds the second triple's 1 in _Snow and its 0.5 in _EdgeAmount once snow has faded in.
    manager->weatherOBJs.push_back({"defalut", {}, {0, 0, 0}, {1, 0, 0.5f}, {0, 1, 0}});
    Frame();  // the manager starts
    material = std::make_shared<Engine::Material>();
    material->shaderName = "Shader Graphs/SnowWet";
  }
  WeatherObject* Shaded() {
    GameObject* go = GameObject::Create("Shaded");
    // Kept inactive until the renderer has its materials, so the WeatherObject is switched on with
    // them in place.
    go->SetActive(false);
    go->AddComponent<Engine::Renderer>()->SetMaterials({material, std::make_shared<Engine::Material>()});
    auto* shaded = go->AddComponent<WeatherObject>();
    go->SetActive(true);
    return shaded;
  }
  WeatherDecoration* Decoration(bool withWet) {
    GameObject* go = GameObject::Create("Decoration");
    go->SetActive(false);
    auto* d = go->AddComponent<WeatherDecoration>();
    d->sunnyRef = "sunny";
    d->snowRef = "snow";
    if (withWet) d->wetRef = "wet";
    go->SetActive(true);
    return d;
  }
  RanchWeatherManager* manager = nullptr;
  Engine::MaterialPtr material;
};

}  // namespace

TEST_F(LightAndWeatherTest, SharedMaterialsJoinTheirGroupOnceAndSwitchesFadeThem) {
  Shaded();
  Shaded();
  // Two objects bring four slots: the shared material twice and two fresh ones without a shader
  // name. One entry means that the repeat and the unnamed ones were left out.
  ASSERT_EQ(manager->weatherOBJs[0].materials.size(), 1u);
  manager->ToSnow();
  Frame(64 + 2);
  EXPECT_FLOAT_EQ(material->GetFloat("_Snow"), 1.0f);
  EXPECT_FLOAT_EQ(material->GetFloat("_EdgeAmount"), 0.5f);
  manager->ResetWeather();
  EXPECT_EQ(manager->duration, 1.0f);
  // One frame is enough here although duration is 1, so a reset does not fade as ToSnow does.
  Frame();
  EXPECT_FLOAT_EQ(material->GetFloat("_Snow"), 0.0f);
}

TEST_F(LightAndWeatherTest, NightThenDayDropsTheEmissionAndTheNightFadeStillRunsAfterItsDelay) {
  Shaded();
  // 0.5 is neither result: the 0 comes from ToDay at once, before a frame runs, and the 1 from the
  // night's fade, which ToDay leaves pending.
  material->SetFloat("_EmissionWeight", 0.5f);
  manager->ToNignt();
  manager->ToDay();
  EXPECT_EQ(material->GetFloat("_EmissionWeight"), 0.0f);
  Frame(64 + 2);  // past the night's delay
  Frame(64 + 2);
  EXPECT_FLOAT_EQ(material->GetFloat("_EmissionWeight"), 1.0f);
}

TEST_F(LightAndWeatherTest, DecorationsShowTheLatestSwitchAndWetFallsBackToSunny) {
  WeatherDecoration* plain = Decoration(false);
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].address, "sunny");
  Arrive(0, GameObject::Create("sunny model"));
  manager->ToWet();
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[1].address, "sunny");  // no wet model: the sunny one
  Arrive(1, GameObject::Create("sunny again"));
  EXPECT_EQ(plain->shownModel()->name(), "sunny again");
  // Snow, then sunny at once: the snow model arriving last is dropped.
  manager->ToSnow();
  manager->ToSunny();
  GameObject* snow = GameObject::Create("snow model");
  // The Ref can still be asked after the object is destroyed, which the raw pointer cannot.
  Engine::Ref<GameObject> snowRef(snow);
  Arrive(3, GameObject::Create("sunny last"));
  Arrive(2, snow);
  EXPECT_FALSE(snowRef.IsAssigned());
  EXPECT_EQ(plain->shownModel()->name(), "sunny last");
  EXPECT_EQ(plain->weatherType, WeatherDecoration::EitorRenderType::SUNNY);
}

TEST_F(LightAndWeatherTest, TerrainShowsTheLatestRequest) {
  auto* terrain = GameObject::Create("Terrain")->AddComponent<WeatherTerrain>();
  terrain->sunnyRef = "land sunny";
  terrain->snowRef = "land snow";
  manager->terrains = terrain;
  terrain->OnEnable();
  Engine::Task<> snow = terrain->LoadSnowTerrain();
  Engine::Task<> sunny = terrain->LoadSunnyTerrain();
  ASSERT_GE(loads.size(), 2u);
  for (size_t i = 0; i < loads.size(); ++i) Arrive(i, GameObject::Create(loads[i].address));
  ASSERT_TRUE(terrain->sunnyTerrain.IsAssigned());
  EXPECT_TRUE(terrain->sunnyTerrain->activeSelf());
  // Unlike a decoration's late model, the outdated terrain is kept, but inactive.
  ASSERT_TRUE(terrain->snowTerrain.IsAssigned());
  EXPECT_FALSE(terrain->snowTerrain->activeSelf());
}

TEST_F(LightAndWeatherTest, LightPresetsFadeAndTheManagerIsGoneWithItsObject) {
  GameObject* go = GameObject::Create("Lights");
  go->SetActive(false);
  auto* lights = go->AddComponent<RanchLightManager>();
  auto* sun = GameObject::Create("Sun")->AddComponent<Engine::Light>();
  auto* night = GameObject::Create("Night")->AddComponent<TimeLight>();
  night->mainLight = sun;
  night->lightColor = {0.2f, 0.2f, 0.4f, 1.0f};
  night->ambientColor = {0.1f, 0.1f, 0.2f, 1.0f};
  night->duration = 1.0f;
  lights->night = night;
  go->SetActive(true);
  Frame();
  ASSERT_EQ(RanchLightManager::Instance(), lights);
  lights->ToNignt();
  Frame(64 + 2);
  // 0.4 and 0.2 are the blue parts of the night preset's light and ambient colours, reached once
  // its 1 s fade has run.
  EXPECT_FLOAT_EQ(sun->color.b, 0.4f);
  EXPECT_FLOAT_EQ(Engine::RenderSettings::ambientLight.b, 0.2f);
  Engine::Object::DestroyImmediate(go);
  EXPECT_EQ(RanchLightManager::Instance(), nullptr);
}
