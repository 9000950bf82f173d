/*
 * Declares the configuration tables together with the row types and column lists used to read them
 * from JSON. Each key/value table owns a dictionary, a Load that replaces its contents, and
 * RequiredKeys, which names the entries a sheet must supply. Row objects live only during a load:
 * their key and value are copied into the dictionary and the Id is dropped. The type table follows
 * the same pattern with a pair of elements as its key, which is why it also needs comparison
 * operators and a hash.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string_view>

#include "PellowEnums.h"
#include "data/SharedTableEnums.h"
#include "data/TableEnums.h"
#include "data/TableSchema.h"
#include "framework/core/SerializedDictionary.h"

// The four key/value configuration sheets and the element-pair bonus table.
// Each table lists the keys that code indexes directly; the load refuses a
// file that lacks one.
namespace VantrelPuzzle::Data {

// The key and value types given here drive parsing: ReadKeyValues takes them from key_type and
// mapped_type. Battle settings are fractional, the other three sheets hold whole numbers.
class BattleConfigDictionary : public Drovane::SerializedDictionary<BattleConfigKey, float> {};
class CommonConfigDictionary : public Drovane::SerializedDictionary<PellowBase::CommonConfigType, int32_t> {};
class SearchConfigDictionary : public Drovane::SerializedDictionary<SearchConfigKey, int32_t> {};
class TotalWarConfigDictionary : public Drovane::SerializedDictionary<TotalWarConfigKey, int32_t> {};

// The sheet rows the maps are filled from, in column order. A table file holds
// either the map (`keyValues`) or these rows (`datas`).
class BattleConfigData {
 public:
  int32_t Id = 0;
  // The member name matters as well as the column name: ReadKeyValues tests for a member called
  // Key and otherwise uses FieldName.
  BattleConfigKey Key = BattleConfigKey::DefenseFactor;
  float Value = 0.0f;
};

class CommonConfigData {
 public:
  int32_t Id = 0;
  PellowBase::CommonConfigType FieldName = PellowBase::CommonConfigType::None;
  int32_t Value = 0;
};

class SearchConfigData {
 public:
  int32_t Id = 0;
  SearchConfigKey FieldName = SearchConfigKey::SearchMaintainMinute;
  int32_t Value = 0;
};

class TotalWarConfigData {
 public:
  int32_t Id = 0;
  TotalWarConfigKey FieldName = TotalWarConfigKey::ConsumeStartToralWarDiamond1;
  int32_t Value = 0;
};

// Ties each column name to the member that receives it. The quoted text is the name in the file,
// so renaming a member changes only the pointer, and a new column needs both a member and an entry
// here.
template <>
struct RowColumns<BattleConfigData> {
  using R = BattleConfigData;
  static constexpr auto list = std::tuple{Col("Id", &R::Id), Col("Key", &R::Key), Col("Value", &R::Value)};
};
template <>
struct RowColumns<CommonConfigData> {
  using R = CommonConfigData;
  static constexpr auto list = std::tuple{Col("Id", &R::Id), Col("FieldName", &R::FieldName), Col("Value", &R::Value)};
};
template <>
struct RowColumns<SearchConfigData> {
  using R = SearchConfigData;
  static constexpr auto list = std::tuple{Col("Id", &R::Id), Col("FieldName", &R::FieldName), Col("Value", &R::Value)};
};
template <>
struct RowColumns<TotalWarConfigData> {
  using R = TotalWarConfigData;
  static constexpr auto list = std::tuple{Col("Id", &R::Id), Col("FieldName", &R::FieldName), Col("Value", &R::Value)};
};

class BattleConfigTable {
 public:
  static constexpr std::string_view ExcelName = "BattleConfigTable";
  BattleConfigDictionary keyValues;

  // The battle reads every key.
  static std::span<const BattleConfigKey> RequiredKeys();
  // May be called again; the previous key and value lists are cleared before new entries are
  // added.
  void Load(const nlohmann::json& root, std::string_view file);
};

class CommonConfigTable {
 public:
  static constexpr std::string_view ExcelName = "CommonConfigTable";
  CommonConfigDictionary keyValues;

  // Keys outside this list may be absent, in which case GetConfigData returns its fallback.
  static std::span<const PellowBase::CommonConfigType> RequiredKeys();
  void Load(const nlohmann::json& root, std::string_view file);
  // -1 for a key the sheet lacks.
  int32_t GetConfigData(PellowBase::CommonConfigType key) const;
};

// Has no GetConfigData, so callers work on keyValues themselves and need to handle keys that
// RequiredKeys does not name.
class SearchConfigTable {
 public:
  static constexpr std::string_view ExcelName = "SearchConfigTable";
  SearchConfigDictionary keyValues;

  static std::span<const SearchConfigKey> RequiredKeys();
  void Load(const nlohmann::json& root, std::string_view file);
};

class TotalWarConfigTable {
 public:
  static constexpr std::string_view ExcelName = "TotalWarConfigTable";
  // Fixed in code; Load does not read it from the sheet.
  static constexpr int32_t MaxTotalWarPlayCountForDiamond = 3;
  TotalWarConfigDictionary keyValues;

  // An empty span: no key is mandatory, so a reader should go through GetConfigData and handle -1.
  static std::span<const TotalWarConfigKey> RequiredKeys() { return {}; }
  void Load(const nlohmann::json& root, std::string_view file);
  // -1 for a key the sheet lacks.
  int32_t GetConfigData(TotalWarConfigKey key) const;
};

// An ordered pair: (attack, defense) and (defense, attack) are different keys unless both elements
// are equal.
class TypeTableKey {
 public:
  PellowBase::CharacterElementType attack = PellowBase::CharacterElementType::Fire;
  PellowBase::CharacterElementType defense = PellowBase::CharacterElementType::Fire;

  bool operator==(const TypeTableKey&) const = default;
  // The defaulted comparison goes by declaration order, attack first and then defense, so swapping
  // the two members would change the sort order.
  auto operator<=>(const TypeTableKey&) const = default;
};

class TypeTableDictionary : public Drovane::SerializedDictionary<TypeTableKey, float> {};

// The bonus sheet's rows; a type table file holds the nested map
// (`typeDictionary`) or these rows (`datas`).
class TypeTableData {
 public:
  PellowBase::CharacterElementType Attack = PellowBase::CharacterElementType::Fire;
  PellowBase::CharacterElementType Defense = PellowBase::CharacterElementType::Fire;
  float Bonus = 0.0f;
};

template <>
struct RowColumns<TypeTableData> {
  using R = TypeTableData;
  static constexpr auto list = std::tuple{Col("Attack", &R::Attack), Col("Defense", &R::Defense), Col("Bonus", &R::Bonus)};
};

class TypeTable {
 public:
  static constexpr std::string_view ExcelName = "TypeTable";
  TypeTableDictionary typeDictionary;

  // Accepts the nested map or the rows, preferring the map when both are present.
  void Load(const nlohmann::json& root, std::string_view file);
  // 1 for a pair without a row; (attack, defense) order matters.
  float GetBlockTypeDamageBonus(PellowBase::CharacterElementType attack,
                                PellowBase::CharacterElementType defense) const;
};

}  // namespace VantrelPuzzle::Data

// Stands outside the project namespace because a std template can't be specialized from inside an
// unrelated one.
template <>
struct std::hash<VantrelPuzzle::Data::TypeTableKey> {
  // Puts attack in the upper 32 bits and defense in the lower, so order affects the result:
  // underlying values 1 and 2 give 0x100000002, while 2 and 1 give 0x200000001. It uses the same
  // two members as operator==, so equal keys hash equally; a member added to the key should be
  // considered here too.
  size_t operator()(const VantrelPuzzle::Data::TypeTableKey& k) const noexcept {
    return std::hash<int64_t>{}((static_cast<int64_t>(k.attack) << 32) ^ static_cast<int64_t>(k.defense));
  }
};
