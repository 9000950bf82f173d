/*
 * Gives each live object a slot in one shared table and moves that slot's generation on when the
 * object dies, which is how handles notice. Construction takes a freed slot or grows the table;
 * destruction bumps the generation and frees the slot. Destroy requests are passed on to World.
 */
#include "engine/Object.h"

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/core/Log.h"

namespace Engine {

struct SlotTable {
  std::vector<Object::SlotEntry> slots;
  std::vector<uint32_t> free;
  int32_t nextInstanceId = 1;
  void Publish() {
    Object::s_slots = slots.data();
    Object::s_slotCount = static_cast<uint32_t>(slots.size());
  }
  ~SlotTable() {
    Object::s_slots = nullptr;
    Object::s_slotCount = 0;
  }
};

namespace {
SlotTable& Table() {
  static SlotTable table;
  return table;
}
}  // namespace

Object::Object() { Register(); }
Object::Object(const Object&) { Register(); }

void Object::Register() {
  auto& t = Table();
  instanceId_ = t.nextInstanceId++;
  if (!t.free.empty()) {
    slot_ = t.free.back();
    t.free.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
    // Growing may move the storage, so the pointer the inline look-up reads must be refreshed;
    // reusing a slot moves nothing.
    t.Publish();
  }
  t.slots[slot_].object = this;
  // A slot first used at generation 1 is handed out again at 2, so a handle still holding 1
  // resolves to null.
  generation_ = t.slots[slot_].generation;
}

Object::~Object() {
  auto& t = Table();
  if (slot_ < t.slots.size() && t.slots[slot_].object == this) {
    t.slots[slot_].object = nullptr;
    ++t.slots[slot_].generation;  // every handle to this object now tests as gone
    t.free.push_back(slot_);
  }
}

void Object::Destroy(Object* object, float delay) {
  if (!object) return;
  World::ScheduleDestroy(object, delay);
}

void Object::DestroyImmediate(Object* object) {
  if (!object) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    World::DestroyNow(go);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    World::DestroyComponentNow(c);
  }
}

}  // namespace Engine
