#pragma once
#include "boot/AdManager.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/ui/DisableStateButton.h"

namespace VantrelPuzzle::Boot {

// Greys an advert button while the advert manager exists and has none ready.
class AdButtonState : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Boot, AdButtonState)
  ENGINE_COMPONENT(AdButtonState)

  // Configured; the button logic does not read it.
  AdPlacementType adPlacementType = AdPlacementType::MainShopDoubleReward;
  Engine::Ref<Drovane::DisableStateButton> adButton;

  void OnAdEvent();
  // Toast "SystemInfo/AD_Loading".
  void ClickAdButtonDisable();

  void OnEnable() override { OnAdEvent(); }
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::Boot
