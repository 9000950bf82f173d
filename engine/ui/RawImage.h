#pragma once
#include "engine/Graphic.h"
#include "engine/RenderTexture.h"

namespace Engine {

// A drawn texture as data, such as a render texture a camera fills.
class RawImage : public Graphic {
 public:
  RawImage() = default;
  RawImage(const RawImage&) = default;

  RenderTexturePtr texture;
  ENGINE_COMPONENT(RawImage)
};

}  // namespace Engine
