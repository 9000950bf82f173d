#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace VantrelPuzzle::GameItem {
class RiderBase;
}

namespace VantrelPuzzle::Data {

// What the hero rows need of a built hero model; the character templates fill
// the entries. An empty entry reads as nothing there: no RiderBase, no parts holder.
struct RiderModelRegistry {
  static RiderModelRegistry& Instance() {
    static RiderModelRegistry registry;
    return registry;
  }
  void Reset() { *this = RiderModelRegistry(); }

  // The RiderBase on the model object, or null.
  std::function<GameItem::RiderBase*(Engine::GameObject* model)> FindRider;
  // Shows the parts on the rider's parts holder; false when it has none.
  std::function<bool(GameItem::RiderBase& rider, const std::vector<std::string>& parts)> ShowParts;
};

}  // namespace VantrelPuzzle::Data
