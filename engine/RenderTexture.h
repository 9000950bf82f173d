#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"

namespace Engine {

class Camera;

enum class GraphicsFormat : int {
  None = 0,
  R8G8B8A8_UNorm = 1,
  // 32-bit float depth with 8-bit stencil.
  D32_SFloat_S8_UInt = 2,
  // 24-bit depth with 8-bit stencil.
  D24_UNorm_S8_UInt = 3,
};

// What a render texture is made of; the defaults are the full-colour target
// with a float depth and stencil buffer.
struct RenderTextureDescriptor {
  int width = 0;
  int height = 0;
  GraphicsFormat graphicsFormat = GraphicsFormat::R8G8B8A8_UNorm;
  GraphicsFormat depthStencilFormat = GraphicsFormat::D32_SFloat_S8_UInt;
  bool operator==(const RenderTextureDescriptor&) const = default;
};

// An off-screen target as data: nothing draws, the descriptor and who draws
// into it are kept. Shared by pointer; Release marks it destroyed.
class RenderTexture {
 public:
  // Sizes below 1 are raised to 1 with a log line: a camera cannot draw into nothing.
  explicit RenderTexture(const RenderTextureDescriptor& descriptor);
  // A full-colour target with a depth buffer of `depthBits`: 0 none, 24, or
  // 32 (any other count is logged and taken as 24).
  RenderTexture(int width, int height, int depthBits);

  const RenderTextureDescriptor& descriptor() const { return descriptor_; }
  int width() const { return descriptor_.width; }
  int height() const { return descriptor_.height; }
  std::string name;

  // Bits of the depth buffer: 0, 24 or 32.
  int depth() const;

  bool IsCreated() const { return !released_; }
  void Release() { released_ = true; }
  // A released texture may take a new size and be created again, and stays
  // the same object for whoever holds it; a created one keeps its size
  // (false, logged).
  bool SetSize(int width, int height);
  bool Create();

  // A camera with a target draws into it instead of the screen. Kept on a
  // CameraTargetTexture next to the camera; none clears it.
  static void SetCameraTarget(Camera& camera, std::shared_ptr<RenderTexture> texture);
  static std::shared_ptr<RenderTexture> CameraTarget(const Camera& camera);
  // Draws the camera's view once into its target; false, drawing nothing,
  // without a created target. Only counted, as a target holds no pixels.
  static bool RenderOnce(Camera& camera);
  // How often the camera was drawn into a target.
  static int RenderCount(const Camera& camera);

 private:
  RenderTextureDescriptor descriptor_;
  bool released_ = false;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

// The render texture a camera on the same object draws into.
class CameraTargetTexture : public Component {
 public:
  CameraTargetTexture() = default;
  CameraTargetTexture(const CameraTargetTexture&) = default;

  RenderTexturePtr targetTexture;
  int renderCount = 0;
  ENGINE_COMPONENT(CameraTargetTexture)
};

}  // namespace Engine
