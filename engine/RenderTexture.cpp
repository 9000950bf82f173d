/*
 * Keeps render targets as a descriptor and a released flag, and ties them to cameras through a
 * CameraTargetTexture component on the camera's game object. The constructors and SetSize put
 * sizes through the same floor of 1x1. Resizing a created texture takes Release, SetSize, then
 * Create, in that order; until Create, RenderOnce refuses to draw into it. The render count sits
 * on the component, not the texture, so it carries on when the target is swapped.
 */
#include "engine/RenderTexture.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

void RaiseToOne(RenderTextureDescriptor& descriptor) {
  if (descriptor.width >= 1 && descriptor.height >= 1) return;
  // Logged before the fields change, so the message shows the size that was asked for.
  Log::Warning("render texture: size " + std::to_string(descriptor.width) + "x" + std::to_string(descriptor.height) +
               " raised to at least 1x1");
  if (descriptor.width < 1) descriptor.width = 1;
  if (descriptor.height < 1) descriptor.height = 1;
}

GraphicsFormat DepthFormat(int depthBits) {
  switch (depthBits) {
    case 0:
      return GraphicsFormat::None;
    case 24:
      return GraphicsFormat::D24_UNorm_S8_UInt;
    case 32:
      return GraphicsFormat::D32_SFloat_S8_UInt;
    default:
      // A request for 16, for example, gets the 24-bit format, and depth() then reports 24.
      Log::Warning("render texture: a " + std::to_string(depthBits) + "-bit depth buffer is not made; 24 bits used");
      return GraphicsFormat::D24_UNorm_S8_UInt;
  }
}

}  // namespace

RenderTexture::RenderTexture(const RenderTextureDescriptor& descriptor) : descriptor_(descriptor) {
  RaiseToOne(descriptor_);
}

RenderTexture::RenderTexture(int width, int height, int depthBits) {
  descriptor_.width = width;
  descriptor_.height = height;
  descriptor_.depthStencilFormat = DepthFormat(depthBits);
  RaiseToOne(descriptor_);
}

int RenderTexture::depth() const {
  switch (descriptor_.depthStencilFormat) {
    case GraphicsFormat::D24_UNorm_S8_UInt:
      return 24;
    case GraphicsFormat::D32_SFloat_S8_UInt:
      return 32;
    default:
      return 0;
  }
}

bool RenderTexture::SetSize(int width, int height) {
  // Checked before anything is written, so a refused call leaves the descriptor as it was.
  if (!released_) {
    Log::Error("render texture" + (name.empty() ? std::string() : " " + name) + ": size changed to " +
               std::to_string(width) + "x" + std::to_string(height) + " while created; release it first");
    return false;
  }
  descriptor_.width = width;
  descriptor_.height = height;
  RaiseToOne(descriptor_);
  return true;
}

bool RenderTexture::Create() {
  released_ = false;
  return true;
}

void RenderTexture::SetCameraTarget(Camera& camera, RenderTexturePtr texture) {
  GameObject* go = camera.gameObject();
  if (!go) return;
  auto* target = go->GetComponent<CameraTargetTexture>();
  if (!target) {
    // Clearing a camera that has no component adds none; an existing component stays with an empty
    // pointer and keeps its count.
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

bool RenderTexture::RenderOnce(Camera& camera) {
  GameObject* go = camera.gameObject();
  auto* target = go ? go->GetComponent<CameraTargetTexture>() : nullptr;
  // A released texture stays assigned but is not drawn into, so the count stands still until it is
  // created again.
  if (!target || !target->targetTexture || !target->targetTexture->IsCreated()) return false;
  ++target->renderCount;
  return true;
}

int RenderTexture::RenderCount(const Camera& camera) {
  const GameObject* go = camera.gameObject();
  const auto* target = go ? go->GetComponent<CameraTargetTexture>() : nullptr;
  return target ? target->renderCount : 0;
}

}  // namespace Engine
