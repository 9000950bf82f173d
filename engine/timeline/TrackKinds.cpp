/*
 * Keeps two name-keyed registries, one for track kinds and one for marker param readers. Register
 * stores or overwrites an entry, and Find returns a pointer into the map, or null for an unknown
 * name.
 */
#include "engine/timeline/TrackKinds.h"

#include <map>

namespace Engine {

namespace {

// Built on the first call, so registration during another file's static initialization still finds
// a constructed map.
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
  // Map nodes stay put, so this pointer survives later registrations; re-registering the name
  // changes what it points at.
  return it == Kinds().end() ? nullptr : &it->second;
}

namespace {

std::map<std::string, TimelineMarkerParams::Reader, std::less<>>& Readers() {
  static std::map<std::string, TimelineMarkerParams::Reader, std::less<>> readers;
  return readers;
}

}  // namespace

void TimelineMarkerParams::Register(std::string type, Reader reader) { Readers()[std::move(type)] = std::move(reader); }

const TimelineMarkerParams::Reader* TimelineMarkerParams::Find(std::string_view type) {
  auto it = Readers().find(type);
  return it == Readers().end() ? nullptr : &it->second;
}

}  // namespace Engine
