#pragma once
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Text.h"
#include "framework/core/MonoBehaviourPoolObject.h"

namespace VantrelPuzzle {

// Pooled world-space text showing a short debug message for 2 seconds.
class Text3DForEditor : public Drovane::MonoBehaviourPoolObject {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, Text3DForEditor)
  ENGINE_COMPONENT(Text3DForEditor)

  static constexpr float ShowSeconds = 2.0f;

  Engine::Ref<Engine::Text> Text;

  // Shows `text` at the world position; the shown instance, or none without a pool.
  static Text3DForEditor* ShowText(const std::string& text, Engine::Vector3 position);

  // Each showing hides itself again after ShowSeconds.
  void OnSpawn(Drovane::BasePool* pool) override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Engine::Routine _HideLater();
  static inline Engine::Ref<Text3DForEditor> _template;
};

}  // namespace VantrelPuzzle
