#pragma once
#include <functional>

#include "framework/asset/AssetCacheType.h"

namespace VantrelPuzzle::Ranch::Building::UI {

// The mini-games' sound events go through here: the sound manager plays them
// when it exists, and an observer (tests, the console) hears every one.
struct MiniGameSound {
  static void Play(int soundEvent, Drovane::AssetCacheType cacheType);
  static inline std::function<void(int)> observer;
};

}  // namespace VantrelPuzzle::Ranch::Building::UI
