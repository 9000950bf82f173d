#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/staging/CharacterTimelinePlayer.h"
#include "battle/staging/MountCaptureCage.h"
#include "engine/CameraBrain.h"

namespace VantrelPuzzle::InGameUI {
struct CageInfo;
}

namespace VantrelPuzzle::Battle {

// The timeline of a capture attempt's outcome: the mount and the chosen cage,
// the cage's grade variant (groups "Lv1_Prison".."Lv3_Prison") and one camera
// angle (groups "Front_Cam", "Right_Cam", "Left_Cam"; the front one at first).
class MountCaptureTimelinePlayer : public CharacterTimelinePlayer {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, MountCaptureTimelinePlayer)
  MountCaptureTimelinePlayer() = default;
  // A copy keeps no tracks and no callback until it is initialised itself.
  MountCaptureTimelinePlayer(const MountCaptureTimelinePlayer& other) : CharacterTimelinePlayer(other) {}
  ENGINE_COMPONENT(MountCaptureTimelinePlayer)

  static constexpr const char* CageAnimationTrackName = "Cage Animation Track";
  static constexpr const char* CageActiveTrackName = "Cage Activation Track";
  // The catalog's template kind: params {"timeline": "<name>", "cameras":
  // ["<virtual camera object>", ...]} build a director on that timeline, the
  // virtual cameras below it and this player.
  static constexpr const char* TemplateKind = "CaptureTimeline";
  static void RegisterTemplateKind();

  const Engine::TimelineTrack* CageAnimationTrack = nullptr;
  const Engine::TimelineTrack* CageActivationTrack = nullptr;
  Engine::Ref<Engine::CameraBrain> VirtualCameraBrain;

  // Takes the director's timeline (as a copy of its own, so mutes stay local),
  // sorts its groups and tracks, binds the camera tracks to the brain.
  void InitComponent();
  void BindMount(GameItem::CharacterBase* mount);
  void BindCage(MountCaptureCage* cage);
  // Unmutes the group at that index and mutes the others of its list; an
  // index beyond the list mutes them all.
  void SelectCageTrack(int trackIndex);
  void SelectCameraTrack(int trackIndex);
  // Binds the cage, shows its grade's variant, rebuilds the graph and plays;
  // onPlayEnd runs once when the timeline stops.
  void Play(const InGameUI::CageInfo& cageInfo, std::function<void()> onPlayEnd);

  // Root-group names in timeline order, and whether each is muted now.
  std::vector<std::pair<std::string, bool>> CageGroups() const { return _Groups(_cageTracks); }
  std::vector<std::pair<std::string, bool>> CameraGroups() const { return _Groups(_cameraTracks); }
  size_t VirtualCameraTrackCount() const { return _virtualCameraTracks.size(); }

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  static void _Select(std::vector<size_t>& list, Engine::TimelineAsset& timeline, int trackIndex);
  std::vector<std::pair<std::string, bool>> _Groups(const std::vector<size_t>& list) const;
  void _OnStopped();

  std::shared_ptr<Engine::TimelineAsset> _ownTimeline;
  std::vector<const Engine::TimelineTrack*> _virtualCameraTracks;
  std::vector<size_t> _cageTracks;    // root-track indices
  std::vector<size_t> _cameraTracks;  // root-track indices
  std::function<void()> _onPlayEnd;
  Engine::Ref<Engine::PlayableDirector> _listenedDirector;
  int _stoppedToken = -1;
};

}  // namespace VantrelPuzzle::Battle
