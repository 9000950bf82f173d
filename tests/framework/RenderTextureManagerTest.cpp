/*
 * Checks that RenderTextureManager makes each target on first use, hands out the same one
 * afterwards, and makes a new one once the old has been released.
 */
#include "WidgetFixture.h"
#include "framework/scene/RenderTextureManager.h"

using namespace Drovane;

namespace {
class RenderTargets : public WidgetTest {};
}  // namespace

TEST_F(RenderTargets, EachTargetIsMadeOnceAndKept) {
  auto* m = RenderTextureManager::Instance();
  ASSERT_NE(m, nullptr);
  using Getter = const RenderTexturePtr& (RenderTextureManager::*)();
  for (Getter get :
       {&RenderTextureManager::LobbyCharacterRenderTexture, &RenderTextureManager::IngameCharacterRenderTexture1,
        &RenderTextureManager::IngameCharacterRenderTexture2}) {
    // A copy, not a reference: the getter returns a reference to the stored pointer, which would
    // change with it and make the last comparison in this loop meaningless.
    RenderTexturePtr first = (m->*get)();
    EXPECT_EQ((m->*get)(), first);
    EXPECT_EQ(first->width, 1024);
    EXPECT_EQ(first->height, 1024);
    EXPECT_EQ(first->depthBuffer, 0);
    EXPECT_EQ(first->format, RenderTexture::Format::R8G8B8A8_UNorm);
    first->Release();
    EXPECT_NE((m->*get)(), first) << "a destroyed target is made again";
  }
  EXPECT_NE(m->LobbyCharacterRenderTexture(), m->IngameCharacterRenderTexture1());
}

TEST_F(RenderTargets, BlurTargetKeepsTheScreenSizeOfItsFirstUse) {
  auto* m = RenderTextureManager::Instance();
  Engine::Screen::SetResolution(720, 1280);
  RenderTexturePtr blur = m->UIBlurRenderTexture();
  Engine::Screen::SetResolution(1440, 2560);
  // Asking for the target again must put its name back, while the new screen size must not change
  // it.
  blur->name = "renamed";
  EXPECT_EQ(m->UIBlurRenderTexture(), blur);
  EXPECT_EQ(blur->width, 720);
  EXPECT_EQ(blur->height, 1280);
  EXPECT_EQ(blur->name, "UIBlurRenderTexture");
}
