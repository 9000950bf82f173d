#include "story/timeline/BaseCommandTrack.h"

namespace VantrelPuzzle {

void BaseCommandClip::_ReadClipData(const Engine::TimelineClip& clip) {
  if (auto it = clip.numbers.find("must"); it != clip.numbers.end())
    clipData = BaseClipData{it->second != 0.0, nullptr};
}

void BaseCommandTrack::_CreateClipData(const Engine::TimelineTrack& track, std::span<BaseCommandClip* const> assets) {
  for (size_t i = 0; i < track.clips.size() && i < assets.size(); ++i) {
    BaseCommandClip* asset = assets[i];
    if (!asset) continue;
    if (!asset->clipData) asset->clipData = BaseClipData{};
    asset->clipData->clip = &track.clips[i];
  }
}

bool BaseCommandMixerBehaviour::_CheckCommandExecutable(const BaseClipData& clipData, double curTime, double prevTime) {
  const double s = clipData.start();
  // An evaluation that lands exactly on the start fires it: waiting for one
  // past it would never come (the next one starts at s), and a clip on a frame
  // boundary would never fire. A clip at 0 fires once the time leaves 0.
  const bool reached = (prevTime < s && curTime >= s) || (prevTime == 0.0 && s == 0.0 && curTime > s);
  return reached && (clipData.must || curTime <= clipData.end());
}

bool BaseCommandMixerBehaviour::_IsDuring(const BaseClipData& clipData, double curTime) {
  return clipData.start() <= curTime && curTime <= clipData.end();
}

bool BaseCommandMixerBehaviour::_IsFirstStepIn(const BaseClipData& clipData, double curTime, double prevTime) {
  return _IsDuring(clipData, curTime) && (prevTime < clipData.start() || prevTime > clipData.end());
}

}  // namespace VantrelPuzzle
