#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/TemplateBuilders.h"

namespace VantrelPuzzle::GameItem {

// The catalog's "Character" template kind: a rider or mount model object.
//   {"type": "template", "kind": "Character", "params": {
//      "model": "rider" | "mount", "riderType": 1, "controller": "rider_muscleman",
//      "parts": [{"type": 1, "names": ["hero1_body_00"]}],
//      "transforms": ["HIPS_GROUND", "MOUNT_FOOT_FRONT_LEFT"], "attackSound": 4001}}
// Builds <address> with the model component, parts holder, transform holder,
// animation controller, grade effects and sounds, and a "Model" child with
// the engine animator (controller file under <assets>/animation/), one
// object per part and one per transform.
class CharacterTemplates {
 public:
  static constexpr const char* Kind = "Character";
  // Call once at start; registering again replaces the builder. Also fills
  // the hero rows' model entries (RegisterTableModels).
  static void RegisterKind();
  // What the hero rows read and set on a built hero model (Data::RiderModelRegistry).
  static void RegisterTableModels();
  // Null with a log line on bad parameters.
  static Engine::GameObject* Build(const Engine::TemplateSpec& spec);

 private:
  static Engine::GameObject* _Build(const std::string& address, const nlohmann::json& params);
};

}  // namespace VantrelPuzzle::GameItem
