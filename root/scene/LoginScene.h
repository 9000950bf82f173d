#pragma once
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/fsm/FsmRunner.h"
#include "framework/scene/BaseScene.h"

namespace VantrelPuzzle::Lobby {

// The login scene: shows the title window and starts the boot graph. The
// graph's runner lives on an object under MainRoot, so the scene loads of the
// boot (the prologue's "Field") do not end it; EnterLobby ends it.
class LoginScene : public Drovane::BaseScene {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Lobby, LoginScene)
  ENGINE_COMPONENT(LoginScene)
  static constexpr const char* RunnerObjectName = "LoginBootFsm";

  Engine::Routine _ResourceLoadRoutine(Operation loadingOperation,
                                       std::shared_ptr<Drovane::BaseSceneParam> sceneParam) override;
  void OnSceneStart() override;
  void OnSceneEnd() override;

  // The running boot graph, or null.
  static Engine::Fsm::FsmRunner* Runner();
};

}  // namespace VantrelPuzzle::Lobby
