/*
 * Turns a capture chance into an index and shows the one badge at that place in the list.
 */
#include "battle/ui/CaptureGrade.h"

#include "engine/CloneMap.h"

namespace VantrelPuzzle::InGameUI {

int CaptureGrade::GradeIndex(float captureRate) {
  // Tested from the top down, so the first bound met decides: 0.85 misses 1.0 and gives index 1.
  if (captureRate >= 1.0f) return _PerfectIndex;
  if (captureRate >= 0.8f) return _GreatIndex;
  if (captureRate >= 0.3f) return _CoolIndex;
  return _GoodIndex;
}

void CaptureGrade::Awake() {
  for (auto& badge : grade)
    if (Engine::GameObject* go = badge.Get()) go->SetActive(false);
}

void CaptureGrade::SetGrade(float captureRate) {
  const int shown = GradeIndex(captureRate);
  // The list must follow the order of the index constants; empty references are skipped.
  for (size_t i = 0; i < grade.size(); ++i)
    if (Engine::GameObject* go = grade[i].Get()) go->SetActive(static_cast<int>(i) == shown);
}

void CaptureGrade::RemapReferences(const Engine::CloneMap& map) {
  for (auto& badge : grade) map.Remap(badge);
}

}  // namespace VantrelPuzzle::InGameUI
