/*
 * Keeps one tab of a group looking selected by listening to the buttons' clicks. InitTab wires the
 * listeners once, then clicks the default tab through its event, so other listeners on that button
 * run too.
 */
#include "framework/ui/TabButton.h"

#include "engine/CloneMap.h"
#include "framework/core/Utils.h"

namespace Drovane {

void TabButton::Awake() {
  if (!useCustomInit) InitTab();
}

void TabButton::InitTab() {
  if (!_isInitialized) {
    _isInitialized = true;
    Engine::Ref<TabButton> self(this);
    for (auto& tab : buttons) {
      if (DisableStateButton* button = tab.Get()) {
        // Both references are captured weakly and resolved at click time, so the listener does
        // nothing once the group is gone.
        Engine::Ref<DisableStateButton> target(button);
        button->OnClickNoraml().AddListener([self, target] {
          if (TabButton* group = self.Get()) group->SelectTab(target.Get());
        });
      }
    }
  }
  if (DisableStateButton* def = defaultSelectButton.Get()) def->OnClickNoraml().Invoke();
}

void TabButton::SelectTab(DisableStateButton* selectedButton) {
  // A null selection matches no live button, so every tab returns to its enabled look.
  for (auto& tab : buttons) {
    if (DisableStateButton* button = tab.Get()) button->SetDisableState(button == selectedButton);
  }
}

void TabButton::SelectTab(int index) {
  if (!Utils::IsValidRange(index, buttons)) return;
  SelectTab(buttons[static_cast<size_t>(index)].Get());
}

void TabButton::RemapReferences(const Engine::CloneMap& map) {
  for (auto& tab : buttons) map.Remap(tab);
  map.Remap(defaultSelectButton);
}

}  // namespace Drovane
