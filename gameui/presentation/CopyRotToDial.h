#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"

namespace Engine {
class RectTransform;
class RotaryDial;
}  // namespace Engine

namespace VantrelPuzzle {

// Copies its rectangle's rotation on one axis into the dial on the same object.
class CopyRotToDial : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, CopyRotToDial)
  ENGINE_COMPONENT(CopyRotToDial)
  enum class AngleType : int32_t { X = 0, Y = 1, Z = 2 };
  AngleType angleType = AngleType::Z;
  void Awake() override;
  // The dial takes the angle in [0, 360) and forgets its last pointer point,
  // so the next drag starts from it.
  void CopyTo();
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Engine::Ref<Engine::RotaryDial> _dial;
  Engine::Ref<Engine::RectTransform> _rect;
};

}  // namespace VantrelPuzzle
