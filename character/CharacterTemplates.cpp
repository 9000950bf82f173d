/*
 * Builds rider and mount models from JSON template parameters. RegisterKind installs Build as the
 * builder for its kind; Build checks the parameters and turns exceptions into a logged null
 * result, while _Build creates the objects. The root carries the character and its helper
 * components, and its "Model" child carries the animator and the named part and transform objects.
 * RegisterTableModels also gives the data registry its hooks for finding a rider and showing its
 * parts.
 */
#include "character/CharacterTemplates.h"

#include <string>

#include "character/AnimatorControllerLoader.h"
#include "character/MountBase.h"
#include "character/NextAnimationBehaviour.h"
#include "character/RiderBase.h"
#include "data/EnumNames.h"
#include "data/RiderModelRegistry.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"

namespace VantrelPuzzle::GameItem {

namespace {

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

void CharacterTemplates::RegisterTableModels() {
  Data::RiderModelRegistry& models = Data::RiderModelRegistry::Instance();
  models.FindRider = [](Engine::GameObject* model) { return model->GetComponent<RiderBase>(); };
  models.ShowParts = [](RiderBase& rider, const std::vector<std::string>& parts) {
    // The result tells the caller whether the rider has a parts holder, not whether the named
    // parts were found.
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
  NextAnimationBehaviour::Register();
  // Reading a parameter that is present with the wrong type throws, such as a "riderType" given as
  // text. The guard in _Build destroys the partial object during unwinding, before the error is
  // logged here.
  try {
    return _Build(spec.address, spec.params);
  } catch (const std::exception& e) {
    Engine::Log::Error("character: template " + spec.address + ": bad parameters: " + e.what());
    return nullptr;
  }
}

Engine::GameObject* CharacterTemplates::_Build(const std::string& address, const nlohmann::json& p) {
  // A template without "model" is built as a mount; other unknown values are refused before an
  // object is created.
  const std::string model = p.value("model", std::string("mount"));
  if (model != "rider" && model != "mount") {
    Engine::Log::Error("character: template " + address + " has model \"" + model + "\"; rider or mount");
    return nullptr;
  }
  Engine::GameObject* root = Engine::GameObject::Create(p.value("name", address));
  // Parameters are read as the object grows; a half-built one must not stay behind.
  struct Guard {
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
  if (auto list = p.find("parts"); list != p.end() && list->is_array()) {
    // Malformed entries are skipped and the rest kept. A preset with type 1 and names ["a", "b"]
    // becomes one preset with two parts, each having its own new child of "Model" as its only
    // mesh.
    for (const auto& preset : *list) {
      if (!preset.is_object()) continue;
      PartsPresetData data;
      data.type = static_cast<CHARACTER_PARTS_TYPE>(preset.value("type", 0));
      if (auto names = preset.find("names"); names != preset.end() && names->is_array()) {
        for (const auto& n : *names) {
          if (!n.is_string()) continue;
          PartsData part;
          part.name = n.get<std::string>();
          part.meshes.emplace_back(Child(body, part.name));
          data.partsData.push_back(std::move(part));
        }
      }
      parts->partsPreset.push_back(std::move(data));
    }
  }

  auto* transforms = root->AddComponent<CharacterTransformHolder>();
  if (auto list = p.find("transforms"); list != p.end() && list->is_array()) {
    for (const auto& n : *list) {
      if (!n.is_string()) continue;
      // The string serves both as the enum name to parse and as the name of the child created; an
      // unknown name is logged and costs only that entry.
      auto type = Data::ParseEnumName<CHARACTER_TRANSFORM_TYPE>(n.get<std::string>());
      if (!type) {
        Engine::Log::Warning("character: template " + address + " names no transform type " + n.get<std::string>());
        continue;
      }
      CharacterTransformData data;
      data.type = *type;
      data.targetTransforms.emplace_back(Child(body, n.get<std::string>())->transform());
      transforms->transformData.push_back(std::move(data));
    }
  }

  auto* animator = body->AddComponent<Engine::Animator>();
  if (auto controller = p.find("controller"); controller != p.end() && controller->is_string()) {
    // A controller that fails to load leaves the animator without one, and the build goes on.
    if (auto loaded = AnimatorControllerLoader::LoadFile(controller->get<std::string>()))
      animator->SetController(loaded);
  }
  // This component sits on the root while the animator is on "Model", so the link between them is
  // set by hand.
  auto* animation = root->AddComponent<CharacterAnimationController>();
  animation->animator = animator;

  root->AddComponent<CharacterEffectController>();
  auto* sounds = root->AddComponent<CharacterSoundClip>();
  sounds->attackSound = p.value("attackSound", 0);

  // The character was added before its helpers, so its references are set here, once they all
  // exist.
  character->animationController = animation;
  character->partsHolder = parts;
  character->characterTransformHolder = transforms;
  character->gradeEffectController = root->GetComponent<CharacterEffectController>();
  character->characterSounds = sounds;
  // Releases the root to the caller; until this line, leaving the function destroys it.
  guard.go = nullptr;
  return root;
}

}  // namespace VantrelPuzzle::GameItem
