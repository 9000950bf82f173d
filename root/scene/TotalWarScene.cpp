/*
 * Ties the scene's loading progress to the total war window, which reports back through callbacks
 * once its information has arrived.
 */
#include "root/scene/TotalWarScene.h"

#include "framework/ui/UIManager.h"
#include "stage/StageWindows.h"

namespace Drovane {

using VantrelPuzzle::Stage::UITotalWar;

void TotalWarScene::OpenTotalWarUI() {
  UIManager* ui = UIManager::Instance();
  ui->CloseAllUI();
  // No scene load waits here, so the completion callback is left empty.
  ui->Show<UITotalWar>([](UITotalWar* window) { window->LoadingTotalWarInfo({}, true).Forget(); });
}

Engine::Routine TotalWarScene::_ResourceLoadRoutine(Operation loadingOperation, std::shared_ptr<BaseSceneParam>) {
  loadingOperation->SetProgress(0.0f);
  UIManager* ui = UIManager::Instance();
  ui->CloseAllUI();
  // The callbacks hold their own copy of loadingOperation, since this routine ends after one yield
  // and the window may answer later.
  ui->Show<UITotalWar>(
      [loadingOperation](UITotalWar* window) {
        window->LoadingTotalWarInfo([loadingOperation] { loadingOperation->SetProgress(loadingOperation->Progress + 1.0f); },
                                    true)
            .Forget();
      },
      {}, false,
      // A window that cannot be shown must not hold the load.
      [loadingOperation] { loadingOperation->SetProgress(1.0f); });
  co_yield nullptr;
}

void TotalWarScene::OnSceneEnd() {
  BaseScene::OnSceneEnd();
  if (UIManager::IsAssigned()) UIManager::Instance()->CloseUI<UITotalWar>();
}

}  // namespace Drovane
