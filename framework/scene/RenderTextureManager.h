#pragma once
#include <memory>
#include <string>

#include "engine/core/TypeName.h"
#include "framework/core/Singleton.h"

namespace Drovane {

// An off-screen colour target as data (the engine has no render textures):
// its size, format and name. Shared by pointer; Release marks it destroyed.
struct RenderTexture {
  enum class Format : int { R8G8B8A8_UNorm = 0 };

  int width = 0;
  int height = 0;
  int depthBuffer = 0;
  Format format = Format::R8G8B8A8_UNorm;
  std::string name;

  bool IsCreated() const { return !released_; }
  void Release() { released_ = true; }

 private:
  bool released_ = false;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

// Hands out the shared render targets: the lobby character, two battle
// characters and the blurred window background. Each is made on first
// request and kept for the whole run.
class RenderTextureManager : public Singleton<RenderTextureManager> {
 public:
  ENGINE_TYPE_NAME(Drovane, RenderTextureManager)
  ENGINE_COMPONENT(RenderTextureManager)

  static constexpr int CharacterTextureSize = 1024;

  const RenderTexturePtr& LobbyCharacterRenderTexture() { return Character(_lobbyCharacterRenderTexture); }
  const RenderTexturePtr& IngameCharacterRenderTexture1() { return Character(_ingameCharacterRenderTexture1); }
  const RenderTexturePtr& IngameCharacterRenderTexture2() { return Character(_ingameCharacterRenderTexture2); }
  // Keeps the screen size of its first use.
  const RenderTexturePtr& UIBlurRenderTexture();

 private:
  static RenderTexturePtr _CreateRenderTexture(int width, int height);
  static const RenderTexturePtr& Character(RenderTexturePtr& field);

  RenderTexturePtr _lobbyCharacterRenderTexture;
  RenderTexturePtr _ingameCharacterRenderTexture1;
  RenderTexturePtr _ingameCharacterRenderTexture2;
  RenderTexturePtr _UIBlurRenderTexture;
};

}  // namespace Drovane
