/*
 * Changes the ranch's weather by fading shader values on grouped materials and swapping the models
 * of decorations and terrain. Decorations and shaded objects register themselves with the manager
 * when enabled, and a weather switch then reaches them through its lists. Model loads are
 * asynchronous, so decorations and terrain number their requests and let only the newest decide
 * what shows. Night and day work separately, on emission alone.
 */
#include "ranch/world/RanchWeatherManager.h"

#include <algorithm>
#include <limits>

#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "engine/anim/Tweens.h"
#include "ranch/world/RanchAssets.h"

namespace VantrelPuzzle::Ranch {

namespace {

// Starts from the material's present value, so a switch made halfway through a fade continues from
// there without a jump. The lambdas share ownership of the material and keep it alive until the
// tween is gone.
Engine::Tween FadeFloat(const Engine::MaterialPtr& material, const std::string& property, float to, float duration) {
  return Engine::Tweens::To([material, property] { return material->GetFloat(property); },
                            [material, property](float v) { material->SetFloat(property, v); }, to, duration);
}

void Attach(Engine::GameObject* child, Engine::Transform* parent) {
  child->transform()->SetParent(parent, false);
  child->transform()->SetLocalPosition(Engine::Vector3::zero());
  child->transform()->SetLocalRotation(Engine::Quaternion::identity());
  child->transform()->SetLocalScale(Engine::Vector3::one());
}

}  // namespace

// ---- decorations ----

void WeatherDecoration::OnEnable() {
  if (RanchWeatherManager* manager = RanchWeatherManager::Instance()) manager->RegistObject(this);
  // Without a wet model the sunny one stands in. This must precede the switch, which would
  // otherwise find no address when the type is WET.
  if (wetRef.empty()) wetRef = sunnyRef;
  _Switch(weatherType);
}

void WeatherDecoration::OnDisable() {
  if (RanchWeatherManager* manager = RanchWeatherManager::Instance()) manager->UnregistObject(this);
}

void WeatherDecoration::_Switch(EitorRenderType type) {
  weatherType = type;
  const std::string& address = type == EitorRenderType::SUNNY  ? sunnyRef
                               : type == EitorRenderType::SNOW ? snowRef
                                                               : wetRef;
  // With no address for this weather the type is still recorded, but the model already shown
  // stays.
  if (address.empty()) return;
  _Load(address).Forget();
}

Engine::Task<> WeatherDecoration::_Load(std::string address) {
  Engine::Ref<WeatherDecoration> self(this);
  // Numbers this request. If sunny is request 1 and snow request 2, a sunny model arriving late
  // finds 2 in the field and is destroyed, whichever load ends first.
  const uint64_t generation = ++_generation;
  Engine::Task<Engine::GameObject*> load = RanchAssets::LoadInstance(address);
  Engine::GameObject* instance = co_await load;
  WeatherDecoration* me = self.Get();
  // A load that yields nothing leaves the previous model in place.
  if (!instance) co_return;
  if (!me || me->_generation != generation) {
    Engine::Object::DestroyImmediate(instance);
    co_return;
  }
  // The old model goes only once the new one is here, so the decoration is not empty while
  // loading.
  if (Engine::GameObject* shown = me->_syncLoadedChild.Get()) Engine::Object::DestroyImmediate(shown);
  me->_syncLoadedChild = instance;
  Attach(instance, me->transform());
}

// ---- shaded objects ----

void WeatherObject::ResetWeatherData() {
  objects.clear();
  // Includes inactive children, so parts hidden at this moment still follow the weather later.
  for (Engine::Renderer* renderer : GetComponentsInChildren<Engine::Renderer>(true)) {
    for (const Engine::MaterialPtr& material : renderer->materials()) {
      if (!material || material->shaderName != shaderName) continue;
      // Several renderers can share one material; listing it once avoids duplicate fades on it.
      const bool listed = std::any_of(objects.begin(), objects.end(),
                                      [&](const WeatherObjectInfo& info) { return info.material == material; });
      if (!listed) objects.push_back({"defalut", material});
    }
  }
}

void WeatherObject::OnEnable() {
  // A list filled beforehand is kept; the scan runs only when there is nothing in it.
  if (objects.empty()) ResetWeatherData();
  if (RanchWeatherManager* manager = RanchWeatherManager::Instance()) manager->RegistObject(this);
}

// ---- terrain ----

Engine::Task<> WeatherTerrain::_Load(bool sunny) {
  Engine::Ref<WeatherTerrain> self(this);
  const uint64_t generation = ++_generation;
  Engine::Ref<Engine::GameObject>& wanted = sunny ? sunnyTerrain : snowTerrain;
  const std::string& address = sunny ? sunnyRef : snowRef;
  // Each terrain is loaded once and then kept, so switching back only toggles which one is active.
  if (!wanted.IsAssigned() && !address.empty()) {
    Engine::Task<Engine::GameObject*> load = RanchAssets::LoadInstance(address);
    Engine::GameObject* instance = co_await load;
    WeatherTerrain* me = self.Get();
    if (!me) {
      if (instance) Engine::Object::DestroyImmediate(instance);
      co_return;
    }
    // Looked up again through the live component, because the reference taken before the wait may
    // point into a destroyed one.
    Engine::Ref<Engine::GameObject>& slot = sunny ? me->sunnyTerrain : me->snowTerrain;
    if (instance && slot.IsAssigned()) {
      // Another request loaded it meanwhile.
      Engine::Object::DestroyImmediate(instance);
    } else if (instance) {
      // Kept inactive until the generation check below. A terrain overtaken by a later switch is
      // thus stored for reuse without ever showing.
      instance->SetActive(false);
      Attach(instance, me->transform());
      slot = instance;
    }
  }
  WeatherTerrain* me = self.Get();
  // A later switch decides what shows.
  if (!me || me->_generation != generation) co_return;
  Engine::GameObject* show = (sunny ? me->sunnyTerrain : me->snowTerrain).Get();
  Engine::GameObject* hide = (sunny ? me->snowTerrain : me->sunnyTerrain).Get();
  // The old terrain goes off before the new one comes on, so the two do not overlap.
  if (hide) hide->SetActive(false);
  if (show) show->SetActive(true);
}

// ---- terrain cover ----

void TerrainHider::_Fade(float duration, bool hide) {
  Engine::Terrain* land = terrain.Get();
  Engine::GameObject* cover = hideObject.Get();
  Engine::Renderer* renderer = cover ? cover->GetComponent<Engine::Renderer>() : nullptr;
  // Everything is checked before the first change, so an incomplete set-up leaves the terrain and
  // cover as they were.
  if (!land || !cover || !renderer || !renderer->material()) return;
  if (!_material) {
    // The cover fades its own copy, never the shared material.
    _material = std::make_shared<Engine::Material>(*renderer->material());
    std::vector<Engine::MaterialPtr> slots = renderer->materials();
    // Only the first slot gets the copy; the renderer's other materials stay shared. Later fades
    // reuse the same copy.
    slots.front() = _material;
    renderer->SetMaterials(std::move(slots));
  }
  // Start and end share the colour and differ only in alpha: hiding goes from 1 to 0, appearing
  // from 0 to 1.
  Engine::Color start = _material->GetColor("_BaseColor");
  start.a = hide ? 1.0f : 0.0f;
  Engine::Color end = start;
  end.a = hide ? 0.0f : 1.0f;
  // A finished hide leaves this object inactive, so the next fade has to switch it on again.
  gameObject()->SetActive(true);
  land->SetEnabled(hide);
  cover->SetActive(true);
  _material->SetColor("_BaseColor", start);
  Engine::MaterialPtr material = _material;
  Engine::Ref<TerrainHider> self(this);
  Engine::Tweens::To([material] { return material->color; }, [material](Engine::Color c) { material->color = c; }, end,
                     duration)
      .SetTarget(this)
      .OnComplete([self, hide] {
        TerrainHider* me = self.Get();
        if (!me) return;
        // Appearing ends with the terrain on and the cover off; hiding ends with both off and this
        // object inactive.
        if (Engine::Terrain* t = me->terrain.Get()) t->SetEnabled(!hide);
        if (Engine::GameObject* c = me->hideObject.Get()) c->SetActive(false);
        if (hide) me->gameObject()->SetActive(false);
      });
}

// ---- manager ----

void RanchWeatherManager::_Switch(SnowWetValues RanchWeatherSettingInfo::*values, bool snowEffect,
                                  void (WeatherDecoration::*toType)()) {
  for (RanchWeatherSettingInfo& group : weatherOBJs) {
    // The member pointer selects the same weather's targets in each group, so one loop serves
    // sunny, snow and wet.
    const SnowWetValues& v = group.*values;
    for (const Engine::MaterialPtr& material : group.materials) {
      if (!material) continue;
      FadeFloat(material, "_Snow", v.property_snow, duration);
      FadeFloat(material, "_Wet", v.property_wet, duration);
      FadeFloat(material, "_EdgeAmount", v.property_edgeAmount, duration);
    }
  }
  if (Engine::GameObject* effect = testSnowEff.Get()) effect->SetActive(snowEffect);
  // Iterates over a copy because enabling or disabling a decoration edits weatherGOs, which would
  // invalidate the loop if it happened during a switch.
  const std::vector<Engine::Ref<WeatherDecoration>> decorations = weatherGOs;
  for (const auto& ref : decorations)
    if (WeatherDecoration* decoration = ref.Get()) (decoration->*toType)();
}

void RanchWeatherManager::ToSunny() {
  _Switch(&RanchWeatherSettingInfo::sunny, false, &WeatherDecoration::ToSunny);
  if (WeatherTerrain* t = terrains.Get()) t->LoadSunnyTerrain().Forget();
}

void RanchWeatherManager::ToSnow() {
  _Switch(&RanchWeatherSettingInfo::snow, true, &WeatherDecoration::ToSnow);
  if (WeatherTerrain* t = terrains.Get()) t->LoadSnowTerrain().Forget();
}

// Leaves the terrain alone, so wet weather keeps whichever terrain was showing.
void RanchWeatherManager::ToWet() { _Switch(&RanchWeatherSettingInfo::wet, false, &WeatherDecoration::ToWet); }

// Night and day change only the emission: the sunny button ends sunny.
void RanchWeatherManager::ToNignt() {
  for (const RanchWeatherSettingInfo& group : weatherOBJs) {
    for (const Engine::MaterialPtr& material : group.materials) {
      if (!material) continue;
      // Emission drops to 0 at once, and the rise to 1 waits one full duration. With the default
      // of 1 second it stays at 0 for the first second and reaches 1 after two.
      material->SetFloat("_EmissionWeight", 0.0f);
      FadeFloat(material, "_EmissionWeight", 1.0f, duration).SetDelay(duration);
    }
  }
}

void RanchWeatherManager::ToDay() {
  for (const RanchWeatherSettingInfo& group : weatherOBJs)
    for (const Engine::MaterialPtr& material : group.materials)
      if (material) FadeFloat(material, "_EmissionWeight", 0.0f, duration);
}

void RanchWeatherManager::ResetWeather() {
  const float kept = duration;
  // The fades take their duration when they are created, inside ToSunny, so the tiny value makes
  // them practically instant and the old one can be restored straight away. Models still arrive
  // whenever their loads finish.
  duration = std::numeric_limits<float>::denorm_min();
  ToSunny();
  duration = kept;
}

void RanchWeatherManager::RegistObject(WeatherDecoration* decoration) {
  if (!decoration) return;
  // Enabling a decoration again must not list it twice, or each switch would load its model twice.
  for (const auto& ref : weatherGOs)
    if (ref.Get() == decoration) return;
  weatherGOs.emplace_back(decoration);
}

void RanchWeatherManager::UnregistObject(WeatherDecoration* decoration) {
  std::erase_if(weatherGOs, [decoration](const Engine::Ref<WeatherDecoration>& r) { return r.Get() == decoration; });
}

void RanchWeatherManager::RegistObject(WeatherObject* object) {
  if (!object || weatherOBJs.empty()) return;
  // Pointers into weatherOBJs stay valid here because neither loop adds or removes groups.
  std::vector<RanchWeatherSettingInfo*> touched;
  for (const WeatherObjectInfo& info : object->objects) {
    for (RanchWeatherSettingInfo& group : weatherOBJs) {
      // A material joins the first group with its name; one whose name matches no group is left
      // out of the weather fades.
      if (group.name != info.name) continue;
      group.materials.push_back(info.material);
      if (std::find(touched.begin(), touched.end(), &group) == touched.end()) touched.push_back(&group);
      break;
    }
  }
  // An object enabled again adds its materials again, so touched groups are reduced to first
  // occurrences: A, B, A becomes A, B.
  for (RanchWeatherSettingInfo* group : touched) {
    std::vector<Engine::MaterialPtr> unique;
    for (const auto& m : group->materials)
      if (std::find(unique.begin(), unique.end(), m) == unique.end()) unique.push_back(m);
    group->materials = std::move(unique);
  }
}

}  // namespace VantrelPuzzle::Ranch
