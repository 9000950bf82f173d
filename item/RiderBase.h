#pragma once
#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "item/CharacterPartsHolder.h"

namespace VantrelPuzzle::GameItem {

// A character model object; the character subsystem completes it.
class RiderBase : public Engine::Component {
 public:
  ENGINE_COMPONENT(RiderBase)

  Engine::Ref<CharacterPartsHolder> partsHolder;

  void RemapReferences(const Engine::CloneMap& map) override { map.Remap(partsHolder); }
};

}  // namespace VantrelPuzzle::GameItem
