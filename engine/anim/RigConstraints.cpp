/*
 * Passes the transform references of constraints and effectors through a CloneMap. A Ref added to
 * one of these classes needs its own line here.
 */
#include "engine/anim/RigConstraints.h"

#include "engine/CloneMap.h"

namespace Engine {

void ChainIKConstraint::RemapReferences(const CloneMap& map) {
  map.Remap(root);
  map.Remap(tip);
  map.Remap(target);
}

void TwoBoneIKConstraint::RemapReferences(const CloneMap& map) {
  map.Remap(root);
  map.Remap(mid);
  map.Remap(tip);
  map.Remap(target);
  map.Remap(hint);
}

void BodyIkSolver::RemapReferences(const CloneMap& map) {
  for (EffectorState& e : effectors) map.Remap(e.target);
}

}  // namespace Engine
