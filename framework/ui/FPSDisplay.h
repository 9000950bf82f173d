#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"

namespace Drovane {

// A read-out of the smoothed frame time, drawn in the immediate draw pass.
// The last drawn label is kept as data.
class FPSDisplay : public Engine::Component {
 public:
  ENGINE_COMPONENT(FPSDisplay)

  struct Label {
    std::string text;
    Engine::Rect rect;
    int fontSize = 0;
    Engine::Color color = Engine::Color::red();
  };

  float deltaTime = 0.0f;
  bool isLive = false;

  const Label& lastLabel() const { return _label; }
  int drawCount() const { return _drawCount; }

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Draw();

  Label _label;
  int _drawCount = 0;
  int _drawHook = 0;
};

}  // namespace Drovane
