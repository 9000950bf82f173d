/*
 * Turns parsed JSON into the in-memory configuration maps and the element bonus map, and answers
 * lookups on them. The four key/value tables share one template, ReadKeyValues, while TypeTable
 * has its own loader because its key is a pair. Both loaders accept two file shapes, fill the
 * parallel lists keyData and valueData, and finish with OnAfterDeserialize, so a lookup belongs
 * after a completed Load. The lists of required keys are only exposed here; no Load consults them.
 */
#include "data/ConfigTables.h"

#include <nlohmann/json.hpp>

#include "PellowEnums.h"
#include "data/TableSchema.h"

namespace VantrelPuzzle::Data {

namespace {

// Fills a config map from {"<Key name>": value, ...} through its after-load path.
// Or from the sheet's rows ({"datas": [{"Id", key column, "Value"}, ...]}).
template <class Row, class Dict>
void ReadKeyValues(const nlohmann::json& root, std::string_view file, Dict& dict) {
  using Key = typename Dict::key_type;
  using Value = typename Dict::mapped_type;
  // The row form is taken only when the named map is absent, so a file holding both "keyValues"
  // and "datas" is read from "keyValues". A root that is not an object falls through to
  // TableMember.
  if (root.is_object() && !root.contains("keyValues") && root.contains("datas")) {
    dict.keyData.clear();
    dict.valueData.clear();
    for (const Row& row : ReadRowList<Row>(root, file, "datas")) {
      // Chosen at compile time: BattleConfigData calls its key column Key, the other row types
      // call it FieldName. The branch not taken is discarded for that Row, so the member it names
      // need not exist.
      if constexpr (requires { row.Key; }) {
        dict.keyData.push_back(row.Key);
      } else {
        dict.keyData.push_back(row.FieldName);
      }
      // Exactly one key and one value are pushed per row, which keeps entry i of both lists
      // describing the same setting.
      dict.valueData.push_back(row.Value);
    }
    dict.OnAfterDeserialize();
    return;
  }
  const nlohmann::json& map = TableMember(root, file, "keyValues");
  std::string where = std::string(file) + ": keyValues";
  // The shape is checked before the lists are cleared, so a wrong "keyValues" leaves the earlier
  // lists untouched.
  if (!map.is_object()) Detail::ThrowCell(where, "expected an object of key names");
  dict.keyData.clear();
  dict.valueData.clear();
  for (auto it = map.begin(); it != map.end(); ++it) {
    std::string at = where + "." + it.key();
    // The key name is converted before its value is read, so an unknown name is reported against
    // the map rather than the cell.
    Key key = ReadEnumKey<Key>(it.key(), where);
    Value value{};
    ReadCell(it.value(), value, at);
    dict.keyData.push_back(key);
    dict.valueData.push_back(value);
  }
  // Runs once, after both lists are complete, since find works on the dictionary and not on the
  // lists filled above.
  dict.OnAfterDeserialize();
}

constexpr BattleConfigKey kBattleRequired[] = {
    BattleConfigKey::DefenseFactor,
    BattleConfigKey::DefenseThreshold,
    BattleConfigKey::DamageTotalRevision,
    BattleConfigKey::HeroTotalPowerRevision,
    BattleConfigKey::MonsterTotalPowerRevision,
    BattleConfigKey::StackBlockDamageRevision,
    BattleConfigKey::StackBlockHealRevision,
    BattleConfigKey::HeroTotalAttributeRevision,
    BattleConfigKey::HpBattleRevision,
    BattleConfigKey::GuidedMissileRevision,
    BattleConfigKey::ColorBombRevision,
    BattleConfigKey::BombLinkRevision,
    BattleConfigKey::StackBlockElementalShieldRevision,
};

// SearchMaintainMinute is a valid SearchConfigKey but not listed, so code must not assume that a
// loaded sheet has it.
constexpr SearchConfigKey kSearchRequired[] = {
    SearchConfigKey::MaxSearchTicketDefault,
    SearchConfigKey::RechargeDiamondSearchTicketCountPerDay,
    SearchConfigKey::RechargeDiamondSearchTicketAmount,
    SearchConfigKey::RechargeDiamondSearchTicketConsume,
    SearchConfigKey::SearchTicketConsume1,
    SearchConfigKey::SearchTicketConsume2,
    SearchConfigKey::SearchTicketCount,
    SearchConfigKey::SearchTicketChargeMinute,
    SearchConfigKey::ConsumeRevivalItem1,
    SearchConfigKey::ConsumeRevivalItem2,
    SearchConfigKey::ConsumeRevivalItem3,
    SearchConfigKey::ConsumeRevivalDiamond1,
    SearchConfigKey::ConsumeRevivalDiamond2,
    SearchConfigKey::ConsumeRevivalDiamond3,
    SearchConfigKey::RevivalHPRate,
    SearchConfigKey::RetryCaptureCount,
    SearchConfigKey::RechargeAdSearchTicketCountPerDay,
    SearchConfigKey::RechargeAdSearchTicketAmount,
    SearchConfigKey::RetrySearchAdCountPerDay,
};

// Static storage, like the arrays above, so the span returned by RequiredKeys stays valid for the
// whole run.
constexpr PellowBase::CommonConfigType kCommonRequired[] = {PellowBase::CommonConfigType::AccountLinkRewardDia};

}  // namespace

std::span<const BattleConfigKey> BattleConfigTable::RequiredKeys() { return kBattleRequired; }
void BattleConfigTable::Load(const nlohmann::json& root, std::string_view file) {
  ReadKeyValues<BattleConfigData>(root, file, keyValues);
}

std::span<const PellowBase::CommonConfigType> CommonConfigTable::RequiredKeys() { return kCommonRequired; }
void CommonConfigTable::Load(const nlohmann::json& root, std::string_view file) {
  ReadKeyValues<CommonConfigData>(root, file, keyValues);
}
// Uses find, so asking for a missing key adds no entry. A stored -1 looks the same to the caller
// as a missing key.
int32_t CommonConfigTable::GetConfigData(PellowBase::CommonConfigType key) const {
  auto it = keyValues.find(key);
  return it == keyValues.end() ? -1 : it->second;
}

std::span<const SearchConfigKey> SearchConfigTable::RequiredKeys() { return kSearchRequired; }
void SearchConfigTable::Load(const nlohmann::json& root, std::string_view file) {
  ReadKeyValues<SearchConfigData>(root, file, keyValues);
}

void TotalWarConfigTable::Load(const nlohmann::json& root, std::string_view file) {
  ReadKeyValues<TotalWarConfigData>(root, file, keyValues);
}
int32_t TotalWarConfigTable::GetConfigData(TotalWarConfigKey key) const {
  auto it = keyValues.find(key);
  return it == keyValues.end() ? -1 : it->second;
}

void TypeTable::Load(const nlohmann::json& root, std::string_view file) {
  if (root.is_object() && !root.contains("typeDictionary") && root.contains("datas")) {
    typeDictionary.keyData.clear();
    typeDictionary.valueData.clear();
    for (const TypeTableData& row : ReadRowList<TypeTableData>(root, file, "datas")) {
      // Column order decides the direction: Attack goes first in the key, Defense second.
      typeDictionary.keyData.push_back(TypeTableKey{row.Attack, row.Defense});
      typeDictionary.valueData.push_back(row.Bonus);
    }
    typeDictionary.OnAfterDeserialize();
    return;
  }
  const nlohmann::json& map = TableMember(root, file, "typeDictionary");
  std::string where = std::string(file) + ": typeDictionary";
  if (!map.is_object()) Detail::ThrowCell(where, "expected an object of attack element names");
  typeDictionary.keyData.clear();
  typeDictionary.valueData.clear();
  // Flattens two levels into one list of pairs: {"Fire": {"Fire": 0.5}} yields the key (Fire,
  // Fire) with bonus 0.5, and a bad number there is reported at "typeDictionary.Fire.Fire".
  for (auto a = map.begin(); a != map.end(); ++a) {
    auto attack = ReadEnumKey<PellowBase::CharacterElementType>(a.key(), where);
    std::string inner = where + "." + a.key();
    // Checked before the inner loop because d.key() is valid only while iterating an object.
    if (!a.value().is_object()) Detail::ThrowCell(inner, "expected an object of defence element names");
    for (auto d = a.value().begin(); d != a.value().end(); ++d) {
      auto defense = ReadEnumKey<PellowBase::CharacterElementType>(d.key(), inner);
      float bonus = 0.0f;
      ReadCell(d.value(), bonus, inner + "." + d.key());
      typeDictionary.keyData.push_back(TypeTableKey{attack, defense});
      typeDictionary.valueData.push_back(bonus);
    }
  }
  typeDictionary.OnAfterDeserialize();
}

// The reversed pair is not tried as a substitute. Returning 1 for a missing pair keeps it distinct
// from a row whose Bonus is 0, which is returned as 0.
float TypeTable::GetBlockTypeDamageBonus(PellowBase::CharacterElementType attack,
                                         PellowBase::CharacterElementType defense) const {
  auto it = typeDictionary.find(TypeTableKey{attack, defense});
  return it == typeDictionary.end() ? 1.0f : it->second;
}

}  // namespace VantrelPuzzle::Data
