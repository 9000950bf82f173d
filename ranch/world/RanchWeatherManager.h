#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/Terrain.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Material.h"

namespace VantrelPuzzle::Ranch {

struct SnowWetValues {
  float property_snow = 0.0f;
  float property_wet = 0.0f;
  float property_edgeAmount = 0.0f;
};

// A group of snow-and-wet materials and their targets per weather.
struct RanchWeatherSettingInfo {
  std::string name;
  std::vector<Engine::MaterialPtr> materials;
  SnowWetValues sunny, snow, wet;
};

// A decoration that shows a sunny, snow or wet model.
class WeatherDecoration : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch, WeatherDecoration)
  ENGINE_COMPONENT(WeatherDecoration)
  enum class EitorRenderType : int { SUNNY = 0, SNOW = 1, WET = 2 };

  EitorRenderType weatherType = EitorRenderType::SUNNY;
  std::string sunnyRef, snowRef, wetRef;

  void ToSunny() { _Switch(EitorRenderType::SUNNY); }
  void ToSnow() { _Switch(EitorRenderType::SNOW); }
  void ToWet() { _Switch(EitorRenderType::WET); }
  Engine::GameObject* shownModel() const { return _syncLoadedChild.Get(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void _Switch(EitorRenderType type);
  // Only the latest request's model is kept; a stale arrival is destroyed.
  Engine::Task<> _Load(std::string address);
  Engine::Ref<Engine::GameObject> _syncLoadedChild;
  uint64_t _generation = 0;
};

struct WeatherObjectInfo {
  std::string name = "defalut";
  Engine::MaterialPtr material;
};

// An object whose snow-and-wet materials join the manager's groups.
class WeatherObject : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch, WeatherObject)
  ENGINE_COMPONENT(WeatherObject)
  std::string shaderName = "Shader Graphs/SnowWet";
  std::vector<WeatherObjectInfo> objects;

  void ResetWeatherData();
  void ClearWeatherData() { objects.clear(); }
  void OnEnable() override;
};

// Swaps the terrain between its sunny and snowy versions.
class WeatherTerrain : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch, WeatherTerrain)
  ENGINE_COMPONENT(WeatherTerrain)
  std::string sunnyRef, snowRef;
  Engine::Ref<Engine::GameObject> sunnyTerrain;
  Engine::Ref<Engine::GameObject> snowTerrain;

  // Only the latest request shows its terrain.
  Engine::Task<> LoadSunnyTerrain() { return _Load(true); }
  Engine::Task<> LoadSnowTerrain() { return _Load(false); }
  void OnEnable() override { LoadSunnyTerrain().Forget(); }

 private:
  Engine::Task<> _Load(bool sunny);
  uint64_t _generation = 0;
};

// A cover that fades over the terrain while it is switched off or on.
class TerrainHider : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch, TerrainHider)
  ENGINE_COMPONENT(TerrainHider)
  Engine::Ref<Engine::Terrain> terrain;
  Engine::Ref<Engine::GameObject> hideObject;

  void StartHide(float duration) { _Fade(duration, true); }
  void StartAppear(float duration) { _Fade(duration, false); }

 private:
  void _Fade(float duration, bool hide);
  Engine::MaterialPtr _material;
};

// Switches the weather: fades the groups' shader values, swaps every
// registered decoration and the terrain.
class RanchWeatherManager : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch, RanchWeatherManager)
  ENGINE_COMPONENT(RanchWeatherManager)
  static RanchWeatherManager* Instance() { return _instance.Get(); }

  std::vector<RanchWeatherSettingInfo> weatherOBJs;
  std::vector<Engine::Ref<WeatherDecoration>> weatherGOs;
  Engine::Ref<WeatherTerrain> terrains;
  float duration = 1.0f;
  Engine::Ref<Engine::GameObject> testSnowEff;

  void ToSunny();
  void ToSnow();
  void ToWet();
  void ToNignt();
  void ToDay();
  void ResetWeather();
  void RegistObject(WeatherDecoration* decoration);
  void UnregistObject(WeatherDecoration* decoration);
  void RegistObject(WeatherObject* object);
  void UnregistObject(WeatherObject* object) { (void)object; }

  void Start() override { _instance = this; }
  void OnDestroy() override {
    if (_instance.Get() == this) _instance.Reset();
  }

 private:
  void _Switch(SnowWetValues RanchWeatherSettingInfo::*values, bool snowEffect, void (WeatherDecoration::*toType)());
  static inline Engine::Ref<RanchWeatherManager> _instance;
};

}  // namespace VantrelPuzzle::Ranch
