#pragma once

namespace VantrelPuzzle::Boot {

// Least form: applies the stored graphics quality level.
class GraphicOptionSetting {
 public:
  static void ApplySetting();
};

}  // namespace VantrelPuzzle::Boot
