#pragma once
#include <map>
#include <string>

#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/asset/AssetCacheType.h"
#include "framework/core/BasePool.h"
#include "framework/core/ParticleObject.h"
#include "framework/core/Singleton.h"

namespace Drovane {

// One pool per particle effect address; the effect's template is instantiated
// through the asset manager and becomes the pool's prototype.
class ParticleManager : public Singleton<ParticleManager> {
 public:
  ENGINE_TYPE_NAME(Drovane, ParticleManager)

  // The cache type is accepted and has no effect.
  void Regist(const std::string& particlePath, const std::string& poolTag, int defaultPoolSize, int increasementSize,
              AssetCacheType assetCacheType = AssetCacheType::OutGame);
  bool IsRegisted(const std::string& particlePath) const;
  ParticleObject* Spawn(const std::string& particlePath);
  void UnRegist(const std::string& particlePath);
  void UnRegistAll();

 private:
  std::map<std::string, Engine::Ref<BasePool>> _particleIDs;
};

}  // namespace Drovane
