/*
 * Applies the stored graphics options once the singleton base has awoken, and passes restart
 * requests on to GameSceneShotCut.
 */
#include "root/scene/MainRoot.h"

#include "boot/GraphicOptionSetting.h"
#include "scenenav/GameSceneShotCut.h"

namespace Drovane {

void MainRoot::Awake() {
  Singleton<MainRoot>::Awake();
  VantrelPuzzle::Boot::GraphicOptionSetting::ApplySetting();
}

void MainRoot::RestartGame() { GameSceneShotCut::RestartGame(); }

}  // namespace Drovane
