/*
 * Loads an additive scene next to the battle, collects its root objects and the first CaptureScene
 * found on them, and keeps those roots inactive until a capture is celebrated. Load must finish
 * first, because it fills the scene handles and the root list that the other methods work on.
 * PlayCaptureSuccess then switches from the battle's view to the capture scene and passes the
 * callback on. RevertActiveScene gives back only the active-scene role; it does not touch the
 * roots or the battle objects switched off here.
 */
#include "battle/staging/CaptureSceneManager.h"

#include <memory>

#include "battle/BattleManager.h"
#include "battle/EnemyTeam.h"
#include "battle/ui/PuzzleUIManager.h"
#include "data/localization/Localization.h"
#include "engine/Camera.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/core/Log.h"
#include "gameui/character/MountBase.h"
#include "gameui/common/UIMessageBox.h"

namespace VantrelPuzzle::Battle {

Engine::Task<> CaptureSceneManager::Load() {
  // This component can be destroyed while the load is awaited, so self is tested after the wait,
  // before any member is written.
  Engine::Ref<CaptureSceneManager> self(this);
  if (!Engine::SceneManager::IsRegistered(CaptureScene::SceneName)) {
    Engine::Log::Error(std::string("battle: ") + CaptureScene::SceneName + " is not in the build");
    const std::string title = Localization::GetLocalString("SystemInfo/Error");
    UIMessageBox::ShowOK("Can't load Capture Scene", &title);
    co_return;
  }
  auto op = Engine::SceneManager::LoadSceneAsync(CaptureScene::SceneName, Engine::LoadSceneMode::Additive);
  // The flag is shared because the completion handler and the wait predicate each hold a copy, and
  // either may outlive the other.
  auto done = std::make_shared<bool>(false);
  op.OnCompleted([done] { *done = true; });
  auto wait = Engine::Task<>::WaitUntil([done] { return *done; });
  co_await wait;
  if (!self) co_return;
  _captureScene = Engine::SceneManager::GetSceneByName(CaptureScene::SceneName);
  _captureSceneGameObjects.clear();
  CaptureResultScene = nullptr;
  for (Engine::GameObject* go : _captureScene.GetRootGameObjects()) {
    _captureSceneGameObjects.emplace_back(go);
    // The first root with a CaptureScene wins; later roots are still collected, so that they are
    // hidden and shown with the rest.
    if (!CaptureResultScene)
      if (auto* scene = go->GetComponent<CaptureScene>()) CaptureResultScene = scene;
  }
  if (CaptureScene* scene = CaptureResultScene.Get()) {
    BattleManager* battle = BattleManager::Instance();
    EnemyTeam* enemy = battle ? battle->enemyTeam.get() : nullptr;
    GameItem::MountBase* avatar = enemy ? enemy->Avatar.Get() : nullptr;
    Engine::Animator* animator =
        avatar ? avatar->gameObject()->GetComponentInChildren<Engine::Animator>(true) : nullptr;
    // The mount is bound here, at load time. Without a battle or an enemy the scene gets type None
    // and a null animator.
    scene->BindMount(enemy ? enemy->CharacterType() : Data::TotalCharacterType::None, animator);
  } else {
    Engine::Log::Error(std::string("battle: ") + CaptureScene::SceneName + " has no CaptureScene; no celebration");
  }
  // Taken before _CaptureSceneEnable changes the active scene; RevertActiveScene returns to this
  // one.
  _prevScene = Engine::SceneManager::GetActiveScene();
  CaptureSceneDisable();
  auto settle = Engine::Task<>::Delay(SettleSeconds);
  co_await settle;
}

void CaptureSceneManager::PlayCaptureSuccess(Engine::GameObject* mountRoot, std::function<void()> callback) {
  CaptureScene* scene = CaptureResultScene.Get();
  if (!scene) {
    Engine::Log::Error("battle: no capture scene to stage the mount; straight to the result");
    // The callback still runs, so a caller waiting for the end of the celebration goes on without
    // it.
    if (callback) callback();
    return;
  }
  _CaptureSceneEnable();
  if (BattleManager* battle = BattleManager::Instance()) {
    if (auto* camera = battle->worldCamera.Get()) camera->gameObject()->SetActive(false);
    if (auto* rider = battle->riderSpawnPoint.Get()) rider->gameObject()->SetActive(false);
    if (auto* mount = battle->mountSpawnPoint.Get()) mount->gameObject()->SetActive(false);
  }
  if (auto* ui = PuzzleUIManager::Instance()) ui->EnableRenderTarget(false);
  scene->PlayCaptureSuccess(mountRoot, std::move(callback));
}

void CaptureSceneManager::CaptureSceneDisable() {
  for (auto& go : _captureSceneGameObjects)
    if (Engine::GameObject* g = go.Get()) g->SetActive(false);
}

void CaptureSceneManager::_CaptureSceneEnable() {
  // The scene takes the active role before its roots are switched on; a scene that is not loaded
  // is skipped.
  if (_captureScene.isLoaded()) Engine::SceneManager::SetActiveScene(_captureScene);
  for (auto& go : _captureSceneGameObjects)
    if (Engine::GameObject* g = go.Get()) g->SetActive(true);
}

void CaptureSceneManager::RevertActiveScene() {
  if (_prevScene.isLoaded()) Engine::SceneManager::SetActiveScene(_prevScene);
}

void CaptureSceneManager::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(CaptureResultScene);
  for (auto& go : _captureSceneGameObjects) map.Remap(go);
}

}  // namespace VantrelPuzzle::Battle
