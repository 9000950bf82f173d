#include "boot/EnterLobby.h"

#include "boot/LoginBootGraph.h"
#include "scene/GameSceneShotCut.h"

namespace VantrelPuzzle::Boot {

void EnterLobby::OnEnter() {
  Drovane::GameSceneShotCut::EnterRanch(Drovane::SceneLoadingUIType::Loading);
  LoginBootGraph::End();
}

}  // namespace VantrelPuzzle::Boot
