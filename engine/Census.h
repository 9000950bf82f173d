#pragma once
#include <cstddef>

namespace Engine {

// What the world holds now: the check that a long session stays flat (a
// scene left and entered again leaves nothing behind).
struct Census {
  size_t objects = 0;
  size_t components = 0;
  // Live registrations per frame hook (FixedUpdate, Update, LateUpdate), holes left out.
  size_t hooks[3] = {};
  size_t HookTotal() const { return hooks[0] + hooks[1] + hooks[2]; }
  bool operator==(const Census&) const = default;
};

Census TakeCensus();

}  // namespace Engine
