#pragma once
#include "engine/core/TypeName.h"
#include "framework/scene/BaseScene.h"

namespace VantrelPuzzle::Lobby {

// Least form: the gacha scene.
class CharacterGachaScene : public Drovane::BaseScene {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Lobby, CharacterGachaScene)
  ENGINE_COMPONENT(CharacterGachaScene)
  void OnSceneStart() override;
};

}  // namespace VantrelPuzzle::Lobby
