#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::Lobby {

// A two-state widget: on shows OnGroup and hides OffGroup (applied second, so
// an object in both ends hidden); created off.
class TabButtonFunc : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Lobby, TabButtonFunc)
  ENGINE_COMPONENT(TabButtonFunc)
  std::vector<Engine::Ref<Engine::GameObject>> OnGroup;
  std::vector<Engine::Ref<Engine::GameObject>> OffGroup;
  void ChangeState(bool on);

 protected:
  void Awake() override { ChangeState(false); }
};

}  // namespace VantrelPuzzle::Lobby
