/*
 * Keeps flags in one map keyed by instance id, where a missing entry reads as None, so setting
 * None erases the entry and a null object reads None and stores nothing.
 */
#include "engine/HideFlags.h"

#include <unordered_map>

#include "engine/Object.h"

namespace Engine {

namespace {

std::unordered_map<int32_t, HideFlags>& Flags() {
  static std::unordered_map<int32_t, HideFlags> flags;
  return flags;
}

}  // namespace

HideFlags GetHideFlags(const Object* object) {
  if (!object) return HideFlags::None;
  auto it = Flags().find(object->GetInstanceID());
  return it == Flags().end() ? HideFlags::None : it->second;
}

void SetHideFlags(const Object* object, HideFlags flags) {
  if (!object) return;
  if (flags == HideFlags::None)
    Flags().erase(object->GetInstanceID());
  else
    Flags()[object->GetInstanceID()] = flags;
}

}  // namespace Engine
