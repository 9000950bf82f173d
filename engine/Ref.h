#pragma once
#include <type_traits>

#include "engine/Object.h"

namespace Engine {

// Weak, generation-checked handle to a game object or component. Keep these
// across frames; raw pointers only within one frame.
//   IsNativeNull: never set.  IsFakeNull: set, but the object is destroyed.
//   IsAssigned: set and alive.  IsNullOrDestroyed: not IsAssigned.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* object) {        // NOLINT: handles are taken from pointers freely
    if (object) {
      slot_ = static_cast<const Object*>(object)->Slot();
      generation_ = static_cast<const Object*>(object)->Generation();
      ptr_ = object;
    }
  }
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& other)  // NOLINT
      : slot_(other.RawSlot()), generation_(other.RawGeneration()), ptr_(other.RawPointer()) {}

  // Usable where T is only declared: liveness comes from the slot table.
  T* Get() const {
    if (slot_ == Object::NoSlot || !Object::IsAlive(slot_, generation_)) return nullptr;
    return ptr_;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  bool IsNativeNull() const { return slot_ == Object::NoSlot; }
  bool IsFakeNull() const { return slot_ != Object::NoSlot && Get() == nullptr; }
  bool IsAssigned() const { return Get() != nullptr; }
  bool IsNullOrDestroyed() const { return Get() == nullptr; }
  void Reset() {
    slot_ = Object::NoSlot;
    generation_ = 0;
    ptr_ = nullptr;
  }

  // Same target (both empty counts as same).
  template <typename U>
  bool operator==(const Ref<U>& o) const { return slot_ == o.RawSlot() && generation_ == o.RawGeneration(); }
  bool operator==(const T* o) const { return Get() == o; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

  uint32_t RawSlot() const { return slot_; }
  uint32_t RawGeneration() const { return generation_; }
  T* RawPointer() const { return ptr_; }
  // A handle to a dead target that keeps only its identity (for casts of gone handles).
  static Ref Dead(uint32_t slot, uint32_t generation) {
    Ref r;
    r.slot_ = slot;
    r.generation_ = generation;
    return r;
  }

 private:
  uint32_t slot_ = Object::NoSlot;
  uint32_t generation_ = 0;
  T* ptr_ = nullptr;
};

// Checked down-cast of a handle; empty (native null) when the target is of another type.
template <typename To, typename From>
Ref<To> RefCast(const Ref<From>& from) {
  From* p = from.Get();
  if (!p) return from.IsNativeNull() ? Ref<To>() : Ref<To>::Dead(from.RawSlot(), from.RawGeneration());
  return Ref<To>(dynamic_cast<To*>(p));
}

}  // namespace Engine
