#pragma once
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Texture2D.h"
#include "sprite/SpriteAnimator.h"

namespace Quill::TwoD {

// Reads one baked animation from disk: the sprite folder holds a folder per
// direction number, each with numbered frames "<i>.png" (body), "s<i>.png"
// (shadow) and "c<i>.png" (colour).
struct BakedSpriteSet {
  std::vector<SpriteDirection> directions;
  // One line per file that could not be read (the entry stays null).
  std::vector<std::string> errors;

  // The pixels behind each loaded sprite (sprites themselves carry none).
  std::unordered_map<const Engine::Sprite*, Engine::Texture2DPtr> pixels;

  int frameCount() const;
  // Null for a sprite that is not of this set.
  Engine::Texture2DPtr PixelsOf(const Engine::Sprite* sprite) const {
    auto it = pixels.find(sprite);
    return it == pixels.end() ? nullptr : it->second;
  }
  bool empty() const { return frameCount() == 0; }

  // Directions and frames are ordered by number, never as text; a missing
  // direction number is an empty direction and a missing layer file a null
  // entry. Broken or oversized files are logged and left null.
  static BakedSpriteSet Load(const std::filesystem::path& spriteFolder);
};

}  // namespace Quill::TwoD
