/*
 * Passes the background, each slot and the current selection through the clone map, so that a
 * copied layout can refer to its own objects.
 */
#include "gameui/presentation/StageMap_Copy.h"

#include "engine/CloneMap.h"
#include "engine/RectTransform.h"
#include "engine/ui/Image.h"
#include "gameui/presentation/StageMapSlot_Drag.h"

namespace VantrelPuzzle {

void StageMap_Copy::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(mapBgImg);
  for (auto& slot : slots) map.Remap(slot);
  map.Remap(_selectSlot);
}

}  // namespace VantrelPuzzle
