/*
 * Reports the connection attempt as successful, starts loading the ranch scene and then ends the
 * boot graph.
 */
#include "boot/EnterLobby.h"

#include "boot/LoginBootGraph.h"
#include "network/NetworkController.h"
#include "scenenav/GameSceneShotCut.h"

namespace VantrelPuzzle::Boot {

void EnterLobby::OnEnter() {
  if (auto* controller = Network::NetworkController::Instance()) controller->ConnectAttemptSucceeded();
  Drovane::GameSceneShotCut::EnterRanch(Drovane::SceneLoadingUIType::Loading);
  LoginBootGraph::End();
}

}  // namespace VantrelPuzzle::Boot
