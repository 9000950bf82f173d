/*
 * Answers the camera's render requests during a bake by summarising the live scene into a
 * CaptureView and passing that to the capture source. The generator does not name its pass: the
 * pass is worked out from the renderers' shadow modes, the floor's visibility and the colour
 * packs' current textures, so a change in how those are switched must be matched here. With a dump
 * folder set, the picture is also rounded to bytes and saved under a path built from the same
 * view.
 */
#include "sprite/baking/SceneCapture.h"

#include <system_error>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "engine/image/Png.h"
#include "sprite/baking/IGenerator.h"
#include "sprite/baking/SpriteParticleGenerator.h"

namespace Quill::TwoD {

namespace fs = std::filesystem;

CaptureView SceneCapture::ViewOf(const Engine::Camera& camera, int height) const {
  CaptureView v;
  v.clearColor = camera.backgroundColor;
  SpriteGeneratorManager* m = manager_.Get();
  // Without a manager only the clear colour is filled in.
  if (!m) return v;
  v.character = m->characterName;
  v.maxDirection = m->maxDirection;
  // Turns screen pixels into capture pixels: a 2160-high capture of a 1080-high screen gives 2, so
  // a line at y 300 lands at 600.
  const float toCapture = static_cast<float>(height) / static_cast<float>(std::max(1, Engine::Screen::Height()));
  if (m->lineHorizontalTop && m->lineHorizontalBottom) {
    v.lineTop = camera.WorldToScreenPoint(m->lineHorizontalTop->position()).y * toCapture;
    v.lineBot = camera.WorldToScreenPoint(m->lineHorizontalBottom->position()).y * toCapture;
  }
  if (Engine::Transform* root = m->rootObject.Get()) v.rootYaw = root->localEulerAngles().y;
  if (Engine::GameObject* f = m->floor.Get()) v.floorShown = f->activeSelf();
  // One pack showing its second texture is enough. The null checks keep a pack with no textures
  // from counting as a match.
  for (const auto& pack : m->colors)
    if (pack.material && pack.texture2 && pack.material->mainTexture() == pack.texture2) v.colorTexture = 2;

  Engine::GameObject* subject = nullptr;
  if (Engine::Animation* a = m->animator.Get()) {
    v.state = a->currentState();
    v.stateTime = a->stateTime();
    subject = a->gameObject();
  }
  IGenerator* g = m->runningGenerator();
  if (!g || g->currentFrame() < 0) {
    // The calibration shot: the scene as it stands, no pass.
    v.pass = CaptureView::Pass::None;
    return v;
  }
  v.direction = g->currentDirection();
  v.frame = g->currentFrame();
  v.frames = g->framesPerDirection();
  v.duration = g->animationDuration();
  // Frame 6 at 12 frames per second gives an age of 0.5 seconds; a rate of 0 gives 0 instead of a
  // division by zero.
  v.age = g->animationFrameRate() > 0.0f ? static_cast<float>(v.frame) / g->animationFrameRate() : 0.0f;
  v.animationName = g->animationName();
  if (g->isParticle()) {
    v.particle = true;
    auto* particle = dynamic_cast<SpriteParticleGenerator*>(g);
    // For a particle the shadow test below looks at the effect instance, not at the animated model
    // chosen above.
    subject = particle ? particle->particleInstance() : nullptr;
    v.particleInstance = subject != nullptr;
    if (particle && !particle->outputName.empty()) v.character = particle->outputName;
  }
  if (subject) {
    auto renderers = subject->GetComponentsInChildren<Engine::Renderer>(true);
    // Starts false for a subject without renderers; after that, one renderer in another mode is
    // enough to clear it.
    v.shadowOnly = !renderers.empty();
    for (Engine::Renderer* r : renderers)
      v.shadowOnly = v.shadowOnly && r->shadowCastingMode == Engine::ShadowCastingMode::ShadowsOnly;
  }
  // Tested before the colour texture, so a shadow pass wins even while a pack shows its second
  // texture.
  if (v.shadowOnly && v.floorShown) {
    v.pass = CaptureView::Pass::Shadow;
  } else if (v.colorTexture == 2) {
    v.pass = CaptureView::Pass::Color;
  } else {
    v.pass = CaptureView::Pass::Body;
  }
  return v;
}

Engine::Texture2D SceneCapture::Render(const Engine::Camera& camera, int width, int height) {
  const CaptureView v = ViewOf(camera, height);
  Engine::Texture2D shot = source_->Capture(v, width, height);
  if (dump_.empty()) return shot;
  // Saved at the render target's precision, so a bake from the dump sees what this one saw.
  for (Engine::Color& c : shot.pixels()) {
    c = {Engine::Png::ToByte(c.r) / 255.0f, Engine::Png::ToByte(c.g) / 255.0f, Engine::Png::ToByte(c.b) / 255.0f,
         Engine::Png::ToByte(c.a) / 255.0f};
  }
  fs::path file;
  if (v.pass == CaptureView::Pass::None) {
    file = dump_ / "mask.png";
  } else {
    // Frame 3 is saved as s3.png for the shadow, c3.png for the colour and 3.png for the body.
    const char* prefix = v.pass == CaptureView::Pass::Shadow ? "s" : v.pass == CaptureView::Pass::Color ? "c" : "";
    file = dump_ / v.character / v.animationName / std::to_string(v.direction) /
           (prefix + std::to_string(v.frame) + ".png");
  }
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  std::string error;
  // A failed save is only a warning; the bake still gets its picture.
  if (!Engine::Png::Write(file, shot, &error)) Engine::Log::Warningf("sprite: cannot save capture: {}", error);
  return shot;
}

}  // namespace Quill::TwoD
