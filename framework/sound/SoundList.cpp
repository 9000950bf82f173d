/*
 * Reads the sound list JSON into seven typed row lists and serves clips from a map keyed by event
 * number. Loading goes from LoadRowsFromCatalog to ParseRows and then to ParseList for each list.
 * Awake copies the rows into the map, so they have to be loaded before it runs. Lookups read the
 * map, while the sorting, filling and checking methods work on the rows and leave the map as it
 * is.
 */
#include "framework/sound/SoundList.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Log.h"

namespace Drovane {
namespace {

// No general body exists, so a new event enum needs its own specialization here before its rows
// can be parsed.
template <typename E>
AUDIO_GROUP GroupOf();
template <> AUDIO_GROUP GroupOf<AUDIO_EVENT_BGM>() { return AUDIO_GROUP::BGM; }
template <> AUDIO_GROUP GroupOf<AUDIO_EVENT_SFX_UI>() { return AUDIO_GROUP::SFX_UI; }
template <> AUDIO_GROUP GroupOf<AUDIO_EVENT_SFX_Env>() { return AUDIO_GROUP::SFX_Env; }
template <> AUDIO_GROUP GroupOf<AUDIO_EVENT_SFX_Effect>() { return AUDIO_GROUP::SFX_Effect; }
template <> AUDIO_GROUP GroupOf<AUDIO_EVENT_SFX_PuzzleBoard_UI>() { return AUDIO_GROUP::SFX_PuzzleBoard_UI; }
template <> AUDIO_GROUP GroupOf<AUDIO_EVENT_SFX_PuzzleBoard_Effect>() { return AUDIO_GROUP::SFX_PuzzleBoard_Effect; }
template <> AUDIO_GROUP GroupOf<AUDIO_EVENT_SFX_Voice>() { return AUDIO_GROUP::SFX_Voice; }

template <typename Row>
using EventOf = decltype(Row::audioEvent);

template <typename Row>
std::string_view NameOf(const Row& row) {
  return SoundEnums::EventName(GroupOf<EventOf<Row>>(), row.enumNumber());
}

// Appends to rows without clearing them. A missing list is accepted silently, and a bad row is
// skipped while the rest still load.
template <typename Row>
void ParseList(const nlohmann::json& root, std::vector<Row>& rows) {
  const AUDIO_GROUP group = GroupOf<EventOf<Row>>();
  const std::string groupName(SoundEnums::GroupName(group));
  auto it = root.find(groupName);
  if (it == root.end()) return;
  if (!it->is_array()) {
    Engine::Log::Error("sound: list " + groupName + " is not an array; left empty");
    return;
  }
  for (const nlohmann::json& j : *it) {
    if (!j.is_object() || !j.contains("audioEvent") || !j["audioEvent"].is_number_integer()) {
      Engine::Log::Error("sound: a row of " + groupName + " has no event number; left out");
      continue;
    }
    const int value = j["audioEvent"].get<int>();
    // Keeps the cast below to values the enum names.
    if (!SoundEnums::IsEvent(group, value)) {
      Engine::Log::Error("sound: " + std::to_string(value) + " is no event of " + groupName + "; row left out");
      continue;
    }
    Row row;
    row.audioEvent = static_cast<EventOf<Row>>(value);
    // A row without a usable clip string is kept with an empty clip; a numbered request that picks
    // it plays nothing.
    if (auto c = j.find("clip"); c != j.end() && c->is_string() && !c->get<std::string>().empty())
      row.clip.emplace(c->get<std::string>());
    if (auto v = j.find("volumeScale"); v != j.end() && v->is_number()) row.volumeScale = v->get<float>();
    rows.push_back(std::move(row));
  }
}

}  // namespace

void SoundList::Awake() {
  Instance = this;
  _BuildMap();
}

void SoundList::OnDestroy() {
  // A list that was replaced must not clear the reference to its successor.
  if (Instance.Get() == this) Instance.Reset();
}

void SoundList::_BuildMap() {
  _map.clear();
  list.ForEachList([this](const auto& rows) {
    // Rows with the same number pile up as variants in row order: two rows for 4010 give one
    // vector of two, from which a request draws one.
    for (const auto& row : rows) _map[row.enumNumber()].push_back(soundMapData{row.clip, row.volumeScale});
  });
}

// The pointer aims into _map and holds until the map is rebuilt or the list is destroyed.
const std::vector<SoundList::soundMapData>* SoundList::getClips(int eventEnumNumber) const {
  auto it = _map.find(eventEnumNumber);
  return it == _map.end() ? nullptr : &it->second;
}

// Finds the last group start not above the number: for 2500 the walk remembers 2000, meets 3000
// and returns SFX_UI. A negative number returns BGM.
AUDIO_GROUP SoundList::getClipGroup(int eventEnumNumber) {
  AUDIO_GROUP remembered = AUDIO_GROUP::BGM;
  for (AUDIO_GROUP g : AllAudioGroups) {
    if (static_cast<int>(g) > eventEnumNumber) return remembered;
    remembered = g;
  }
  // Numbers from 7000 up fall out of the walk: voice callers pass their group.
  return AUDIO_GROUP::SFX_Effect;
}

bool SoundList::ParseRows(const std::string& jsonText, SoundInfoList& out) {
  // With exceptions turned off, broken text comes back as a discarded value.
  nlohmann::json root = nlohmann::json::parse(jsonText, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    Engine::Log::Error("sound: the sound list is not a JSON object");
    return false;
  }
  out.ForEachList([&root](auto& rows) { ParseList(root, rows); });
  return true;
}

bool SoundList::LoadRowsFromCatalog(const std::string& address, SoundInfoList& out) {
  auto entry = Engine::AssetCatalog::Find(address);
  if (!entry || entry->type != Engine::AssetType::Text) {
    Engine::Log::Error("sound: no text entry \"" + address + "\" for the sound list");
    return false;
  }
  // Text already held by the catalog entry saves the file read.
  if (entry->text) return ParseRows(*entry->text, out);
  std::ifstream in(Engine::AssetCatalog::Root() + "/" + entry->file, std::ios::binary);
  if (!in) {
    Engine::Log::Error("sound: cannot read the sound list file " + entry->file);
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return ParseRows(text.str(), out);
}

void SoundList::SortByEvent() {
  list.ForEachList([](auto& rows) {
    // Stable, so variants of one event keep their order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.enumNumber() < b.enumNumber(); });
  });
}

void SoundList::SortByEventName() {
  // UTF-8 byte order is code point order.
  list.ForEachList([](auto& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return NameOf(a) < NameOf(b); });
  });
}

void SoundList::CopyFromEnum() {
  list.ForEachList([](auto& rows) {
    using Row = typename std::decay_t<decltype(rows)>::value_type;
    const AUDIO_GROUP group = GroupOf<EventOf<Row>>();
    for (const SoundEnums::Event& e : SoundEnums::Events()) {
      // The value equal to the group's start number gets no row.
      if (e.group != group || e.value == static_cast<int>(group)) continue;
      bool present = std::any_of(rows.begin(), rows.end(), [&](const Row& r) { return r.enumNumber() == e.value; });
      if (present) continue;
      Row row;
      row.audioEvent = static_cast<EventOf<Row>>(e.value);
      rows.push_back(std::move(row));
    }
  });
}

std::vector<std::string> SoundList::사운드검증() const {
  std::vector<std::string> warnings;
  for (const auto& row : list.SFX_Effect) {
    std::string name(NameOf(row));
    if (!row.clip) {
      warnings.push_back(name + " : 사운드가 없습니다.");
    } else if (!row.clip->RuntimeKeyIsValid()) {
      warnings.push_back(name + " : 잘못된 사운드 입니다.");
    } else {
      continue;
    }
    Engine::Log::Warning(warnings.back());
  }
  return warnings;
}

}  // namespace Drovane
