/*
 * Keeps one effect pool per configured entry for as long as the component lives. Awake copies each
 * template under this object, registers the copy as the pool's origin and stores the pool key;
 * SpawnFootFx looks the key up by type, and OnDestroy undoes both. Spawning before Awake gives
 * null, as the keys are still 0.
 */
#include "gameui/presentation/MountFootFxEnvironment.h"

#include "engine/CloneMap.h"
#include "engine/Transform.h"
#include "engine/core/Log.h"
#include "framework/core/PoolManager.h"

namespace VantrelPuzzle {

void MountFootFxEnvironment::Awake() {
  // The latest component to wake becomes the instance.
  _instance = this;
  Drovane::PoolManager* pools = Drovane::PoolManager::Instance();
  for (FxData& fx : fXs) {
    const Engine::GameObject* original = fx.footFx.Get();
    if (!original) continue;
    Engine::GameObject* copy = Engine::GameObject::Instantiate(original, transform());
    copy->transform()->SetLocalPosition({0, 0, 0});
    auto* particle = copy->GetComponent<Drovane::ParticleObject>();
    // The pool is registered on a ParticleObject, so a template without one gets it on the copy;
    // the template itself stays unchanged.
    if (!particle) particle = copy->AddComponent<Drovane::ParticleObject>();
    fx._particleOrigin = particle;
    if (pools)
      if (Drovane::BasePool* pool = pools->RegistPool(particle, PoolTag, DefaultPoolSize, PoolGrowth))
        fx._particlePool = pool->PoolKey();
    // The copy serves only as the pool's origin and is not shown itself.
    copy->SetActive(false);
  }
}

Drovane::ParticleObject* MountFootFxEnvironment::SpawnFootFx(FX_TYPE type) {
  for (FxData& fx : fXs) {
    // The first entry of a type decides: if it has no pool the result is null, even when a later
    // entry of the same type has one.
    if (fx.fxType != type) continue;
    Drovane::PoolManager* pools = Drovane::PoolManager::TryInstance();
    if (!pools || !fx._particlePool) return nullptr;
    return pools->Spawn<Drovane::ParticleObject>(fx._particlePool);
  }
  return nullptr;
}

void MountFootFxEnvironment::OnDestroy() {
  for (FxData& fx : fXs) {
    if (Drovane::PoolManager* pools = Drovane::PoolManager::TryInstance())
      if (fx._particlePool) pools->RemovePool(fx._particlePool);
    fx._particlePool = 0;
    if (Drovane::ParticleObject* origin = fx._particleOrigin.Get()) Engine::Object::Destroy(origin->gameObject());
    fx._particleOrigin = nullptr;
  }
  // A newer component may have taken the place already, and its registration must survive this
  // one's end.
  if (_instance.Get() == this) _instance = nullptr;
}

void MountFootFxEnvironment::RemapReferences(const Engine::CloneMap& map) {
  for (FxData& fx : fXs) {
    map.Remap(fx.footFx);
    map.Remap(fx._particleOrigin);
  }
}

}  // namespace VantrelPuzzle
