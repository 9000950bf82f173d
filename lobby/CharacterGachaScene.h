#pragma once
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/scene/BaseScene.h"

namespace Engine {
class GameObject;
}

namespace VantrelPuzzle::Lobby {

// The gacha scene: shows the gacha page, then lifts its lock image.
class CharacterGachaScene : public Drovane::BaseScene {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Lobby, CharacterGachaScene)
  ENGINE_COMPONENT(CharacterGachaScene)
  Engine::Ref<Engine::GameObject> lockImage;
  // Nothing to load: done, one frame later.
  Engine::Routine _ResourceLoadRoutine(Operation loadingOperation,
                                       std::shared_ptr<Drovane::BaseSceneParam> sceneParam) override;
  void OnSceneStart() override;
  void OnSceneEnd() override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::Lobby
