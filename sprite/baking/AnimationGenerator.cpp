/*
 * Builds the JSON clip of one direction from lists of sprite paths and writes it to a file.
 * GenerateSpriteAnimation takes the clip's data as arguments but the direction, crop, plane and
 * shadow settings from the object's fields, so those have to be set before the call.
 */
#include "sprite/baking/AnimationGenerator.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/image/Png.h"

namespace Quill::TwoD {

using nlohmann::json;
using Manager = SpriteGeneratorManager;

namespace {

// An index past the end and an empty path both give null, so a list may be shorter than the
// body's.
json PathOrNull(const std::vector<std::string>& list, size_t i) {
  if (i >= list.size() || list[i].empty()) return nullptr;
  return list[i];
}

const char* ShadowTypeName(Manager::ShadowType t) {
  switch (t) {
    case Manager::ShadowType::RealShadow:
      return "RealShadow";
    case Manager::ShadowType::FakeShadowEllipse:
      return "FakeShadowEllipse";
    case Manager::ShadowType::NoShadow:
      break;
  }
  return "NoShadow";
}

}  // namespace

// On false euler is left unwritten; the caller reads it only after a true result.
bool AnimationGenerator::PlaneRotation(Manager::GamePlane plane, float (&euler)[3]) {
  switch (plane) {
    case Manager::GamePlane::XZ:
      // The ground is XZ: the sprites are laid flat on it, facing up.
      euler[0] = 90.0f;
      euler[1] = euler[2] = 0.0f;
      return true;
    case Manager::GamePlane::XY:
      euler[0] = euler[1] = euler[2] = 0.0f;
      return true;
    case Manager::GamePlane::VANTREL_CUSTOM:
      break;
  }
  return false;
}

bool AnimationGenerator::GenerateSpriteAnimation(float animLength, float frameRate, bool loop,
                                                 const std::vector<std::string>& body, const std::string& bodyPath,
                                                 const std::vector<std::string>& shadow, const std::string& shadowPath,
                                                 const std::filesystem::path& animPath, const std::string& animName,
                                                 const std::vector<std::string>& color, const std::string& colorPath,
                                                 std::string* error) const {
  const bool fake = shadowType == Manager::ShadowType::FakeShadowEllipse;
  // Only a warning: the clip is still written, with a null shadow in each frame.
  if (fake && fakeShadowSprite.empty())
    Engine::Log::Warningf("bake: clip {}{} has the fake shadow type but no fake shadow sprite", animName, direction);
  json frames = json::array();
  // The body list alone sets the frame count. With 8 bodies, 10 shadows lose their last two, while
  // 6 shadows leave frames 6 and 7 with null, unless the fake sprite fills every frame.
  for (size_t i = 0; i < body.size(); ++i) {
    json shadowEntry =
        fake ? (fakeShadowSprite.empty() ? json(nullptr) : json(fakeShadowSprite)) : PathOrNull(shadow, i);
    frames.push_back({{"body", PathOrNull(body, i)}, {"shadow", shadowEntry}, {"color", PathOrNull(color, i)}});
  }
  float euler[3];
  json rotation = PlaneRotation(gamePlane, euler) ? json::array({euler[0], euler[1], euler[2]}) : json(nullptr);
  // The plane is stored as its enum number but the shadow type as a name, so reordering GamePlane
  // would change what existing clips mean.
  json clip = {{"animation", animName},
               {"direction", direction},
               {"frameRate", frameRate},
               {"duration", animLength},
               {"loop", loop},
               {"spritePackingTag", spritePackingTag},
               {"renderers", {{"body", bodyPath}, {"shadow", shadowPath}, {"color", colorPath}}},
               {"rect", {rect.x, rect.y, rect.width, rect.height}},
               {"gamePlane", static_cast<int>(gamePlane)},
               {"planeRotation", rotation},
               {"shadowType", ShadowTypeName(shadowType)},
               {"fakeShadowSprite", fakeShadowSprite},
               {"frames", frames}};
  const std::string text = clip.dump(2) + "\n";
  // The direction follows the name with no separator: "Run" in direction 3 becomes "Run3.anim".
  return Engine::Png::WriteFileAtomic(animPath / (animName + std::to_string(direction) + ".anim"), text.data(),
                                      text.size(), error);
}

}  // namespace Quill::TwoD
