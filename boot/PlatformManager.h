#pragma once
#include "engine/core/TypeName.h"
#include "framework/core/StaticInstance.h"

namespace VantrelPuzzle::Boot {

// Least form: the platform manager under the root object; records its set-up.
class PlatformManager : public Drovane::StaticInstance<PlatformManager> {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Boot, PlatformManager)
  ENGINE_COMPONENT(PlatformManager)
  void InitLoginData();

 protected:
  void Awake() override;
};

}  // namespace VantrelPuzzle::Boot
