#include "story/timeline/BaseCommandTrack.h"

namespace VantrelPuzzle {

BaseClipData BaseCommandTrack::ClipData(const Engine::TimelineClip& clip) {
  return BaseClipData{clip.Number("must", 1.0) != 0.0, &clip};
}

std::vector<BaseClipData> BaseCommandTrack::_CreateClipData(const Engine::TimelineTrack& track) {
  std::vector<BaseClipData> out;
  out.reserve(track.clips.size());
  for (const Engine::TimelineClip& clip : track.clips) out.push_back(ClipData(clip));
  return out;
}

bool BaseCommandMixerBehaviour::_CheckCommandExecutable(const BaseClipData& clipData, double curTime, double prevTime) {
  const double s = clipData.start();
  const bool reached = (prevTime < s && s <= curTime) || (prevTime == 0.0 && s == 0.0 && curTime > 0.0);
  return reached && (clipData.must || curTime <= clipData.end());
}

bool BaseCommandMixerBehaviour::_IsDuring(const BaseClipData& clipData, double curTime) {
  return clipData.start() <= curTime && curTime <= clipData.end();
}

bool BaseCommandMixerBehaviour::_IsFirstStepIn(const BaseClipData& clipData, double curTime, double prevTime) {
  return _IsDuring(clipData, curTime) && (prevTime < clipData.start() || prevTime > clipData.end());
}

}  // namespace VantrelPuzzle
