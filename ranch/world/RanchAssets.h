#pragma once
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Task.h"

namespace VantrelPuzzle::Ranch {

// Instances of the ranch's models, residents and weather objects, by catalog
// address. Tests replace the loader to choose when and whether loads arrive.
class RanchAssets {
 public:
  using Loader = std::function<Engine::Task<Engine::GameObject*>(const std::string& address)>;
  // Faults when the address does not load.
  static Engine::Task<Engine::GameObject*> LoadInstance(const std::string& address);
  // An empty loader restores the asset manager's.
  static void SetLoader(Loader loader);
};

}  // namespace VantrelPuzzle::Ranch
