#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeName.h"
#include "framework/asset/AssetCacheType.h"

namespace VantrelPuzzle::GameItem {

// The ground under a mount; picks the footstep sound.
enum class C_MaterialType : int32_t { None = 0, Wood = 1, Sand = 2, Tile = 3, Clay = 4, Ice = 5 };

// Kinds of voice lines.
enum class C_CharacterBranchSoundType : int32_t {
  None = 0,
  전투_승리1_소 = 1000,
  전투_승리2_소 = 1100,
  전투_승리1_말 = 2000,
  전투_승리2_말 = 2100,
  전투_음성1 = 10000,
  전투_음성2 = 10001,
  전투_음성3 = 10002,
};

// The sounds of a model: footsteps by ground, voice lines by kind, the
// attack sound. Sound events are effect events; 4000 (NONE) plays nothing.
class CharacterSoundClip : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, CharacterSoundClip)
  ENGINE_COMPONENT(CharacterSoundClip)

  static constexpr int32_t NoSound = 4000;

  struct MaterialSound {
    C_MaterialType materialType = C_MaterialType::None;
    int32_t soundEvent = NoSound;
  };
  struct CharacterTypeSound {
    C_CharacterBranchSoundType branchType = C_CharacterBranchSoundType::None;
    int32_t soundEvent = NoSound;
  };

  std::vector<MaterialSound> footSounds;
  std::vector<CharacterTypeSound> branchSounds;
  int32_t attackSound = NoSound;
  // Optional: footsteps and voices then play from the model's position.
  Engine::Ref<Engine::AudioSource> footAudioSource;
  // The battle teams clear it for the side whose model is hidden.
  bool playAttackSound = true;

  void PlayAttackSound();
  void PlayFootSound(C_MaterialType materialType);
  void PlayBranchSound(C_CharacterBranchSoundType branchType);
  void PlayBranchSound(int32_t branchSoundType) {
    PlayBranchSound(static_cast<C_CharacterBranchSoundType>(branchSoundType));
  }

  // Requests so far, for the screens and tests that need to know (a request
  // counts whether or not an entry matched).
  int attackSoundCount = 0;
  int footSoundCount = 0;
  C_MaterialType lastFootMaterial = C_MaterialType::None;
  int branchSoundCount = 0;
  // The events handed on to be played, in order.
  std::vector<int32_t> playedEvents;

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _Play3DSound(int32_t soundEvent, Drovane::AssetCacheType cacheType);
  void _Play2DSound(int32_t soundEvent);
};

}  // namespace VantrelPuzzle::GameItem
