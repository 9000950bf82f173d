/*
 * Passes the rig's calls on to its anchors and shaker, skipping any reference that is not set.
 */
#include "battle/staging/BattleCameraController.h"

namespace VantrelPuzzle::Battle {

void BattleCameraController::InitVcams() {
  for (const auto& anchor : vcamTargets)
    if (PveVcamTransform* a = anchor.Get()) a->FindTarget();
}

void BattleCameraController::Shake() {
  if (Battle::Shake* shaker = cameraShaker.Get()) shaker->StartShake();
}

}  // namespace VantrelPuzzle::Battle
