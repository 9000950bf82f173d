#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "PellowFwd.h"
#include "data/AttackAnimationTable.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/core/TypeName.h"
#include "gameui/character/CharacterAnimationController.h"
#include "gameui/character/CharacterEffectController.h"
#include "gameui/character/CharacterPartsHolder.h"
#include "gameui/character/CharacterPlaneShadow.h"
#include "gameui/character/CharacterSoundClip.h"
#include "gameui/character/CharacterTransformHolder.h"
#include "gameui/character/CharacterTypes.h"
#include "gameui/character/IShake.h"
#include "gameui/common/VantrelMonoBehaviour.h"

namespace VantrelPuzzle::GameItem {

// A rider or mount model. Companions are found once, when the component is
// created: set ones (a template's) are kept, missing ones are searched for on
// the own object, then the children, then the parents; a companion that is
// still missing turns the steps that need it into nothing.
class CharacterBase : public VantrelMonoBehaviour {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, CharacterBase)
  ENGINE_COMPONENT(CharacterBase)

  Engine::Ref<CharacterAnimationController> animationController;
  Engine::Ref<CharacterPartsHolder> partsHolder;
  Engine::Ref<CharacterTransformHolder> characterTransformHolder;
  Engine::Ref<CharacterEffectController> gradeEffectController;
  Engine::Ref<CharacterPlaneShadow> planeShadow;
  Engine::Ref<CharacterSoundClip> characterSounds;

  CharacterBase* PairCharacter() const { return _pairCharacter.Get(); }
  // The battle teams write the pair directly when a battle loads.
  void SetPairCharacter(CharacterBase* pair) { _pairCharacter = pair; }

  virtual C_CharacterType CharacterType() const { return C_CharacterType::None; }
  // Finds the parts and transform holders.
  virtual void Init();
  virtual void InitRide() { ++initRideCount; }
  virtual void StartGame() {}
  // Called by the battle teams when their side is hit.
  virtual void OnDamage();
  // Called by the enemy team after each attack it makes.
  virtual void OnAttack() { ++attackCount; }

  // Pairs both ways; the target runs InitRide before this model does.
  void Ride(CharacterBase* target);
  // Depth-first by exact name; found bones are cached, misses search again.
  Engine::Transform* GetBone(std::string_view boneName);
  // The hit-signal timeline track's handler: a display aid that deals no
  // damage (battle damage comes from the mount's animation events).
  void HitSignal(float ratio);
  // Plays timed effects on the model's pivots (scaled time). A signal whose
  // time has passed plays at once; the rest stop with the model.
  void PlayFxSignal(std::vector<Data::FxSignal> fxSignals);
  void EnablePlaneShadow(bool enable);

  // Authoring: finds the holders and the animator again.
  void AutoSet();
  // Authoring: part names lower-cased, colour words marked with '#', on the
  // parts and on the renderer objects under the model.
  void FixNames();

  // What reached the model, for the screens and tests that need to know.
  int damageCount = 0;
  int attackCount = 0;
  int initRideCount = 0;
  std::vector<float> hitSignals;

  void Awake() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Engine::Ref<CharacterBase> _pairCharacter;
  std::unordered_map<size_t, Engine::Ref<Engine::Transform>> _boneCache;
  // The shake on the model's own object, or none.
  Engine::Ref<Engine::Component> _Shaker;
  IShake* Shaker() const;
  Engine::Routine _PlayFxSignal(std::vector<Data::FxSignal> fxSignals);
};

}  // namespace VantrelPuzzle::GameItem
