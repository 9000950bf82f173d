/*
 * Gives a scene its default life cycle: a resource load that callers can follow through the
 * returned operation, then background music started and stopped with the scene.
 */
#include "framework/scene/BaseScene.h"

#include "framework/sound/SoundManager.h"

namespace Drovane {

BaseScene::Operation BaseScene::LoadResource(std::shared_ptr<BaseSceneParam> sceneParam) {
  auto operation = std::make_shared<SceneResourceLoadingOperation>();
  // The routine shares ownership of the operation, so it stays valid even if the caller drops it.
  StartCoroutine(_ResourceLoadRoutine(operation, std::move(sceneParam)));
  return operation;
}

Engine::Routine BaseScene::_ResourceLoadRoutine(Operation loadingOperation, std::shared_ptr<BaseSceneParam>) {
  loadingOperation->SetProgress(0.0f);
  co_yield nullptr;
  loadingOperation->SetProgress(1.0f);
}

void BaseScene::OnSceneStart() {
  // Set before the early return, so scenes without music become ready too.
  _isReady = true;
  if (bgm == AUDIO_EVENT_BGM::NONE) return;
  if (SoundManager* sound = SoundManager::Instance.Get())
    sound->PlaySound(static_cast<int>(bgm), AUDIO_GROUP::BGM, cacheType, 0.0f, 1.0f, false);
}

void BaseScene::OnSceneEnd() {
  if (bgm == AUDIO_EVENT_BGM::NONE) return;
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->StopBGM(static_cast<int>(bgm));
}

}  // namespace Drovane
