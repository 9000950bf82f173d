/*
 * Runs a scene with no loading of its own: the routine reports full progress at once, and the
 * start step opens the gacha page and hides the lock image from the page's callback.
 */
#include "lobby/CharacterGachaScene.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/core/Log.h"
#include "framework/ui/UIManager.h"
#include "shop/gacha/UIGachaPage.h"

namespace VantrelPuzzle::Lobby {

Engine::Routine CharacterGachaScene::_ResourceLoadRoutine(Operation loadingOperation,
                                                          std::shared_ptr<Drovane::BaseSceneParam>) {
  loadingOperation->SetProgress(1.0f);
  co_yield nullptr;
}

void CharacterGachaScene::OnSceneStart() {
  BaseScene::OnSceneStart();
  Engine::Log::Info("가챠 씬 시작");
  Drovane::UIManager* manager = Drovane::UIManager::TryInstance();
  // Without a UI manager no page is shown and the lock image stays as it is.
  if (!manager) return;
  // The callback may run after the scene is gone, so it goes through a Ref and checks the lock
  // image as well.
  Engine::Ref<CharacterGachaScene> self(this);
  manager->Show<Shop::UIGachaPage>([self](Shop::UIGachaPage*) {
    if (CharacterGachaScene* scene = self.Get())
      if (Engine::GameObject* lock = scene->lockImage.Get()) lock->SetActive(false);
  });
}

void CharacterGachaScene::OnSceneEnd() { BaseScene::OnSceneEnd(); }

void CharacterGachaScene::RemapReferences(const Engine::CloneMap& map) { map.Remap(lockImage); }

}  // namespace VantrelPuzzle::Lobby
