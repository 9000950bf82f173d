#include "engine/RenderTexture.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/core/Log.h"

namespace Engine {

RenderTexture::RenderTexture(const RenderTextureDescriptor& descriptor) : descriptor_(descriptor) {
  if (descriptor_.width < 1 || descriptor_.height < 1) {
    Log::Warning("render texture: size " + std::to_string(descriptor_.width) + "x" +
                 std::to_string(descriptor_.height) + " raised to at least 1x1");
    if (descriptor_.width < 1) descriptor_.width = 1;
    if (descriptor_.height < 1) descriptor_.height = 1;
  }
}

void RenderTexture::SetCameraTarget(Camera& camera, RenderTexturePtr texture) {
  GameObject* go = camera.gameObject();
  if (!go) return;
  auto* target = go->GetComponent<CameraTargetTexture>();
  if (!target) {
    if (!texture) return;
    target = go->AddComponent<CameraTargetTexture>();
  }
  target->targetTexture = std::move(texture);
}

RenderTexturePtr RenderTexture::CameraTarget(const Camera& camera) {
  const GameObject* go = camera.gameObject();
  const auto* target = go ? go->GetComponent<CameraTargetTexture>() : nullptr;
  return target ? target->targetTexture : nullptr;
}

}  // namespace Engine
