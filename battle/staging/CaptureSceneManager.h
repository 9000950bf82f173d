#pragma once
#include <functional>
#include <vector>

#include "battle/staging/CaptureScene.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::Battle {

// Loads the "Capture Scene" beside the battle, keeps it hidden, and shows it
// for a successful capture.
class CaptureSceneManager : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, CaptureSceneManager)
  ENGINE_COMPONENT(CaptureSceneManager)

  static constexpr float SettleSeconds = 0.1f;

  // A scene that does not load shows a box and leaves CaptureResultScene
  // none; a scene without a CaptureScene is logged and treated the same.
  Engine::Task<> Load();
  void PlayCaptureSuccess(Engine::GameObject* mountRoot, std::function<void()> callback);
  void CaptureSceneDisable();
  void RevertActiveScene();

  Engine::Ref<CaptureScene> CaptureResultScene;

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _CaptureSceneEnable();

  Engine::Scene _captureScene;
  Engine::Scene _prevScene;
  std::vector<Engine::Ref<Engine::GameObject>> _captureSceneGameObjects;
};

}  // namespace VantrelPuzzle::Battle
