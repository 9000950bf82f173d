/*
 * Hands the button's label reference to the clone map for remapping.
 */
#include "framework/ui/DropdownButton.h"

#include "engine/CloneMap.h"

namespace Drovane {

void DropdownButton::RemapReferences(const Engine::CloneMap& map) { map.Remap(buttonText); }

}  // namespace Drovane
