#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace Engine {

class Toggle;

// At most one toggle of the group is on; with allowSwitchOff = false the one
// that is on cannot be turned off by itself.
class ToggleGroup : public Component {
 public:
  ToggleGroup() = default;
  // Members are not copied: copied toggles register themselves.
  ToggleGroup(const ToggleGroup& other) : Component(other), allowSwitchOff(other.allowSwitchOff) {}

  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  Toggle* GetFirstActiveToggle() const;
  void SetAllTogglesOff(bool sendCallback = true);
  // Turns the others off when `toggle` turns on.
  void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  int toggleCount() const;
  ENGINE_COMPONENT(ToggleGroup)

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace Engine
