/*
 * Builds a capture cage from a template spec and plays its slide animations. The root carries the
 * MountCaptureCage; one child holds the animator and the selector, with the cage variants below
 * it. The Play methods all go through _Play, which wakes that child and sets a trigger whose hash
 * was computed in Awake.
 */
#include "battle/staging/MountCaptureCage.h"

#include <string>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/assets/TemplateBuilders.h"
#include "engine/core/Log.h"
#include "gameui/character/AnimatorControllerLoader.h"

namespace VantrelPuzzle::Battle {

namespace {

constexpr int MaxVariants = 16;

// All params are checked before the first object is created, so a bad spec returns null and leaves
// no half-built cage behind.
Engine::GameObject* BuildCage(const Engine::TemplateSpec& spec) {
  // The default when the spec gives no count. With "variants" set to 5 the loop below makes Cage_0
  // to Cage_4.
  int variants = 3;
  std::string controller;
  if (spec.params.is_object()) {
    for (const auto& [key, value] : spec.params.items()) {
      if (key == "controller") {
        if (!value.is_string() || value.get<std::string>().empty()) {
          Engine::Log::Error("battle: cage " + spec.address + " param 'controller' must name a controller");
          return nullptr;
        }
        controller = value.get<std::string>();
        continue;
      }
      if (key != "variants") {
        Engine::Log::Error("battle: cage " + spec.address + " has an unknown param '" + key + "'");
        return nullptr;
      }
      // The type test comes first, so the conversions after it run only on integers. Both 0 and 17
      // are refused. The message spells out the limit, so it has to change together with
      // MaxVariants.
      if (!value.is_number_integer() || value.get<int>() < 1 || value.get<int>() > MaxVariants) {
        Engine::Log::Error("battle: cage " + spec.address + " param 'variants' must be 1 to 16");
        return nullptr;
      }
      variants = value.get<int>();
    }
  }
  Engine::DeferAwake defer;
  Engine::GameObject* root = Engine::GameObject::Create(spec.address);
  Engine::GameObject* animated = Engine::GameObject::Create("Animator");
  animated->transform()->SetParent(root->transform(), false);
  auto* selector = animated->AddComponent<Drovane::TransformSelector>();
  for (int i = 0; i < variants; ++i) {
    Engine::GameObject* variant = Engine::GameObject::Create("Cage_" + std::to_string(i));
    variant->transform()->SetParent(animated->transform(), false);
    // Added in creation order, so an index into selectObjects equals the number in the variant's
    // name.
    selector->selectObjects.emplace_back(variant->transform());
  }
  auto* cage = root->AddComponent<MountCaptureCage>();
  cage->animator = animated->AddComponent<Engine::Animator>();
  // The drops the capture timelines play and the slides the cage's calls trigger.
  if (!controller.empty()) cage->animator->SetController(GameItem::AnimatorControllerLoader::LoadFile(controller));
  cage->cages = selector;
  // The child starts inactive, so no cage shows until something activates it, as _Play does.
  animated->SetActive(false);
  return root;
}

}  // namespace

void MountCaptureCage::RegisterTemplateKind() {
  // The check lets this be called more than once without registering the kind again.
  if (!Engine::TemplateBuilders::Has(TemplateKind)) Engine::TemplateBuilders::Register(TemplateKind, &BuildCage);
}

void MountCaptureCage::Awake() {
  // The strings must match the trigger parameters of the animator controller.
  _triggerRightIn = Engine::Animator::StringToHash("Right In");
  _triggerRightOut = Engine::Animator::StringToHash("Right Out");
  _triggerLeftIn = Engine::Animator::StringToHash("Left In");
  _triggerLeftOut = Engine::Animator::StringToHash("Left Out");
}

void MountCaptureCage::PlayRightIn() { _Play(_triggerRightIn); }
void MountCaptureCage::PlayRightOut() { _Play(_triggerRightOut); }
void MountCaptureCage::PlayLeftIn() { _Play(_triggerLeftIn); }
void MountCaptureCage::PlayLeftOut() { _Play(_triggerLeftOut); }

void MountCaptureCage::_Play(int trigger) {
  Engine::Animator* anim = animator.Get();
  if (!anim) return;
  // Activated before the trigger is set, because the builder leaves this object inactive.
  if (!anim->gameObject()->activeSelf()) anim->gameObject()->SetActive(true);
  anim->SetTrigger(trigger);
}

void MountCaptureCage::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(cages);
  map.Remap(animator);
}

}  // namespace VantrelPuzzle::Battle
