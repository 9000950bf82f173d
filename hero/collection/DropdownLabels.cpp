/*
 * Writes label texts onto a dropdown's menu buttons and copies one entry's text to its
 * current-text display, passing over null references on the way.
 */
#include "hero/collection/DropdownLabels.h"

#include "engine/ui/Text.h"

namespace VantrelPuzzle::Collection {

void SetDropdownLabels(const Drovane::Dropdown& dropdown, const std::vector<std::string>& labels) {
  const auto& buttons = dropdown.dropdownButtons();
  // The shorter list sets the bound: with 6 buttons and 4 labels, the last two buttons keep their
  // text.
  for (size_t i = 0; i < buttons.size() && i < labels.size(); ++i)
    if (Drovane::DropdownButton* b = buttons[i].Get())
      if (Engine::Text* text = b->buttonText.Get()) text->SetText(labels[i]);
}

void ShowDropdownLabel(Drovane::Dropdown& dropdown, const std::vector<std::string>& labels, int index) {
  Engine::Text* current = dropdown.currentText.Get();
  if (!current || index < 0) return;
  // The chosen button's text; the label itself when the menu has no such button.
  const auto& buttons = dropdown.dropdownButtons();
  if (static_cast<size_t>(index) < buttons.size())
    if (Drovane::DropdownButton* b = buttons[static_cast<size_t>(index)].Get())
      if (const Engine::Text* text = b->buttonText.Get()) {
        current->SetText(text->text());
        return;
      }
  // An index beyond both lists leaves the current text as it was.
  if (static_cast<size_t>(index) < labels.size()) current->SetText(labels[static_cast<size_t>(index)]);
}

}  // namespace VantrelPuzzle::Collection
