/*
 * Both kinds of capture go through RenderBlock, which renders the main camera into a temporary
 * target, copies a block starting at pixel (0, 0) and rounds it to 8-bit steps. ScreenShot copies
 * the whole frame, ReadFirstPixel a single pixel of a full-size rendering. An empty texture
 * signals failure, so it has to be tested before a pixel is read.
 */
#include "sprite/image/ScreenshotTools.h"

#include <cmath>
#include <memory>

#include "engine/Camera.h"
#include "engine/RenderTexture.h"
#include "engine/Resources.h"
#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "engine/image/Png.h"

namespace Quill::Tools {

namespace {

// Snaps each channel to the nearest of 256 levels, so a capture in memory equals its PNG read
// back: 0.5 becomes byte 128 and returns as 128 / 255, about 0.502.
Engine::Color ToBytePrecision(Engine::Color c) {
  return {Engine::Png::ToByte(c.r) / 255.0f, Engine::Png::ToByte(c.g) / 255.0f, Engine::Png::ToByte(c.b) / 255.0f,
          Engine::Png::ToByte(c.a) / 255.0f};
}

// Renders the main camera once into a w x h target of its own and copies the
// block (0, 0, copyW, copyH) of it; the camera gets its normal target back.
Engine::Texture2D RenderBlock(int w, int h, int copyW, int copyH) {
  Engine::Camera* camera = Engine::Camera::main();
  if (!camera) {
    Engine::Log::Warning("sprite: capture without a main camera");
    return {};
  }
  if (w < 1 || h < 1) {
    Engine::Log::Warningf("sprite: capture size {}x{} refused", w, h);
    return {};
  }
  auto target = std::make_shared<Engine::RenderTexture>(w, h, 24);
  Engine::RenderTexture::SetCameraTarget(*camera, target);
  Engine::Texture2D out(copyW, copyH);
  Engine::RenderTexture::RenderOnce(*camera);
  const Engine::Texture2D frame = camera->Render(w, h);
  std::vector<Engine::Color> block = frame.GetPixels(0, 0, copyW, copyH);
  for (Engine::Color& c : block) c = ToBytePrecision(c);
  out.SetPixels(0, 0, copyW, copyH, block);
  // The camera has to let go of the target before Release, or it would keep pointing at a released
  // one.
  Engine::RenderTexture::SetCameraTarget(*camera, nullptr);
  target->Release();
  Engine::Resources::CollectGarbage();
  return out;
}

}  // namespace

int ScreenshotTools::MaxWidthFor(int maxHeight, int screenWidth, int screenHeight) {
  // Guards the division; the resulting width 0 is then refused by RenderBlock. Otherwise, height
  // 1024 on a 1920 x 1080 screen gives 1820.44, so 1820.
  if (screenHeight <= 0) return 0;
  return static_cast<int>(std::nearbyint(static_cast<float>(maxHeight) * static_cast<float>(screenWidth) /
                                         static_cast<float>(screenHeight)));
}

int ScreenshotTools::maxWidth() { return MaxWidthFor(maxHeight(), Engine::Screen::Width(), Engine::Screen::Height()); }

Engine::Texture2D ScreenshotTools::ScreenShot() { return ScreenShot(maxWidth(), maxHeight()); }

Engine::Texture2D ScreenshotTools::ScreenShot(int w, int h) { return RenderBlock(w, h, w, h); }

Engine::Color ScreenshotTools::ReadFirstPixel() {
  Engine::Texture2D pixel = RenderBlock(maxWidth(), maxHeight(), 1, 1);
  if (pixel.empty()) return Engine::Color::clear();
  const Engine::Color c = pixel.GetPixel(0, 0);
  // The 1 x 1 picture is gone with this scope; the reclamation follows it.
  pixel = {};
  Engine::Resources::CollectGarbage();
  return c;
}

}  // namespace Quill::Tools
