/*
 * Picks the virtual camera that is live: the one set explicitly if it can be used, else the best
 * by priority.
 */
#include "engine/CameraBrain.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"

namespace Engine {

void VirtualCamera::RemapReferences(const CloneMap& map) {
  map.Remap(Follow);
  map.Remap(LookAt);
}

VirtualCamera* CameraBrain::ActiveVirtualCamera() const {
  // A chosen camera on an inactive object is passed over but not forgotten, so it becomes live
  // again once active.
  if (VirtualCamera* live = live_.Get(); live && live->gameObject()->activeInHierarchy()) return live;
  VirtualCamera* best = nullptr;
  // On equal priority the first one found stays.
  for (VirtualCamera* camera : FindObjectsOfType<VirtualCamera>())
    if (!best || camera->priority > best->priority) best = camera;
  return best;
}

void CameraBrain::RemapReferences(const CloneMap& map) { map.Remap(live_); }

}  // namespace Engine
