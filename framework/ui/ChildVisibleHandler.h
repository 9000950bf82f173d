#pragma once
#include "engine/Component.h"
#include "engine/KeyCode.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace Drovane {

// A debug toggle: a key flips a target object between shown and hidden.
class ChildVisibleHandler : public Engine::Component {
 public:
  ENGINE_COMPONENT(ChildVisibleHandler)

  Engine::Ref<Engine::Transform> target;
  Engine::KeyCode keyCode = Engine::KeyCode::None;
  bool visibleOnAwake = false;

  void Awake() override;
  void Update() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  bool _isValid = false;
};

}  // namespace Drovane
