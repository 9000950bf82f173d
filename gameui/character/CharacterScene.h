#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/scene/BaseSceneParam.h"
#include "gameui/character/CharacterBase.h"

namespace Drovane {

// Marks the root object of the character scene the lobby adds.
class CharacterScene : public Engine::Component {
 public:
  ENGINE_TYPE_NAME_GLOBAL(CharacterScene)
  ENGINE_COMPONENT(CharacterScene)
};

enum class CharacterSceneType : int { Character = 0, VantrelDex = 1 };

class CharacterSceneParam : public BaseSceneParam {
 public:
  CharacterSceneType characterSceneType = CharacterSceneType::Character;
};

// The character customisation view's characters, camera points and state machine.
class CharaterCustomizationSceneData : public Engine::Component {
 public:
  ENGINE_TYPE_NAME_GLOBAL(CharaterCustomizationSceneData)
  ENGINE_COMPONENT(CharaterCustomizationSceneData)

  std::vector<Engine::Ref<VantrelPuzzle::GameItem::CharacterBase>> characters;
  std::vector<Engine::Ref<Engine::GameObject>> VCPoints;
  Engine::Ref<Engine::GameObject> fsm;

  // Hiding and showing the object restarts the state machine it carries.
  void UpdateFsm() {
    if (Engine::GameObject* go = fsm.Get()) {
      go->SetActive(false);
      go->SetActive(true);
    }
  }
};

}  // namespace Drovane
