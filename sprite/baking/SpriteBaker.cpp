#include "sprite/baking/SpriteBaker.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "sprite/baking/CaptureSource.h"
#include "sprite/baking/FrameTrim.h"
#include "sprite/baking/SafePath.h"
#include "sprite/image/Png.h"

namespace Quill::TwoD {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

Engine::Color ColorOf(const json& j, Engine::Color fallback) {
  if (!j.is_array() || j.size() != 4) return fallback;
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

bool WriteText(const fs::path& path, const std::string& text, std::string& error) {
  return Tools::Png::WriteFileAtomic(path, std::vector<uint8_t>(text.begin(), text.end()), &error);
}

// Deletes and recreates one output folder, after the path check.
bool FreshFolder(const fs::path& assets, const std::vector<std::string>& parts, fs::path& out, std::string& error) {
  if (!Tools::SafePath::Join(assets, parts, out, error)) return false;
  std::error_code ec;
  fs::remove_all(out, ec);
  if (ec) {
    error = "cannot remove " + out.string() + ": " + ec.message();
    return false;
  }
  fs::create_directories(out, ec);
  if (ec) {
    error = "cannot create " + out.string() + ": " + ec.message();
    return false;
  }
  return true;
}

// A render target holds 8 bits per channel: captures are kept at that
// precision, so saved captures bake to the same sprites.
Engine::Texture2D Quantize(Engine::Texture2D t) {
  for (Engine::Color& c : t.pixels()) {
    c = {Tools::Png::ToByte(c.r) / 255.0f, Tools::Png::ToByte(c.g) / 255.0f, Tools::Png::ToByte(c.b) / 255.0f,
         Tools::Png::ToByte(c.a) / 255.0f};
  }
  return t;
}

}  // namespace

bool BakeConfig::Load(const fs::path& file, BakeConfig& c, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot open " + file.string();
    return false;
  }
  try {
    json j = json::parse(in);
    c = BakeConfig{};
    c.configFolder = file.parent_path();
    c.spritePath = j.value("spritePath", c.spritePath);
    c.animationPath = j.value("animationPath", c.animationPath);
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
    c.realShadow = j.value("shadowType", std::string("None")) == "RealShadow";
    c.shadowColor = ColorOf(j.value("shadowColor", json()), c.shadowColor);
    c.clearColor = ColorOf(j.value("clearColor", json()), c.clearColor);
    c.colors = j.value("colors", c.colors);
    const std::string filter = j.value("filterMode", std::string("Average"));
    using F = Tools::TextureTools::ImageFilterMode;
    c.filterMode = filter == "Nearest" ? F::Nearest : filter == "Biliner" ? F::Biliner : F::Average;
    c.captureSource = j.value("captureSource", c.captureSource);
    if (j.contains("characters")) {
      for (const json& ch : j["characters"])
        c.characters.push_back({ch.at("name").get<std::string>(), ch.value("willGenerate", true)});
    } else {
      c.characters.push_back({j.value("characterName", std::string("Character")), true});
    }
    if (j.contains("outputTemplates")) c.outputTemplates = j["outputTemplates"].get<std::vector<std::string>>();
    for (const json& g : j.at("generators")) {
      Generator gen;
      gen.type = g.value("type", gen.type);
      gen.animationName = g.at("animationName").get<std::string>();
      gen.name = g.value("name", gen.animationName);
      gen.frameRate = g.value("frameRate", gen.frameRate);
      gen.duration = g.value("duration", gen.duration);
      gen.loop = g.value("loop", gen.loop);
      gen.enabled = g.value("enabled", gen.enabled);
      c.generators.push_back(gen);
    }
    if (j.contains("clips")) {
      for (auto& [name, len] : j["clips"].items()) c.clips.emplace_back(name, len.get<float>());
    }
  } catch (const std::exception& e) {
    error = file.string() + ": " + e.what();
    return false;
  }
  if (c.maxDirection < 1 || c.maxDirection > 64 || c.screenWidth <= 0 || c.screenHeight <= 0 || c.captureHeight <= 0 ||
      c.captureHeight > Tools::Png::kMaxSide) {
    error = file.string() + ": directions, screen or capture size out of range";
    return false;
  }
  return true;
}

float SpriteBaker::TextureScale(const BakeConfig& c) {
  const float distance =
      std::fabs(c.lineTop - c.lineBot) * static_cast<float>(c.captureHeight) / static_cast<float>(c.screenHeight);
  return distance > 0.0f ? c.pixelHeight / distance : 0.0f;
}

SpriteBaker::Result SpriteBaker::Run(const BakeConfig& c, const Options& o,
                                     const std::function<void(const std::string&)>& print) {
  print("Please wait...");
  // Validation: nothing is written before all of it passes.
  if (std::fabs(c.lineTop - c.lineBot) < 1.0f || c.lineTop < c.lineBot) {
    print("The top line and bot line MUST NOT be overlapping on the Game View!");
    return Result::VALIDATION_FAILED;
  }
  if (c.characters.empty()) {
    print("You must to assign your characters to SpriteGeneratorCharacterManager");
    return Result::VALIDATION_FAILED;
  }
  if (!c.outputTemplates.empty() && c.outputTemplates.size() != c.characters.size()) {
    print("outputTemplates must have one entry per character: run Quill / TwoD / Multi Characters");
    return Result::VALIDATION_FAILED;
  }
  for (const auto& g : c.generators) {
    if (!g.enabled) continue;
    const int quantity = static_cast<int>(std::nearbyint(g.frameRate * g.duration));
    if (quantity <= 0) {
      print(fmt::format("validation: generator \"{}\" has no frames", g.animationName));
      return Result::VALIDATION_FAILED;
    }
    if (g.type == "character") {
      bool found = false;
      for (const auto& [name, len] : c.clips) found = found || (name == g.animationName && len > 0.0f);
      if (!found) {
        print(fmt::format("validation: the subject has no clip \"{}\"", g.animationName));
        return Result::VALIDATION_FAILED;
      }
    }
  }
  std::unique_ptr<ICaptureSource> source;
  if (c.captureSource == "synthetic") {
    source = std::make_unique<SyntheticCapture>();
  } else if (c.captureSource.rfind("frames:", 0) == 0) {
    fs::path folder = c.captureSource.substr(7);
    source = std::make_unique<FramesCapture>(folder.is_absolute() ? folder : c.configFolder / folder);
  } else {
    print(fmt::format("validation: unknown capture source \"{}\"", c.captureSource));
    return Result::VALIDATION_FAILED;
  }
  print("Start generating sprites");

  const int ch = c.captureHeight;
  const int cw = Tools::ScreenshotTools::MaxWidthFor(ch, c.screenWidth, c.screenHeight);
  const float toCapture = static_cast<float>(ch) / static_cast<float>(c.screenHeight);
  const float scale = TextureScale(c);
  bool failed = false;

  struct Job {
    std::string character;
    const BakeConfig::Generator* gen;
  };
  std::vector<Job> jobs;
  for (size_t k = 0; k < c.characters.size(); ++k) {
    if (!c.characters[k].willGenerate) continue;
    const std::string name = k < c.outputTemplates.size() ? c.outputTemplates[k] : c.characters[k].name;
    for (const auto& g : c.generators)
      if (g.enabled && g.type == "character") jobs.push_back({name, &g});
  }
  for (const auto& g : c.generators)
    if (g.enabled && g.type == "particle") jobs.push_back({g.name, &g});

  // The background as the camera leaves it, measured once on the first model.
  Engine::Color maskColor = c.clearColor;
  for (const Job& job : jobs) {
    if (job.gen->type != "character") continue;
    CaptureView calibration;
    calibration.character = job.character;
    calibration.animationName = job.gen->animationName;
    calibration.maxDirection = c.maxDirection;
    calibration.clearColor = c.clearColor;
    calibration.lineTop = c.lineTop * toCapture;
    calibration.lineBot = c.lineBot * toCapture;
    const Engine::Color first = source->ReadFirstPixel(calibration, cw, ch);
    maskColor = {Tools::Png::ToByte(first.r) / 255.0f, Tools::Png::ToByte(first.g) / 255.0f,
                 Tools::Png::ToByte(first.b) / 255.0f, Tools::Png::ToByte(first.a) / 255.0f};
    break;
  }

  for (const Job& job : jobs) {
    const auto& g = *job.gen;
    const bool particle = g.type == "particle";
    const int quantity = static_cast<int>(std::nearbyint(g.frameRate * g.duration));
    std::string error;
    fs::path spriteFolder, clipFolder;
    if (!FreshFolder(o.assets, {c.spritePath, job.character, g.animationName}, spriteFolder, error) ||
        (!c.animationPath.empty() &&
         !FreshFolder(o.assets, {c.animationPath, job.character, g.animationName}, clipFolder, error))) {
      print(fmt::format("bake: {}/{} failed: {}", job.character, g.animationName, error));
      failed = true;
      continue;
    }
    const int directions = particle ? 1 : c.maxDirection;
    for (int d = 0; d < directions; ++d) {
      if (!particle && (c.directionMask & (1 << d)) == 0) continue;
      DirectionFrames frames;
      for (int i = 0; i < quantity; ++i) {
        CaptureView view;
        view.character = job.character;
        view.animationName = g.animationName;
        view.direction = d;
        view.maxDirection = c.maxDirection;
        view.frame = i;
        view.frames = quantity;
        view.particle = particle;
        view.age = static_cast<float>(i) / g.frameRate;
        view.duration = g.duration;
        view.clearColor = c.clearColor;
        view.lineTop = c.lineTop * toCapture;
        view.lineBot = c.lineBot * toCapture;
        auto take = [&](CaptureView::Pass pass, const char* prefix) {
          view.pass = pass;
          Engine::Texture2D raw = Quantize(source->Capture(view, cw, ch));
          if (!o.dumpCaptures.empty()) {
            fs::path dir = o.dumpCaptures / job.character / g.animationName / std::to_string(d);
            std::error_code ec;
            fs::create_directories(dir, ec);
            std::string dumpError;
            if (!Tools::Png::Write(dir / (prefix + std::to_string(i) + ".png"), raw, &dumpError)) print(dumpError);
          }
          return raw;
        };
        frames.body.push_back(take(CaptureView::Pass::Body, ""));
        frames.shadows.push_back(c.realShadow && !particle
                                     ? std::optional<Engine::Texture2D>(take(CaptureView::Pass::Shadow, "s"))
                                     : std::nullopt);
        frames.colors.push_back(c.colors > 0 && !particle
                                    ? std::optional<Engine::Texture2D>(take(CaptureView::Pass::Color, "c"))
                                    : std::nullopt);
      }
      // Resized one image at a time; the progress label is the share done.
      const int perFrame = 1 + (frames.shadows.front() ? 1 : 0) + (frames.colors.front() ? 1 : 0);
      const int total = perFrame * quantity;
      int done = 0;
      auto resize = [&](Engine::Texture2D& t) {
        t = Tools::TextureTools::ResizeTexture(t, c.filterMode, scale);
        ++done;
        print(fmt::format("{:.2f}%", 100.0 * done / total));
      };
      for (int i = 0; i < quantity; ++i) {
        resize(frames.body[static_cast<size_t>(i)]);
        if (frames.shadows[static_cast<size_t>(i)]) resize(*frames.shadows[static_cast<size_t>(i)]);
        if (frames.colors[static_cast<size_t>(i)]) resize(*frames.colors[static_cast<size_t>(i)]);
      }
      const Engine::Color mask = particle ? Engine::Color::black() : maskColor;
      std::optional<QuillRect> rect = FrameTrim::GetMaxBound(frames, mask, particle);
      if (!rect) {
        print(fmt::format("bake: {} / {} direction {} failed: no content in any frame", job.character, g.animationName,
                          d));
        failed = true;
        continue;
      }
      FrameTrim::Trim(frames, *rect, mask, c.shadowColor, c.colors > 0 && !particle);
      fs::path dirFolder = spriteFolder / std::to_string(d);
      std::error_code ec;
      fs::create_directories(dirFolder, ec);
      json layers = json::array();
      bool ok = !ec;
      for (int i = 0; i < quantity && ok; ++i) {
        const std::string n = std::to_string(i);
        const std::string rel =
            "Assets/" + c.spritePath + "/" + job.character + "/" + g.animationName + "/" + std::to_string(d) + "/";
        json entry = {{"body", rel + n + ".png"}, {"shadow", nullptr}, {"color", nullptr}};
        ok = Tools::Png::Write(dirFolder / (n + ".png"), frames.body[static_cast<size_t>(i)], &error);
        if (ok && frames.shadows[static_cast<size_t>(i)]) {
          ok = Tools::Png::Write(dirFolder / ("s" + n + ".png"), *frames.shadows[static_cast<size_t>(i)], &error);
          entry["shadow"] = rel + "s" + n + ".png";
        }
        if (ok && frames.colors[static_cast<size_t>(i)]) {
          ok = Tools::Png::Write(dirFolder / ("c" + n + ".png"), *frames.colors[static_cast<size_t>(i)], &error);
          entry["color"] = rel + "c" + n + ".png";
        }
        layers.push_back(entry);
      }
      if (ok && !clipFolder.empty()) {
        json clip = {{"animation", g.animationName},
                     {"direction", d},
                     {"frameRate", g.frameRate},
                     {"duration", g.duration},
                     {"loop", g.loop},
                     {"spritePackingTag", job.character},
                     {"renderers", {{"body", "Body"}, {"shadow", "Shadow"}, {"color", "Color"}}},
                     {"rect", {rect->x, rect->y, rect->width, rect->height}},
                     {"frames", layers}};
        ok = WriteText(clipFolder / (g.animationName + std::to_string(d) + ".anim"), clip.dump(2) + "\n", error);
      }
      if (!ok) {
        print(fmt::format("bake: {} / {} direction {} failed: {}", job.character, g.animationName, d,
                          error.empty() ? ec.message() : error));
        failed = true;
      }
    }
  }
  print("Done!");
  return failed ? Result::FAILED : Result::FINISH;
}

}  // namespace Quill::TwoD
