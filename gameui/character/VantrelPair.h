#pragma once
#include "engine/Ref.h"
#include "gameui/character/MountBase.h"
#include "gameui/character/RiderBase.h"

namespace VantrelPuzzle::GameItem {

// A rider and the mount it sits on, as a plain pair; nothing builds one yet.
class VantrelPair {
 public:
  Engine::Ref<RiderBase> rider;
  Engine::Ref<MountBase> mount;
};

}  // namespace VantrelPuzzle::GameItem
