/*
 * Runs the aim after animation by passing its own bone, target, flag and captured rotation to
 * TransformParentConstraint's static Aim.
 */
#include "gameui/character/LookAtParentConstraint.h"

#include "engine/CloneMap.h"
#include "gameui/character/TransformParentConstraint.h"

namespace VantrelPuzzle::GameItem {

void LookAtParentConstraint::LateUpdate() {
  TransformParentConstraint::Aim(taget.Get(), source.Get(), _isActivate, initialRotation);
}

void LookAtParentConstraint::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(taget);
  map.Remap(source);
}

}  // namespace VantrelPuzzle::GameItem
