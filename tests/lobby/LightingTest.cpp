// The gacha scene's lighting changer: ambient and light colours blend to
// their targets over the duration, and lights are switched on or off.
#include "LobbyFixture.h"
#include "boot/GachaEnvChanger.h"
#include "engine/Light.h"

using VantrelPuzzle::Boot::GachaEnvChanger;

namespace {

class LightingTest : public LobbyTest {};

TEST_F(LightingTest, AmbientAndLightsBlendToTheirTargetsWhenSwitchedOn) {
  Engine::RenderSettings::ambientLight = Engine::Color::black();
  auto* lamp = Engine::GameObject::Create("Lamp")->AddComponent<Engine::Light>();
  auto* spare = Engine::GameObject::Create("Spare")->AddComponent<Engine::Light>();
  lamp->color = Engine::Color::black();
  auto* go = Engine::GameObject::Create("Env");
  go->SetActive(false);
  auto* env = go->AddComponent<GachaEnvChanger>();
  env->ambientColor = Engine::Color::white();
  env->lightColor = {{Engine::Ref<Engine::Light>(lamp), true, Engine::Color::red()},
                     {Engine::Ref<Engine::Light>(spare), false, Engine::Color::white()},
                     {{}, true, Engine::Color::white()}};
  go->SetActive(true);
  EXPECT_FALSE(spare->gameObject()->activeSelf());
  EXPECT_TRUE(lamp->gameObject()->activeSelf());
  Seconds(0.25f);
  EXPECT_GT(Engine::RenderSettings::ambientLight.r, 0.05f);
  EXPECT_LT(Engine::RenderSettings::ambientLight.r, 0.99f);
  Seconds(0.4f);
  EXPECT_EQ(Engine::RenderSettings::ambientLight, Engine::Color::white());
  EXPECT_EQ(lamp->color, Engine::Color::red());

  // A second change starts from where the colours stand.
  env->ambientColor = Engine::Color::black();
  env->OnChange();
  Seconds(0.6f);
  EXPECT_EQ(Engine::RenderSettings::ambientLight, Engine::Color::black());
  Engine::RenderSettings::ambientLight = Engine::Color::black();
}

}  // namespace
