/*
 * Declares the rows of two season pass sheets, the passes and the levels that belong to them, and
 * the tables that look them up. A RowColumns specialisation after each row type pairs column names
 * with members, and each table keeps its rows in a vector beside hash maps keyed by the numbers
 * callers search with. PassLevelGroupId is the link: a pass row carries it, and the level table
 * takes it to list or pick levels. The vectors and maps start empty, so Load has to run ahead of
 * the lookups.
 */
#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/TableDate.h"
#include "data/TableEnums.h"
#include "data/TableSchema.h"

namespace VantrelPuzzle::Data {

class PassTableData {
 public:
  int32_t Id = 0;
  int32_t MerchandiseId = 0;
  SeasonPassType PassType = SeasonPassType::None;
  std::string PassName;
  std::string PassExplain;
  int32_t PassLevelGroupId = 0;
  std::string PassIcon;
  std::string PassStartDate;
  std::string PassEndDate;

  std::string LocalizedPassName() const;
  std::string LocalizedPassExplain() const;
  const std::string& IconPath() const;
  // The row keeps the date as text and hands that text to its LazyDate on every call, so callers
  // get a DateTime while the column stays a plain string.
  Engine::DateTime SeasonPassStartDate() const { return _passStartDate.Get(PassStartDate); }
  Engine::DateTime SeasonPassEndDate() const { return _passEndDate.Get(PassEndDate); }

 private:
  // Mutable, so that the const IconPath() is able to write it. It is not a column and has no entry
  // in the list below.
  mutable std::string _iconPath;
  LazyDate _passStartDate;
  LazyDate _passEndDate;
};

template <>
struct RowColumns<PassTableData> {
  using R = PassTableData;
  // A tuple, because the member pointers differ in type: int32_t, std::string and an enum. A new
  // column needs both a member above and an entry here.
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("MerchandiseId", &R::MerchandiseId),
                                          Col("PassType", &R::PassType),
                                          Col("PassName", &R::PassName),
                                          Col("PassExplain", &R::PassExplain),
                                          Col("PassLevelGroupId", &R::PassLevelGroupId),
                                          Col("PassIcon", &R::PassIcon),
                                          Col("PassStartDate", &R::PassStartDate),
                                          Col("PassEndDate", &R::PassEndDate)};
};

class PassTable {
 public:
  static constexpr std::string_view ExcelName = "PassTable";
  std::vector<PassTableData> datas;
  void Load(const nlohmann::json& root, std::string_view file);
  const PassTableData* GetPassTableData(int32_t seasonPassId) const;
  // Takes a merchandise id, not a pass id. Both are int32_t, so the compiler will not notice when
  // one is passed for the other.
  const PassTableData* GetPassTableDataByMerchandiseId(int32_t merchandiseId) const;

 private:
  std::unordered_map<int32_t, uint32_t> _byId;
  std::unordered_map<int32_t, uint32_t> _byMerchandise;
};

class PassLevelTableData {
 public:
  int32_t Id = 0;
  int32_t PassLevelGroupId = 0;
  int32_t PassLevel = 0;
  int32_t PassLevelupNeedExp = 0;
  int32_t PassLevelJumpItemId = 0;
  int32_t PassLevelJumpItemCount = 0;
  // These four lists are separate vectors and nothing in the type ties their lengths together.
  // Code that walks ids and counts side by side has to check both sizes.
  std::vector<int32_t> FreeRewardItemId_array;
  std::vector<int32_t> FreeRewardCount_array;
  std::vector<int32_t> CashRewardItemId_array;
  std::vector<int32_t> CashRewardCount1_array;
  int32_t IsKeyReward = 0;
};

template <>
struct RowColumns<PassLevelTableData> {
  using R = PassLevelTableData;
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("PassLevelGroupId", &R::PassLevelGroupId),
                                          Col("PassLevel", &R::PassLevel),
                                          Col("PassLevelupNeedExp", &R::PassLevelupNeedExp),
                                          Col("PassLevelJumpItemId", &R::PassLevelJumpItemId),
                                          Col("PassLevelJumpItemCount", &R::PassLevelJumpItemCount),
                                          Col("FreeRewardItemId_array", &R::FreeRewardItemId_array),
                                          Col("FreeRewardCount_array", &R::FreeRewardCount_array),
                                          Col("CashRewardItemId_array", &R::CashRewardItemId_array),
                                          Col("CashRewardCount1_array", &R::CashRewardCount1_array),
                                          Col("IsKeyReward", &R::IsKeyReward)};
};

class PassLevelTable {
 public:
  static constexpr std::string_view ExcelName = "PassLevelTable";
  std::vector<PassLevelTableData> datas;
  void Load(const nlohmann::json& root, std::string_view file);
  const PassLevelTableData& GetPassLevelTableData(int32_t tableId) const;
  std::vector<const PassLevelTableData*> GetPassLevelTableDatas(int32_t passLevelGroupId) const;
  // With two arguments the key is group and level; with one it is the row id. Dropping an argument
  // still compiles, but asks for a different row.
  const PassLevelTableData& GetPassLevelTableData(int32_t passLevelGroupId, int32_t currentPassLevel) const;
  std::vector<const PassLevelTableData*> FindCurrentKeyRewardDatas(int32_t passLevelGroupId,
                                                                   int32_t currentPassLevel) const;

 private:
  std::unordered_map<int32_t, uint32_t> _byId;
  // A group spans several levels, hence a list per key, where _byId keeps a single number.
  std::unordered_map<int32_t, std::vector<uint32_t>> _byGroup;
};

}  // namespace VantrelPuzzle::Data
