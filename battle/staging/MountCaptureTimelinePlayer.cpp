#include "battle/staging/MountCaptureTimelinePlayer.h"

#include <utility>

#include "battle/staging/StagingTrackKinds.h"
#include "battle/ui/CageSelect.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/assets/TemplateBuilders.h"
#include "engine/core/Log.h"

namespace VantrelPuzzle::Battle {

namespace {

using Engine::TimelineTrack;

constexpr const char* CageGroupNames[] = {"Lv1_Prison", "Lv2_Prison", "Lv3_Prison"};
constexpr const char* CameraGroupNames[] = {"Front_Cam", "Right_Cam", "Left_Cam"};
constexpr const char* FrontCameraName = "Front_Cam";

template <size_t N>
bool IsOneOf(const std::string& name, const char* const (&names)[N]) {
  for (const char* n : names)
    if (name == n) return true;
  return false;
}

Engine::GameObject* BuildCaptureTimeline(const Engine::TemplateSpec& spec) {
  std::string timeline = spec.address;
  std::vector<std::string> cameras;
  if (spec.params.is_object()) {
    for (const auto& [key, value] : spec.params.items()) {
      if (key == "timeline" && value.is_string()) {
        timeline = value.get<std::string>();
      } else if (key == "cameras" && value.is_array()) {
        for (const auto& c : value) {
          if (!c.is_string()) {
            Engine::Log::Error("battle: capture timeline " + spec.address + " param 'cameras' holds a non-text");
            return nullptr;
          }
          cameras.push_back(c.get<std::string>());
        }
      } else {
        Engine::Log::Error("battle: capture timeline " + spec.address + " has an unknown or malformed param '" + key +
                           "'");
        return nullptr;
      }
    }
  }
  Engine::TimelineAssetPtr asset;
  try {
    asset = Engine::TimelineAsset::Load(timeline);
  } catch (const std::exception& e) {
    Engine::Log::Error("battle: capture timeline " + spec.address + ": " + e.what());
    return nullptr;
  }
  Engine::DeferAwake defer;
  Engine::GameObject* go = Engine::GameObject::Create(spec.address);
  auto* director = go->AddComponent<Engine::PlayableDirector>();
  director->playableAsset = std::move(asset);
  for (const std::string& name : cameras) {
    Engine::GameObject* camera = Engine::GameObject::Create(name);
    camera->transform()->SetParent(go->transform(), false);
    camera->AddComponent<Engine::VirtualCamera>();
  }
  go->AddComponent<MountCaptureTimelinePlayer>();
  return go;
}

}  // namespace

void MountCaptureTimelinePlayer::RegisterTemplateKind() {
  RegisterStagingTrackKinds();
  if (!Engine::TemplateBuilders::Has(TemplateKind))
    Engine::TemplateBuilders::Register(TemplateKind, &BuildCaptureTimeline);
}

void MountCaptureTimelinePlayer::InitComponent() {
  Director = GetComponent<Engine::PlayableDirector>();
  Engine::PlayableDirector* director = Director.Get();
  _cageTracks.clear();
  _cameraTracks.clear();
  _virtualCameraTracks.clear();
  MainCharacterAnimationTrack = nullptr;
  CageAnimationTrack = nullptr;
  CageActivationTrack = nullptr;
  if (!director || !director->playableAsset) {
    Engine::Log::Error("battle: capture timeline " + name() + " has no director or timeline");
    Timeline = nullptr;
    return;
  }
  // Mutes are per player: the loaded asset may be shared.
  if (director->playableAsset != _ownTimeline) {
    _ownTimeline = std::make_shared<Engine::TimelineAsset>(*director->playableAsset);
    director->playableAsset = _ownTimeline;
  }
  Timeline = _ownTimeline;
  for (size_t i = 0; i < _ownTimeline->tracks.size(); ++i) {
    TimelineTrack& track = _ownTimeline->tracks[i];
    if (track.type != TimelineTrack::Type::Group) continue;
    if (IsOneOf(track.name, CageGroupNames)) {
      _cageTracks.push_back(i);
    } else if (IsOneOf(track.name, CameraGroupNames)) {
      _cameraTracks.push_back(i);
      track.muted = track.name != FrontCameraName;
    }
  }
  // A later track of the same name replaces an earlier one.
  for (const TimelineTrack* track : _ownTimeline->GetOutputTracks()) {
    if (track->type == TimelineTrack::Type::VirtualCamera) {
      _virtualCameraTracks.push_back(track);
    } else if (track->type == TimelineTrack::Type::Animation) {
      if (track->name == MainCharacterAnimationTrackName) MainCharacterAnimationTrack = track;
      if (track->name == CageAnimationTrackName) CageAnimationTrack = track;
    } else if (track->type == TimelineTrack::Type::Activation && track->name == CageActiveTrackName) {
      CageActivationTrack = track;
    }
  }
  if (!VirtualCameraBrain) VirtualCameraBrain = FindCameraBrain();
  for (const TimelineTrack* track : _virtualCameraTracks)
    director->SetGenericBinding(track->name, VirtualCameraBrain ? VirtualCameraBrain->gameObject() : nullptr);
  if (_listenedDirector.Get() != director) {
    if (Engine::PlayableDirector* old = _listenedDirector.Get()) old->stopped.RemoveListener(_stoppedToken);
    _listenedDirector = director;
    Engine::Ref<MountCaptureTimelinePlayer> self(this);
    _stoppedToken = director->stopped.AddListener([self](Engine::PlayableDirector*) {
      if (auto* player = self.Get()) player->_OnStopped();
    });
  }
}

void MountCaptureTimelinePlayer::BindMount(GameItem::CharacterBase* mount) {
  MainCharacter = mount;
  Engine::PlayableDirector* director = Director.Get();
  if (!director || !MainCharacterAnimationTrack) return;
  Engine::Animator* animator = mount ? mount->gameObject()->GetComponentInChildren<Engine::Animator>(true) : nullptr;
  director->SetGenericBinding(MainCharacterAnimationTrack->name, animator ? animator->gameObject() : nullptr);
}

void MountCaptureTimelinePlayer::BindCage(MountCaptureCage* cage) {
  Engine::PlayableDirector* director = Director.Get();
  if (!director) return;
  Engine::Animator* animator = cage ? cage->animator.Get() : nullptr;
  Engine::GameObject* target = animator ? animator->gameObject() : nullptr;
  if (CageAnimationTrack) director->SetGenericBinding(CageAnimationTrack->name, target);
  if (CageActivationTrack) director->SetGenericBinding(CageActivationTrack->name, target);
}

void MountCaptureTimelinePlayer::_Select(std::vector<size_t>& list, Engine::TimelineAsset& timeline, int trackIndex) {
  for (size_t i = 0; i < list.size(); ++i) timeline.tracks[list[i]].muted = static_cast<int>(i) != trackIndex;
}

void MountCaptureTimelinePlayer::SelectCageTrack(int trackIndex) {
  if (_ownTimeline) _Select(_cageTracks, *_ownTimeline, trackIndex);
}

void MountCaptureTimelinePlayer::SelectCameraTrack(int trackIndex) {
  if (_ownTimeline) _Select(_cameraTracks, *_ownTimeline, trackIndex);
}

std::vector<std::pair<std::string, bool>> MountCaptureTimelinePlayer::_Groups(const std::vector<size_t>& list) const {
  std::vector<std::pair<std::string, bool>> out;
  if (!_ownTimeline) return out;
  for (size_t i : list) out.emplace_back(_ownTimeline->tracks[i].name, _ownTimeline->tracks[i].muted);
  return out;
}

void MountCaptureTimelinePlayer::Play(const InGameUI::CageInfo& cageInfo, std::function<void()> onPlayEnd) {
  _onPlayEnd = std::move(onPlayEnd);
  BindCage(cageInfo.CageModel.Get());
  SelectCageTrack(static_cast<int>(cageInfo.cageGrade));
  Engine::PlayableDirector* director = Director.Get();
  if (!director || !director->playableAsset) {
    Engine::Log::Error("battle: capture timeline " + name() + " has nothing to play; it ends at once");
    _OnStopped();
    return;
  }
  director->RebuildGraph();
  director->Play();
}

void MountCaptureTimelinePlayer::_OnStopped() {
  // Taken out first: the callback may play again.
  auto onPlayEnd = std::exchange(_onPlayEnd, {});
  if (onPlayEnd) onPlayEnd();
}

void MountCaptureTimelinePlayer::RemapReferences(const Engine::CloneMap& map) {
  CharacterTimelinePlayer::RemapReferences(map);
  map.Remap(VirtualCameraBrain);
}

}  // namespace VantrelPuzzle::Battle
