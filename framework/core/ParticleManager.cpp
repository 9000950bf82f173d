#include "framework/core/ParticleManager.h"

#include "engine/GameObject.h"
#include "engine/core/Log.h"
#include "framework/asset/AddressablesManager.h"
#include "framework/core/PoolManager.h"

namespace Drovane {

void ParticleManager::Regist(const std::string& particlePath, const std::string& poolTag, int defaultPoolSize,
                             int increasementSize, AssetCacheType) {
  if (IsRegisted(particlePath)) return;
  AddressablesManager* assets = AddressablesManager::Instance();
  if (!assets) return;
  Engine::Ref<ParticleManager> self(this);
  assets->LoadInstanceAsync(particlePath,
                            [self, particlePath, poolTag, defaultPoolSize, increasementSize](Engine::GameObject* go) {
                              ParticleManager* manager = self.Get();
                              // A second load of the same path, or a manager gone meanwhile: the copy is not kept.
                              if (!manager || manager->IsRegisted(particlePath)) {
                                Engine::Object::Destroy(go);
                                return;
                              }
                              PoolManager* pools = PoolManager::Instance();
                              if (!pools) {
                                Engine::Object::Destroy(go);
                                return;
                              }
                              ParticleObject* prototype = go->GetComponent<ParticleObject>();
                              if (!prototype) prototype = go->AddComponent<ParticleObject>();
                              BasePool* pool = pools->RegistPool(prototype, poolTag, defaultPoolSize, increasementSize);
                              if (pool) manager->_particleIDs[particlePath] = pool;
                            });
}

bool ParticleManager::IsRegisted(const std::string& particlePath) const {
  auto it = _particleIDs.find(particlePath);
  return it != _particleIDs.end() && it->second.IsAssigned();
}

ParticleObject* ParticleManager::Spawn(const std::string& particlePath) {
  auto it = _particleIDs.find(particlePath);
  if (it == _particleIDs.end()) return nullptr;
  BasePool* pool = it->second.Get();
  return pool ? pool->Spawn<ParticleObject>() : nullptr;
}

void ParticleManager::UnRegist(const std::string& particlePath) {
  auto it = _particleIDs.find(particlePath);
  if (it == _particleIDs.end()) return;
  if (BasePool* pool = it->second.Get(); pool && PoolManager::IsAssigned()) PoolManager::Instance()->RemovePool(pool);
  _particleIDs.erase(it);
}

void ParticleManager::UnRegistAll() {
  if (PoolManager::IsAssigned()) {
    for (auto& [path, pool] : _particleIDs) {
      if (BasePool* p = pool.Get()) PoolManager::Instance()->RemovePool(p);
    }
  }
  _particleIDs.clear();
}

}  // namespace Drovane
