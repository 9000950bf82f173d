#pragma once
#include "engine/Component.h"

namespace Engine {

// Put by the asset system on every object it instantiates, so destroying the
// object gives back the load that made it (once; ReleaseInstance may have
// done so already). A copy made by Instantiate tracks nothing.
class InstanceTracker final : public Component {
 public:
  InstanceTracker() = default;
  InstanceTracker(const InstanceTracker& other) : Component(other) {}
  ENGINE_COMPONENT(InstanceTracker)

  void Track() { tracking_ = true; }
  bool tracking() const { return tracking_; }
  void OnDestroy() override;

 private:
  bool tracking_ = false;
};

}  // namespace Engine
