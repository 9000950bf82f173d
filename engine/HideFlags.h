#pragma once
#include <cstdint>

namespace Engine {

class Object;

// Editor-facing flags of an object; HideAndDontSave marks objects made at run
// time that no hierarchy lists and no save keeps. Kept beside the objects, by
// instance id (never reused), so the object record stays small.
enum class HideFlags : uint8_t { None = 0, HideAndDontSave = 61 };

HideFlags GetHideFlags(const Object* object);
void SetHideFlags(const Object* object, HideFlags flags);

}  // namespace Engine
