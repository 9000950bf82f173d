/*
 * Uses the same bone search as the follow linker but sets the camera's LookAt, leaving it
 * unchanged when the bone or the camera is missing.
 */
#include "battle/staging/SpecialSkillVCamLookAt.h"

#include "engine/CameraBrain.h"
#include "engine/GameObject.h"

namespace VantrelPuzzle::Battle {

void SpecialSkillVCamLookAt::Apply() {
  Engine::Transform* target = FindSpecialSkillTarget(this, parentType, targetName);
  auto* camera = GetComponent<Engine::VirtualCamera>();
  if (target && camera) camera->LookAt = target;
}

}  // namespace VantrelPuzzle::Battle
