/*
 * Reports a tracked object's destruction to Assets, then clears the flag against repeats.
 */
#include "engine/assets/InstanceTracker.h"

#include "engine/assets/Assets.h"

namespace Engine {

void InstanceTracker::OnDestroy() {
  if (tracking_ && gameObject()) Assets::NoteInstanceDestroyed(gameObject()->GetInstanceID());
  tracking_ = false;
}

}  // namespace Engine
