#pragma once
#include <cstdint>
#include <string>

namespace Engine {

class GameObject;

// Base of everything the engine owns and hands out weak handles to (game
// objects and components). Each object holds a slot in one table; the slot's
// generation changes when the object dies, so every Ref to it tests as gone.
class Object {
 public:
  static constexpr uint32_t NoSlot = UINT32_MAX;

  virtual ~Object();
  Object& operator=(const Object&) = delete;

  // Unique for the run; never reused.
  int32_t GetInstanceID() const { return instanceId_; }
  uint32_t Slot() const { return slot_; }
  uint32_t Generation() const { return generation_; }
  virtual const std::string& name() const = 0;
  // True once a destroy was asked for (deferred or done).
  bool IsDestroyRequested() const { return destroyRequested_; }

  // Deferred destroy at the end of the frame (phase 8 of World), or after
  // `delay` seconds of game time. Accepts game objects and components.
  static void Destroy(Object* object, float delay = 0.0f);
  static void DestroyImmediate(Object* object);

  // Slot table look-up; nullptr when the slot's generation moved on. Inline:
  // every handle's Get() comes through here.
  static Object* Resolve(uint32_t slot, uint32_t generation) {
    if (slot >= s_slotCount) return nullptr;
    const SlotEntry& e = s_slots[slot];
    return e.generation == generation ? e.object : nullptr;
  }
  static bool IsAlive(uint32_t slot, uint32_t generation) { return Resolve(slot, generation) != nullptr; }

 protected:
  Object();
  // A copy is a new object: new slot, new instance id.
  Object(const Object&);

 private:
  struct SlotEntry {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  // The slot table's storage as the inline look-up sees it; Object.cpp keeps
  // it current whenever the table grows, and empties it when the table goes.
  static inline const SlotEntry* s_slots = nullptr;
  static inline uint32_t s_slotCount = 0;
  friend struct SlotTable;
  friend class World;
  friend class GameObject;
  friend class Component;
  void Register();

  int32_t instanceId_ = 0;
  uint32_t slot_ = NoSlot;
  uint32_t generation_ = 0;

 protected:
  bool destroyRequested_ = false;
};

}  // namespace Engine
