#pragma once
#include <cstdint>

#include "framework/core/IPoolObject.h"

namespace Drovane {

// Generation-checked handle to a pooled object: empty once the object went back
// to its pool (and so before any reuse) or was destroyed. Keep these across
// frames instead of pointers.
template <typename T>
class PoolHandle {
 public:
  PoolHandle() = default;
  PoolHandle(std::nullptr_t) {}  // NOLINT
  PoolHandle(T* object) {        // NOLINT: handles are taken from pointers freely
    if (object) {
      slot_ = object->PoolSlot();
      generation_ = object->PoolGeneration();
    }
  }

  T* Get() const {
    if (slot_ == kNoSlot) return nullptr;
    return static_cast<T*>(IPoolObject::ResolvePoolSlot(slot_, generation_));
  }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsAssigned() const { return Get() != nullptr; }
  void Reset() { slot_ = kNoSlot; }
  bool operator==(const PoolHandle& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }

 private:
  static constexpr uint32_t kNoSlot = UINT32_MAX;
  uint32_t slot_ = kNoSlot;
  uint32_t generation_ = 0;
};

}  // namespace Drovane
