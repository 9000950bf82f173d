/*
 * Makes a screen-sized texture, shows it in a raw image and lets the battle's world camera draw
 * into it. CreateRenderTarget must run before TargetWorldCamera, which uses the stored texture and
 * otherwise only logs.
 */
#include "battle/ui/FullScreenRenderTargetUI.h"

#include <memory>

#include "battle/BattleManager.h"
#include "engine/Camera.h"
#include "engine/CloneMap.h"
#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "gameui/common/WindowParts.h"

namespace VantrelPuzzle::Battle {

const Engine::RenderTexturePtr& FullScreenRenderTargetUI::CreateRenderTarget() {
  Engine::RenderTextureDescriptor descriptor;
  // Read once per call: a later change of screen size needs a new call.
  descriptor.width = Engine::Screen::Width();
  descriptor.height = Engine::Screen::Height();
  descriptor.graphicsFormat = Engine::GraphicsFormat::R8G8B8A8_UNorm;
  descriptor.depthStencilFormat = Engine::GraphicsFormat::D32_SFloat_S8_UInt;
  // Replaces the stored pointer only; an earlier texture lives on while something else still holds
  // it.
  _renderTexture = std::make_shared<Engine::RenderTexture>(descriptor);
  _renderTexture->name = "FullScreenRenderTarget";
  if (Engine::RawImage* image = rawImage.Get()) {
    image->texture = _renderTexture;
  } else {
    // Not fatal: the texture is still returned and can be the camera's target.
    Engine::Log::Warning("battle: full-screen render target has no raw image to show it", name());
  }
  return _renderTexture;
}

void FullScreenRenderTargetUI::TargetWorldCamera() const {
  BattleManager* battle = BattleManager::Instance();
  Engine::Camera* camera = battle ? battle->worldCamera.Get() : nullptr;
  if (!camera || !_renderTexture) {
    Engine::Log::Info("battle: no world camera to draw behind the result window", name());
    return;
  }
  Engine::RenderTexture::SetCameraTarget(*camera, _renderTexture);
}

FullScreenRenderTargetUI* FullScreenRenderTargetUI::Build(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = WindowParts::Child(parent, name);
  auto* target = go->AddComponent<FullScreenRenderTargetUI>();
  target->rawImage = go->AddComponent<Engine::RawImage>();
  // The picture is a backdrop; touches go to the window.
  target->rawImage->raycastTarget = false;
  return target;
}

void FullScreenRenderTargetUI::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(rawImage);
  // A copy shows nothing until it makes its own texture.
  _renderTexture.reset();
  // Works on the remapped reference, so the copy's image is cleared and the original keeps its
  // picture.
  if (Engine::RawImage* image = rawImage.Get()) image->texture.reset();
}

}  // namespace VantrelPuzzle::Battle
