/*
 * Registers a builder that turns a template's JSON parameters into a character object whose
 * animators all draw through the same three child renderers. The registered lambda settles the
 * asset folder on each build and passes it to Build, which makes the layers first because every
 * animator is then pointed at them. Without an animations array no object is made.
 */
#include "sprite/SpriteCharacterTemplate.h"

#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Log.h"
#include "sprite/BakedSpriteSet.h"
#include "sprite/SpriteAnimator.h"
#include "sprite/baking/SafePath.h"

namespace Quill::TwoD {

namespace {
Engine::SpriteRenderer* Layer(Engine::GameObject* parent, const char* name) {
  auto* go = Engine::GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  return go->AddComponent<Engine::SpriteRenderer>();
}
}  // namespace

void SpriteCharacterTemplate::RegisterTemplate(const std::filesystem::path& assetFolder) {
  Engine::TemplateBuilders::Register(Kind, [assetFolder](const Engine::TemplateSpec& spec) {
    return Build(spec, assetFolder.empty() ? std::filesystem::path(Engine::AssetCatalog::Root()) : assetFolder);
  });
}

Engine::GameObject* SpriteCharacterTemplate::Build(const Engine::TemplateSpec& spec,
                                                   const std::filesystem::path& assetFolder) {
  const nlohmann::json& p = spec.params;
  if (!p.is_object() || !p.contains("animations") || !p["animations"].is_array()) {
    Engine::Log::Warningf("sprite: template {} has no animations list", spec.address);
    return nullptr;
  }
  // Lives until the function returns, so its scope spans the creation of the object and its layers
  // and the filling in of every animator's fields.
  Engine::DeferAwake defer;
  auto* go = Engine::GameObject::Create(p.value("name", spec.address));
  auto* body = Layer(go, "Body");
  auto* shadow = Layer(go, "Shadow");
  auto* color = Layer(go, "Color");
  for (const nlohmann::json& a : p["animations"]) {
    if (!a.is_object()) continue;
    auto* anim = go->AddComponent<SpriteAnimator>();
    // Values are read in order and the first of a wrong type throws: a text "delay" keeps the
    // name, idle name and duration already read but skips both event lists. The animator stays on
    // the object and still gets its renderers.
    try {
      anim->m_AnimationName = a.value("name", std::string());
      anim->m_IdleAnimationName = a.value("idle", std::string());
      anim->m_AnimationDuration = a.value("duration", 0.0f);
      anim->m_NextAnimationDelay = a.value("delay", 0.0f);
      if (a.contains("frameEvents")) anim->m_AnimationFrameEvents = a["frameEvents"].get<std::vector<int>>();
      if (a.contains("timeEvents")) anim->m_AnimationTimeEvents = a["timeEvents"].get<std::vector<float>>();
    } catch (const std::exception& e) {
      Engine::Log::Warningf("sprite: template {} animation \"{}\": {}", spec.address, anim->m_AnimationName, e.what());
    }
    anim->SetBodyRenderer(body);
    anim->SetShadowRenderer(shadow);
    anim->SetColorRenderer(color);
    const std::string address = a.value("bakedSet", std::string());
    std::filesystem::path folder;
    std::string error;
    // An entry without a baked set keeps its animator, only with no directions loaded.
    if (address.empty()) continue;
    if (!Tools::SafePath::Join(assetFolder, {address}, folder, error)) {
      Engine::Log::Warningf("sprite: template {} baked set: {}", spec.address, error);
      continue;
    }
    anim->directionSprites = BakedSpriteSet::Load(folder).directions;
  }
  return go;
}

}  // namespace Quill::TwoD
