#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/core/TypeName.h"
#include "framework/asset/AssetCacheType.h"
#include "framework/scene/BaseSceneParam.h"
#include "framework/sound/SoundEnums.h"

namespace Drovane {

// The entry point of one game scene, on an object named after its class
// (the loader compares those names). The loader drives its hooks; see
// BaseSceneManager for their order.
class BaseScene : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(Drovane, BaseScene)

  // Written by the scene, polled by the loader.
  class SceneResourceLoadingOperation {
   public:
    float Progress = 0.0f;
    void SetProgress(float progress) { Progress = progress; }
    bool IsDone() const { return Progress >= 1.0f; }
  };
  using Operation = std::shared_ptr<SceneResourceLoadingOperation>;

  AUDIO_EVENT_BGM bgm = AUDIO_EVENT_BGM::NONE;
  AssetCacheType cacheType = AssetCacheType::OutGame;

  bool IsReady() const { return _isReady; }

  virtual void Init() {}
  virtual Operation LoadResource(std::shared_ptr<BaseSceneParam> sceneParam);
  virtual Engine::Routine _ResourceLoadRoutine(Operation loadingOperation, std::shared_ptr<BaseSceneParam> sceneParam);
  virtual void OnSceneStart();
  virtual void OnSceneEnd();

 private:
  bool _isReady = false;
};

}  // namespace Drovane
