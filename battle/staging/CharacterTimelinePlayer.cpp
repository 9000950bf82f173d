/*
 * Ties a staged timeline to a character and its pair: it finds the timeline's tracks, binds them
 * to the two animators, a camera brain and the rider's IK solver, and reacts to the director's
 * stop and to timeline signals. Prepare runs the steps in the order they depend on each other:
 * director, then characters, then tracks and bindings. The bindings are stored on the director
 * under track names, while the track pointers lead into the asset held by Timeline. When the
 * director stops, the derived player's end hook runs and the object goes inactive.
 */
#include "battle/staging/CharacterTimelinePlayer.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/HideFlags.h"
#include "engine/Transform.h"
#include "engine/anim/RigConstraints.h"
#include "engine/core/Log.h"
#include "framework/core/Utils.h"
#include "framework/ui/FadeOutUI.h"
#include "gameui/presentation/SpecialSkillLinkerBase.h"
#include "story/timeline/FullBodyBipedIKTrack.h"

namespace VantrelPuzzle::Battle {

namespace {

// The model's animator may sit on a child and may be hidden (a capture
// battle hides the rider).
Engine::Animator* AnimatorOf(GameItem::CharacterBase* character) {
  return character ? character->gameObject()->GetComponentInChildren<Engine::Animator>(true) : nullptr;
}

// A missing track is skipped, but a missing animator clears the binding, so that a director
// prepared again does not keep driving the previous character.
void Bind(Engine::PlayableDirector& director, const Engine::TimelineTrack* track, Engine::Animator* animator) {
  if (!track) return;
  if (animator)
    director.SetGenericBinding(track->name, animator->gameObject());
  else
    director.ClearGenericBinding(track->name);
}

}  // namespace

Engine::Transform* CharacterTimelinePlayer::GetAttachTarget(GameItem::C_CharacterType characterType,
                                                            GameItem::CHARACTER_TRANSFORM_TYPE transformType) {
  GameItem::CharacterBase* main = MainCharacter.Get();
  if (!main || main->CharacterType() != characterType) return nullptr;
  GameItem::CharacterTransformHolder* holder = main->characterTransformHolder.Get();
  return holder ? holder->GetTransformFirst(transformType) : nullptr;
}

// The pair is asked from the main character at the time of the call, not taken from the argument
// given to Prepare. For example, with a Rider as main and a request for another type, the first
// comparison fails and the pair's type decides; if that differs too, the result is null.
Engine::Transform* InGamePairCharacterTimelinePlayer::GetAttachTarget(
    GameItem::C_CharacterType characterType, GameItem::CHARACTER_TRANSFORM_TYPE transformType) {
  GameItem::CharacterBase* main = MainCharacter.Get();
  if (!main) return nullptr;
  GameItem::CharacterBase* used = main;
  if (main->CharacterType() != characterType) {
    used = main->PairCharacter();
    if (!used || used->CharacterType() != characterType) return nullptr;
  }
  GameItem::CharacterTransformHolder* holder = used->characterTransformHolder.Get();
  return holder ? holder->GetTransformFirst(transformType) : nullptr;
}

Engine::CameraBrain* CharacterTimelinePlayer::FindCameraBrain() {
  if (auto* brain = Engine::FindObjectOfType<Engine::CameraBrain>(true)) return brain;
  Engine::Camera* camera = Engine::Camera::main();
  // A camera tagged for the UI must not be driven by a timeline brain, so it counts as no camera
  // and a separate one is created.
  if (!camera || camera->gameObject()->CompareTag("UICamera")) {
    Engine::GameObject* go = Engine::GameObject::Create("TimelineCamera");
    Engine::SetHideFlags(go, Engine::HideFlags::HideAndDontSave);
    camera = go->AddComponent<Engine::Camera>();
  }
  return camera->gameObject()->AddComponent<Engine::CameraBrain>();
}

void InGamePairCharacterTimelinePlayer::Prepare(GameItem::CharacterBase* ownerCharacter,
                                                GameItem::CharacterBase* pairCharacter) {
  // The order matters: InitComponent sets the Director that LoadDefaultTracks reads, and
  // SetOwnerCharacter sets the animators it binds. These steps also run without an owner; the
  // animators are then null and the bindings of the tracks found are cleared.
  InitComponent();
  SetOwnerCharacter(ownerCharacter, pairCharacter);
  LoadDefaultTracks();
  gameObject()->SetActive(false);
  if (!ownerCharacter) {
    Engine::Log::Error("battle: timeline " + name() + " prepared without a character; it stays unbound");
    return;
  }
  Drovane::Utils::AttachTransform(transform(), ownerCharacter->transform());
}

void InGamePairCharacterTimelinePlayer::InitComponent() {
  Director = GetComponent<Engine::PlayableDirector>();
  Engine::PlayableDirector* director = Director.Get();
  if (!director) {
    Engine::Log::Error("battle: timeline " + name() + " has no director");
    return;
  }
  // With the same director the listener and the signal handlers below are already in place, and
  // adding the listener again would run the end handling twice for one stop.
  if (_listenedDirector.Get() == director) return;
  if (Engine::PlayableDirector* old = _listenedDirector.Get()) old->stopped.RemoveListener(_stoppedToken);
  _listenedDirector = director;
  // The lambdas hold this reference instead of the raw pointer, because the director or the
  // receiver may call them after the player is gone.
  Engine::Ref<InGamePairCharacterTimelinePlayer> self(this);
  _stoppedToken = director->stopped.AddListener([self](Engine::PlayableDirector*) {
    if (InGamePairCharacterTimelinePlayer* player = self.Get()) player->_OnDirectorStopped();
  });
  // Timeline signals without a bound track land on this object.
  auto* receiver = GetComponent<Engine::SignalReceiver>();
  if (!receiver) receiver = gameObject()->AddComponent<Engine::SignalReceiver>();
  // The strings must match the signal names in the timeline asset. The handlers call virtual
  // methods, so a derived player's overrides are used.
  receiver->On("Fadeout", [self] {
    if (auto* player = self.Get()) player->Fadeout();
  });
  receiver->On("Fadein", [self] {
    if (auto* player = self.Get()) player->Fadein();
  });
  receiver->On("OnStartSlow", [self] {
    if (auto* player = self.Get()) player->OnStartSlow();
  });
}

void InGamePairCharacterTimelinePlayer::SetOwnerCharacter(GameItem::CharacterBase* characterBase,
                                                          GameItem::CharacterBase* pairCharacter) {
  MainCharacter = characterBase;
  // An explicit pair takes precedence; otherwise the character's own pair is used, which may be
  // null and then leaves the pair animator null.
  if (!pairCharacter && characterBase) pairCharacter = characterBase->PairCharacter();
  MainCharacterAnimator = AnimatorOf(characterBase);
  PairCharacterAnimator = AnimatorOf(pairCharacter);
  _ApplyLinkers();
  // The main character's fixer is collected before the pair's; an animator without one adds
  // nothing.
  for (Engine::Animator* animator : {MainCharacterAnimator.Get(), PairCharacterAnimator.Get()})
    if (animator)
      if (auto* fixer = animator->GetComponent<HumanoidRetargetPositionFixer>())
        _humanoidRetargetPositionFixers.emplace_back(fixer);
}

void InGamePairCharacterTimelinePlayer::_ApplyLinkers() {
  for (SpecialSkillLinkerBase* linker : GetComponentsInChildren<SpecialSkillLinkerBase>(true)) linker->Apply();
}

// The same flag guards pausing and resuming, so it must not change between the two calls, or the
// fixers would stay paused.
void InGamePairCharacterTimelinePlayer::_ApplyHumonoidFixer() {
  if (!ignoreHumanoidRetargetPositionFixer) return;
  for (auto& fixer : _humanoidRetargetPositionFixers)
    if (HumanoidRetargetPositionFixer* f = fixer.Get()) f->Pause(true);
}

void InGamePairCharacterTimelinePlayer::_RevertHumonoidFixer() {
  if (!ignoreHumanoidRetargetPositionFixer) return;
  for (auto& fixer : _humanoidRetargetPositionFixers)
    if (HumanoidRetargetPositionFixer* f = fixer.Get()) f->Pause(false);
}

void InGamePairCharacterTimelinePlayer::LoadDefaultTracks() {
  Engine::PlayableDirector* director = Director.Get();
  Timeline = director ? director->playableAsset : nullptr;
  // Everything is reset before the search, so that a track missing from the new timeline leaves
  // null and not a pointer into the previous asset.
  MainCharacterAnimationTrack = nullptr;
  PairCharacterAnimationTrack = nullptr;
  VirtualCameraTrack = nullptr;
  IkTracks.reset();
  if (Timeline) {
    // A later track of the same name replaces an earlier one.
    for (const Engine::TimelineTrack* track : Timeline->GetOutputTracks()) {
      // Type and name must both match: an animation track named "Camera Track" is ignored. IK
      // tracks are recognised by their kind alone, and several can be collected.
      if (track->type == Engine::TimelineTrack::Type::Animation) {
        if (track->name == MainCharacterAnimationTrackName)
          MainCharacterAnimationTrack = track;
        else if (track->name == PairCharacterAnimationTrackName)
          PairCharacterAnimationTrack = track;
      } else if (track->type == Engine::TimelineTrack::Type::VirtualCamera) {
        if (track->name == VirtualCameraTrackName) VirtualCameraTrack = track;
      } else if (track->type == Engine::TimelineTrack::Type::Custom && track->kind == FullBodyBipedIKTrack::Kind) {
        if (!IkTracks) IkTracks.emplace();
        IkTracks->push_back(track);
      }
    }
  }
  BindDefaultTracks();
  BindIkTracks();
}

void InGamePairCharacterTimelinePlayer::BindIkTracks() {
  Engine::PlayableDirector* director = Director.Get();
  if (!IkTracks || !director) return;
  GameItem::CharacterBase* main = MainCharacter.Get();
  if (!main) return;
  // The solver belongs to the rider, whichever side is main. With a mount as main, its pair is
  // tried; the type check below rejects a null pair or one that is not a Rider.
  GameItem::CharacterBase* rider =
      main->CharacterType() == GameItem::C_CharacterType::Rider ? main : main->PairCharacter();
  if (!rider || rider->CharacterType() != GameItem::C_CharacterType::Rider) return;
  auto* solver = rider->gameObject()->GetComponentInChildren<Engine::BodyIkSolver>(true);
  if (!solver) return;
  for (const Engine::TimelineTrack* track : *IkTracks) director->SetGenericBinding(track->name, solver->gameObject());
}

void InGamePairCharacterTimelinePlayer::BindDefaultTracks() {
  Engine::PlayableDirector* director = Director.Get();
  if (!director) return;
  Bind(*director, MainCharacterAnimationTrack, MainCharacterAnimator.Get());
  Bind(*director, PairCharacterAnimationTrack, PairCharacterAnimator.Get());
  // A brain assigned beforehand is kept. The search can create a camera, and it runs even when the
  // timeline has no camera track.
  if (!VirtualCameraBrain.IsAssigned()) VirtualCameraBrain = FindCameraBrain();
  if (VirtualCameraTrack)
    if (Engine::CameraBrain* brain = VirtualCameraBrain.Get())
      director->SetGenericBinding(VirtualCameraTrack->name, brain->gameObject());
}

void InGamePairCharacterTimelinePlayer::Stop() {
  if (Engine::PlayableDirector* director = Director.Get()) director->Stop();
  // Deactivates here as well, because without a director there is no stop event to reach
  // _OnDirectorStopped.
  gameObject()->SetActive(false);
}

void InGamePairCharacterTimelinePlayer::Fadeout() { _Fade(true, 1.0f); }
void InGamePairCharacterTimelinePlayer::Fadein() { _Fade(false, 1.0f); }

void InGamePairCharacterTimelinePlayer::_Fade(bool out, float duration) {
  auto* cover = Engine::FindObjectOfType<Drovane::FadeOutUI>();
  if (!cover) return;
  if (out)
    cover->StartFadeOut(duration);
  else
    cover->StartFadeIn(duration);
}

void InGamePairCharacterTimelinePlayer::_OnDirectorStopped() {
  // Cleared before the hook, so that _OnPlayEnd already sees a finished player. The object is
  // deactivated last, whatever the hook did to its active state.
  IsPlaying = false;
  _OnPlayEnd();
  gameObject()->SetActive(false);
}

}  // namespace VantrelPuzzle::Battle
