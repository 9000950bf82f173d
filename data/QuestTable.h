/*
 * Declares the rows and tables for quests, achievements, main quests and quest completion rewards.
 * Each row type is plain data with defaults, followed by a RowColumns specialisation that ties
 * column names to its members. Each table owns its rows in a public vector and finds them through
 * private maps of positions, so Load has to run before the lookups. Achievement and main quest
 * rows carry a QuestTableId beside their own Id, and quest rows point to the next quest through
 * NextId. The pointers and references returned by the tables stay owned by them.
 */
#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "PellowEnums.h"
#include "data/IItem.h"
#include "data/SharedTableEnums.h"
#include "data/TableEnums.h"
#include "data/TableSchema.h"

namespace VantrelPuzzle::Data {

// Quest rows can be ordered through IShowOrder, by MainOrder and SubOrder. The other row types in
// this header have no such base.
class QuestTableData final : public IShowOrder {
 public:
  int32_t Id = 0;
  // The member has the same name as its type, so inside the class the type is reached by its
  // qualified name.
  PellowBase::QuestType QuestType = PellowBase::QuestType::None;
  PellowBase::ResetType ResetType = PellowBase::ResetType::None;
  AchievementTabType AchievementTab = AchievementTabType::None;
  std::string ChapterSubExplain;
  std::string QuestIcon;
  std::string QuestMissionName;
  std::string QuestMissionExplain;
  PellowBase::QuestObjectType QuestObjectType = PellowBase::QuestObjectType::None;
  PellowBase::QuestObjectCondition QuestObjectCondition = PellowBase::QuestObjectCondition::None;
  int32_t Value1 = 0;
  int32_t Value2 = 0;
  int32_t Value3 = 0;
  // Counts are 64-bit here, while ids stay 32-bit; narrowing one into an int32_t could lose its
  // upper half.
  int64_t CompleteCount = 0;
  int32_t RewardId = 0;
  int64_t RewardCount = 0;
  int32_t CinemaTableId = 0;
  // Id of the quest that follows in the chain; 0 ends it.
  int32_t NextId = 0;
  std::string DialogueAssetName;
  std::string DialogueId;
  int32_t IsUse = 0;
  int32_t ShowOrder = 0;

  // Only the value 1 counts as used: 0, the default, and 2 both read as unused. The lookups by id
  // do not apply this test, so callers have to.
  bool CheckUsed() const { return IsUse == 1; }
  std::string QuestMissionNameLocal() const;
  int32_t MainOrder() const override { return ShowOrder; }
  // Gives rows with equal ShowOrder a second key: two quests with ShowOrder 5 and Ids 7 and 9
  // answer 7 and 9 here.
  int32_t SubOrder() const override { return Id; }
};

// Has to stand after the complete row class, since it takes pointers to its members, and before
// code that would instantiate RowColumns for this type.
template <>
struct RowColumns<QuestTableData> {
  using R = QuestTableData;
  // The quoted text is the column name and the pointer its target. Renaming a member leaves the
  // column name as it is; the two just happen to be spelled alike.
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("QuestType", &R::QuestType),
                                          Col("ResetType", &R::ResetType),
                                          Col("AchievementTab", &R::AchievementTab),
                                          Col("ChapterSubExplain", &R::ChapterSubExplain),
                                          Col("QuestIcon", &R::QuestIcon),
                                          Col("QuestMissionName", &R::QuestMissionName),
                                          Col("QuestMissionExplain", &R::QuestMissionExplain),
                                          Col("QuestObjectType", &R::QuestObjectType),
                                          Col("QuestObjectCondition", &R::QuestObjectCondition),
                                          Col("Value1", &R::Value1),
                                          Col("Value2", &R::Value2),
                                          Col("Value3", &R::Value3),
                                          Col("CompleteCount", &R::CompleteCount),
                                          Col("RewardId", &R::RewardId),
                                          Col("RewardCount", &R::RewardCount),
                                          Col("CinemaTableId", &R::CinemaTableId),
                                          Col("NextId", &R::NextId),
                                          Col("DialogueAssetName", &R::DialogueAssetName),
                                          Col("DialogueId", &R::DialogueId),
                                          Col("IsUse", &R::IsUse),
                                          Col("ShowOrder", &R::ShowOrder)};
};

class QuestTable {
 public:
  static constexpr std::string_view ExcelName = "QuestTable";
  // Open to readers, but _byId refers to positions in it: sorting, inserting or erasing here would
  // make lookups return the wrong row.
  std::vector<QuestTableData> datas;

  void Load(const nlohmann::json& root, std::string_view file);

  // For ids that must exist: throws KeyNotFoundError when there is no row. FindTableData is the
  // form for ids that may be absent.
  const QuestTableData& GetTableData(int32_t id) const;
  const QuestTableData* FindTableData(int32_t id) const;
  // The chain from startID up to the first quest not in use. A chain that
  // comes back to a quest stops there with one error line.
  std::vector<const QuestTableData*> GetQuestLinkDatas(int32_t startID) const;

 private:
  // Row id to position in datas. Positions stay right when the table is copied, where pointers
  // would still refer to the source's rows.
  std::unordered_map<int32_t, uint32_t> _byId;
};

class AchievementTableData {
 public:
  int32_t Id = 0;
  // The quest behind this achievement, and the key of the second index in AchievementTable.
  int32_t QuestTableId = 0;
  int32_t IsUse = 0;
  bool CheckUsed() const { return IsUse == 1; }
};

template <>
struct RowColumns<AchievementTableData> {
  using R = AchievementTableData;
  static constexpr auto list =
      std::tuple{Col("Id", &R::Id), Col("QuestTableId", &R::QuestTableId), Col("IsUse", &R::IsUse)};
};

class AchievementTable {
 public:
  static constexpr std::string_view ExcelName = "AchievementTable";
  std::vector<AchievementTableData> datas;

  void Load(const nlohmann::json& root, std::string_view file);
  // Null for an unknown achievement id, while GetTableUseCheck throws for it.
  const AchievementTableData* GetTableData(int32_t achivID) const;
  bool GetTableUseCheck(int32_t achivID) const;
  // Takes a quest id and gives the achievement that names it, or null when none does.
  const AchievementTableData* GetAchievementTableData(int32_t questID) const;

 private:
  std::unordered_map<int32_t, uint32_t> _byId;
  std::unordered_map<int32_t, uint32_t> _byQuest;
};

class MainQuestTableData {
 public:
  int32_t Id = 0;
  int32_t QuestTableId = 0;
  std::string ChapterTitleOrder;
  // A key for Localization, not display text; LocalizedTitleName() turns it into the text.
  std::string ChapterTitle;
  std::string ChapterMainExplain;
  std::string ChapterIcon;
  int32_t NextId = 0;
  int32_t IsUse = 0;
  int32_t IsCompleteGuide = 0;

  bool CheckUsed() const { return IsUse == 1; }
  // The reference is to a string inside the row, so it lives as long as the row does.
  const std::string& ChapterIconName() const;
  std::string LocalizedTitleName() const;

 private:
  // Filled by the const ChapterIconName() on first use, hence mutable; empty means not built yet.
  // The built text has a fixed prefix and so is not empty itself.
  mutable std::string _icon;
};

template <>
struct RowColumns<MainQuestTableData> {
  using R = MainQuestTableData;
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("QuestTableId", &R::QuestTableId),
                                          Col("ChapterTitleOrder", &R::ChapterTitleOrder),
                                          Col("ChapterTitle", &R::ChapterTitle),
                                          Col("ChapterMainExplain", &R::ChapterMainExplain),
                                          Col("ChapterIcon", &R::ChapterIcon),
                                          Col("NextId", &R::NextId),
                                          Col("IsUse", &R::IsUse),
                                          Col("IsCompleteGuide", &R::IsCompleteGuide)};
};

class MainQuestTable {
 public:
  static constexpr std::string_view ExcelName = "MainQuestTable";
  std::vector<MainQuestTableData> mainQuestDatas;

  void Load(const nlohmann::json& root, std::string_view file);
  const MainQuestTableData& GetTableData(int32_t id) const;
  // The number of rows, unused ones included, and not the highest id: rows with Ids 1, 2 and 7
  // give 3.
  int32_t GetMaxMainQuestCount() const { return static_cast<int32_t>(mainQuestDatas.size()); }
  // True for an id without a row as well, so it cannot serve as a test that the main quest exists.
  bool CheckCompleteGuide(int32_t mainquestID) const;

 private:
  std::unordered_map<int32_t, uint32_t> _byId;
};

class QuestCompleteRewardTableData {
 public:
  // The leading :: picks the QuestTabDW at global scope, a different type from the
  // PellowBase::QuestType that quest rows use under the same member name.
  int32_t Id = 0;
  ::QuestTabDW QuestType = ::QuestTabDW::None;
  int32_t ClearCount = 0;
  int32_t RewardId = 0;
  int64_t RewardCount = 0;
  int32_t IsUse = 0;
  bool CheckUsed() const { return IsUse == 1; }
};

template <>
struct RowColumns<QuestCompleteRewardTableData> {
  using R = QuestCompleteRewardTableData;
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("QuestType", &R::QuestType),
                                          Col("ClearCount", &R::ClearCount),
                                          Col("RewardId", &R::RewardId),
                                          Col("RewardCount", &R::RewardCount),
                                          Col("IsUse", &R::IsUse)};
};

class QuestCompleteRewardTable {
 public:
  static constexpr std::string_view ExcelName = "QuestCompleteRewardTable";
  std::vector<QuestCompleteRewardTableData> datas;

  void Load(const nlohmann::json& root, std::string_view file);
  // Throws KeyNotFoundError for an id without a row.
  const QuestCompleteRewardTableData& GetTableData(int32_t id) const;
  // Null for an id without a row.
  const QuestCompleteRewardTableData* FindTableData(int32_t id) const;
  // Walks all rows on each call, as there is no index by type. Unused rows are part of the result;
  // filter with CheckUsed().
  std::vector<const QuestCompleteRewardTableData*> GetTableDatas(::QuestTabDW type) const;

 private:
  std::unordered_map<int32_t, uint32_t> _byId;
};

}  // namespace VantrelPuzzle::Data
