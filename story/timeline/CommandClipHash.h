#pragma once
#include <climits>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/timeline/Director.h"

namespace VantrelPuzzle {

// A clip's named field hashed as the animator hashes names, else its stored
// hash (0 when that is no 32-bit integer).
inline int CommandClipHash(const Engine::TimelineClip& clip, const char* nameKey, const char* hashKey) {
  if (auto it = clip.texts.find(nameKey); it != clip.texts.end()) return Engine::Animator::StringToHash(it->second);
  const double hash = clip.Number(hashKey);
  if (!std::isfinite(hash) || hash < INT_MIN || hash > INT_MAX) return 0;
  return static_cast<int>(hash);
}

}  // namespace VantrelPuzzle
