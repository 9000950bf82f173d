#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "framework/ui/DropdownButton.h"

namespace Drovane {

// A simple drop-down list; derived classes say what a choice does.
class Dropdown : public Engine::Component {
 public:
  Engine::Ref<Engine::Text> currentText;
  Engine::Ref<DropdownButton> baseButton;
  // Holds the list; shown or hidden as the open menu.
  Engine::Ref<Engine::GameObject> buttonRoot;

  virtual void ClickDropdownButton(int buttonIndex) = 0;
  void ClickShowDropdown();
  // Replaces the callback derived classes run when a menu click chose an entry.
  void SetChangedCallback(std::function<void()> callback) { _onDropdownChanged = std::move(callback); }

  const std::vector<Engine::Ref<DropdownButton>>& dropdownButtons() const { return _dropdownButtons; }

  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  // The same count again keeps the buttons that exist.
  void _Init(int dropdownCount);
  void HideDropdown();

  std::vector<Engine::Ref<DropdownButton>> _dropdownButtons;
  // Run by derived classes after a menu click chose an entry; restoring the
  // default does not run it.
  std::function<void()> _onDropdownChanged;
};

}  // namespace Drovane
