#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"

namespace Quill::TwoD {
class SpriteAnimatorController;
}

namespace VantrelPuzzle::DevTools {

// A sprite character driven by three repeat buttons of the GUI: "Attack",
// "<<" (left, direction 3) and ">>" (right, direction 1); idle otherwise,
// never cutting a running attack.
class Sample2dInputController : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::DevTools, Sample2dInputController)
  ENGINE_COMPONENT(Sample2dInputController)

  Engine::Ref<Quill::TwoD::SpriteAnimatorController> anim;
  bool pressButton = false;

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnGUI();

 private:
  int _drawHook = 0;
};

}  // namespace VantrelPuzzle::DevTools
