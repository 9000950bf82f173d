#pragma once
#include <memory>

namespace Engine {

// The tunables of a scriptable render pipeline as data: render scale, MSAA
// samples, shadow distance and the vertical-sync count.
struct RenderPipelineAsset {
  float renderScale = 1.0f;
  int msaaSampleCount = 1;
  float shadowDistance = 50.0f;
  int vSyncCount = 0;
};

// The active pipeline, if any. Without one the game reads -1 and its sets do
// nothing. A new pipeline is a new object, so holders of the old one can tell
// it has changed.
class GraphicsSettings {
 public:
  static std::shared_ptr<RenderPipelineAsset> currentRenderPipeline();
  // Null switches the pipeline off.
  static void SetRenderPipeline(std::shared_ptr<RenderPipelineAsset> pipeline);
  static void ResetForTests();
};

}  // namespace Engine
