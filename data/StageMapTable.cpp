/*
 * Turns the text cells of stage map rows into slot positions and mini-slot counts, and answers
 * lookups over the map, chapter and star reward lists. A slot read goes from the index check to
 * the text member, is split and parsed, and lands in a mutable cache that later reads return; a
 * write goes the other way, text first, then a fresh parse. Loads replace the row vectors, so
 * pointers handed out by the lookups last only until the next load.
 */
#include "data/StageMapTable.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "data/DataTable.h"
#include "data/localization/Localization.h"
#include "engine/settings/PlayerPrefs.h"

namespace VantrelPuzzle::Data {

namespace {

void CheckIndex(int32_t idx, int32_t count, std::string_view what) {
  if (idx < 0 || idx >= count)
    throw OutOfRangeError("StageMapData - " + std::string(what) + " " + std::to_string(idx) + " outside 0-" +
                          std::to_string(count - 1));
}

// Empty pieces are kept: "1;;2" gives three parts and an empty text gives one empty part. The
// parts are views into text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t at = text.find(sep, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

int32_t ParseInt(std::string_view part, std::string_view text) {
  while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
  while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
  // std::from_chars accepts a minus sign but no plus sign, so a leading + is taken off by hand.
  if (!part.empty() && part.front() == '+') part.remove_prefix(1);
  int32_t v = 0;
  auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
  // The number has to fill the whole part, so "12a", an empty part and a value beyond int32 all
  // end in FormatError.
  if (part.empty() || ec != std::errc() || end != part.data() + part.size())
    throw FormatError("StageMapData - not whole numbers: \"" + std::string(text) + "\"");
  return v;
}

}  // namespace

const std::string& StageMapData::SlotText(int32_t slotIdx) const {
  // The const_cast only borrows the slot lookup; the text leaves as a const reference and is not
  // changed.
  return const_cast<StageMapData*>(this)->SlotTextRef(slotIdx);
}

std::string& StageMapData::SlotTextRef(int32_t slotIdx) {
  CheckIndex(slotIdx, SlotCount, "slot index");
  std::string* slots[] = {&Slot1_Pos, &Slot2_Pos, &Slot3_Pos, &Slot4_Pos, &Slot5_Pos,
                          &Slot6_Pos, &Slot7_Pos, &Slot8_Pos, &Slot9_Pos, &Slot10_Pos};
  return *slots[slotIdx];
}

Engine::Vector2 StageMapData::GetSlotPos(int32_t slotIdx) const {
  const std::string& text = SlotText(slotIdx);
  Engine::Vector2& cached = _slotPos[static_cast<size_t>(slotIdx)];
  // A near-zero cached vector means not parsed yet. A slot that really lies at 0;0 is therefore
  // parsed again on each read, with the same result.
  if (cached.magnitude() < 1e-5f) {
    if (text.empty()) {
      // An empty text gets a place in a column with steps of 100: slot 0 at y -400, slot 4 at 0,
      // slot 9 at 500.
      cached = Engine::Vector2(0.0f, static_cast<float>((slotIdx - 4) * 100));
    } else {
      auto parts = Split(text, ';');
      if (parts.size() != 2) throw FormatError("StageMapData - not two numbers \"x;y\": \"" + text + "\"");
      cached =
          Engine::Vector2(static_cast<float>(ParseInt(parts[0], text)), static_cast<float>(ParseInt(parts[1], text)));
    }
  }
  return cached;
}

void StageMapData::SetSlotPos(int32_t slotIdx, Engine::Vector2 pos) {
  std::string& text = SlotTextRef(slotIdx);
  double x = std::nearbyint(static_cast<double>(pos.x));
  double y = std::nearbyint(static_cast<double>(pos.y));
  // The negated comparisons also catch NaN, and the test stands before the casts because
  // converting an out-of-range double to int32 is undefined.
  if (!(std::fabs(x) < 1e7) || !(std::fabs(y) < 1e7))
    throw OutOfRangeError("StageMapData - slot position outside ±10,000,000");
  text = std::to_string(static_cast<int32_t>(x)) + ";" + std::to_string(static_cast<int32_t>(y));
  // Clearing the cache makes the read below parse the new text, so the cached position is the
  // rounded one.
  _slotPos[static_cast<size_t>(slotIdx)] = Engine::Vector2();
  GetSlotPos(slotIdx);
}

const std::array<int32_t, 9>& StageMapData::MiniSlotCount() const {
  if (!MiniSlotCountStr.empty() && _miniSlotCount[0] == 0) {
    auto parts = Split(MiniSlotCountStr, ';');
    if (parts.size() > static_cast<size_t>(MiniSlotCountLength))
      throw FormatError("StageMapData - more than nine counts: \"" + MiniSlotCountStr + "\"");
    // Parsing into a copy leaves the cached counts untouched when a part is malformed. With fewer
    // than nine parts the remaining counts keep their earlier values, 0 in a fresh row.
    std::array<int32_t, 9> counts = _miniSlotCount;
    for (size_t i = 0; i < parts.size(); ++i) counts[i] = ParseInt(parts[i], MiniSlotCountStr);
    _miniSlotCount = counts;
  }
  return _miniSlotCount;
}

int32_t StageMapData::GetMiniSlotCount(int32_t idx) const {
  CheckIndex(idx, MiniSlotCountLength, "mini-slot index");
  return MiniSlotCount()[static_cast<size_t>(idx)];
}

void StageMapData::SetSlotPosMiniSlotCount() {
  std::string text;
  for (size_t i = 0; i < _miniSlotCount.size(); ++i) {
    if (i) text += ";";
    text += std::to_string(_miniSlotCount[i]);
  }
  MiniSlotCountStr = text;
}

void StageMapTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<StageMapData>(root, file, "datas");
}

const StageMapData* StageMapTable::GetStageMapData(int32_t mapId) const {
  for (const auto& r : datas)
    if (r.Id == mapId) return &r;
  return nullptr;
}

void StageMapTable::ClearStageMapPlayData() const {
  for (const auto& r : datas) Engine::PlayerPrefs::DeleteKey("StageMapOpenSaved_" + std::to_string(r.Id + 1));
}

std::string ChapterData::LocalizedName() const { return Localization::GetLocalString(name); }

void ChapterTable::Load(const nlohmann::json& root, std::string_view file) {
  chapters = ReadRowList<ChapterData>(root, file, "chapters");
}

// Each call reads and parses the file anew; the table lives as long as a caller keeps the pointer.
std::shared_ptr<ChapterTable> ChapterTable::LoadFromCatalog(const std::string& address) {
  DataTableSet::TableText text = DataTable::ReadCatalogText(address);
  auto table = std::make_shared<ChapterTable>();
  table->Load(ParseTableJson(text.text, text.fileName), text.fileName);
  return table;
}

const ChapterData* ChapterTable::GetChapterData(int32_t chapterId) const {
  for (const auto& r : chapters)
    if (r.id == chapterId) return &r;
  return nullptr;
}

void AreaRewardTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<StageStarRewardData>(root, file, "datas");
}

// The pointers keep table order and point into datas; an unknown area gives an empty list.
std::vector<const StageStarRewardData*> AreaRewardTable::GetStageStarRewardDatas(int32_t areaId) const {
  std::vector<const StageStarRewardData*> out;
  for (const auto& r : datas)
    if (r.AreaId == areaId) out.push_back(&r);
  return out;
}

const StageStarRewardData* AreaRewardTable::GetStageStarRewardData(int32_t id) const {
  for (const auto& r : datas)
    if (r.Id == id) return &r;
  return nullptr;
}

}  // namespace VantrelPuzzle::Data
