#include "battle/staging/BattleCameraController.h"

#include "framework/scene/StandInLog.h"

namespace VantrelPuzzle::Battle {

void BattleCameraController::InitVcams() {
  Drovane::StandInLog::Record("BattleCameraController.InitVcams");
  for (const auto& anchor : vcamTargets)
    if (PveVcamTransform* a = anchor.Get()) a->FindTarget();
}

void BattleCameraController::Shake() {
  if (Battle::Shake* shaker = cameraShaker.Get()) shaker->StartShake();
}

}  // namespace VantrelPuzzle::Battle
