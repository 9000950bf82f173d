/*
 * Gives every pooled object a slot in one shared table, so that a slot and generation pair can be
 * turned back into the object. Construction takes a slot, destruction returns it, and each
 * generation step makes older pairs resolve to null.
 */
#include "framework/core/IPoolObject.h"

#include <vector>

namespace Drovane {

namespace {
struct SlotEntry {
  IPoolObject* object = nullptr;
  uint32_t generation = 1;
};
struct SlotTable {
  std::vector<SlotEntry> entries;
  std::vector<uint32_t> free;
};
// Never freed: pooled objects may outlive static destruction order.
SlotTable& Table() {
  static SlotTable* table = new SlotTable;
  return *table;
}
uint32_t TakeSlot(IPoolObject* object) {
  SlotTable& t = Table();
  if (!t.free.empty()) {
    uint32_t slot = t.free.back();
    t.free.pop_back();
    // The generation is left as it is: if an object at slot 3, generation 1 is destroyed, the slot
    // moves to 2, and the old pair (3, 1) stays dead for the new occupant.
    t.entries[slot].object = object;
    return slot;
  }
  t.entries.push_back(SlotEntry{object, 1});
  return static_cast<uint32_t>(t.entries.size() - 1);
}
}  // namespace

IPoolObject::IPoolObject() : poolSlot_(TakeSlot(this)) {}
// The source's slot is not shared, because a slot points to exactly one object.
IPoolObject::IPoolObject(const IPoolObject&) : poolSlot_(TakeSlot(this)) {}

IPoolObject::~IPoolObject() {
  SlotTable& t = Table();
  t.entries[poolSlot_].object = nullptr;
  ++t.entries[poolSlot_].generation;
  t.free.push_back(poolSlot_);
}

uint32_t IPoolObject::PoolGeneration() const { return Table().entries[poolSlot_].generation; }

void IPoolObject::AdvancePoolGeneration() { ++Table().entries[poolSlot_].generation; }

IPoolObject* IPoolObject::ResolvePoolSlot(uint32_t slot, uint32_t generation) {
  const SlotTable& t = Table();
  if (slot >= t.entries.size()) return nullptr;
  const SlotEntry& e = t.entries[slot];
  return e.generation == generation ? e.object : nullptr;
}

}  // namespace Drovane
