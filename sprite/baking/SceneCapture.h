#pragma once
#include <filesystem>
#include <memory>

#include "engine/ICameraRenderer.h"
#include "engine/Ref.h"
#include "sprite/baking/CaptureSource.h"
#include "sprite/baking/SpriteGeneratorManager.h"

namespace Quill::TwoD {

// The baking scene's renderer, installed on its main camera: reads the scene
// as a capture sees it (the root's turning, the subject's state, the
// shadow-only switch, the floor, the colour packs' textures, the effect
// instance, the running generator's direction, frame and pass) and lets a
// capture source draw it. With a dump folder every capture is also saved in
// the frames: layout.
class SceneCapture : public Engine::ICameraRenderer {
 public:
  SceneCapture(std::unique_ptr<ICaptureSource> source, Engine::Ref<SpriteGeneratorManager> manager,
               std::filesystem::path dump)
      : source_(std::move(source)), manager_(manager), dump_(std::move(dump)) {}

  Engine::Texture2D Render(const Engine::Camera& camera, int width, int height) override;
  CaptureView ViewOf(const Engine::Camera& camera, int height) const;

 private:
  std::unique_ptr<ICaptureSource> source_;
  Engine::Ref<SpriteGeneratorManager> manager_;
  std::filesystem::path dump_;
};

}  // namespace Quill::TwoD
