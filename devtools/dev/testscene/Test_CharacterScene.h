#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "gameui/character/CharacterTypes.h"

namespace VantrelPuzzle::Hero {
class CharacterRenderWindowContoller;
}

namespace VantrelPuzzle::DevTools {

// Steps the character view through a fixed list of riders and mounts.
class Test_CharacterScene : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::DevTools, Test_CharacterScene)
  ENGINE_COMPONENT(Test_CharacterScene)

  struct LoadData {
    int32_t tableId = 0;
    GameItem::C_CharacterType type = GameItem::C_CharacterType::None;
  };

  static Test_CharacterScene* Instance() { return _instance.Get(); }

  std::vector<LoadData> testData;
  Engine::Ref<Hero::CharacterRenderWindowContoller> controller;

  void TouchCharacter();
  void RotateCharacter(float dRotate, float duration);
  // Shows the next entry (wrapping) and pre-loads the one after it.
  void LoadNext();
  // Shows the previous entry (wrapping); nothing is pre-loaded.
  void LoadPrev();
  int32_t LoadIndex() const { return _loadIndex; }

  void Awake() override { _instance = this; }
  void RemapReferences(const Engine::CloneMap& map) override;
  void OnDestroy() override {
    if (_instance.Get() == this) _instance.Reset();
  }

 private:
  static inline Engine::Ref<Test_CharacterScene> _instance;
  int32_t _loadIndex = -1;
};

}  // namespace VantrelPuzzle::DevTools
