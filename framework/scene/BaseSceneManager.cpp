/*
 * Turns a load request into one coroutine that covers the old scene, loads the new ones, prepares
 * them and reports progress to the loading screen. Both LoadScene forms here end in the
 * SceneLoadData one, which refuses or starts _LoadRoutine. CurrentScene means the scene being left
 * until step 5 looks up the new one, and LoadingUI() is asked afresh after a wait because the
 * screen can vanish meanwhile. A Cleanup object in the routine's frame undoes the sound lock and
 * the presentation unless the routine marks itself finished.
 */
#include "framework/scene/BaseSceneManager.h"

#include "engine/GameObject.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "framework/asset/AddressablesManager.h"
#include "framework/core/WaitForSecondHolder.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/FadeOutUI.h"
#include "framework/ui/UIManager.h"

namespace Drovane {
namespace {

FadeOutUI* Fade() {
  if (!UIManager::IsAssigned()) return nullptr;
  return UIManager::Instance()->fadeOutUI.Get();
}

// An object whose destruction is requested can still be reached by pointer, so it counts as gone
// here, whether the request was on the component or on its game object.
bool Alive(const Engine::Component* c) {
  return c && !c->IsDestroyRequested() && c->gameObject() && !c->gameObject()->IsDestroyRequested();
}

}  // namespace

// Runs when the load routine's frame goes, however it goes: at its end, on an
// exception, or when the manager is destroyed mid-load.
struct BaseSceneManager::Cleanup {
  Engine::Ref<BaseSceneManager> manager;
  SceneLoadingUIType type;
  bool finished = false;
  // True just between Lock and Unlock, so the destructor does not release a lock this load did not
  // take or already gave back.
  bool soundLocked = false;

  ~Cleanup() {
    if (finished) return;
    if (soundLocked) {
      if (SoundManager* sound = SoundManager::Instance.Get(); Alive(sound)) sound->Unlock();
    }
    // The sound is unlocked before this test because that lock must be undone even when this
    // manager is gone.
    BaseSceneManager* m = manager.Get();
    if (!Alive(m)) return;
    // A destructor is noexcept by default: an exception leaving it would terminate the program, so
    // a failing close is logged instead.
    try {
      if (type == SceneLoadingUIType::Loading || type == SceneLoadingUIType::InGameLoading) m->CloseLoadingUI();
      if (type == SceneLoadingUIType::FadeInOut) {
        if (FadeOutUI* fade = Fade(); Alive(fade)) fade->StartFadeIn(FadeSeconds);
      }
    } catch (const std::exception& e) {
      Engine::Log::Error(std::string("scene: cleanup after a failed load: ") + e.what());
    }
  }
};

void BaseSceneManager::Awake() {
  Singleton<BaseSceneManager>::Awake();
  SetCurrentScene();
}

ILoadingUI* BaseSceneManager::LoadingUI() const {
  Engine::Component* c = _loadingUI.Get();
  return Alive(c) ? dynamic_cast<ILoadingUI*>(c) : nullptr;
}

Engine::Routine BaseSceneManager::_LoadLoadingUI(SceneLoadData) {
  _loadingUI.Reset();
  co_return;
}

void BaseSceneManager::CloseLoadingUI() { _loadingUI.Reset(); }

void BaseSceneManager::LoadScene(const std::string& sceneName, std::shared_ptr<BaseSceneParam> sceneParam,
                                 SceneLoadingUIType loadingUIType, AssetCacheType assetCacheType,
                                 std::function<void()> onSuccessLoad, bool useAddressable) {
  SceneLoadData data;
  data.loadingUIType = loadingUIType;
  data.assetCacheType = assetCacheType;
  data.sceneDatas.push_back(SceneData{sceneName, useAddressable, false});
  data.sceneParam = std::move(sceneParam);
  LoadScene(std::move(data), std::move(onSuccessLoad));
}

void BaseSceneManager::LoadScene(SceneLoadData sceneLoadData, std::function<void()> onSuccessLoad) {
  // A refused request is dropped, not queued: its onSuccessLoad is never called.
  if (_loadRoutine.IsRunning()) {
    std::string first = sceneLoadData.sceneDatas.empty() ? std::string() : sceneLoadData.sceneDatas[0].sceneName;
    Engine::Log::Error(std::string(RefusedMessage) + first + " 로드 취소");
    return;
  }
  // _LoadRoutine reads sceneDatas[0] and divides by the count, so an empty list must stop here.
  if (sceneLoadData.sceneDatas.empty()) {
    Engine::Log::Error("scene: a load request without scenes; nothing loads");
    return;
  }
  _loadRoutine = StartCoroutine(_LoadRoutine(std::move(sceneLoadData), std::move(onSuccessLoad)));
}

// Compares the object's name, not its C++ type, so a scene object that is renamed no longer
// matches.
bool BaseSceneManager::IsSceneType(const std::string& sceneTypeName) const {
  const BaseScene* scene = CurrentScene.Get();
  return Alive(scene) && scene->gameObject()->name() == sceneTypeName;
}

void BaseSceneManager::SetCurrentScene() {
  CurrentScene = Engine::FindObjectOfType<BaseScene>(false);
}

// The parameters are taken by value because the coroutine outlives the LoadScene call; firstName
// refers into the frame's own copy of data.
Engine::Routine BaseSceneManager::_LoadRoutine(SceneLoadData data, std::function<void()> onSuccessLoad) {
  Cleanup cleanup{Engine::Ref<BaseSceneManager>(this), data.loadingUIType};
  const std::string& firstName = data.sceneDatas[0].sceneName;

  // 1.
  if (SoundManager* sound = SoundManager::Instance.Get()) {
    sound->Lock();
    cleanup.soundLocked = true;
  }

  // 2.
  switch (data.loadingUIType) {
    case SceneLoadingUIType::None:
      break;
    case SceneLoadingUIType::FadeInOut:
      if (FadeOutUI* fade = Fade()) fade->StartFadeOut(FadeSeconds);
      co_yield WaitForSecondHolder::WaitForSeconds(FadeSeconds);
      break;
    case SceneLoadingUIType::Loading:
    case SceneLoadingUIType::InGameLoading:
      _loadingUI.Reset();
      co_await _LoadLoadingUI(data);
      break;
  }

  // 3.
  if (BaseScene* current = CurrentScene.Get(); Alive(current)) current->OnSceneEnd();

  // 4.
  const size_t n = data.sceneDatas.size();
  // With two scenes share is 0.25 and the second has base 0.25, so at half its load the gauge gets
  // 0.25 + 0.5 * 0.25 = 0.375.
  const float share = (1.0f / static_cast<float>(n)) * 0.5f;
  for (size_t i = 0; i < n; ++i) {
    const SceneData& scene = data.sceneDatas[i];
    const float base = static_cast<float>(i) / static_cast<float>(n) * 0.5f;
    const Engine::LoadSceneMode mode = i == 0 ? Engine::LoadSceneMode::Single : Engine::LoadSceneMode::Additive;
    auto& loads = LoadHistory().loads;
    if (loads.size() >= HistoryLimit) loads.erase(loads.begin());
    loads.push_back(scene.sceneName + (i == 0 ? " single" : " additive") +
                    (scene.useAddressable ? " addressable" : " builtin"));
    Engine::Scene loaded;
    if (scene.useAddressable) {
      Engine::AsyncOperationHandle<Engine::SceneInstance> op = Engine::Assets::LoadSceneAsync(scene.sceneName, mode);
      while (op.IsValid() && !op.IsDone()) {
        if (ILoadingUI* ui = LoadingUI()) ui->SetProgress(base + op.PercentComplete() * share);
        co_yield nullptr;
      }
      if (op.Status() != Engine::AsyncOperationStatus::Succeeded) {
        Engine::Log::Error("scene: \"" + scene.sceneName + "\" did not load" +
                           (op.IsValid() ? ": " + op.ErrorText() : std::string()) + "; the load ends here");
        co_return;
      }
      loaded = op.Result().scene;
    } else {
      // The wait below watches isDone alone and reads no failure status, so an unknown name has to
      // be caught first.
      if (!Engine::SceneManager::IsRegistered(scene.sceneName)) {
        Engine::Log::Error("scene: \"" + scene.sceneName + "\" is not in the scene list; the load ends here");
        co_return;
      }
      Engine::AsyncOperation op = Engine::SceneManager::LoadSceneAsync(scene.sceneName, mode);
      while (!op.isDone()) {
        if (ILoadingUI* ui = LoadingUI()) ui->SetProgress(base + op.progress() * share);
        co_yield nullptr;
      }
      loaded = Engine::SceneManager::GetSceneByName(scene.sceneName);
    }
    if (scene.isActiveScene) {
      co_yield WaitForSecondHolder::WaitForSeconds(1.0f);
      if (loaded.IsValid()) Engine::SceneManager::SetActiveScene(loaded);
    }
  }

  // 5.
  if (ILoadingUI* ui = LoadingUI()) ui->SetProgress(0.5f);
  // The new component is looked up before the wait but read from CurrentScene after it, so one
  // destroyed in that frame fails the Alive test.
  SetCurrentScene();
  co_yield nullptr;
  BaseScene* scene = CurrentScene.Get();
  if (!Alive(scene)) {
    Engine::Log::Error("scene: no scene component in \"" + firstName + "\"; its hooks do not run");
    co_return;
  }

  // 6.
  if (_cacheType != data.assetCacheType) {
    auto& releases = LoadHistory().releases;
    if (releases.size() >= HistoryLimit) releases.erase(releases.begin());
    releases.push_back(_cacheType);
    if (AddressablesManager::IsAssigned()) AddressablesManager::Instance()->ReleaseCache(_cacheType);
    _cacheType = data.assetCacheType;
  }

  // 8.
  Engine::Ref<BaseScene> sceneRef(scene);
  scene->Init();
  // Init may destroy the scene, hence the Ref test before the second call. A null operation skips
  // the wait in step 9.
  BaseScene::Operation operation = sceneRef ? sceneRef->LoadResource(data.sceneParam) : nullptr;

  // 9.
  while (operation && operation->Progress < 1.0f) {
    if (ILoadingUI* ui = LoadingUI()) ui->SetProgress(operation->Progress * 0.5f + 0.5f);
    co_yield nullptr;
    if (!sceneRef) {
      Engine::Log::Error("scene: \"" + firstName + "\" went away while loading its resources");
      co_return;
    }
  }

  // 10.
  if (ILoadingUI* ui = LoadingUI()) ui->SetProgress(1.0f);
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->Unlock();
  cleanup.soundLocked = false;
  co_yield nullptr;

  // 11.
  switch (data.loadingUIType) {
    case SceneLoadingUIType::FadeInOut:
      if (FadeOutUI* fade = Fade()) fade->StartFadeIn(FadeSeconds);
      break;
    case SceneLoadingUIType::Loading:
      if (LoadingUI()) {
        // A loading screen closed by someone else counts as ended.
        do {
          co_yield nullptr;
        } while (LoadingUI() && !LoadingUI()->IsLoadingEnd());
      }
      CloseLoadingUI();
      break;
    // InGameLoading leaves its screen open after a successful load; a call to CloseLoadingUI from
    // outside this routine has to take it down.
    case SceneLoadingUIType::None:
    case SceneLoadingUIType::InGameLoading:
      break;
  }
  // Set before the hooks: from here an exception in OnSceneStart or onSuccessLoad no longer
  // triggers the fade-in or the close in Cleanup.
  cleanup.finished = true;

  // 12.
  if (BaseScene* s = sceneRef.Get()) s->OnSceneStart();
  co_yield nullptr;

  // 13. The callback runs while the load still counts as running: a load it
  // asks for is refused like any other.
  if (onSuccessLoad) onSuccessLoad();
  _loadRoutine = {};
}

}  // namespace Drovane
