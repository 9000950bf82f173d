/*
 * Loads a folder of numbered PNG frames into sprite lists, one set per direction. Load first
 * collects the direction folders, then sorts each folder's files into body, shadow and colour
 * layers, and last decodes them into slots given by their frame number. Within a direction the
 * three lists have equal length, so one frame index fits them all. A failed file leaves a null
 * slot and an error line, and loading goes on.
 */
#include "sprite/BakedSpriteSet.h"

#include <charconv>
#include <map>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/image/Png.h"

namespace Quill::TwoD {

namespace fs = std::filesystem;

namespace {

// A plain decimal number (no sign, no padding beyond "0"), or -1.
int NumberOf(std::string_view text) {
  // The six-character limit keeps the value well inside an int.
  if (text.empty() || text.size() > 6) return -1;
  // "0" passes but "07" does not, so "7" and "07" cannot compete for one slot.
  if (text.size() > 1 && text[0] == '0') return -1;
  int v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars stops at the first non-digit, so the end check rejects names such as "12a".
  if (ec != std::errc() || p != text.data() + text.size() || v < 0) return -1;
  return v;
}

Engine::SpritePtr LoadSprite(const fs::path& file, BakedSpriteSet& set) {
  auto& errors = set.errors;
  Engine::Png::Decoded d = Engine::Png::Read(file);
  if (!d.image) {
    Engine::Log::Warningf("sprite: {}", d.error);
    errors.push_back(d.error);
    return nullptr;
  }
  auto s = std::make_shared<Engine::Sprite>();
  s->name = file.stem().string();
  s->id = file.string();
  s->textureName = file.string();
  const float w = static_cast<float>(d.image->width());
  const float h = static_cast<float>(d.image->height());
  s->rect = {0, 0, w, h};
  s->pivot = {w * 0.5f, 0.0f};
  d.image->name = s->name;
  // Keyed by the sprite's address: lookup works for this very object, not for another sprite with
  // the same name.
  set.pixels[s.get()] = d.image;
  return s;
}

}  // namespace

// Takes the first direction that has entries. Null slots count too, since Load sizes body to the
// highest frame of any layer.
int BakedSpriteSet::frameCount() const {
  for (const SpriteDirection& d : directions) {
    if (!d.body.empty()) return static_cast<int>(d.body.size());
  }
  return 0;
}

BakedSpriteSet BakedSpriteSet::Load(const fs::path& spriteFolder) {
  BakedSpriteSet set;
  std::error_code ec;
  std::map<int, fs::path> dirs;
  for (const auto& entry : fs::directory_iterator(spriteFolder, ec)) {
    if (!entry.is_directory(ec) || entry.is_symlink(ec)) continue;
    int d = NumberOf(entry.path().filename().string());
    // The limit of 64 bounds the size of the directions list below.
    if (d >= 0 && d < 64) dirs[d] = entry.path();
  }
  if (ec) {
    set.errors.push_back("cannot read " + spriteFolder.string() + ": " + ec.message());
    Engine::Log::Warningf("sprite: {}", set.errors.back());
    return set;
  }
  if (dirs.empty()) return set;
  // Sized by the highest number, not by the count: folders 0 and 4 give five entries, with 1 to 3
  // left empty.
  set.directions.resize(static_cast<size_t>(dirs.rbegin()->first) + 1);
  for (const auto& [d, path] : dirs) {
    // Layer files by frame number; a frame exists when any layer has it.
    std::map<int, fs::path> layers[3];
    for (const auto& entry : fs::directory_iterator(path, ec)) {
      if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
      const std::string name = entry.path().filename().string();
      // At least five characters means one before ".png", so reading stem[0] below is valid.
      if (name.size() < 5 || name.compare(name.size() - 4, 4, ".png") != 0) continue;
      std::string_view stem(name.data(), name.size() - 4);
      int layer = 0;
      if (stem[0] == 's') layer = 1;
      if (stem[0] == 'c') layer = 2;
      if (layer != 0) stem.remove_prefix(1);
      int i = NumberOf(stem);
      if (i >= 0) layers[layer][i] = entry.path();
    }
    int frames = 0;
    for (auto& l : layers) {
      // The highest frame of any layer sets the length: body up to 3 and shadow up to 5 give 6
      // slots in all three lists.
      if (!l.empty()) frames = std::max(frames, l.rbegin()->first + 1);
    }
    SpriteDirection& out = set.directions[static_cast<size_t>(d)];
    out.body.resize(static_cast<size_t>(frames));
    out.shadows.resize(static_cast<size_t>(frames));
    out.colors.resize(static_cast<size_t>(frames));
    std::vector<Engine::SpritePtr>* lists[3] = {&out.body, &out.shadows, &out.colors};
    for (int l = 0; l < 3; ++l) {
      for (const auto& [i, file] : layers[l]) (*lists[l])[static_cast<size_t>(i)] = LoadSprite(file, set);
    }
  }
  return set;
}

}  // namespace Quill::TwoD
