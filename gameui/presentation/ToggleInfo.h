#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle {

// Shows its target from the start exactly when startOn; a click flips it.
class ToggleInfo : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, ToggleInfo)
  ENGINE_COMPONENT(ToggleInfo)

  Engine::Ref<Engine::GameObject> toggleTarget;
  bool startOn = false;

  void Start() override;
  void ClickToggle();
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle
