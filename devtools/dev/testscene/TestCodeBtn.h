#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace Engine {
class Transform;
}

namespace VantrelPuzzle::DevTools {

// An inventory-check button that does nothing, and the scene's camera paths
// written to the on-screen log.
class TestCodeBtn : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::DevTools, TestCodeBtn)
  ENGINE_COMPONENT(TestCodeBtn)

  void OnEnable() override;
  void OnDisable() override;
  void OnGUI();
  void FindItem() {}
  void SetCamera() {}
  void FindCanvas();
  // "/Root/Cam" for a camera named Cam under Root.
  static std::string GetFullPath(const Engine::Transform* transform);

 private:
  int _drawHook = 0;
};

}  // namespace VantrelPuzzle::DevTools
