/*
 * Describes three row lists read from JSON: stage maps, chapters and star rewards per area. Each
 * row type has a RowColumns specialisation that ties JSON column names to its members, and each
 * table class fills its vector through Load and then serves const pointers into it. The map rows
 * keep positions and counts as text and parse them lazily into mutable caches, so even const reads
 * can write to the row.
 */
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "data/TableSchema.h"
#include "engine/core/Vector2.h"

// Stage maps with their slot texts, the chapter list and the area star rewards.
namespace VantrelPuzzle::Data {

// One map row. The slot texts are ten separate members because each is its own column; SlotText
// reaches them by index. Const reads fill the caches, so two threads must not read the same row at
// once without a lock.
class StageMapData {
 public:
  static constexpr int32_t SlotCount = 10;
  static constexpr int32_t MiniSlotCountLength = 9;

  int32_t Id = 0;
  std::string MapBg;
  int32_t UnlockStageId = 0;
  int32_t StageSlotCount = 10;
  std::string Slot1_Pos;
  std::string Slot2_Pos;
  std::string Slot3_Pos;
  std::string Slot4_Pos;
  std::string Slot5_Pos;
  std::string Slot6_Pos;
  std::string Slot7_Pos;
  std::string Slot8_Pos;
  std::string Slot9_Pos;
  std::string Slot10_Pos;
  // Up to nine counts joined by semicolons; fewer are accepted, more are refused when the counts
  // are read.
  std::string MiniSlotCountStr = "1;1;1;1;1;1;1;1;1";
  int32_t StageSlotType = 1;
  int32_t MiniSlotType = 1;

  // Slot indices 0-9 (OutOfRangeError otherwise); a text that is not two
  // whole numbers "x;y" raises FormatError.
  Engine::Vector2 GetSlotPos(int32_t slotIdx) const;
  // Rounds halves to even; coordinates of 10,000,000 or more in magnitude raise OutOfRangeError.
  void SetSlotPos(int32_t slotIdx, Engine::Vector2 pos);
  const std::string& SlotText(int32_t slotIdx) const;
  // Fills the counts from the text on a read while the first is 0; more than nine parts raise FormatError.
  const std::array<int32_t, 9>& MiniSlotCount() const;
  // Only the cached counts change; call SetSlotPosMiniSlotCount afterwards to bring the text in
  // line.
  void SetMiniSlotCount(const std::array<int32_t, 9>& counts) { _miniSlotCount = counts; }
  // Index 0-8, OutOfRangeError otherwise.
  int32_t GetMiniSlotCount(int32_t idx) const;
  // Joins the cached counts into MiniSlotCountStr as they stand, without parsing the text first,
  // so the counts must have been read or set before. Slot positions are not touched.
  void SetSlotPosMiniSlotCount();
  // Strings and caches are all held by value, so a plain copy shares nothing with the row.
  StageMapData DeepCopy() const { return *this; }

 private:
  std::string& SlotTextRef(int32_t slotIdx);
  // Parsed positions; a vector near zero marks a slot to be parsed on the next read.
  mutable std::array<Engine::Vector2, 10> _slotPos{};
  mutable std::array<int32_t, 9> _miniSlotCount{};
};

template <>
struct RowColumns<StageMapData> {
  using R = StageMapData;
  // The two caches have no column, as they are derived from the texts.
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("MapBg", &R::MapBg),
                                          Col("UnlockStageId", &R::UnlockStageId),
                                          Col("StageSlotCount", &R::StageSlotCount),
                                          Col("Slot1_Pos", &R::Slot1_Pos),
                                          Col("Slot2_Pos", &R::Slot2_Pos),
                                          Col("Slot3_Pos", &R::Slot3_Pos),
                                          Col("Slot4_Pos", &R::Slot4_Pos),
                                          Col("Slot5_Pos", &R::Slot5_Pos),
                                          Col("Slot6_Pos", &R::Slot6_Pos),
                                          Col("Slot7_Pos", &R::Slot7_Pos),
                                          Col("Slot8_Pos", &R::Slot8_Pos),
                                          Col("Slot9_Pos", &R::Slot9_Pos),
                                          Col("Slot10_Pos", &R::Slot10_Pos),
                                          Col("MiniSlotCountStr", &R::MiniSlotCountStr),
                                          Col("StageSlotType", &R::StageSlotType),
                                          Col("MiniSlotType", &R::MiniSlotType)};
};

class StageMapTable {
 public:
  static constexpr std::string_view ExcelName = "StageMapTable";
  std::vector<StageMapData> datas;
  void Load(const nlohmann::json& root, std::string_view file);
  const StageMapData* GetStageMapData(int32_t mapId) const;
  // First in table order, not the smallest Id; 0 is returned for an empty table.
  int32_t GetFistStageMapDataId() const { return datas.empty() ? 0 : datas.front().Id; }
  int32_t GetLastStageMapDataId() const { return datas.empty() ? 0 : datas.back().Id; }
  // Deletes "StageMapOpenSaved_{Id+1}" of every row.
  void ClearStageMapPlayData() const;
};

class ChapterData {
 public:
  int32_t id = 0;
  std::string name;
  std::vector<int32_t> stages;
  std::string LocalizedName() const;
};

template <>
struct RowColumns<ChapterData> {
  using R = ChapterData;
  static constexpr auto list = std::tuple{Col("id", &R::id), Col("name", &R::name), Col("stages", &R::stages)};
};

// Not held by the root: the screen that needs it loads catalog address "ChapterTable".
class ChapterTable {
 public:
  static constexpr std::string_view ExcelName = "Chapter";
  static constexpr std::string_view Address = "ChapterTable";
  std::vector<ChapterData> chapters;
  void Load(const nlohmann::json& root, std::string_view file);
  // Through the catalog now; throws TableLoadError naming the file.
  static std::shared_ptr<ChapterTable> LoadFromCatalog(const std::string& address = std::string(Address));
  const ChapterData* GetChapterData(int32_t chapterId) const;
};

class StageStarRewardData {
 public:
  int32_t Id = 0;
  int32_t AreaId = 0;
  int32_t StarCountValue = 0;
  // TableChecker looks this up as an item id, with 0 for no reward.
  int32_t StarCountRewardId = 0;
  int32_t StarCountRewardValue = 0;
};

template <>
struct RowColumns<StageStarRewardData> {
  using R = StageStarRewardData;
  static constexpr auto list = std::tuple{
      Col("Id", &R::Id), Col("AreaId", &R::AreaId), Col("StarCountValue", &R::StarCountValue),
      Col("StarCountRewardId", &R::StarCountRewardId), Col("StarCountRewardValue", &R::StarCountRewardValue)};
};

class AreaRewardTable {
 public:
  static constexpr std::string_view ExcelName = "AreaRewardTable";
  std::vector<StageStarRewardData> datas;
  void Load(const nlohmann::json& root, std::string_view file);
  // Gives all rows of the area, while GetStageStarRewardData returns the first row with the id, or
  // null.
  std::vector<const StageStarRewardData*> GetStageStarRewardDatas(int32_t areaId) const;
  const StageStarRewardData* GetStageStarRewardData(int32_t id) const;
};

}  // namespace VantrelPuzzle::Data
