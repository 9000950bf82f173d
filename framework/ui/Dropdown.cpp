/*
 * Builds a list of buttons by cloning a template under the root object, and opens or closes the
 * list by toggling that root. _Init makes the clones, wires each click to the virtual
 * ClickDropdownButton and leaves the list closed; ClickShowDropdown opens it.
 */
#include "framework/ui/Dropdown.h"

#include "engine/CloneMap.h"
#include "framework/core/Utils.h"

namespace Drovane {

void Dropdown::_Init(int dropdownCount) {
  if (!_dropdownButtons.empty() && static_cast<int>(_dropdownButtons.size()) == dropdownCount) {
    HideDropdown();
    return;
  }
  for (auto& made : _dropdownButtons) {
    if (DropdownButton* b = made.Get()) Engine::Object::Destroy(b->gameObject());
  }
  _dropdownButtons.clear();
  DropdownButton* original = baseButton.Get();
  Engine::GameObject* root = buttonRoot.Get();
  if (original && root) {
    Engine::Ref<Dropdown> self(this);
    for (int i = 0; i < dropdownCount; ++i) {
      DropdownButton* copy = Engine::Instantiate(original, root->transform());
      if (!copy) continue;
      Utils::SetIdentity(copy->transform());
      Utils::SetObjectActive(copy->gameObject(), true);
      if (Engine::Button* button = copy->Button()) {
        // Each listener captures its own i by value, so the clone made with i = 2 reports 2. The
        // self reference is resolved at click time, so a click does nothing once the dropdown is
        // gone.
        button->onClick.AddListener([self, i] {
          if (Dropdown* d = self.Get()) {
            d->ClickDropdownButton(i);
            d->HideDropdown();
          }
        });
      }
      _dropdownButtons.emplace_back(copy);
    }
  }
  HideDropdown();
}

void Dropdown::HideDropdown() { Utils::SetObjectActive(buttonRoot, false); }

void Dropdown::ClickShowDropdown() { Utils::SetObjectActive(buttonRoot, true); }

void Dropdown::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(currentText);
  map.Remap(baseButton);
  map.Remap(buttonRoot);
}

}  // namespace Drovane
