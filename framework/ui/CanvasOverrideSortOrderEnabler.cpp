/*
 * Writes one order on enable and another on disable; both are skipped while enableSortOrder is
 * false or the canvas is missing.
 */
#include "framework/ui/CanvasOverrideSortOrderEnabler.h"

#include "engine/CloneMap.h"

namespace Drovane {

void CanvasOverrideSortOrderEnabler::Apply(int order) {
  Engine::Canvas* canvas = targetCanvas.Get();
  if (!enableSortOrder || !canvas) return;
  canvas->overrideSorting = true;
  canvas->sortingOrder = order;
}

void CanvasOverrideSortOrderEnabler::RemapReferences(const Engine::CloneMap& map) { map.Remap(targetCanvas); }

}  // namespace Drovane
