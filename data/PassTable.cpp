/*
 * Loads the season pass sheets and answers look-ups on them. Load replaces `datas` and then builds
 * the maps, whose values are positions in that vector, so neither should change without the other.
 * A missing pass comes back as null and a missing level row raises, while the list queries return
 * an empty vector. Returned pointers and references lead into `datas` and end with the next Load.
 */
#include "data/PassTable.h"

#include "data/localization/Localization.h"

namespace VantrelPuzzle::Data {

// The text is fetched again on each call and not kept, unlike the icon path below.
std::string PassTableData::LocalizedPassName() const { return Localization::GetLocalString(PassName); }
std::string PassTableData::LocalizedPassExplain() const { return Localization::GetLocalString(PassExplain); }
const std::string& PassTableData::IconPath() const {
  // Built on first use and then reused: PassIcon "gold" gives "EquipmentIcon/gold.png". The fixed
  // prefix means a built path is never empty, so emptiness reliably marks "not built yet". A later
  // change to PassIcon is not picked up.
  if (_iconPath.empty()) _iconPath = "EquipmentIcon/" + PassIcon + ".png";
  return _iconPath;
}

void PassTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<PassTableData>(root, file, "datas");
  IndexFirst(datas, _byId, [](const PassTableData& r) { return r.Id; });
  // A second key to the same rows, so that a pass can be found from the merchandise that sells it.
  IndexFirst(datas, _byMerchandise, [](const PassTableData& r) { return r.MerchandiseId; });
}

const PassTableData* PassTable::GetPassTableData(int32_t seasonPassId) const {
  auto it = _byId.find(seasonPassId);
  return it == _byId.end() ? nullptr : &datas[it->second];
}

const PassTableData* PassTable::GetPassTableDataByMerchandiseId(int32_t merchandiseId) const {
  auto it = _byMerchandise.find(merchandiseId);
  return it == _byMerchandise.end() ? nullptr : &datas[it->second];
}

void PassLevelTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<PassLevelTableData>(root, file, "datas");
  IndexFirst(datas, _byId, [](const PassLevelTableData& r) { return r.Id; });
  IndexGroups(datas, _byGroup, [](const PassLevelTableData& r) { return r.PassLevelGroupId; });
}

// This overload takes a row Id; the one with two arguments takes a group and a level.
const PassLevelTableData& PassLevelTable::GetPassLevelTableData(int32_t tableId) const {
  auto it = _byId.find(tableId);
  if (it == _byId.end()) throw KeyNotFoundError("PassLevelTableData - Id : " + std::to_string(tableId));
  return datas[it->second];
}

// Rows at level 0 or below are left out: a group with levels 0, 1 and 2 returns 1 and 2. The
// two-argument look-up has no such filter and can still return level 0.
std::vector<const PassLevelTableData*> PassLevelTable::GetPassLevelTableDatas(int32_t passLevelGroupId) const {
  std::vector<const PassLevelTableData*> out;
  if (auto it = _byGroup.find(passLevelGroupId); it != _byGroup.end())
    for (uint32_t i : it->second)
      if (datas[i].PassLevel > 0) out.push_back(&datas[i]);
  return out;
}

const PassLevelTableData& PassLevelTable::GetPassLevelTableData(int32_t passLevelGroupId,
                                                                int32_t currentPassLevel) const {
  if (auto it = _byGroup.find(passLevelGroupId); it != _byGroup.end())
    for (uint32_t i : it->second)
      if (datas[i].PassLevel == currentPassLevel) return datas[i];
  throw KeyNotFoundError("PassLevelTableData - PassLevelGroupId : " + std::to_string(passLevelGroupId) +
                         ", PassLevel : " + std::to_string(currentPassLevel));
}

// Key rewards still ahead of the player. The comparison is strict: with key rewards at 5, 10 and
// 15 and a current level of 10, only 15 is returned. The rows come in the group index's order and
// are not sorted here.
std::vector<const PassLevelTableData*> PassLevelTable::FindCurrentKeyRewardDatas(int32_t passLevelGroupId,
                                                                                 int32_t currentPassLevel) const {
  std::vector<const PassLevelTableData*> out;
  if (auto it = _byGroup.find(passLevelGroupId); it != _byGroup.end())
    for (uint32_t i : it->second)
      if (datas[i].IsKeyReward > 0 && datas[i].PassLevel > currentPassLevel) out.push_back(&datas[i]);
  return out;
}

}  // namespace VantrelPuzzle::Data
