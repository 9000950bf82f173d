#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/core/TypeName.h"
#include "framework/asset/AssetCacheType.h"
#include "framework/core/Singleton.h"
#include "framework/scene/BaseScene.h"
#include "framework/scene/BaseSceneParam.h"
#include "framework/scene/ILoadingUI.h"

namespace Drovane {

// The one scene loader: one load at a time, as a stepped routine.
//
// Steps of a load (each "wait" yields to the next frame):
//   1. lock effect sounds;
//   2. presentation: none, the loading screen (up and initialised), or a
//      0.5 s fade-out;
//   3. the current scene's OnSceneEnd;
//   4. the scenes in order (the first single, the others additive), progress
//      0..0.5 in equal shares;
//   5. progress 0.5, find the new scene component, wait;
//   6. release the cache type left, only when the new one differs;
//   7. (unused assets: the engine frees them with their last reference);
//   8. Init, LoadResource; 9. progress 0.5..1 from the resource operation;
//   10. progress 1, unlock sound, wait;
//   11. closing presentation (fade-in, or wait for the gauge and close);
//   12. OnSceneStart, wait; 13. onSuccessLoad, the load is over.
// A failed load (scene missing, no scene component, an exception, the manager
// destroyed) always unlocks sound, takes the presentation down and frees the
// loader; its hooks and onSuccessLoad do not run.
//
// Abstract in intent: GameSceneManager supplies the loading screen. The base
// forms here show none, so a manager made on demand still loads scenes.
class BaseSceneManager : public Singleton<BaseSceneManager> {
 public:
  ENGINE_TYPE_NAME(Drovane, BaseSceneManager)

  enum class SceneLoadingUIType : int { None = 0, Loading = 1, InGameLoading = 2, FadeInOut = 3 };

  struct SceneData {
    std::string sceneName;
    bool useAddressable = true;
    bool isActiveScene = false;
  };
  struct SceneLoadData {
    SceneLoadingUIType loadingUIType = SceneLoadingUIType::None;
    AssetCacheType assetCacheType = AssetCacheType::OutGame;
    std::vector<SceneData> sceneDatas;
    std::shared_ptr<BaseSceneParam> sceneParam;
  };

  static constexpr const char* RefusedMessage = "아직 Scene 로딩 루틴이 돌아가고 있다.";
  static constexpr float FadeSeconds = 0.5f;

  Engine::Ref<BaseScene> CurrentScene;

  template <typename T>
  void LoadScene(std::shared_ptr<BaseSceneParam> sceneParam, SceneLoadingUIType loadingUIType,
                 AssetCacheType assetCacheType, std::function<void()> onSuccessLoad = {}, bool useAddressable = true) {
    LoadScene(Engine::TypeName<T>::Short(), std::move(sceneParam), loadingUIType, assetCacheType,
              std::move(onSuccessLoad), useAddressable);
  }
  void LoadScene(const std::string& sceneName, std::shared_ptr<BaseSceneParam> sceneParam,
                 SceneLoadingUIType loadingUIType, AssetCacheType assetCacheType,
                 std::function<void()> onSuccessLoad = {}, bool useAddressable = true);
  void LoadScene(SceneLoadData sceneLoadData, std::function<void()> onSuccessLoad = {});

  template <typename T>
  bool IsSceneType() const {
    return IsSceneType(Engine::TypeName<T>::Short());
  }
  bool IsSceneType(const std::string& sceneTypeName) const;
  void SetCurrentScene();
  bool IsLoading() const { return _loadRoutine.IsRunning(); }
  AssetCacheType CurrentCacheType() const { return _cacheType; }

  // What the loader did (the latest HistoryLimit), for tests and the boot log.
  static constexpr size_t HistoryLimit = 64;
  struct History {
    std::vector<std::string> loads;  // "<name> single|additive addressable|builtin"
    std::vector<AssetCacheType> releases;
  };
  static History& LoadHistory() {
    static History h;
    return h;
  }

  virtual Engine::Routine _LoadLoadingUI(SceneLoadData sceneLoadData);
  virtual void CloseLoadingUI();

 protected:
  void Awake() override;

  // The loading screen of the running load; empty when none is shown or it is gone.
  ILoadingUI* LoadingUI() const;
  Engine::Ref<Engine::Component> _loadingUI;

 private:
  struct Cleanup;
  Engine::Routine _LoadRoutine(SceneLoadData data, std::function<void()> onSuccessLoad);

  AssetCacheType _cacheType = AssetCacheType::OutGame;
  Engine::Coroutine _loadRoutine;
};

using SceneLoadingUIType = BaseSceneManager::SceneLoadingUIType;

}  // namespace Drovane
