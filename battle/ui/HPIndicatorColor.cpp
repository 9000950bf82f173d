#include "battle/ui/HPIndicatorColor.h"

#include <algorithm>

namespace VantrelPuzzle::InGameUI {

void HPIndicatorColor::Init() { _currentColor = Engine::Color(0, 0, 0, 0); }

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
  _startColor = _currentColor;
}

void HPIndicatorColor::SetColorRatio(float colorRatio0to1) {
  const float r = std::clamp(colorRatio0to1, 0.0f, 1.0f);
  _currentColor.r = _startColor.r + (_targetColor.r - _startColor.r) * r;
  _currentColor.g = _startColor.g + (_targetColor.g - _startColor.g) * r;
  _currentColor.b = _startColor.b + (_targetColor.b - _startColor.b) * r;
  _currentColor.a = _startColor.a + (_targetColor.a - _startColor.a) * r;
}

}  // namespace VantrelPuzzle::InGameUI
