/*
 * Makes render-texture records on first request and returns references to the manager's own
 * fields, so a held reference also sees a texture that Character puts in later.
 */
#include "framework/scene/RenderTextureManager.h"

#include "engine/device/Screen.h"

namespace Drovane {

RenderTexturePtr RenderTextureManager::_CreateRenderTexture(int width, int height) {
  auto texture = std::make_shared<RenderTexture>();
  texture->width = width;
  texture->height = height;
  texture->depthBuffer = 0;
  texture->format = RenderTexture::Format::R8G8B8A8_UNorm;
  return texture;
}

const RenderTexturePtr& RenderTextureManager::Character(RenderTexturePtr& field) {
  // A released texture is replaced here; pointers copied earlier keep the old, released one.
  if (!field || !field->IsCreated()) field = _CreateRenderTexture(CharacterTextureSize, CharacterTextureSize);
  return field;
}

const RenderTexturePtr& RenderTextureManager::UIBlurRenderTexture() {
  if (!_UIBlurRenderTexture) {
    _UIBlurRenderTexture = _CreateRenderTexture(Engine::Screen::Width(), Engine::Screen::Height());
  }
  _UIBlurRenderTexture->name = "UIBlurRenderTexture";
  return _UIBlurRenderTexture;
}

}  // namespace Drovane
