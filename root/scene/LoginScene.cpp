#include "root/scene/LoginScene.h"

#include "boot/LoginBootGraph.h"
#include "data/DataTable.h"
#include "data/localization/Localization.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/core/Log.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/TitleUI.h"

namespace VantrelPuzzle::Lobby {

Engine::Routine LoginScene::_ResourceLoadRoutine(Operation loadingOperation, std::shared_ptr<Drovane::BaseSceneParam>) {
  if (loadingOperation) loadingOperation->SetProgress(0.0f);
  co_yield nullptr;
  if (loadingOperation) loadingOperation->SetProgress(1.0f);
}

namespace {
// The texts shipped with the client, so the first status lines are localised
// before the boot merges the downloadable sheet.
void ImportBuiltInTexts() {
  if (LocalizationManager::TermCount() > 0) return;
  try {
    auto sheet = Data::DataTable::ReadCatalogText(std::string(Localization::SheetAddress));
    Localization::ImportSheet(sheet.text, sheet.fileName);
  } catch (const std::exception& e) {
    Engine::Log::Warning(std::string("login: built-in texts unavailable: ") + e.what());
  }
}

void StartBoot() {
  if (Boot::LoginBootGraph::Runner()) return;  // a boot already runs (the login scene was loaded again)
  Boot::LoginBootGraph::Start();
}
}  // namespace

void LoginScene::OnSceneStart() {
  BaseScene::OnSceneStart();
  ImportBuiltInTexts();
  Drovane::UIManager* ui = Drovane::UIManager::Instance();
  if (!ui) {
    StartBoot();
    return;
  }
  // The boot starts over the title window, so its first step can report on it;
  // without the window it starts all the same.
  ui->Show<TitleUI>([](TitleUI*) { StartBoot(); }, {}, false, [] { StartBoot(); });
}

void LoginScene::OnSceneEnd() { BaseScene::OnSceneEnd(); }

Engine::Fsm::FsmRunner* LoginScene::Runner() { return Boot::LoginBootGraph::Runner(); }

}  // namespace VantrelPuzzle::Lobby
