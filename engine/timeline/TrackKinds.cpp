#include "engine/timeline/TrackKinds.h"

#include <map>

namespace Engine {

namespace {

std::map<std::string, TimelineTrackKind, std::less<>>& Kinds() {
  static std::map<std::string, TimelineTrackKind, std::less<>> kinds;
  return kinds;
}

}  // namespace

void TimelineTrackKinds::Register(std::string name, TimelineTrackKind kind) {
  Kinds()[std::move(name)] = std::move(kind);
}

const TimelineTrackKind* TimelineTrackKinds::Find(std::string_view name) {
  auto it = Kinds().find(name);
  return it == Kinds().end() ? nullptr : &it->second;
}

}  // namespace Engine
