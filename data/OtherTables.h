/*
 * Declares the rows and tables of several small features. Each row class is followed by a
 * RowColumns specialization naming its columns, and each table owns its rows in `datas`, filled by
 * Load before any look-up. Look-ups hand out references or pointers into that vector, so callers
 * must not keep them across another Load. Besides the rows, only the push table holds state of its
 * own, a map and a duplicate marker that Load derives from them.
 */
#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "PellowEnums.h"
#include "data/NeighbourEnums.h"
#include "data/SharedTableEnums.h"
#include "data/TableDate.h"
#include "data/TableEnums.h"
#include "data/TableSchema.h"
#include "framework/core/IExcelPostImport.h"

// The one-feature tables: adverts, attendance, growth collection levels,
// mail templates, local push texts and the prologue board.
namespace VantrelPuzzle::Data {

// One advert placement with a separate unit id for each mobile platform; the caller picks the
// field for the platform it runs on.
class AdTableData {
 public:
  int32_t Id = 0;
  AdPlacementType AdType = AdPlacementType::MainShopDoubleReward;
  std::string AdUnitId_Android;
  std::string AdUnitId_iOS;
};

template <>
struct RowColumns<AdTableData> {
  using R = AdTableData;
  static constexpr auto list =
      std::tuple{Col("Id", &R::Id), Col("AdType", &R::AdType), Col("AdUnitId_Android", &R::AdUnitId_Android),
                 Col("AdUnitId_iOS", &R::AdUnitId_iOS)};
};

// Offers no look-up, so users walk `datas` and compare AdType themselves.
class AdTable {
 public:
  static constexpr std::string_view ExcelName = "AdTable";
  std::vector<AdTableData> datas;
  void Load(const nlohmann::json& root, std::string_view file);
};

// One attendance period. The dates are stored as the sheet's text and turned into DateTime only
// when an accessor asks, so a badly written date does not show up while the columns are being
// listed.
class EventAttendanceScheduleData {
 public:
  int32_t Id = 0;
  int32_t AttendanceGroupId = 0;
  std::string AttendanceStartDate;
  std::string AttendanceEndDate;
  int32_t IsRepeat = 0;
  Engine::DateTime StartDateTime() const { return _StartDateTime.Get(AttendanceStartDate); }
  Engine::DateTime EndDateTime() const { return _EndDateTime.Get(AttendanceEndDate); }

 private:
  // One holder per date, since Get is given only the text and not which date it stands for.
  // Neither has a column; the text fields are what the sheet fills.
  LazyDate _StartDateTime;
  LazyDate _EndDateTime;
};

template <>
struct RowColumns<EventAttendanceScheduleData> {
  using R = EventAttendanceScheduleData;
  static constexpr auto list =
      std::tuple{Col("Id", &R::Id), Col("AttendanceGroupId", &R::AttendanceGroupId),
                 Col("AttendanceStartDate", &R::AttendanceStartDate), Col("AttendanceEndDate", &R::AttendanceEndDate),
                 Col("IsRepeat", &R::IsRepeat)};
};

class EventAttendanceScheduleTable {
 public:
  static constexpr std::string_view ExcelName = "EventAttendanceScheduleTable";
  std::vector<EventAttendanceScheduleData> datas;
  void Load(const nlohmann::json& root, std::string_view file);
  // Raises KeyNotFoundError for an unknown group. Use FindDataGroupID when a missing schedule is a
  // normal case.
  const EventAttendanceScheduleData& GetDataGroupID(int32_t groupid) const;
  // Null for a group without a schedule row.
  const EventAttendanceScheduleData* FindDataGroupID(int32_t groupid) const;
};

// The reward for one day of an attendance group. Rows with the same AttendanceGroupId make up one
// calendar, and the schedule row with that group id gives its dates.
class EventAttendanceTableData {
 public:
  int32_t Id = 0;
  int32_t AttendanceGroupId = 0;
  int32_t AttendanceDay = 0;
  int32_t RewardItemId = 0;
  int32_t RewardItemCount = 0;
};

template <>
struct RowColumns<EventAttendanceTableData> {
  using R = EventAttendanceTableData;
  static constexpr auto list = std::tuple{
      Col("Id", &R::Id), Col("AttendanceGroupId", &R::AttendanceGroupId), Col("AttendanceDay", &R::AttendanceDay),
      Col("RewardItemId", &R::RewardItemId), Col("RewardItemCount", &R::RewardItemCount)};
};

class EventAttendanceTable {
 public:
  static constexpr std::string_view ExcelName = "EventAttendanceTable";
  std::vector<EventAttendanceTableData> datas;
  void Load(const nlohmann::json& root, std::string_view file);
  // Goes by the row's Id, not by AttendanceDay. To find a given day, take GetGroupList and compare
  // the day there.
  const EventAttendanceTableData& GetData(int32_t id) const;
  std::vector<const EventAttendanceTableData*> GetGroupList(int32_t groupID) const;
};

// A band of levels whose experience need grows evenly: base + increment * (level - LevelMin). With
// LevelMin 11, base 100 and increment 10, level 11 needs 100 and level 13 needs 120.
class GrowthCollectionLevelTableData {
 public:
  int32_t Id = 0;
  int32_t LevelMin = 0;
  int32_t LevelMax = 0;
  int32_t LevelUpNeedExpBase = 0;
  int32_t LevelUpNeedExpInc = 0;
};

template <>
struct RowColumns<GrowthCollectionLevelTableData> {
  using R = GrowthCollectionLevelTableData;
  static constexpr auto list =
      std::tuple{Col("Id", &R::Id), Col("LevelMin", &R::LevelMin), Col("LevelMax", &R::LevelMax),
                 Col("LevelUpNeedExpBase", &R::LevelUpNeedExpBase), Col("LevelUpNeedExpInc", &R::LevelUpNeedExpInc)};
};

class GrowthCollectionLevelTable {
 public:
  static constexpr std::string_view ExcelName = "GrowthCollectionLevelTable";
  std::vector<GrowthCollectionLevelTableData> datas;
  void Load(const nlohmann::json& root, std::string_view file);
  // A level below every band (or an empty table) raises KeyNotFoundError.
  int64_t GetMaxExpValue(int32_t level) const;
};

// A mail template with its sender, title and text, plus the condition it is sent under.
class MailTableData {
 public:
  int32_t Id = 0;
  PellowBase::MailSendConditionType MailSendCondition = PellowBase::MailSendConditionType::None;
  std::string MailSender;
  std::string MailName;
  std::string MailExplain;
  // A plain number, unlike the attendance dates, which are text; it does not go through LazyDate.
  int32_t MailExpireDate = 0;
};

template <>
struct RowColumns<MailTableData> {
  using R = MailTableData;
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("MailSendCondition", &R::MailSendCondition),
                                          Col("MailSender", &R::MailSender),
                                          Col("MailName", &R::MailName),
                                          Col("MailExplain", &R::MailExplain),
                                          Col("MailExpireDate", &R::MailExpireDate)};
};

class MailTable {
 public:
  static constexpr std::string_view ExcelName = "MailTable";
  std::vector<MailTableData> datas;
  void Load(const nlohmann::json& root, std::string_view file);
  const MailTableData& GetData(int32_t id) const;
};

// The texts of one local notification. There is no Id column: LocalPushType is the key and has to
// be unique across the sheet.
class PushNotificationData {
 public:
  // The member takes the name of its own type, so the type is written with `Data::` to keep the
  // two apart.
  Data::LocalPushType LocalPushType = Data::LocalPushType::BuildingLevelUp;
  std::string Title;
  std::string Body;
};

template <>
struct RowColumns<PushNotificationData> {
  using R = PushNotificationData;
  static constexpr auto list =
      std::tuple{Col("LocalPushType", &R::LocalPushType), Col("Title", &R::Title), Col("Body", &R::Body)};
};

class PushNotificationTable {
 public:
  static constexpr std::string_view ExcelName = "PushNotificationTable";
  std::vector<PushNotificationData> datas;
  void Load(const nlohmann::json& root, std::string_view file);
  // Every call raises DuplicateKeyError when the rows repeat a type.
  const PushNotificationData& GetData(LocalPushType localPushType) const;
  // Lets a caller test for a repeated type without catching an exception. Empty when the types of
  // the last Load were all different.
  std::optional<LocalPushType> DuplicateType() const { return _duplicate; }

 private:
  // Maps a type to its position in `datas`. Load builds it, so reordering or removing rows
  // afterwards would make it point at the wrong ones.
  std::unordered_map<LocalPushType, uint32_t> _dataMap;
  std::optional<LocalPushType> _duplicate;
};

// One row of the prologue board, with a named field per sheet column. GetPuzzleBlockType turns a
// column number into the matching field. Widening the board takes three matching edits: the field,
// its Col entry and a case in that method's switch.
class ProloguePuzzleTableData {
 public:
  using PuzzleBlockType = Puzzle::PuzzleBlockType;
  int32_t Id = 0;
  PuzzleBlockType column0 = PuzzleBlockType::None;
  PuzzleBlockType column1 = PuzzleBlockType::None;
  PuzzleBlockType column2 = PuzzleBlockType::None;
  PuzzleBlockType column3 = PuzzleBlockType::None;
  PuzzleBlockType column4 = PuzzleBlockType::None;
  PuzzleBlockType column5 = PuzzleBlockType::None;
  PuzzleBlockType column6 = PuzzleBlockType::None;
  PuzzleBlockType column7 = PuzzleBlockType::None;
  // None outside 0-7.
  PuzzleBlockType GetPuzzleBlockType(int32_t index) const;
};

template <>
struct RowColumns<ProloguePuzzleTableData> {
  using R = ProloguePuzzleTableData;
  static constexpr auto list =
      std::tuple{Col("Id", &R::Id),           Col("column0", &R::column0), Col("column1", &R::column1),
                 Col("column2", &R::column2), Col("column3", &R::column3), Col("column4", &R::column4),
                 Col("column5", &R::column5), Col("column6", &R::column6), Col("column7", &R::column7)};
};

// The prologue board as a list of rows. Rows are addressed by their place in `datas` and Id is
// ignored, so moving a row in the sheet changes the board.
class ProloguePuzzleTable : public Drovane::IExcelPostImport {
 public:
  static constexpr std::string_view ExcelName = "ProloguePuzzleTable";
  std::vector<ProloguePuzzleTableData> datas;
  void Load(const nlohmann::json& root, std::string_view file);
  // Row v by list position; a v outside the rows raises OutOfRangeError.
  Puzzle::PuzzleBlockType GetPuzzleBlockType(int32_t h, int32_t v) const;
};

}  // namespace VantrelPuzzle::Data
