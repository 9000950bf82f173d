#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"

namespace Engine {
class CanvasScaler;
}

namespace VantrelPuzzle::Lobby {

// When started, moves its element to the centre of its canvas (the nearest
// canvas scaler among its parents).
class CanvasCenterElement : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Lobby, CanvasCenterElement)
  ENGINE_COMPONENT(CanvasCenterElement)

  void SetCanvasCenter();
  void OnEnable() override;
  void Start() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Engine::Ref<Engine::CanvasScaler> _parentCanvasScaler;
};

}  // namespace VantrelPuzzle::Lobby
