#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/CameraBrain.h"
#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/anim/Animator.h"
#include "engine/core/TypeName.h"
#include "engine/timeline/Director.h"
#include "gameui/character/CharacterBase.h"
#include "gameui/presentation/HumanoidRetargetPositionFixer.h"

namespace VantrelPuzzle::Battle {

// The player on a staged timeline's object: once told which character the
// timeline is for, it finds the timeline's tracks by name and binds them to
// that character's animator.
class CharacterTimelinePlayer : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, CharacterTimelinePlayer)

  static constexpr const char* MainCharacterAnimationTrackName = "Main Animation Track";
  static constexpr const char* PairCharacterAnimationTrackName = "Pair Animation Track";
  static constexpr const char* VirtualCameraTrackName = "Camera Track";

  Engine::Ref<Engine::PlayableDirector> Director;
  // Keeps the tracks below alive.
  Engine::TimelineAssetPtr Timeline;
  Engine::Ref<Engine::CameraBrain> VirtualCameraBrain;
  Engine::Ref<GameItem::CharacterBase> MainCharacter;
  // Points into Timeline; null when the timeline has no such track.
  const Engine::TimelineTrack* MainCharacterAnimationTrack = nullptr;

  // The scene's first camera brain (inactive ones included); else one added
  // to the main camera; with no main camera, or one tagged "UICamera", a new
  // hidden, never-saved camera carries it.
  static Engine::CameraBrain* FindCameraBrain();

  // The first transform of that type of the main character, when it is of
  // that character type; else none. Attached control clips ask it.
  virtual Engine::Transform* GetAttachTarget(GameItem::C_CharacterType characterType,
                                             GameItem::CHARACTER_TRANSFORM_TYPE transformType);

  void RemapReferences(const Engine::CloneMap& map) override {
    map.Remap(Director);
    map.Remap(VirtualCameraBrain);
    map.Remap(MainCharacter);
  }

 protected:
  CharacterTimelinePlayer() = default;
  CharacterTimelinePlayer(const CharacterTimelinePlayer&) = default;
};

// Binds a character and its pair (a rider and the mount it rides). Prepared
// once per character; it then waits deactivated under the character until a
// derived player plays it, and the director's stop deactivates it again.
class InGamePairCharacterTimelinePlayer : public CharacterTimelinePlayer {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, InGamePairCharacterTimelinePlayer)

  // Pause the characters' hip-position fixers while the timeline plays.
  bool ignoreHumanoidRetargetPositionFixer = false;
  const Engine::TimelineTrack* PairCharacterAnimationTrack = nullptr;
  const Engine::TimelineTrack* VirtualCameraTrack = nullptr;
  // Every full-body IK track, whatever its name; none until the first is found.
  std::optional<std::vector<const Engine::TimelineTrack*>> IkTracks;
  Engine::Ref<Engine::Animator> MainCharacterAnimator;
  Engine::Ref<Engine::Animator> PairCharacterAnimator;
  bool IsPlaying = false;

  // With no owner the player stays unbound and deactivated, with a log line.
  // The pair is none when the character has no pair.
  void Prepare(GameItem::CharacterBase* ownerCharacter, GameItem::CharacterBase* pairCharacter = nullptr);
  // Takes the director on this object and listens to its stop; again on a
  // later call only when the director changed.
  virtual void InitComponent();
  void SetOwnerCharacter(GameItem::CharacterBase* characterBase, GameItem::CharacterBase* pairCharacter = nullptr);
  void LoadDefaultTracks();
  // A track that was not found, or whose animator is none, gets no binding.
  void BindDefaultTracks();
  // To the first full-body solver under the rider (the main character or
  // its pair); no rider or no solver, no binding.
  void BindIkTracks();
  void Stop();
  // The main character when of that type, else its pair when of that type.
  Engine::Transform* GetAttachTarget(GameItem::C_CharacterType characterType,
                                     GameItem::CHARACTER_TRANSFORM_TYPE transformType) override;
  const std::vector<Engine::Ref<HumanoidRetargetPositionFixer>>& HumanoidFixers() const {
    return _humanoidRetargetPositionFixers;
  }

  virtual void _OnPlayEnd() {}
  virtual void Fadeout();
  virtual void Fadein();
  virtual void OnStartSlow() {}

  void RemapReferences(const Engine::CloneMap& map) override {
    CharacterTimelinePlayer::RemapReferences(map);
    map.Remap(MainCharacterAnimator);
    map.Remap(PairCharacterAnimator);
    for (auto& fixer : _humanoidRetargetPositionFixers) map.Remap(fixer);
  }

 protected:
  // Pause (resume) the collected hip fixers when the timeline asks for it.
  void _ApplyHumonoidFixer();
  void _RevertHumonoidFixer();

  InGamePairCharacterTimelinePlayer() = default;
  // A copy listens to no director until it is prepared itself.
  InGamePairCharacterTimelinePlayer(const InGamePairCharacterTimelinePlayer& other)
      : CharacterTimelinePlayer(other),
        ignoreHumanoidRetargetPositionFixer(other.ignoreHumanoidRetargetPositionFixer),
        PairCharacterAnimationTrack(other.PairCharacterAnimationTrack),
        VirtualCameraTrack(other.VirtualCameraTrack),
        IkTracks(other.IkTracks),
        MainCharacterAnimator(other.MainCharacterAnimator),
        PairCharacterAnimator(other.PairCharacterAnimator),
        _humanoidRetargetPositionFixers(other._humanoidRetargetPositionFixers) {}

  // The screen fade cover, or null (none in a bare scene).
  static void _Fade(bool out, float duration);

 private:
  void _OnDirectorStopped();
  // Apply() on every special-skill linker below this object, inactive ones
  // included, in hierarchy order.
  void _ApplyLinkers();

  std::vector<Engine::Ref<HumanoidRetargetPositionFixer>> _humanoidRetargetPositionFixers;

  Engine::Ref<Engine::PlayableDirector> _listenedDirector;
  int _stoppedToken = -1;
};

}  // namespace VantrelPuzzle::Battle
