#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/anim/RigConstraints.h"
#include "engine/core/TypeName.h"
#include "gameui/character/MountBase.h"
#include "gameui/presentation/CharacterGrabTransforms.h"

namespace VantrelPuzzle {

// Seats a rider on its paired mount: binds the rider's hand chain and leg
// constraints to the mount's grab points and puts its seat on the mount's.
class RigController : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, RigController)
  ENGINE_COMPONENT(RigController)

  Engine::Ref<Engine::RigBuilder> rigBuilder;
  Engine::Ref<Engine::Rig> myRig;
  Engine::Ref<Engine::ChainIKConstraint> rigGrabHand;
  Engine::Ref<Engine::TwoBoneIKConstraint> rigGrabLeftLeg;
  Engine::Ref<Engine::TwoBoneIKConstraint> rigGrabRightLeg;

  // The set-up: the rider's pair when that is a mount, else none.
  void 설정();
  void InitRig(GameItem::MountBase* targetAnimal);
  void SetWeight(float value);

  GameItem::MountBase* TargetAnimal() const { return _targetAnimal.Get(); }
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Engine::Ref<CharacterGrabTransforms> _mtGrabs;
  Engine::Ref<GameItem::MountBase> _targetAnimal;
};

}  // namespace VantrelPuzzle
