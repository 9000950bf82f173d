#pragma once
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/RenderTexture.h"
#include "engine/core/TypeName.h"
#include "engine/ui/RawImage.h"

namespace VantrelPuzzle::Battle {

// The full-screen picture of the battle world behind a result window: a
// screen-sized render texture shown in rawImage, which the world camera is
// then pointed at.
class FullScreenRenderTargetUI : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, FullScreenRenderTargetUI)
  ENGINE_COMPONENT(FullScreenRenderTargetUI)

  Engine::Ref<Engine::RawImage> rawImage;
  // The texture created last, or none.
  const Engine::RenderTexturePtr& RenderTexture() const { return _renderTexture; }

  // A new texture on every call, sized to the screen as it is now.
  const Engine::RenderTexturePtr& CreateRenderTarget();
  // Makes the battle's world camera draw into the texture created last;
  // without a battle or camera it is logged and nothing changes.
  void TargetWorldCamera() const;

  static FullScreenRenderTargetUI* Build(Engine::GameObject* parent, const std::string& name);
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Engine::RenderTexturePtr _renderTexture;
};

}  // namespace VantrelPuzzle::Battle
