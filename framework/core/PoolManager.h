#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/core/BasePool.h"
#include "framework/core/Singleton.h"

namespace Drovane {

// Owns every pool, keyed by the prototype's GetObjectID. Each pool's object is
// a child of the manager's object.
class PoolManager : public Singleton<PoolManager> {
 public:
  ENGINE_TYPE_NAME(Drovane, PoolManager)

  // The pool under the prototype's key; an existing pool is returned as it
  // is (the tag and sizes given now are ignored).
  BasePool* RegistPool(IPoolObject* poolObject, const std::string& tag, int defaultPoolSize, int increasementSize);
  // The same for a plain prototype the pool should own; dropped when the key
  // already has a pool.
  BasePool* RegistPool(std::unique_ptr<IPoolObject> poolObject, const std::string& tag, int defaultPoolSize,
                       int increasementSize);

  bool IsRegisted(int poolId) const { return GetRegistedPoolByID(poolId) != nullptr; }
  bool IsRegisted(const IPoolObject* poolObject) const { return poolObject && IsRegisted(poolObject->GetObjectID()); }
  BasePool* GetRegistedPoolByID(int poolId) const;
  BasePool* GetRegistedPool(const IPoolObject* poolObject) const {
    return poolObject ? GetRegistedPoolByID(poolObject->GetObjectID()) : nullptr;
  }

  template <typename T>
  T* Spawn(int poolKey) {
    BasePool* pool = GetRegistedPoolByID(poolKey);
    return pool ? pool->Spawn<T>() : nullptr;
  }
  template <typename T>
  T* Spawn(const IPoolObject* originalObject) {
    return originalObject ? Spawn<T>(originalObject->GetObjectID()) : nullptr;
  }
  // The copy goes straight under parent (world placement kept).
  template <typename T>
  T* Spawn(const IPoolObject* originalObject, Engine::Transform* parent) {
    BasePool* pool = originalObject ? GetRegistedPoolByID(originalObject->GetObjectID()) : nullptr;
    return pool ? pool->Spawn<T>(parent) : nullptr;
  }
  template <typename T>
  void Despawn(int poolKey, T* instance) {
    if (BasePool* pool = GetRegistedPoolByID(poolKey)) pool->Despawn(instance);
  }

  void RemovePool(int poolId);
  void RemovePool(const IPoolObject* poolObject) {
    if (poolObject) RemovePool(poolObject->GetObjectID());
  }
  void RemovePool(BasePool* poolInstance) {
    if (poolInstance) RemovePool(poolInstance->PoolKey());
  }
  // Every pool whose tag equals `tag`; every pool when `tag` is empty.
  void RemoveAll(const std::string& tag = {});
  void DespawnAll();
  size_t PoolCount() const { return _poolDictionary.size(); }

 protected:
  void OnDestroy() override;

 private:
  std::map<int, Engine::Ref<BasePool>> _poolDictionary;
};

}  // namespace Drovane
