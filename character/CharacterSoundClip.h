#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::GameItem {

// The ground under a mount; picks the footstep sound.
enum class C_MaterialType : int32_t { None = 0, Wood = 1, Sand = 2, Tile = 3, Clay = 4, Ice = 5 };

// The sounds of a model. Least form: the attack sound plays through the
// sound manager when there is one; every request is counted for the screens
// and tests that need to know.
class CharacterSoundClip : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, CharacterSoundClip)
  ENGINE_COMPONENT(CharacterSoundClip)

  // The battle teams clear it for the side whose model is hidden.
  bool playAttackSound = true;
  // A sound event number; 0 plays nothing.
  int32_t attackSound = 0;

  void PlayAttackSound();
  void PlayFootSound(C_MaterialType groundMaterialType);
  void PlayBranchSound(int32_t branchSoundType);

  int attackSoundCount = 0;
  int footSoundCount = 0;
  C_MaterialType lastFootMaterial = C_MaterialType::None;
  int branchSoundCount = 0;
};

}  // namespace VantrelPuzzle::GameItem
