#pragma once
#include "engine/Transform.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace Drovane {

// Saves a node's placement and puts it back: local scale, local position and
// world rotation (so a node moved under another parent keeps its facing).
struct TransformMemorizer {
  // Holds the local scale, whatever its name says.
  Engine::Vector3 lossyScale = Engine::Vector3::one();
  Engine::Vector3 localPosition;
  Engine::Quaternion rotation = Engine::Quaternion::identity();

  void Save(const Engine::Transform* from) {
    lossyScale = from->localScale();
    localPosition = from->localPosition();
    rotation = from->rotation();
  }
  void Load(Engine::Transform* to) const {
    to->SetLocalScale(lossyScale);
    to->SetLocalPosition(localPosition);
    to->SetRotation(rotation);
  }
};

}  // namespace Drovane
