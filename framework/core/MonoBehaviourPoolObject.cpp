#include "framework/core/MonoBehaviourPoolObject.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "framework/core/PoolManager.h"

namespace Drovane {

void MonoBehaviourPoolObject::OnRegist(BasePool* pool) {
  // A scene object goes under its pool; a template asset stays where it is.
  if (pool && gameObject()->scene().IsValid()) transform()->SetParent(pool->transform(), true);
  gameObject()->SetActive(false);
}

IPoolObject* MonoBehaviourPoolObject::Allocate(BasePool* pool) {
  auto* copy = Engine::Instantiate(this, pool ? pool->transform() : nullptr, true);
  if (!copy) return nullptr;
  copy->gameObject()->SetActive(false);
  copy->IsSpawned = false;
  return copy;
}

void MonoBehaviourPoolObject::OnRemove() {
  if (!IsDestroyRequested() && !gameObject()->IsDestroyRequested()) Engine::Object::Destroy(gameObject());
}

void MonoBehaviourPoolObject::OnSpawn(BasePool* pool) {
  _objectPool = pool;
  gameObject()->SetActive(true);
  transform()->SetParent(pool ? pool->SpawnParent() : nullptr, true);
  IsSpawned = true;
}

void MonoBehaviourPoolObject::OnDespawn(BasePool* pool) {
  IsSpawned = false;
  if (!pool || IsDestroyRequested()) return;
  transform()->SetParent(pool->transform(), true);
  gameObject()->SetActive(false);
}

void MonoBehaviourPoolObject::RegistPool(const std::string& poolTag, int defaultPoolSize, int increasementSize) {
  if (PoolManager* manager = PoolManager::Instance())
    manager->RegistPool(this, poolTag, defaultPoolSize, increasementSize);
}

void MonoBehaviourPoolObject::Despawn() {
  if (BasePool* pool = _objectPool.Get())
    pool->Despawn(this);
  else
    gameObject()->SetActive(false);
}

Engine::Coroutine MonoBehaviourPoolObject::Despawn(int milisecond) {
  return StartCoroutine(_DespawnAfter(static_cast<float>(milisecond) / 1000.0f));
}

Engine::Routine MonoBehaviourPoolObject::_DespawnAfter(float seconds) {
  co_await Engine::WaitForSeconds(seconds);
  Despawn();
}

}  // namespace Drovane
