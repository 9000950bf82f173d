/*
 * Gives each renderer below the object its own material and blends one colour into all of them.
 * Init has to run first, since colours are written only to the renderers it collected. SetState
 * then fixes the two ends of a fade without changing what is shown, and SetColorRatio moves the
 * shown colour between them.
 */
#include "battle/ui/HPIndicatorColor.h"

#include <algorithm>
#include <memory>

namespace VantrelPuzzle::InGameUI {

void HPIndicatorColor::Init() {
  _renderers.clear();
  for (Engine::Renderer* renderer : GetComponentsInChildren<Engine::Renderer>(true)) {
    std::vector<Engine::MaterialPtr> materials = renderer->materials();
    // An empty list gets one slot, so front() below is valid and the renderer ends up with a
    // material to colour.
    if (materials.empty()) materials.push_back(nullptr);
    materials.front() = materials.front() ? std::make_shared<Engine::Material>(*materials.front())
                                          : std::make_shared<Engine::Material>();
    renderer->SetMaterials(std::move(materials));
    _renderers.emplace_back(renderer);
  }
  _currentColor = Engine::Color(0, 0, 0, 0);
  _Apply();
}

void HPIndicatorColor::_Apply() {
  for (const auto& renderer : _renderers)
    if (Engine::Renderer* r = renderer.Get())
      if (Engine::Material* material = r->material()) material->SetColor(ColorProperty, _currentColor);
}

void HPIndicatorColor::SetState(HPIndicatorState newState) {
  switch (newState) {
    case HPIndicatorState::PlayerSlightLead:
      _targetColor = playerSlightLead;
      break;
    case HPIndicatorState::PlayerSignificantLead:
      _targetColor = playerSignificantLead;
      break;
    case HPIndicatorState::EnemySlightLead:
      _targetColor = enemySlightLead;
      break;
    case HPIndicatorState::EnemySignificantLead:
      _targetColor = enemySignificantLead;
      break;
    default:
      _targetColor = balanced;
      break;
  }
  // Starting from the shown colour lets a state change in mid-fade carry on without a jump.
  _startColor = _currentColor;
}

void HPIndicatorColor::SetColorRatio(float colorRatio0to1) {
  const float r = std::clamp(colorRatio0to1, 0.0f, 1.0f);
  // Red going from 0.2 to 1.0 at a ratio of 0.25 gives 0.2 + 0.8 * 0.25 = 0.4.
  _currentColor.r = _startColor.r + (_targetColor.r - _startColor.r) * r;
  _currentColor.g = _startColor.g + (_targetColor.g - _startColor.g) * r;
  _currentColor.b = _startColor.b + (_targetColor.b - _startColor.b) * r;
  _currentColor.a = _startColor.a + (_targetColor.a - _startColor.a) * r;
  _Apply();
}

}  // namespace VantrelPuzzle::InGameUI
