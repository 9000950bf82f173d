#pragma once
#include <array>
#include <cstdint>
#include <optional>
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

// Sets its canvas's reference resolution from the reduced aspect ratios of the
// safe area and of the design size, and shows its object only in the listed
// orientations.
class OrientationSizeScaleType2 : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Lobby, OrientationSizeScaleType2)
  ENGINE_COMPONENT(OrientationSizeScaleType2)

  Engine::Vector2 ViewDefultSize;
  Engine::Ref<Engine::CanvasScaler> cvs;  // the scaler on this object, taken by InitData
  bool isUse = false;
  std::vector<Engine::ScreenOrientation> SetOrientations;
  // The orientation last applied; unknown (empty) until InitData.
  std::optional<Engine::ScreenOrientation> nowOrientation;
  std::array<int32_t, 2> safeRate{};
  std::array<int32_t, 2> defultRate{};

  // The reference for a design size on a W × H screen with its safe area;
  // fills the two reduced ratios. An axis whose ratio is empty keeps the design size.
  static Engine::Vector2 Reference(Engine::Vector2 design, int W, int H, const Engine::ScreenArea& safe,
                                   std::array<int32_t, 2>& safeRate, std::array<int32_t, 2>& defultRate);

  void InitData();
  void ChageViewModeOrientation();
  void Start() override;
  void Update() override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::Lobby
