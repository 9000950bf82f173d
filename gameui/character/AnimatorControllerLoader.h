#pragma once
#include <string>

#include "engine/Task.h"
#include "engine/anim/AnimatorController.h"
#include "framework/asset/AssetCacheType.h"

namespace VantrelPuzzle::GameItem {

// Character animation controllers are our controller JSON under
// <assets>/animation/<name>.controller.json. Templates read them at build
// time; a controller swapped in later (rider-for-mount, result poses) comes
// through the asset loader as a catalog text entry of the same document.
class AnimatorControllerLoader {
 public:
  // Null with a log line when the document does not parse.
  static Engine::AnimatorControllerPtr FromText(const std::string& text, const std::string& name);
  // The file of that name, read once and kept; null with a log line when
  // missing or malformed.
  static Engine::AnimatorControllerPtr LoadFile(const std::string& name);
  // Through the framework's asset loader; null when the address does not load.
  static Engine::Task<Engine::AnimatorControllerPtr> LoadAsync(std::string address, Drovane::AssetCacheType cacheType);
  static void ClearCache();
};

}  // namespace VantrelPuzzle::GameItem
