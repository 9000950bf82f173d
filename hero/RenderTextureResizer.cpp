/*
 * Sizes a render texture to the shape of the image that shows it and has the camera draw into it
 * once. OnEnable starts a coroutine that looks for the camera by name until it turns up, waits one
 * more frame and calls Resize. Resize takes the pixel size from TextureSize, creates or resizes
 * the texture, and gives the same texture to the image and the camera.
 */
#include "hero/RenderTextureResizer.h"

#include <cmath>
#include <memory>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/core/Log.h"
#include "engine/ui/RawImage.h"

namespace VantrelPuzzle::Hero {

namespace {

// Both parameters are taken by value because the coroutine goes on after the OnEnable call that
// started it has returned; references would dangle.
Engine::Routine FindCameraThenResize(Engine::Ref<RenderTextureResizer> self, std::function<bool()> find) {
  while (!find()) co_yield nullptr;
  co_yield nullptr;
  // The component may be gone after the waits, so the reference is resolved again here.
  if (RenderTextureResizer* me = self.Get()) me->Resize();
}

}  // namespace

bool RenderTextureResizer::TextureSize(ScaleMode mode, int resolution, float width, float height, int& outWidth,
                                       int& outHeight) {
  // The side that gets divided by. Writing the test as "not greater than zero" also catches NaN,
  // which an "equals zero" test would let through.
  const float across = mode == ScaleMode::HorizontalExpand ? height : width;
  if (!(std::fabs(across) > 0.0f) || !std::isfinite(width) || !std::isfinite(height)) {
    static bool logged = false;
    if (!logged) {
      logged = true;
      Engine::Log::Warningf("render texture resizer: rectangle {}x{} has no side to scale by; size kept", width,
                            height);
    }
    return false;
  }
  if (mode == ScaleMode::HorizontalExpand) {
    outHeight = resolution;
    // A 300 by 400 rectangle at resolution 1080 gives 1080 high and 300 * 1080 / 400 = 810 wide;
    // in the other mode it gives 1080 wide and 1440 high. Fractions are cut off, not rounded.
    outWidth = static_cast<int>(std::trunc(width * static_cast<float>(resolution) / height));
  } else {
    outWidth = resolution;
    outHeight = static_cast<int>(std::trunc(height * static_cast<float>(resolution) / width));
  }
  return true;
}

void RenderTextureResizer::Resize() {
  Engine::Camera* camera = _renderTextureCamera.Get();
  if (!camera) return;
  Engine::RectTransform* rect = _rectTransform.Get();
  if (!rect) rect = dynamic_cast<Engine::RectTransform*>(transform());
  if (!rect) return;
  const Engine::Vector2 size = rect->rect().size();
  int width = 0;
  int height = 0;
  if (!TextureSize(mode, resolution, size.x, size.y, width, height)) return;
  if (!renderTexture) {
    renderTexture = std::make_shared<Engine::RenderTexture>(width, height, 24);
  } else {
    // A created target keeps its size: released, resized and created again, it
    // stays the one texture the camera and the image hold.
    renderTexture->Release();
    renderTexture->SetSize(width, height);
    renderTexture->Create();
  }
  if (auto* image = GetComponent<Engine::RawImage>()) image->texture = renderTexture;
  Engine::RenderTexture::SetCameraTarget(*camera, renderTexture);
  Engine::RenderTexture::RenderOnce(*camera);
}

void RenderTextureResizer::OnEnable() {
  if (!_rectTransform.IsAssigned()) _rectTransform = dynamic_cast<Engine::RectTransform*>(transform());
  Engine::Ref<RenderTextureResizer> self(this);
  StartCoroutine(FindCameraThenResize(self, [self] {
    RenderTextureResizer* me = self.Get();
    // Answering true for a destroyed component ends the search loop, which would otherwise run on
    // with nothing to serve.
    if (!me) return true;
    Engine::GameObject* go = Engine::GameObject::Find(CameraName);
    Engine::Camera* camera = go ? go->GetComponent<Engine::Camera>() : nullptr;
    if (camera) me->_renderTextureCamera = camera;
    return camera != nullptr;
  }));
}

void RenderTextureResizer::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(_renderTextureCamera);
  map.Remap(_rectTransform);
}

}  // namespace VantrelPuzzle::Hero
