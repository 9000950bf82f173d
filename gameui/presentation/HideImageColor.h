#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Image.h"

namespace VantrelPuzzle {

// Makes its image fully transparent white when created.
class HideImageColor : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, HideImageColor)
  ENGINE_COMPONENT(HideImageColor)
  void Awake() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Engine::Ref<Engine::Image> _image;
};

}  // namespace VantrelPuzzle
