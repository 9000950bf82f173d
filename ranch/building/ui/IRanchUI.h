#pragma once

namespace Engine {
class Component;
}

namespace VantrelPuzzle::Ranch::Building::UI {

// A ranch screen the building manager refreshes. The component is the object
// whose life decides whether the screen still counts as open.
class IRanchUI {
 public:
  virtual ~IRanchUI() = default;
  virtual void OnUpdateUI() = 0;
  virtual void OnChangedDay() = 0;
  virtual Engine::Component* RanchUIOwner() = 0;
};

}  // namespace VantrelPuzzle::Ranch::Building::UI
