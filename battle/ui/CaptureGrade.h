#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::InGameUI {

// A badge for a capture chance: perfect, great, cool or good.
class CaptureGrade : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::InGameUI, CaptureGrade)
  ENGINE_COMPONENT(CaptureGrade)

  static constexpr int _PerfectIndex = 0;
  static constexpr int _GreatIndex = 1;
  static constexpr int _CoolIndex = 2;
  static constexpr int _GoodIndex = 3;

  std::vector<Engine::Ref<Engine::GameObject>> grade;

  // Shows exactly the badge of the rate: ≥1 perfect, ≥0.8 great, ≥0.3 cool, else good.
  void SetGrade(float captureRate);
  static int GradeIndex(float captureRate);

  void Awake() override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::InGameUI
