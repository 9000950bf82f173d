#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"

namespace Engine {
class Text;
}

namespace VantrelPuzzle::DevTools {

// Shows a slider's value with two decimals in its own text element.
class TestTextSlider : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::DevTools, TestTextSlider)
  ENGINE_COMPONENT(TestTextSlider)

  Engine::Ref<Engine::Text> tt;

  void OnEnable() override;
  void ChageText(float f);
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::DevTools
