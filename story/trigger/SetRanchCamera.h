#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Canvas.h"

namespace VantrelPuzzle::Trigger {

// A canvas that draws in the ranch's building HUD camera: on every enable it
// takes the lobby scene's camera, and no camera in any other scene.
class SetRanchCamera : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Trigger, SetRanchCamera)
  ENGINE_COMPONENT(SetRanchCamera)

  Engine::Ref<Engine::Canvas> canvas;

  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace VantrelPuzzle::Trigger
