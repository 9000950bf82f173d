/*
 * Holds references to a seat, a two-point hand chain and two three-point leg chains, for other
 * code to read. The component moves nothing itself; its one task is to pass its references through
 * the clone map.
 */
#pragma once
#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle {

// A rider's own limb chains and its seat point.
class CharacterGrabTransforms : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, CharacterGrabTransforms)
  ENGINE_COMPONENT(CharacterGrabTransforms)

  Engine::Ref<Engine::Transform> seat;
  Engine::Ref<Engine::Transform> grabHandRoot;
  Engine::Ref<Engine::Transform> grabHandTip;
  Engine::Ref<Engine::Transform> grabLeftLegRoot;
  Engine::Ref<Engine::Transform> grabLeftLegMid;
  Engine::Ref<Engine::Transform> grabLeftLegTip;
  Engine::Ref<Engine::Transform> grabRightLegRoot;
  Engine::Ref<Engine::Transform> grabRightLegMid;
  Engine::Ref<Engine::Transform> grabRightLegTip;

  // The list names each Ref field by hand. A new Ref added to the class must be added here too, or
  // it is left out of the remapping.
  void RemapReferences(const Engine::CloneMap& map) override {
    for (auto* t : {&seat, &grabHandRoot, &grabHandTip, &grabLeftLegRoot, &grabLeftLegMid, &grabLeftLegTip,
                    &grabRightLegRoot, &grabRightLegMid, &grabRightLegTip})
      map.Remap(*t);
  }
};

}  // namespace VantrelPuzzle
