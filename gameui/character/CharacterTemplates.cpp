/*
 * Builds a rider or mount model object from a JSON parameter block and hooks the builder into the
 * template system. RegisterKind installs Build, which checks the block and turns exceptions from
 * _Build into a log line and null. _Build creates the root and its "Model" child, adds one
 * component per concern, fills each from its parameter, and finally links them to the character
 * component. The order matters for decals, which look up their socket in the transform holder
 * filled earlier.
 */
#include "gameui/character/CharacterTemplates.h"

#include <set>
#include <stdexcept>
#include <string>

#include "data/EnumNames.h"
#include "data/RiderModelRegistry.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "gameui/character/AnimatorControllerLoader.h"
#include "gameui/character/CharacterDecalController.h"
#include "gameui/character/MountBase.h"
#include "gameui/character/NextAnimationBehaviour.h"
#include "gameui/character/RiderBase.h"

namespace VantrelPuzzle::GameItem {

namespace {

// Parts, transforms, shadows and the decal holder are all created here, so each is a separate
// object named after its parameter or role.
Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

}  // namespace

void CharacterTemplates::RegisterKind() {
  RegisterTableModels();
  NextAnimationBehaviour::Register();
  Engine::TemplateBuilders::Register(Kind, &CharacterTemplates::Build);
}

// Both hooks capture nothing, so they stay valid for the whole run. ShowParts reports whether the
// rider has a parts holder, not whether the names were found: a list of unknown names still
// returns true and leaves the model with its parts hidden.
void CharacterTemplates::RegisterTableModels() {
  Data::RiderModelRegistry& models = Data::RiderModelRegistry::Instance();
  models.FindRider = [](Engine::GameObject* model) { return model->GetComponent<RiderBase>(); };
  models.ShowParts = [](RiderBase& rider, const std::vector<std::string>& parts) {
    CharacterPartsHolder* holder = rider.partsHolder.Get();
    if (holder) holder->ShowParts(parts);
    return holder != nullptr;
  };
}

Engine::GameObject* CharacterTemplates::Build(const Engine::TemplateSpec& spec) {
  if (!spec.params.is_object()) {
    Engine::Log::Error("character: template " + spec.address + " has no parameters");
    return nullptr;
  }
  // Repeated here so that a direct call to Build, without RegisterKind before it, has the
  // behaviour registered before a controller is loaded.
  NextAnimationBehaviour::Register();
  // The JSON library throws on a missing key in at() and on a value of the wrong type, and _Build
  // throws runtime_error itself; all of these derive from std::exception and end up in the handler
  // below.
  try {
    return _Build(spec.address, spec.params);
  } catch (const std::exception& e) {
    Engine::Log::Error("character: template " + spec.address + ": bad parameters: " + e.what());
    return nullptr;
  }
}

Engine::GameObject* CharacterTemplates::_Build(const std::string& address, const nlohmann::json& p) {
  // A new top-level parameter must be added to this set, or every template that uses it is
  // rejected. Keys inside nested objects are not checked.
  static const std::set<std::string, std::less<>> known = {"model",        "name",         "riderType",   "parts",
                                                           "transforms",   "controller",   "attackSound", "footSounds",
                                                           "branchSounds", "gradeEffects", "shadows",     "decals"};
  for (const auto& [key, value] : p.items()) {
    if (!known.count(key)) {
      Engine::Log::Error("character: template " + address + " has an unknown parameter \"" + key + "\"");
      return nullptr;
    }
  }
  // A missing model means a mount. The comparison is exact, so "Rider" is rejected, while a
  // non-string such as 1 makes value() throw.
  const std::string model = p.value("model", std::string("mount"));
  if (model != "rider" && model != "mount") {
    Engine::Log::Error("character: template " + address + " has model \"" + model + "\"; rider or mount");
    return nullptr;
  }
  Engine::GameObject* root = Engine::GameObject::Create(p.value("name", address));
  // Parameters are read as the object grows; a half-built one must not stay behind.
  struct Guard {
    // Non-null while the build is unfinished, which makes the destructor remove the root when an
    // exception leaves the function.
    Engine::GameObject* go;
    ~Guard() {
      if (go) Engine::Object::DestroyImmediate(go);
    }
  } guard{root};
  Engine::GameObject* body = Child(root, "Model");

  CharacterBase* character = nullptr;
  if (model == "rider") {
    auto* rider = root->AddComponent<RiderBase>();
    rider->riderType = static_cast<C_RiderType>(p.value("riderType", 0));
    character = rider;
  } else {
    character = root->AddComponent<MountBase>();
  }

  auto* parts = root->AddComponent<CharacterPartsHolder>();
  // A missing or non-array list leaves the holder empty, and entries of the wrong kind are skipped
  // without a message. A "type" that is not a number still throws and fails the whole template.
  if (auto list = p.find("parts"); list != p.end() && list->is_array()) {
    for (const auto& preset : *list) {
      if (!preset.is_object()) continue;
      PartsPresetData data;
      data.type = static_cast<CHARACTER_PARTS_TYPE>(preset.value("type", 0));
      if (auto names = preset.find("names"); names != preset.end() && names->is_array()) {
        for (const auto& n : *names) {
          if (!n.is_string()) continue;
          PartsData part;
          // Stored as written, and Show lower-cases what it looks for, so names in the template
          // have to be lower case to be shown.
          part.name = n.get<std::string>();
          part.meshes.emplace_back(Child(body, part.name));
          data.partsData.push_back(std::move(part));
        }
      }
      // Added even when it has no names, so GetPartsData(type) can return a preset without parts.
      parts->partsPreset.push_back(std::move(data));
    }
  }

  auto* transforms = root->AddComponent<CharacterTransformHolder>();
  if (auto list = p.find("transforms"); list != p.end() && list->is_array()) {
    for (const auto& n : *list) {
      if (!n.is_string()) continue;
      // An unknown name costs only this entry and a warning, whereas the same mistake in
      // gradeEffects fails the template.
      auto type = Data::ParseEnumName<CHARACTER_TRANSFORM_TYPE>(n.get<std::string>());
      if (!type) {
        Engine::Log::Warning("character: template " + address + " names no transform type " + n.get<std::string>());
        continue;
      }
      CharacterTransformData data;
      data.type = *type;
      // Each listed name gets its own entry and child. If a type is listed twice,
      // GetTransformFirst returns the first one.
      data.targetTransforms.emplace_back(Child(body, n.get<std::string>())->transform());
      transforms->transformData.push_back(std::move(data));
    }
  }

  auto* animator = body->AddComponent<Engine::Animator>();
  if (auto controller = p.find("controller"); controller != p.end() && controller->is_string()) {
    // If the file gives no controller, the animator stays in place without one and the build goes
    // on.
    if (auto loaded = AnimatorControllerLoader::LoadFile(controller->get<std::string>()))
      animator->SetController(loaded);
  }
  auto* animation = root->AddComponent<CharacterAnimationController>();
  animation->animator = animator;

  auto* effects = root->AddComponent<CharacterEffectController>();
  // {"grade": G, "sets": [{"transform": "HEAD", "fire": "<guid>", "ice": ...}]}
  if (auto list = p.find("gradeEffects"); list != p.end() && list->is_array()) {
    for (const auto& g : *list) {
      GradeEffectData data;
      // "grade" is required, since at() throws without it, but "sets" may be left out and then
      // gives a grade with no effects.
      data.grade = g.at("grade").get<int32_t>();
      for (const auto& set : g.value("sets", nlohmann::json::array())) {
        EffectSet effect;
        const std::string type = set.at("transform").get<std::string>();
        auto parsed = Data::ParseEnumName<CHARACTER_TRANSFORM_TYPE>(type);
        if (!parsed) throw std::runtime_error("no transform type " + type);
        effect.transformType = *parsed;
        // An absent key leaves the optional empty, meaning no effect for that element; a key that
        // is present must hold a string.
        auto ref = [&](const char* key, std::optional<Engine::AssetReference>& into) {
          if (auto it = set.find(key); it != set.end()) into.emplace(it->get<std::string>());
        };
        ref("fire", effect.fireEffectRef);
        ref("ice", effect.iceEffectRef);
        ref("wind", effect.windEffectRef);
        ref("light", effect.lightEffectRef);
        ref("dark", effect.darkEffectRef);
        data.effectSetList.push_back(std::move(effect));
      }
      effects->gradeEffectData.push_back(std::move(data));
    }
  }
  auto* sounds = root->AddComponent<CharacterSoundClip>();
  // Without the parameter this is 4000, which PlayAttackSound counts but does not play.
  sounds->attackSound = p.value("attackSound", CharacterSoundClip::NoSound);
  // {"material": 2, "sound": N} and {"branch": 1000, "sound": N}
  for (const auto& f : p.value("footSounds", nlohmann::json::array()))
    sounds->footSounds.push_back(
        {static_cast<C_MaterialType>(f.at("material").get<int32_t>()), f.at("sound").get<int32_t>()});
  // Entries keep the order of the template, and that order decides between duplicates, because
  // PlayBranchSound stops at the first match. Both keys are required in each entry.
  for (const auto& b : p.value("branchSounds", nlohmann::json::array()))
    sounds->branchSounds.push_back(
        {static_cast<C_CharacterBranchSoundType>(b.at("branch").get<int32_t>()), b.at("sound").get<int32_t>()});
  // The component is added only when the list exists, so planeShadow is left unset for other
  // models. An entry that is not a string throws here instead of being skipped.
  if (auto list = p.find("shadows"); list != p.end() && list->is_array()) {
    auto* shadow = root->AddComponent<CharacterPlaneShadow>();
    for (const auto& n : *list) shadow->shadows.emplace_back(Child(body, n.get<std::string>())->transform());
    character->planeShadow = shadow;
  }

  character->animationController = animation;
  character->partsHolder = parts;
  character->characterTransformHolder = transforms;
  character->gradeEffectController = effects;
  character->characterSounds = sounds;
  // [{"name": "decal_stripes", "material": "Decal_Stripes"}, ...]: decals worn on
  // the mesh of the MOUNT_DECAL socket; the first is shown. Material names are
  // data, never paths.
  if (auto list = p.find("decals"); list != p.end() && list->is_array() && !list->empty()) {
    // Works only after the transforms have been read above, and needs MOUNT_DECAL among them.
    Engine::Transform* socket = transforms->GetTransformFirst(CHARACTER_TRANSFORM_TYPE::MOUNT_DECAL);
    if (!socket) throw std::runtime_error("decals need a MOUNT_DECAL transform");
    auto* mesh = socket->gameObject()->AddComponent<Engine::Renderer>();
    auto base = std::make_shared<Engine::Material>();
    base->name = socket->gameObject()->name();
    mesh->SetMaterials({base});
    // Two levels under the model, where the controller looks for its owner.
    Engine::GameObject* holder = Child(body, "Decals");
    holder->AddComponent<CharacterDecalController>();
    std::vector<Engine::GameObject*> shown;
    for (const auto& d : *list) {
      Engine::GameObject* go = Engine::GameObject::Create(d.at("name").get<std::string>());
      // Switched off before it is parented and given its component, so that the decal has its
      // material by the time it is first shown.
      go->SetActive(false);
      // Parented before "material" is read, so if that key is missing the object already hangs
      // under the root that the guard destroys.
      go->transform()->SetParent(holder->transform(), false);
      auto* decal = go->AddComponent<CharacterDeacal>();
      decal->decalMaterial = std::make_shared<Engine::Material>();
      decal->decalMaterial->name = d.at("material").get<std::string>();
      // Activation waits until all decals exist; with three of them the order is third, second,
      // first.
      shown.push_back(go);
    }
    // Each registers as it is first shown; the first, shown last, wins.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) (*it)->SetActive(true);
  }
  // Disarms the guard; from here on the caller has the finished object.
  guard.go = nullptr;
  return root;
}

}  // namespace VantrelPuzzle::GameItem
