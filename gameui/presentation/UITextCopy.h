#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Text.h"

namespace VantrelPuzzle {

// Takes its target's text each time it is shown.
class UITextCopy : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, UITextCopy)
  ENGINE_COMPONENT(UITextCopy)

  Engine::Ref<Engine::Text> target;

  void OnEnable() override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle
