#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector2.h"
#include "engine/device/Screen.h"

namespace Engine {
class CanvasScaler;
}

namespace VantrelPuzzle::Lobby {

// Widens (or heightens) its canvas's reference resolution by what the safe
// area takes from the screen, at start and on a listed orientation change.
class CanversSizeScale : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Lobby, CanversSizeScale)
  ENGINE_COMPONENT(CanversSizeScale)

  Engine::Vector2 ViewDefultSize;
  Engine::Ref<Engine::CanvasScaler> cvs;  // the scaler on this object, taken by InitData
  std::vector<Engine::ScreenOrientation> SetOrientations;
  // The orientation last seen.
  Engine::ScreenOrientation orientationMode = Engine::ScreenOrientation::Portrait;

  // The reference for a design size, a screen of W × H pixels and its safe area.
  static Engine::Vector2 Fit(Engine::Vector2 design, float W, float H, const Engine::ScreenArea& safe);

  void InitData();
  void ChageViewModeOrientation();
  void Start() override;
  void Update() override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::Lobby
