/*
 * Runs a whole sprite bake from a JSON config without an editor scene. Load turns the file into a
 * BakeConfig, BuildScene creates the camera, measuring lines, models, manager and generators from
 * it, and Run steps the world until the manager reports an end state. Data flows one way, from
 * config to scene fields; after that the manager and its generators drive the work, and pictures
 * come from the SceneCapture installed on the camera. World, screen, time and render quality are
 * global, so Run resets the world before and after and puts the other settings back.
 */
#include "sprite/baking/SpriteBaker.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "sprite/baking/CaptureSource.h"
#include "sprite/baking/ImageGenerator2.h"
#include "sprite/baking/SceneCapture.h"
#include "sprite/baking/SpriteGeneratorCharacterManager.h"
#include "sprite/baking/SpriteParticleGenerator.h"
#include "engine/image/Png.h"

namespace Quill::TwoD {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Anything but a four-element array gives the fallback. An element that is not a number makes get
// throw, which Load reports as a config error.
Engine::Color ColorOf(const json& j, Engine::Color fallback) {
  if (!j.is_array() || j.size() != 4) return fallback;
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

}  // namespace

// Reads the config in one pass. Problems inside the try, from malformed JSON to an unknown shadow
// type, are thrown and come out of the single catch as a message that starts with the file name.
bool BakeConfig::Load(const fs::path& file, BakeConfig& c, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot open " + file.string();
    return false;
  }
  try {
    json j = json::parse(in);
    // Reset only after parsing succeeded, so malformed JSON leaves c untouched, while a later
    // error leaves it partly filled. The reset also makes the struct's own defaults the fallbacks
    // in the calls below.
    c = BakeConfig{};
    c.configFolder = file.parent_path();
    c.spritePath = j.value("spritePath", c.spritePath);
    c.animationPath = j.value("animationPath", c.animationPath);
    // The key is optional, but once present it needs both numbers, because at() throws on a
    // missing element. "lines" works the same way with "top" and "bot".
    if (j.contains("screen")) {
      c.screenWidth = j["screen"].at(0).get<int>();
      c.screenHeight = j["screen"].at(1).get<int>();
    }
    c.captureHeight = j.value("captureHeight", c.captureHeight);
    if (j.contains("lines")) {
      c.lineTop = j["lines"].at("top").get<float>();
      c.lineBot = j["lines"].at("bot").get<float>();
    }
    c.pixelHeight = j.value("pixelHeight", c.pixelHeight);
    c.maxDirection = j.value("maxDirection", c.maxDirection);
    c.directionMask = j.value("directionMask", c.directionMask);
    const std::string shadowType = j.value("shadowType", std::string("None"));
    if (shadowType != "RealShadow" && shadowType != "FakeShadowEllipse" && shadowType != "None")
      throw std::runtime_error("shadowType \"" + shadowType + "\" is not RealShadow, FakeShadowEllipse or None");
    c.realShadow = shadowType == "RealShadow";
    c.fakeShadow = shadowType == "FakeShadowEllipse";
    c.fakeShadowSprite = j.value("fakeShadowSprite", c.fakeShadowSprite);
    const std::string plane = j.value("gamePlane", std::string("XZ"));
    using P = SpriteGeneratorManager::GamePlane;
    if (plane == "XZ") {
      c.gamePlane = P::XZ;
    } else if (plane == "XY") {
      c.gamePlane = P::XY;
    } else if (plane == "VANTREL_CUSTOM") {
      c.gamePlane = P::VANTREL_CUSTOM;
    } else {
      throw std::runtime_error("gamePlane \"" + plane + "\" is not XZ, XY or VANTREL_CUSTOM");
    }
    // A missing key yields a null value, which ColorOf answers with the default.
    c.shadowColor = ColorOf(j.value("shadowColor", json()), c.shadowColor);
    c.clearColor = ColorOf(j.value("clearColor", json()), c.clearColor);
    c.colors = j.value("colors", c.colors);
    const std::string filter = j.value("filterMode", std::string("Average"));
    using F = Tools::TextureTools::ImageFilterMode;
    // Unlike the shadow type and the game plane, an unknown filter name is not refused; it selects
    // Average.
    c.filterMode = filter == "Nearest" ? F::Nearest : filter == "Biliner" ? F::Biliner : F::Average;
    c.captureSource = j.value("captureSource", c.captureSource);
    // The presence of the key decides, not its length: an empty "characters" list still selects
    // the character manager, and "characterName" is then not read.
    c.characterManager = j.contains("characters");
    if (c.characterManager) {
      for (const json& ch : j["characters"])
        c.characters.push_back({ch.at("name").get<std::string>(), ch.value("willGenerate", true)});
    } else {
      c.characters.push_back({j.value("characterName", std::string("Character")), true});
    }
    if (j.contains("outputTemplates")) c.outputTemplates = j["outputTemplates"].get<std::vector<std::string>>();
    // The one required top-level key; without it at() throws and the load fails.
    for (const json& g : j.at("generators")) {
      Generator gen;
      gen.type = g.value("type", gen.type);
      // A still image needs no animation; the others name theirs.
      gen.animationName =
          gen.type == "image" ? g.value("animationName", std::string()) : g.at("animationName").get<std::string>();
      if (gen.type != "character" && gen.type != "particle" && gen.type != "image")
        throw std::runtime_error("generator type \"" + gen.type + "\" is not character, particle or image");
      // The name defaults to the animation name, so this must follow the reading of animationName.
      // BuildScene uses it as a particle's output name.
      gen.name = g.value("name", gen.animationName);
      gen.frameRate = g.value("frameRate", gen.frameRate);
      gen.duration = g.value("duration", gen.duration);
      gen.loop = g.value("loop", gen.loop);
      gen.enabled = g.value("enabled", gen.enabled);
      c.generators.push_back(gen);
    }
    if (j.contains("clips")) {
      // Each entry maps a clip name to its length, and BuildScene gives every model all of them as
      // states.
      for (auto& [name, len] : j["clips"].items()) c.clips.emplace_back(name, len.get<float>());
    }
  } catch (const std::exception& e) {
    error = file.string() + ": " + e.what();
    return false;
  }
  // Checked after the defaults are merged in, so it covers values from both sources. The positive
  // sizes matter later: TextureScale divides by the screen height.
  if (c.maxDirection < 1 || c.maxDirection > 64 || c.screenWidth <= 0 || c.screenHeight <= 0 || c.captureHeight <= 0 ||
      c.captureHeight > Engine::Png::kMaxSide) {
    error = file.string() + ": directions, screen or capture size out of range";
    return false;
  }
  return true;
}

// Factor that brings the span between the two lines, measured in capture pixels, to pixelHeight.
// Lines at 700 and 300 on a 1080-high screen captured at 2160 span 400 * 2160 / 1080 = 800 pixels,
// so a pixelHeight of 100 gives 0.125. The order of the lines does not matter, and lines at the
// same height give 0.
float SpriteBaker::TextureScale(const BakeConfig& c) {
  const float distance =
      std::fabs(c.lineTop - c.lineBot) * static_cast<float>(c.captureHeight) / static_cast<float>(c.screenHeight);
  return distance > 0.0f ? c.pixelHeight / distance : 0.0f;
}

// Creates the scene objects in the current world and returns the manager, or null with error set.
// The caller must reset the world first, as Run does, or older objects would share the scene.
Engine::Ref<SpriteGeneratorManager> SpriteBaker::BuildScene(const BakeConfig& c, const Options& o, std::string& error) {
  std::unique_ptr<ICaptureSource> source;
  // The source is settled before any object is created, so an unknown name leaves the world as it
  // was.
  if (c.captureSource == "synthetic") {
    source = std::make_unique<SyntheticCapture>();
  } else if (c.captureSource.rfind("frames:", 0) == 0) {
    // Skips the seven characters of "frames:". A relative folder is taken from the config file's
    // folder, not from the working directory.
    fs::path folder = c.captureSource.substr(7);
    source = std::make_unique<FramesCapture>(folder.is_absolute() ? folder : c.configFolder / folder);
  } else {
    error = fmt::format("validation: unknown capture source \"{}\"", c.captureSource);
    return nullptr;
  }
  Engine::Screen::SetResolution(c.screenWidth, c.screenHeight);
  const float h = static_cast<float>(c.screenHeight);

  // An orthographic camera one world unit per screen pixel, centred on the
  // screen, so a line's world y is its screen y.
  Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform()->SetPosition({0, h * 0.5f, -10});
  auto* camera = cameraObject->AddComponent<Engine::Camera>();
  camera->orthographic = true;
  // The orthographic size is half the visible height: with a 1080-high screen it is 540 around a
  // centre at y 540, so the view covers y 0 to 1080.
  camera->orthographicSize = h * 0.5f;
  camera->backgroundColor = c.clearColor;

  Engine::GameObject* top = Engine::GameObject::Create("Line Top");
  top->transform()->SetPosition({0, c.lineTop, 0});
  Engine::GameObject* bot = Engine::GameObject::Create("Line Bot");
  bot->transform()->SetPosition({0, c.lineBot, 0});
  Engine::GameObject* root = Engine::GameObject::Create("Root");
  Engine::GameObject* floor = nullptr;
  // A floor exists only for real shadows and starts hidden, because SceneCapture reads a visible
  // floor together with shadow-only renderers as the shadow pass.
  if (c.realShadow) {
    floor = Engine::GameObject::Create("Floor");
    floor->SetActive(false);
  }

  std::vector<SpriteGeneratorManager::MatTexPack> packs;
  for (int k = 0; k < c.colors; ++k) {
    SpriteGeneratorManager::MatTexPack pack;
    pack.material = std::make_shared<Engine::Material>();
    pack.material->name = "Pack " + std::to_string(k);
    pack.texture1 = std::make_shared<Engine::Texture2D>(1, 1, Engine::Color::white());
    pack.texture2 = std::make_shared<Engine::Texture2D>(1, 1, Engine::Color::red());
    // Every pack starts on its first texture. SceneCapture recognises the colour pass by a
    // material that shows texture2, so the two must be separate texture objects.
    pack.material->SetMainTexture(pack.texture1);
    packs.push_back(pack);
  }
  std::vector<Engine::MaterialPtr> materials;
  // The renderers get the same material pointers as the packs, which ties a model's materials to
  // the packs the manager holds.
  for (const auto& p : packs) materials.push_back(p.material);
  // With no colour packs the models still get one plain material.
  if (materials.empty()) materials.push_back(std::make_shared<Engine::Material>());

  // The models, one per character, each with its clips and the neutral state.
  std::vector<Engine::Animation*> animations;
  for (const BakeConfig::Character& ch : c.characters) {
    Engine::GameObject* model = Engine::GameObject::Create(ch.name);
    model->transform()->SetParent(root->transform(), false);
    auto* animation = model->AddComponent<Engine::Animation>();
    bool dummy = false;
    for (const auto& [name, length] : c.clips) {
      animation->states.push_back({name, length});
      dummy = dummy || name == "_Dummy";
    }
    // The neutral state is added with length 0 unless the config's clips already include one of
    // that name, so it is never listed twice by this step.
    if (!dummy) animation->states.push_back({"_Dummy", 0.0f});
    model->AddComponent<Engine::Renderer>()->SetMaterials(materials);
    animations.push_back(animation);
  }

  Engine::GameObject* bakeObject = Engine::GameObject::Create("Sprite Generator");
  bakeObject->SetActive(false);  // awake once every setting is in place
  auto* m = bakeObject->AddComponent<SpriteGeneratorManager>();
  m->assetFolder = o.assets;
  m->rootObject = root->transform();
  m->maxDirection = c.maxDirection;
  using Shadow = SpriteGeneratorManager::ShadowType;
  m->shadowType = c.realShadow ? Shadow::RealShadow : c.fakeShadow ? Shadow::FakeShadowEllipse : Shadow::NoShadow;
  m->fakeShadowSprite = c.fakeShadowSprite;
  m->gamePlane = c.gamePlane;
  m->spritePath = c.spritePath;
  m->animationPath = c.animationPath;
  m->bodyRendererPath = "Body";
  m->shadowRendererPath = "Shadow";
  m->colorRendererPath = "Color";
  m->floor = floor;
  m->shadowColor = c.shadowColor;
  m->pixelHeight = static_cast<int>(c.pixelHeight);
  // The copied packs still share their materials and textures through the pointers, so a texture
  // switched through the manager's copy is the one SceneCapture sees.
  m->colors = packs;
  // A bake may ask any capture height; the named qualities are the usual ones.
  m->renderQuality = static_cast<Tools::ScreenshotTools::RenderQuality>(c.captureHeight);
  m->lineHorizontalTop = top->transform();
  m->lineHorizontalBottom = bot->transform();
  m->filterMode = c.filterMode;

  // Two set-ups: with a character list a separate object carries the models, their switches and
  // the output objects; otherwise the manager itself is given the one model and its output object.
  if (c.characterManager) {
    Engine::GameObject* charObject = Engine::GameObject::Create("Character Manager");
    auto* man = charObject->AddComponent<SpriteGeneratorCharacterManager>();
    // The output objects, one per name the config lists (else one per
    // character, named as it is).
    const std::vector<std::string> outputs = [&] {
      if (!c.outputTemplates.empty()) return c.outputTemplates;
      std::vector<std::string> names;
      for (const auto& ch : c.characters) names.push_back(ch.name);
      return names;
    }();
    // characters and willGenerate are parallel lists, so they must grow together. animations was
    // filled in the order of c.characters, which lets one index serve both.
    for (size_t k = 0; k < animations.size(); ++k) {
      man->characters.push_back(animations[k]);
      man->willGenerate.push_back(c.characters[k].willGenerate);
    }
    for (const std::string& name : outputs) man->outputTemplates.push_back(Engine::GameObject::Create(name));
  } else if (!animations.empty()) {
    m->characterName = c.characters.front().name;
    m->animator = animations.front();
    m->spriteTemplates = {Engine::GameObject::Create(c.characters.front().name)};
  }

  // The generators become components of the same object as the manager, in config order.
  for (const BakeConfig::Generator& g : c.generators) {
    SpriteGenerator* gen = nullptr;
    if (g.type == "particle") {
      auto* p = bakeObject->AddComponent<SpriteParticleGenerator>();
      Engine::GameObject* effect = Engine::GameObject::Create(g.name + " Effect");
      // The effect needs a renderer of its own: SceneCapture never counts a subject without
      // renderers as shadow-only, so its shadow pass would not be recognised.
      effect->AddComponent<Engine::Renderer>();
      effect->SetActive(false);
      p->particleSystemTemplate = effect;
      p->outputName = g.name;
      p->SetOriginalAnimationDuration(g.duration);
      gen = p;
    } else if (g.type == "image") {
      gen = bakeObject->AddComponent<ImageGenerator2>();
    } else {
      gen = bakeObject->AddComponent<SpriteGenerator>();
    }
    gen->m_AnimationName = g.animationName;
    gen->m_AnimationFrameRate = g.frameRate;
    gen->m_AnimationDuration = g.duration;
    gen->m_AnimationLoop = g.loop;
    // A particle gets the fixed value 1; the other types take the config's mask.
    gen->m_AnimationDirections = g.type == "particle" ? 1 : c.directionMask;
    // A disabled generator is still added, only switched off.
    gen->SetEnabled(g.enabled);
  }
  // The capture source moves into the renderer here and must not be used afterwards in this
  // function.
  camera->renderer =
      std::make_shared<SceneCapture>(std::move(source), Engine::Ref<SpriteGeneratorManager>(m), o.dumpCaptures);
  // Kept last, so that the manager wakes with its generators, its models and the camera's renderer
  // already in place.
  bakeObject->SetActive(true);
  return m;
}

// Bakes one config from start to end in a freshly reset world. It blocks until the manager
// finishes, fails validation or disappears, or until kFrameLimit steps have passed.
SpriteBaker::Result SpriteBaker::Run(const BakeConfig& c, const Options& o,
                                     const std::function<void(const std::string&)>& print) {
  // Remembered before BuildScene changes the resolution and the bake runs, so that the same values
  // can be put back at the end.
  const int screenWidth = Engine::Screen::Width(), screenHeight = Engine::Screen::Height();
  const float fixedStep = Engine::Time::fixedDeltaTime();
  const auto quality = Tools::ScreenshotTools::renderQuality();
  Engine::World::Reset();
  Engine::Time::SetFixedDeltaTime(kStep);
  // Forwards the engine's log to the caller while the bake runs. The lambda holds print by
  // reference, so the listener has to be removed before this function returns.
  const int token = Engine::Log::AddListener(
      [&print](Engine::LogType, std::string_view message, std::string_view) { print(std::string(message)); });
  // Failure is the starting value, so a manager that vanishes or a bake that reaches the frame
  // limit needs no assignment of its own.
  Result result = Result::FAILED;
  std::string error;
  Engine::Ref<SpriteGeneratorManager> manager = BuildScene(c, o, error);
  if (!manager) {
    print(error);
    result = Result::VALIDATION_FAILED;
  } else {
    std::string shown;
    for (int frame = 0; frame < kFrameLimit; ++frame) {
      Engine::World::Step(kStep);
      // Fetched again after each step, because the step may have destroyed the manager.
      SpriteGeneratorManager* m = manager.Get();
      if (!m) break;
      const std::string label = m->label();
      if (label != shown && !label.empty()) print(label);
      // Stored even when empty, so a label is printed once while it stays, and again if it returns
      // after a blank.
      shown = label;
      if (m->state() == SpriteGeneratorManager::State::FINISH) {
        // Reaching the end is not enough: a single counted failure turns the result into FAILED.
        result = m->failures() > 0 ? Result::FAILED : Result::FINISH;
        break;
      }
      if (m->state() == SpriteGeneratorManager::State::VALIDATION_FAILED) {
        result = Result::VALIDATION_FAILED;
        break;
      }
      // Reached on the last step only when neither end state was seen, as both leave the loop
      // above.
      if (frame + 1 == kFrameLimit)
        print(fmt::format("bake: still {} after {} frames", static_cast<int>(m->state()), kFrameLimit));
    }
  }
  // Removed before the reset below, so messages logged during the teardown do not reach print.
  Engine::Log::RemoveListener(token);
  // Nothing of the baking scene outlives the run.
  Engine::World::Reset();
  // The time scale is set to normal speed, not to a remembered value, unlike the settings that
  // follow.
  Engine::Time::SetTimeScale(1.0f);
  Engine::Time::SetFixedDeltaTime(fixedStep);
  Engine::Screen::SetResolution(screenWidth, screenHeight);
  Tools::ScreenshotTools::SetRenderQuality(quality);
  return result;
}

}  // namespace Quill::TwoD
