#pragma once
#include "engine/core/TypeName.h"
#include "framework/scene/BaseScene.h"

namespace Drovane {

// The total war event's scene: its resource loading is the total war window's own.
class TotalWarScene : public BaseScene {
 public:
  ENGINE_TYPE_NAME_GLOBAL(TotalWarScene)
  ENGINE_COMPONENT(TotalWarScene)

  // Reopens the window without a scene load (the shortcut taken inside the scene).
  void OpenTotalWarUI();
  Engine::Routine _ResourceLoadRoutine(Operation loadingOperation, std::shared_ptr<BaseSceneParam> sceneParam) override;
  void OnSceneEnd() override;
};

}  // namespace Drovane
