#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"

namespace Engine {
class GameObject;
}

namespace VantrelPuzzle::DevTools {

// Spins `rotObject` about its own Y axis at 50 degrees a second; two buttons
// slow time almost to a stop or bring it back.
class TestSceneController : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::DevTools, TestSceneController)
  ENGINE_COMPONENT(TestSceneController)

  Engine::Ref<Engine::GameObject> rotObject;

  void Update() override;
  static void SetTimeScaleSlow();
  static void SetTimeScaleOne();
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::DevTools
