/*
 * Receives animation clip events by function name and turns them into battle hits, foot dust and
 * sounds. OnAnimationEvent picks the handler and passes the one parameter it needs. The handlers
 * reach the model's transforms and sounds through two references that Awake resolves, while battle
 * code is reached only through static hooks shared by all linkers. Whatever is absent, be it a
 * hook, holder, environment or sound manager, makes the affected step a quiet no-op.
 */
#include "gameui/character/AnimationEventLinker.h"

#include "data/EnumNames.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/core/Log.h"
#include "framework/sound/SoundEnums.h"
#include "framework/sound/SoundManager.h"
#include "gameui/character/CharacterBase.h"
#include "gameui/presentation/MountFootFxEnvironment.h"

namespace VantrelPuzzle::GameItem {

// The hooks are static and outlive the scene; left set, they would go on calling into a battle
// that has ended.
void AnimationEventLinker::ClearBattleHooks() {
  isBattlePlaying = nullptr;
  onMountHit = nullptr;
  mountFootFxHitRatio = nullptr;
}

void AnimationEventLinker::Awake() {
  // Own object or the nearest parent, inactive ones included.
  if (!_transformHolder.IsAssigned()) _transformHolder = GetComponentInParent<CharacterTransformHolder>(true);
  // References that are already assigned are kept; the search only fills gaps. The model must be
  // resolved before the fallback below can ask it for its holder.
  if (!_characterbase.IsAssigned()) _characterbase = GetComponentInParent<CharacterBase>(true);
  // A template may hang the holder below the model instead.
  if (!_transformHolder.IsAssigned())
    if (CharacterBase* model = _characterbase.Get()) _transformHolder = model->characterTransformHolder;
}

void AnimationEventLinker::HitSignal(float damageRatio) {
  if (!isBattlePlaying || !isBattlePlaying()) return;
  // The hit is reported before the dust threshold is checked, so weak hits still count in battle.
  // With the default of 1, a ratio of 0.5 calls the hook and raises no dust, while 1.0 does both.
  if (onMountHit) onMountHit(damageRatio);
  const float threshold = mountFootFxHitRatio ? mountFootFxHitRatio() : 1.0f;
  if (damageRatio < threshold) return;
  CharacterTransformHolder* holder = _transformHolder.Get();
  Engine::Transform* hips = holder ? holder->GetTransformFirst(CHARACTER_TRANSFORM_TYPE::HIPS_GROUND) : nullptr;
  MountFootFxEnvironment* environment = MountFootFxEnvironment::Instance();
  if (!hips || !environment) return;
  // Recorded before the spawn, so the entry stays even if no particle object comes back.
  footFx.push_back({CHARACTER_TRANSFORM_TYPE::HIPS_GROUND, true});
  if (Drovane::ParticleObject* fx = environment->SpawnFootFx(FX_TYPE::ATTACK))
    fx->transform()->SetPosition(hips->position());
}

void AnimationEventLinker::LaunchMountFootFX(const std::string& type) {
  CharacterTransformHolder* holder = _transformHolder.Get();
  MountFootFxEnvironment* environment = MountFootFxEnvironment::Instance();
  if (!holder || !environment) return;
  // A string that names no enum value is ignored, as are valid values that are not feet, in the
  // switch below.
  auto foot = Data::ParseEnumName<CHARACTER_TRANSFORM_TYPE>(type);
  if (!foot) return;
  bool sound = false;
  switch (*foot) {
    case CHARACTER_TRANSFORM_TYPE::MOUNT_FOOT_FRONT_LEFT:
    case CHARACTER_TRANSFORM_TYPE::MOUNT_FOOT_REAR_RIGHT:
      break;
    // Only one diagonal pair of feet makes a sound.
    case CHARACTER_TRANSFORM_TYPE::MOUNT_FOOT_FRONT_RIGHT:
    case CHARACTER_TRANSFORM_TYPE::MOUNT_FOOT_REAR_LEFT:
      sound = true;
      break;
    default:
      return;
  }
  // A missing foot transform only skips the dust; the step sound below still plays.
  if (Engine::Transform* at = holder->GetTransformFirst(*foot)) {
    footFx.push_back({*foot, false});
    if (Drovane::ParticleObject* fx = environment->SpawnFootFx(FX_TYPE::NORMAL))
      fx->transform()->SetPosition(at->position());
  }
  if (!sound) return;
  if (CharacterBase* model = _characterbase.Get())
    if (CharacterSoundClip* sounds = model->characterSounds.Get())
      sounds->PlayFootSound(environment->groundmaterialType);
}

void AnimationEventLinker::PlayFxSoundByInt(int soundEvent) {
  // Zero and negative ids mean no sound, a check PlayFxSound itself does not make.
  if (soundEvent > 0) PlayFxSound(soundEvent);
}

void AnimationEventLinker::PlayFxSoundByString(const std::string& soundEvent) {
  // Only names in the SFX_Effect group match, so the same name in another group is passed over.
  // The first match plays; an unknown name does nothing.
  for (const Drovane::SoundEnums::Event& e : Drovane::SoundEnums::Events()) {
    if (e.group == Drovane::AUDIO_GROUP::SFX_Effect && e.name == soundEvent) {
      PlayFxSound(e.value);
      return;
    }
  }
}

void AnimationEventLinker::PlayFxSound(int soundEvent) {
  // Noted even when there is no sound manager, so the list shows what was asked for and not what
  // was heard.
  playedSounds.push_back(soundEvent);
  if (Drovane::SoundManager* sound = Drovane::SoundManager::Instance.Get())
    sound->PlaySound(soundEvent, Drovane::AssetCacheType::Overall, 0.0f, 1.0f, false);
}

void AnimationEventLinker::PlayBranchSound(int soundEventEnum) {
  if (CharacterBase* model = _characterbase.Get())
    if (CharacterSoundClip* sounds = model->characterSounds.Get()) sounds->PlayBranchSound(soundEventEnum);
}

void AnimationEventLinker::OnAnimationEvent(const Engine::AnimationEvent& event) {
  // These strings must equal the function names stored in the clips. Renaming a method here leaves
  // them alone, but changing a string silently cuts off the clips that use it.
  const std::string& fn = event.functionName;
  if (fn == "HitSignal") {
    HitSignal(event.floatParameter);
  } else if (fn == "LaunchMountFootFX") {
    LaunchMountFootFX(event.stringParameter);
  } else if (fn == "PlayFxSoundByInt") {
    PlayFxSoundByInt(event.intParameter);
  } else if (fn == "PlayFxSoundByString") {
    PlayFxSoundByString(event.stringParameter);
  } else if (fn == "PlayFxSound") {
    PlayFxSound(event.intParameter);
  } else if (fn == "PlayBranchSound") {
    PlayBranchSound(event.intParameter);
  }
  // EnableGrab, SkillSignal and anything else: accepted and ignored.
}

void AnimationEventLinker::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(_transformHolder);
  map.Remap(_characterbase);
}

}  // namespace VantrelPuzzle::GameItem
