#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle {

// A marker that follows its target at a fixed ground height, each late frame.
class CharacterGroundTransform : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, CharacterGroundTransform)
  ENGINE_COMPONENT(CharacterGroundTransform)

  float groundY = 0.0f;
  Engine::Ref<Engine::Transform> targetTransform;
  bool updateRotate = false;
  bool updataPosition = true;

  // One update now.
  void Set();
  void LateUpdate() override { Set(); }
  void RemapReferences(const Engine::CloneMap& map) override;
};

// A marker under the hips at the character root's height, each late frame.
class CharacterHipsGroundTransform : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, CharacterHipsGroundTransform)
  ENGINE_COMPONENT(CharacterHipsGroundTransform)

  // Default to the parent and its child named "Hips".
  Engine::Ref<Engine::Transform> characterRoot;
  Engine::Ref<Engine::Transform> characterHips;

  void Awake() override;
  void LateUpdate() override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle
