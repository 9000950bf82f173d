/*
 * Passes trigger contacts to the components that want them and works out box corners. A contact
 * enters through InjectTriggerEnter, which checks both colliders, then has Tell notify each side
 * in turn. Callbacks can change the scene, so state is checked again between calls.
 */
#include "engine/Collider.h"

#include <exception>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

void Tell(Collider* self, Collider* other) {
  // Handles are collected first, because a callback may add or remove components and so change the
  // list being walked.
  std::vector<Ref<Component>> receivers;
  for (auto& c : self->gameObject()->components())
    if (dynamic_cast<ITriggerEnterReceiver*>(c.get())) receivers.emplace_back(c.get());
  Ref<Collider> otherRef(other);
  for (Ref<Component>& r : receivers) {
    Component* c = r.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    try {
      dynamic_cast<ITriggerEnterReceiver*>(c)->OnTriggerEnter(otherRef.Get());
    } catch (const std::exception& ex) {
      Log::Exception("engine: OnTriggerEnter of " + c->TypeFullName() + " on '" + c->name() + "' threw: " + ex.what());
    }
  }
}

}  // namespace

bool Collider::InjectTriggerEnter(Collider* a, Collider* b) {
  if (!a || !b || a == b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) return false;
  if (!a->isTrigger && !b->isTrigger) return false;
  // Callbacks in the first round may destroy or disable b, so it is checked again before its own
  // receivers hear.
  Ref<Collider> second(b);
  Tell(a, b);
  if (Collider* still = second.Get(); still && still->isActiveAndEnabled()) Tell(still, a);
  return true;
}

}  // namespace Engine

namespace Engine {

std::array<Vector3, 8> BoxCollider::WorldCorners() const {
  std::array<Vector3, 8> out;
  const Vector3 h = size * 0.5f;
  const Transform* t = transform();
  // Bits 0, 1 and 2 of i pick the sign on x, y and z: i = 5 (binary 101) gives +x, -y, +z.
  for (int i = 0; i < 8; ++i) {
    const Vector3 local{center.x + ((i & 1) ? h.x : -h.x), center.y + ((i & 2) ? h.y : -h.y),
                        center.z + ((i & 4) ? h.z : -h.z)};
    out[static_cast<size_t>(i)] = t->TransformPoint(local);
  }
  return out;
}

}  // namespace Engine
