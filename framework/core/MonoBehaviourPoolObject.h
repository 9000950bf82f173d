#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/core/TypeName.h"
#include "framework/core/BasePool.h"
#include "framework/core/IPoolObject.h"

namespace Drovane {

// A scene component with the pool contract: copies are engine copies of the
// prototype's object, parked inactive under the pool and moved to the top of
// the scene while handed out. Subclasses declare ENGINE_COMPONENT so that
// copies carry their fields.
class MonoBehaviourPoolObject : public Engine::Component, public IPoolObject {
 public:
  ENGINE_TYPE_NAME(Drovane, MonoBehaviourPoolObject)
  ENGINE_COMPONENT(MonoBehaviourPoolObject)

  MonoBehaviourPoolObject() = default;
  // A copy starts outside any pool.
  MonoBehaviourPoolObject(const MonoBehaviourPoolObject& other) : Engine::Component(other), IPoolObject(other) {}

  bool IsSpawned = false;

  int GetObjectID() const override { return GetInstanceID(); }
  std::string GetPoolName() const override { return name(); }
  void OnRegist(BasePool* pool) override;
  IPoolObject* Allocate(BasePool* pool) override;
  void OnRemove() override;
  void OnSpawn(BasePool* pool) override;
  void OnDespawn(BasePool* pool) override;
  Engine::Object* AsEngineObject() override { return this; }

  void RegistPool(const std::string& poolTag, int defaultPoolSize, int increasementSize);
  // A copy from the pool of which this object is the prototype.
  template <typename T>
  T* Spawn();
  // Hands this copy back; outside a pool it only deactivates.
  virtual void Despawn();
  // Hands back after `milisecond` of game time; the wait ends if the object is
  // deactivated first, so it never hits a later use.
  Engine::Coroutine Despawn(int milisecond);

  BasePool* ObjectPool() const { return _objectPool.Get(); }

 protected:
  Engine::Ref<BasePool> _objectPool;

 private:
  Engine::Routine _DespawnAfter(float seconds);
};

}  // namespace Drovane

#include "framework/core/PoolManager.h"

namespace Drovane {

template <typename T>
T* MonoBehaviourPoolObject::Spawn() {
  PoolManager* manager = PoolManager::Instance();
  return manager ? manager->Spawn<T>(this) : nullptr;
}

}  // namespace Drovane
