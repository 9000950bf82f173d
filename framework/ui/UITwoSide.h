#pragma once
#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"

namespace Drovane {

// A two-sided card: shows `back` while the object faces along the axis (or
// across it), `front` while it faces against it.
class UITwoSide : public Engine::Component {
 public:
  ENGINE_COMPONENT(UITwoSide)

  enum class SideType : int { XY = 0, XZ = 1 };

  Engine::Ref<Engine::RectTransform> front;
  Engine::Ref<Engine::RectTransform> back;
  SideType sideType = SideType::XZ;

  void Update() override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace Drovane
