#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector3.h"

namespace Engine {

class Collider;

// Components that implement this hear when their object's collider first
// touches another and one of the two is a trigger.
class ITriggerEnterReceiver {
 public:
  virtual ~ITriggerEnterReceiver() = default;
  virtual void OnTriggerEnter(Collider* other) = 0;
};

// A collider as data: nothing is simulated. Contacts come in through
// InjectTriggerEnter (the platform layer or a test), which tells the
// receivers on both objects, each of the other collider.
class Collider : public Component {
 public:
  ENGINE_TYPE_NAME(Engine, Collider)
  ENGINE_COMPONENT(Collider)

  bool isTrigger = false;

  // False, and nobody told, unless both colliders are enabled on active
  // objects and at least one is a trigger.
  static bool InjectTriggerEnter(Collider* a, Collider* b);
};

// A box in its object's space: a centre and a size.
class BoxCollider : public Collider {
 public:
  ENGINE_TYPE_NAME(Engine, BoxCollider)
  ENGINE_COMPONENT(BoxCollider)

  Vector3 center = Vector3::zero();
  Vector3 size = Vector3::one();

  // The eight corners in world space.
  std::array<Vector3, 8> WorldCorners() const;
};

}  // namespace Engine
