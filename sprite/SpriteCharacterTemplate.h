#pragma once
#include <filesystem>
#include <string>

#include "engine/GameObject.h"
#include "engine/assets/TemplateBuilders.h"

namespace Quill::TwoD {

// Template kind "SpriteCharacter": an object with body, shadow and colour
// renderers and one sprite animator per entry of params.animations:
//   {"name": "Idle", "duration": 1.0, "delay": 0, "frameEvents": [1],
//    "timeEvents": [0.5], "idle": "Idle", "bakedSet": "<address>"}
// where the address is a baked sprite folder relative to the asset folder
// given at registration, else the catalog's (checked to stay under it; a refused or missing set
// leaves that animator without frames, logged).
class SpriteCharacterTemplate {
 public:
  static constexpr const char* Kind = "SpriteCharacter";

  // With no folder, the asset catalog's folder at build time.
  static void RegisterTemplate(const std::filesystem::path& assetFolder = {});
  static Engine::GameObject* Build(const Engine::TemplateSpec& spec, const std::filesystem::path& assetFolder);
};

}  // namespace Quill::TwoD
