#pragma once
#include <string>
#include <vector>

#include "framework/ui/Dropdown.h"

namespace VantrelPuzzle::Collection {

// The collection dropdowns' shared steps: a menu of the given labels, and
// showing one entry's label as the dropdown's current text.
void SetDropdownLabels(const Drovane::Dropdown& dropdown, const std::vector<std::string>& labels);
void ShowDropdownLabel(Drovane::Dropdown& dropdown, const std::vector<std::string>& labels, int index);

}  // namespace VantrelPuzzle::Collection
