#pragma once
#include <span>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Image.h"

namespace VantrelPuzzle {

class StringTools {
 public:
  // "" for none; else the strings joined by `link`.
  static std::string MergeStringArray(std::span<const std::string> a, std::string_view link);
};

// A random number from 1 to 998 in the object's label when it starts.
class RandomTextNumber : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, RandomTextNumber)
  ENGINE_COMPONENT(RandomTextNumber)
  void Start() override;
};

// A random colour (uniform in hue, saturation and value, opaque) for the image on its object.
class RandomColor : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, RandomColor)
  ENGINE_COMPONENT(RandomColor)

  Engine::Ref<Engine::Image> img;

  void Awake() override;
  void Start() override { SetColor(); }
  void SetColor();
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle
