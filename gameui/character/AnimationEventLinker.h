#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/anim/Animator.h"
#include "engine/core/TypeName.h"
#include "gameui/character/CharacterTypes.h"

namespace VantrelPuzzle::GameItem {

class CharacterBase;
class CharacterTransformHolder;

// Sits on the engine animator's object and takes the events its clips fire
// by function name: the mount's hit moments (the enemy's damage in battle),
// footsteps, sounds. The character rig does not know the battle: the battle
// manager fills the hooks while its scene lives and clears them after.
class AnimationEventLinker : public Engine::Component, public Engine::IAnimationEventReceiver {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, AnimationEventLinker)
  ENGINE_COMPONENT(AnimationEventLinker)

  // Unset: no battle, so hit moments deal nothing.
  static inline std::function<bool()> isBattlePlaying;
  // The enemy team attacks the user with that damage ratio.
  static inline std::function<void(float)> onMountHit;
  // The ratio from which a hit also raises the attack dust; unset: 1.
  static inline std::function<float()> mountFootFxHitRatio;
  static void ClearBattleHooks();

  void HitSignal(float damageRatio);
  // `type` names a CHARACTER_TRANSFORM_TYPE foot.
  void LaunchMountFootFX(const std::string& type);
  void PlayFxSoundByInt(int soundEvent);
  void PlayFxSoundByString(const std::string& soundEvent);
  void PlayFxSound(int soundEvent);
  void PlayBranchSound(int soundEventEnum);

  void OnAnimationEvent(const Engine::AnimationEvent& event) override;

  // The dust this model raised through the scene's foot effect environment
  // (none without one), and the sounds it asked for.
  struct FootFx {
    CHARACTER_TRANSFORM_TYPE foot = CHARACTER_TRANSFORM_TYPE::NONE;
    bool attack = false;  // the hit's dust rather than a footstep's
  };
  std::vector<FootFx> footFx;
  std::vector<int> playedSounds;

  CharacterBase* Character() const { return _characterbase.Get(); }

  void Awake() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Engine::Ref<CharacterTransformHolder> _transformHolder;
  Engine::Ref<CharacterBase> _characterbase;
};

}  // namespace VantrelPuzzle::GameItem
