#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/core/Color.h"
#include "sprite/baking/SpriteGeneratorManager.h"
#include "sprite/image/ScreenshotTools.h"
#include "sprite/image/TextureTools.h"

namespace Quill::TwoD {

// A bake config ("*.bake.json"), the baking scene as data:
//   "spritePath", "animationPath": output folders under the asset folder;
//   "screen": [w, h] screen pixels; "captureHeight": capture height in pixels;
//   "lines": {"top": y, "bot": y} the calibration lines' screen y;
//   "pixelHeight": pixels between the lines after scaling (default 100);
//   "maxDirection" (default 12), "directionMask" (bit d bakes direction d);
//   "shadowType": "RealShadow", "FakeShadowEllipse" or "None";
//   "fakeShadowSprite": the sprite the clips show as a fake shadow;
//   "gamePlane": "XZ" (default), "XY" or "VANTREL_CUSTOM"; "shadowColor": [r, g, b, a];
//   "clearColor": [r, g, b, a]; "colors": number of colour packs (0 for none);
//   "filterMode": "Average", "Biliner" or "Nearest";
//   "captureSource": "synthetic" or "frames:<folder>" (relative to the config;
//     the layout that --dump-captures writes);
//   "characters": [{"name", "willGenerate"}] (optional; without it one
//     character named by "characterName");
//   "outputTemplates": one output name per character (optional);
//   "generators": [{"type": "character" | "particle" | "image", "animationName"
//     (none for an image), "frameRate", "duration", "loop", "enabled", "name" (particles)}],
//     in component order;
//   "clips": {"<animationName>": seconds} the subject's clip lengths.
struct BakeConfig {
  struct Character {
    std::string name;
    bool willGenerate = true;
  };
  struct Generator {
    std::string type = "character";
    std::string animationName;
    std::string name;  // particles: the output object's name
    float frameRate = 12.0f;
    float duration = 1.0f;
    bool loop = true;
    bool enabled = true;
  };
  std::string spritePath = "Sprites";
  std::string animationPath;
  int screenWidth = 1920;
  int screenHeight = 1080;
  int captureHeight = 1024;
  float lineTop = 0.0f;
  float lineBot = 0.0f;
  float pixelHeight = 100.0f;
  int maxDirection = 12;
  int directionMask = -1;
  bool realShadow = false;
  bool fakeShadow = false;  // FakeShadowEllipse: no shadow pass, the clips show fakeShadowSprite
  std::string fakeShadowSprite;
  SpriteGeneratorManager::GamePlane gamePlane = SpriteGeneratorManager::GamePlane::XZ;
  Engine::Color shadowColor{0, 0, 0, 0.5f};
  Engine::Color clearColor = Engine::Color::clear();
  int colors = 0;
  Tools::TextureTools::ImageFilterMode filterMode = Tools::TextureTools::ImageFilterMode::Average;
  std::string captureSource = "synthetic";
  std::filesystem::path configFolder;
  std::vector<Character> characters;
  bool characterManager = false;  // "characters" given: a character manager picks them
  std::vector<std::string> outputTemplates;
  std::vector<Generator> generators;
  std::vector<std::pair<std::string, float>> clips;

  // False and `error` for a file that is missing or not a valid config.
  static bool Load(const std::filesystem::path& file, BakeConfig& out, std::string& error);
};

// Runs a bake headless: builds the config's baking scene (camera, calibration
// lines, floor, models, manager and generators, the capture source on the
// camera) and steps the engine at 1/64 s until the manager finishes or fails
// validation. The generators write the baked sprite set's layout under the
// asset folder (temporary file, then rename), with a JSON clip per direction.
// Each change of the progress label and each log line goes to `print`.
class SpriteBaker {
 public:
  struct Options {
    std::filesystem::path assets;
    std::filesystem::path dumpCaptures;  // empty: no dump
  };
  enum class Result { FINISH, VALIDATION_FAILED, FAILED };

  static constexpr float kStep = 1.0f / 64;
  // Two hours of game time: a generator that never reports ends the run.
  static constexpr int kFrameLimit = 64 * 60 * 120;

  static Result Run(const BakeConfig& config, const Options& options,
                    const std::function<void(const std::string&)>& print);
  // The baking scene in the current world; null and `error` for a config it
  // cannot build. The manager starts with the next frame.
  static Engine::Ref<SpriteGeneratorManager> BuildScene(const BakeConfig& config, const Options& options,
                                                        std::string& error);
  // pixelHeight / (line distance in capture pixels).
  static float TextureScale(const BakeConfig& config);
};

}  // namespace Quill::TwoD
