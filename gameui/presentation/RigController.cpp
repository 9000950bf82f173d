/*
 * Joins a rider to a mount by filling in the rider's IK constraints and parenting the rider to the
 * mount's seat. The rider's own grab component supplies the bones and the mount's supplies the
 * targets and hints, so both must be present before anything is bound. The rig is built last,
 * after the binding and seating.
 */
#include "gameui/presentation/RigController.h"

#include <algorithm>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "gameui/character/RiderBase.h"
#include "gameui/presentation/AnimalGrabTransforms.h"

namespace VantrelPuzzle {

void RigController::설정() {
  GameItem::RiderBase* rider = GetComponent<GameItem::RiderBase>();
  GameItem::CharacterBase* pair = rider ? rider->PairCharacter() : nullptr;
  // A missing pair or one that is not a mount gives null; InitRig then clears the target and binds
  // nothing.
  _targetAnimal = dynamic_cast<GameItem::MountBase*>(pair);
  InitRig(_targetAnimal.Get());
}

void RigController::InitRig(GameItem::MountBase* targetAnimal) {
  _targetAnimal = targetAnimal;
  AnimalGrabTransforms* grabs =
      targetAnimal ? targetAnimal->GetComponentInChildren<AnimalGrabTransforms>(true) : nullptr;
  _mtGrabs = GetComponentInChildren<CharacterGrabTransforms>(true);
  CharacterGrabTransforms* own = _mtGrabs.Get();
  // Without both sets of points the constraints, the parent and the built rig stay as they were.
  if (!grabs || !own) return;
  // Each constraint is optional; an unset one is skipped and the others are still bound.
  if (auto* hand = rigGrabHand.Get()) {
    hand->root = own->grabHandRoot;
    hand->tip = own->grabHandTip;
    hand->target = grabs->grab_left_hand;
  }
  if (auto* leg = rigGrabLeftLeg.Get()) {
    leg->root = own->grabLeftLegRoot;
    leg->mid = own->grabLeftLegMid;
    leg->tip = own->grabLeftLegTip;
    leg->target = grabs->grab_left_leg;
    leg->hint = grabs->grab_left_leg_hint;
  }
  if (auto* leg = rigGrabRightLeg.Get()) {
    leg->root = own->grabRightLegRoot;
    leg->mid = own->grabRightLegMid;
    leg->tip = own->grabRightLegTip;
    leg->target = grabs->grab_right_leg;
    leg->hint = grabs->grab_right_leg_hint;
  }
  Engine::Transform* seat = grabs->seat.Get();
  Engine::Transform* ownSeat = own->seat.Get();
  if (seat && ownSeat) {
    // Measured before the re-parenting moves the rider. If its seat is 0.9 above its root, the
    // local position becomes (0, -0.9, 0), which brings the two seats together when no rotation or
    // scale is involved.
    const Engine::Vector3 d = ownSeat->position() - transform()->position();
    transform()->SetParent(seat, false);
    transform()->SetLocalPosition(-d);
    transform()->SetLocalRotation(Engine::Quaternion::identity());
  }
  // After the bindings above, so that the build works from the new bones and targets.
  if (auto* builder = rigBuilder.Get()) builder->Build();
}

void RigController::SetWeight(float value) {
  // Values outside 0 to 1 are clamped, so 1.4 counts as 1; without a rig the call does nothing.
  if (auto* rig = myRig.Get()) rig->weight = std::clamp(value, 0.0f, 1.0f);
}

void RigController::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(rigBuilder);
  map.Remap(myRig);
  map.Remap(rigGrabHand);
  map.Remap(rigGrabLeftLeg);
  map.Remap(rigGrabRightLeg);
  map.Remap(_mtGrabs);
  map.Remap(_targetAnimal);
}

}  // namespace VantrelPuzzle
