/*
 * Forwards forced rebuilds to the rectangle and counts marked ones; a null rectangle is ignored
 * and not counted.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/RectTransform.h"

namespace Engine {

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
  if (rect) rect->ForceRebuildLayoutImmediate();
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
  if (rect) ++marks_;
}

}  // namespace Engine
