/*
 * Keeps a duplicate-free list of member toggles and turns members off, either all of them or all
 * but the one that has just come on. The entries are Refs, so code that acts on a toggle fetches
 * its pointer first and skips null.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace Engine {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  if (!toggle) return;
  for (auto& t : toggles_) {
    if (t == toggle) return;
  }
  toggles_.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  // Entries whose toggle is already destroyed go in the same sweep.
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return t.IsNullOrDestroyed() || t == toggle; });
}

int ToggleGroup::toggleCount() const {
  return static_cast<int>(std::count_if(toggles_.begin(), toggles_.end(), [](auto& t) { return t.IsAssigned(); }));
}

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  for (auto& t : toggles_) {
    if (Toggle* p = t.Get(); p && p->isOn()) return p;
  }
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  // Lifted for the pass, since a group that forbids switching off would hold its lit toggle on;
  // the old setting returns afterwards.
  bool keep = allowSwitchOff;
  allowSwitchOff = true;
  for (size_t i = 0; i < toggles_.size(); ++i) {
    if (Toggle* p = toggles_[i].Get()) p->Set(false, sendCallback);
  }
  allowSwitchOff = keep;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  // By index, because a listener invoked below may register or remove members.
  for (size_t i = 0; i < toggles_.size(); ++i) {
    Toggle* p = toggles_[i].Get();
    if (!p || p == toggle || !p->isOn()) continue;
    // Bypass the group's own switch-off rule: another member takes over.
    p->isOn_ = false;
    p->ShowGraphic();
    if (sendCallback) p->onValueChanged.Invoke(false);
  }
}

}  // namespace Engine
