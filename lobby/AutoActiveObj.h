#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::Lobby {

enum class AutoActiveObjType : int32_t { None = 0, SeasonPassOnCheck = 1, FollowTargetObj = 2 };

// Shows or hides one object from a state check, one frame after each enabling
// (so the state it reads has settled). It does not follow later changes; the
// owner calls CheckActiveObj when it knows one happened.
class AutoActiveObj : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Lobby, AutoActiveObj)
  ENGINE_COMPONENT(AutoActiveObj)

  AutoActiveObjType checkType = AutoActiveObjType::None;
  Engine::Ref<Engine::GameObject> targetObj;
  Engine::Ref<Engine::GameObject> followTargetObj;

  void CheckActiveObj();

  void OnEnable() override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::Lobby
