/*
 * Holds six transform references for seating a rider on a mount, and passes them through the clone
 * map when references are remapped.
 */
#pragma once
#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle {

// Where on a mount the rider grabs and sits.
class AnimalGrabTransforms : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, AnimalGrabTransforms)
  ENGINE_COMPONENT(AnimalGrabTransforms)

  Engine::Ref<Engine::Transform> seat;
  Engine::Ref<Engine::Transform> grab_left_hand;
  Engine::Ref<Engine::Transform> grab_left_leg;
  Engine::Ref<Engine::Transform> grab_left_leg_hint;
  Engine::Ref<Engine::Transform> grab_right_leg;
  Engine::Ref<Engine::Transform> grab_right_leg_hint;

  void RemapReferences(const Engine::CloneMap& map) override {
    // The list holds pointers, so Remap works on the members themselves. A new reference field
    // must be added here too, or it is left out.
    for (auto* t : {&seat, &grab_left_hand, &grab_left_leg, &grab_left_leg_hint, &grab_right_leg, &grab_right_leg_hint})
      map.Remap(*t);
  }
};

}  // namespace VantrelPuzzle
