/*
 * Loads the hero, hero level and hero stat rows from JSON and answers lookups by key, and
 * instantiates hero models with their parts shown. Each Load replaces the row vector and then
 * fills a hash index of row positions, which the keyed lookups follow back into the vector.
 * Returned rows are therefore views into the table and end with the next Load. Model loading runs
 * as a coroutine that yields a rider or fails with an exception.
 */
#include "data/HeroTable.h"

#include "PellowEnums.h"
#include "data/ModelPartsBySlot.h"
#include "data/RiderModelRegistry.h"
#include "engine/GameObject.h"
#include "engine/assets/Assets.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace VantrelPuzzle::Data {

namespace {

// Packs two ids into one key, a in the high half and b in the low: (2, 5) gives 2 * 2^32 + 5 =
// 8589934597. The unsigned cast of b matters: a negative b would otherwise sign-extend and
// overwrite a's half.
int64_t PairKey(int32_t a, int32_t b) { return (static_cast<int64_t>(a) << 32) | static_cast<uint32_t>(b); }

// Both parameters are taken by value because the coroutine's frame must own them: it resumes after
// the caller's row or temporaries may be gone.
Engine::Task<GameItem::RiderBase*> LoadModel(std::string address, std::vector<std::string> parts) {
  // Instantiated by the engine itself: its instances give their load back when
  // destroyed, as the asset manager's do, and the battle's setup keeps its frames.
  auto handle = Engine::Assets::InstantiateAsync(address);
  Engine::GameObject* go = co_await handle;
  if (!go) throw Engine::Error(std::string("어셋 로드 실패 : ") + Engine::StatusName(handle.Status()));
  const RiderModelRegistry& models = RiderModelRegistry::Instance();
  // An unregistered reader is only logged here; rider then stays null and the branch below
  // releases the instance and throws.
  if (!models.FindRider) Engine::Log::Error("tables: no rider model reader registered; " + address);
  GameItem::RiderBase* rider = models.FindRider ? models.FindRider(go) : nullptr;
  if (!rider) {
    // Nobody would own an instance the caller never receives.
    Engine::Assets::ReleaseInstance(go);
    throw Engine::Error("HeroTable - " + address + " has no RiderBase");
  }
  // Parts that cannot be shown are not fatal: the rider is still returned and only a warning is
  // logged.
  bool shown = models.ShowParts && models.ShowParts(*rider, parts);
  if (!shown) Engine::Log::Warning("tables: " + address + " has no parts holder; parts not shown");
  co_return rider;
}

}  // namespace

const std::string* HeroTableData::GetDefaultModelPartsName(PellowBase::EquipmentSlotType slotType) const {
  return ModelPartsBySlot(*this, slotType);
}

Engine::Task<GameItem::RiderBase*> HeroTableData::LoadModelCharacter(std::vector<std::string> modelParts) const {
  return LoadModel(ModelPath, std::move(modelParts));
}

Engine::Task<GameItem::RiderBase*> HeroTableData::LoadBattleModel(std::vector<std::string> modelParts) const {
  return LoadModel(BattlePrefab, std::move(modelParts));
}

void HeroTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<HeroTableData>(root, file, "datas");
  IndexFirst(datas, _byId, [](const HeroTableData& r) { return r.Id; });
}

const HeroTableData* HeroTable::FindHeroData(int32_t heroId) const {
  auto it = _byId.find(heroId);
  return it == _byId.end() ? nullptr : &datas[it->second];
}

const HeroTableData& HeroTable::GetHeroData(int32_t heroId) const {
  // The throwing form of FindHeroData, for callers that hold an id which must exist.
  if (const auto* row = FindHeroData(heroId)) return *row;
  throw KeyNotFoundError("HeroTable - 잘못된 주인공 ID : " + std::to_string(heroId));
}

void HeroLevelTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<HeroLevelTableData>(root, file, "datas");
  IndexFirst(datas, _byLevel, [](const HeroLevelTableData& r) { return r.Level; });
}

const HeroLevelTableData& HeroLevelTable::GetHeroLevelTableData(int32_t heroLevel) const {
  auto it = _byLevel.find(heroLevel);
  if (it == _byLevel.end())
    throw KeyNotFoundError("HeroLevelTableData - 잘못된 주인공 레벨 : " + std::to_string(heroLevel));
  return datas[it->second];
}

const HeroLevelTableData* HeroLevelTable::FindHeroLevelTableData(int32_t heroLevel) const {
  auto it = _byLevel.find(heroLevel);
  return it == _byLevel.end() ? nullptr : &datas[it->second];
}

int32_t HeroLevelTable::GetHeroMaxLevel() const {
  if (datas.empty()) throw OutOfRangeError("HeroLevelTable - no rows; the maximum level is unknown");
  // Takes the last row without searching for the largest level, so the rows must be in ascending
  // order: levels 1, 2, 3 give 3, but 1, 3, 2 would give 2.
  return datas.back().Level;
}

void HeroStatTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<HeroStatTableData>(root, file, "datas");
  IndexFirst(datas, _byGroupLevel, [](const HeroStatTableData& r) { return PairKey(r.StatGroupId, r.Level); });
}

const HeroStatTableData& HeroStatTable::GetHeroStatTableData(int32_t heroStatGroupId, int32_t heroLevel) const {
  // Group and level must both match a row; there is no fallback to a lower level of the same
  // group.
  auto it = _byGroupLevel.find(PairKey(heroStatGroupId, heroLevel));
  if (it == _byGroupLevel.end())
    throw KeyNotFoundError("HeroStatTableData - 잘못된 주인공 스탯 ID : " + std::to_string(heroStatGroupId) +
                           ", Level:" + std::to_string(heroLevel));
  return datas[it->second];
}

bool HeroStatTable::HasStatGroup(int32_t heroStatGroupId) const {
  // The index needs a level as well, so a group alone is searched row by row, at a cost that grows
  // with the table.
  for (const auto& row : datas) {
    if (row.StatGroupId == heroStatGroupId) return true;
  }
  return false;
}

}  // namespace VantrelPuzzle::Data
