/*
 * Slides the camera rig to a building looked up by id in BuildingManager. While enabled, the
 * component is registered there, so FocusToBuilding can reach it; a missing manager, building or
 * rig makes the request do nothing.
 */
#include "ranch/world/BuildingFocus.h"

#include "engine/Transform.h"
#include "engine/anim/Tweens.h"
#include "ranch/world/BuildingManager.h"
#include "ranch/world/RanchBuildingBase.h"

namespace VantrelPuzzle::Ranch {

void BuildingFocus::MoveCamToTargetBuilding(int num) {
  BuildingManager* manager = BuildingManager::TryInstance();
  RanchBuildingBase* building = manager ? manager->GetBuildingBase(num) : nullptr;
  Engine::GameObject* rig = CamRoot.Get();
  if (!building || !rig) return;
  Engine::Transform* t = rig->transform();
  const Engine::Vector3 at = building->transform()->position();
  // The offset applies to x and z only. With the default offset, a building at x 100 and z 40 puts
  // the rig at x 120 and z -43.5.
  const Engine::Vector3 target{at.x + additivePos.x, t->position().y, at.z + additivePos.z};
  // A second focus starts from where the running one left the rig.
  Engine::Tweens::Kill(t);
  Engine::Tweens::Move(t, target, MoveSeconds).SetEase(Engine::Ease::OutSine);
}

void BuildingFocus::OnEnable() {
  if (BuildingManager* manager = BuildingManager::TryInstance()) manager->RegisterBuildingFocus(this);
}

void BuildingFocus::OnDisable() {
  if (BuildingManager* manager = BuildingManager::TryInstance()) manager->UnregisterBuildingFocus();
}

}  // namespace VantrelPuzzle::Ranch
