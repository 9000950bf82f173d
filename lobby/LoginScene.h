#pragma once
#include "engine/core/TypeName.h"
#include "framework/scene/BaseScene.h"

namespace VantrelPuzzle::Lobby {

// Least form: the login scene shows the title window when it starts.
class LoginScene : public Drovane::BaseScene {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Lobby, LoginScene)
  ENGINE_COMPONENT(LoginScene)
  void OnSceneStart() override;
};

}  // namespace VantrelPuzzle::Lobby
