#pragma once
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/RenderTexture.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::Hero {

// Gives the character view's render texture the aspect of the image showing
// it: the camera named "RenderTextureCamera" is looked for once per frame,
// and one frame after it is found the texture is sized and the camera drawn.
class RenderTextureResizer : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, RenderTextureResizer)
  ENGINE_COMPONENT(RenderTextureResizer)

  enum class ScaleMode : int { HorizontalExpand = 0, VerticalExpand = 1 };
  static constexpr const char* CameraName = "RenderTextureCamera";

  ScaleMode mode = ScaleMode::HorizontalExpand;
  int resolution = 1080;
  Engine::RenderTexturePtr renderTexture;

  // The texture size for a rectangle; false (logged once) for a side of zero.
  static bool TextureSize(ScaleMode mode, int resolution, float width, float height, int& outWidth, int& outHeight);
  // Sizes the texture now and draws the camera once; nothing without a camera.
  void Resize();
  Engine::Camera* RenderTextureCamera() const { return _renderTextureCamera.Get(); }
  // How often the camera was drawn into the texture.
  int RenderCount() const {
    return _renderTextureCamera.IsAssigned() ? Engine::RenderTexture::RenderCount(*_renderTextureCamera) : 0;
  }

  void OnEnable() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Engine::Ref<Engine::Camera> _renderTextureCamera;
  Engine::Ref<Engine::RectTransform> _rectTransform;
};

}  // namespace VantrelPuzzle::Hero
