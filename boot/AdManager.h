#pragma once
#include "engine/core/TypeName.h"
#include "framework/core/StaticInstance.h"

namespace VantrelPuzzle::Boot {

// Least form of the advert manager: the login application creates it under the
// root object and starts it; no advert platform is connected, so the start
// is only recorded.
class AdManager : public Drovane::StaticInstance<AdManager> {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Boot, AdManager)
  ENGINE_COMPONENT(AdManager)

  void InitAdmanager();

 protected:
  void Awake() override;
};

}  // namespace VantrelPuzzle::Boot
