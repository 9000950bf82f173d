#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/core/Color.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::InGameUI {

// The lead states of the shared HP indicator.
enum class HPIndicatorState : int32_t {
  Balanced = 0,
  PlayerSlightLead = 1,
  PlayerSignificantLead = 2,
  EnemySlightLead = 3,
  EnemySignificantLead = 4,
};

// One coloured group of the HP lead indicator: fades from the colour it shows
// to the colour of the new state, written into "_Color" of every renderer
// below it (inactive ones included), each on a material of its own so that
// other users of a shared material keep their colour.
class HPIndicatorColor : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::InGameUI, HPIndicatorColor)
  ENGINE_COMPONENT(HPIndicatorColor)

  static constexpr const char* ColorProperty = "_Color";

  Engine::Color balanced;
  Engine::Color playerSlightLead;
  Engine::Color playerSignificantLead;
  Engine::Color enemySlightLead;
  Engine::Color enemySignificantLead;

  // Collects the renderers; transparent black, applied.
  void Init();
  void SetState(HPIndicatorState newState);
  // 0 the start colour, 1 the state's colour; clamped to 0..1.
  void SetColorRatio(float colorRatio0to1);
  const Engine::Color& CurrentColor() const { return _currentColor; }
  size_t RendererCount() const { return _renderers.size(); }

  void RemapReferences(const Engine::CloneMap& map) override {
    for (auto& renderer : _renderers) map.Remap(renderer);
  }

 private:
  void _Apply();

  std::vector<Engine::Ref<Engine::Renderer>> _renderers;
  Engine::Color _currentColor{0, 0, 0, 0};
  Engine::Color _startColor{0, 0, 0, 0};
  Engine::Color _targetColor{0, 0, 0, 0};
};

}  // namespace VantrelPuzzle::InGameUI
