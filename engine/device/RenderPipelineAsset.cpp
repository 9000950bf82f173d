/*
 * Holds the active pipeline in one static shared pointer; callers get a copy, so a replaced asset
 * lives on while someone still holds it.
 */
#include "engine/device/RenderPipelineAsset.h"

namespace Engine {

namespace {

std::shared_ptr<RenderPipelineAsset>& Current() {
  static std::shared_ptr<RenderPipelineAsset> current;
  return current;
}

}  // namespace

std::shared_ptr<RenderPipelineAsset> GraphicsSettings::currentRenderPipeline() { return Current(); }

void GraphicsSettings::SetRenderPipeline(std::shared_ptr<RenderPipelineAsset> pipeline) {
  Current() = std::move(pipeline);
}

void GraphicsSettings::ResetForTests() { Current().reset(); }

}  // namespace Engine
