#include "framework/core/PoolManager.h"

#include <vector>

#include "engine/GameObject.h"

namespace Drovane {

BasePool* PoolManager::RegistPool(IPoolObject* poolObject, const std::string& tag, int defaultPoolSize,
                                  int increasementSize) {
  if (!poolObject) {
    Engine::Log::Error("pool: RegistPool without a prototype; nothing registered");
    return nullptr;
  }
  const int key = poolObject->GetObjectID();
  if (BasePool* existing = GetRegistedPoolByID(key)) return existing;
  BasePool* pool = BasePool::CreatePool(transform(), poolObject, defaultPoolSize, increasementSize, tag);
  if (pool) _poolDictionary[key] = pool;
  return pool;
}

BasePool* PoolManager::RegistPool(std::unique_ptr<IPoolObject> poolObject, const std::string& tag, int defaultPoolSize,
                                  int increasementSize) {
  if (!poolObject) return RegistPool(static_cast<IPoolObject*>(nullptr), tag, defaultPoolSize, increasementSize);
  if (BasePool* existing = GetRegistedPoolByID(poolObject->GetObjectID())) return existing;
  BasePool* pool = RegistPool(poolObject.get(), tag, defaultPoolSize, increasementSize);
  if (pool) pool->AdoptPrototype(std::move(poolObject));
  return pool;
}

BasePool* PoolManager::GetRegistedPoolByID(int poolId) const {
  auto it = _poolDictionary.find(poolId);
  return it == _poolDictionary.end() ? nullptr : it->second.Get();
}

void PoolManager::RemovePool(int poolId) {
  auto it = _poolDictionary.find(poolId);
  if (it == _poolDictionary.end()) return;
  if (BasePool* pool = it->second.Get()) {
    pool->RemovePool();
    Engine::Object::Destroy(pool->gameObject());
  }
  _poolDictionary.erase(it);
}

void PoolManager::RemoveAll(const std::string& tag) {
  std::vector<int> keys;
  for (auto& [key, pool] : _poolDictionary) {
    BasePool* p = pool.Get();
    if (tag.empty() || !p || p->Tag() == tag) keys.push_back(key);
  }
  for (int key : keys) RemovePool(key);
}

void PoolManager::DespawnAll() {
  for (auto& [key, pool] : _poolDictionary) {
    if (BasePool* p = pool.Get()) p->DespawnAll();
  }
}

void PoolManager::OnDestroy() {
  if (!_poolDictionary.empty()) RemoveAll();
  Singleton<PoolManager>::OnDestroy();
}

}  // namespace Drovane
