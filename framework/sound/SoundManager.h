#pragma once
#include <vector>

#include "engine/core/TypeName.h"
#include "framework/asset/AssetCacheType.h"
#include "framework/core/StaticInstance.h"

namespace Drovane {

// Least form until the sound manager proper lands: it accepts play requests by
// event number and records them, so widgets can ask for sounds and tests can
// see what was asked. Callers reach it through StaticInstance<SoundManager>::Instance
// and skip the call when it is empty.
class SoundManager : public StaticInstance<SoundManager> {
 public:
  ENGINE_TYPE_NAME(Drovane, SoundManager)
  ENGINE_COMPONENT(SoundManager)

  struct Request {
    int audioEventNum = 0;
    AssetCacheType cacheType = AssetCacheType::Overall;
    float delayTime = 0.0f;
    float volumScale = 1.0f;
    bool force = false;
    bool operator==(const Request&) const = default;
  };

  void PlaySound(int audioEventNum, AssetCacheType cacheType, float delayTime, float volumScale, bool force) {
    requests.push_back(Request{audioEventNum, cacheType, delayTime, volumScale, force});
  }

  std::vector<Request> requests;
};

}  // namespace Drovane
