/*
 * Creates character models from design rows and dresses them. Each loader copies what it needs
 * into a ModelRow before any wait and passes it by value to LoadAndDress, which awaits the
 * instance, finds the model component and applies parts and grade effect. Nothing after the wait
 * reads a table.
 */
#include "battle/Extension.h"

#include <string>
#include <vector>

#include "PellowEnums.h"
#include "data/MonsterTable.h"
#include "data/MountTable.h"
#include "data/RiderTable.h"
#include "engine/GameObject.h"
#include "engine/core/Error.h"
#include "framework/asset/AddressablesManager.h"
#include "gameui/character/MountBase.h"
#include "gameui/character/RiderBase.h"

namespace VantrelPuzzle::Common {

namespace {

// What a model needs of its row, copied before the load waits: the table may
// be reloaded meanwhile.
struct ModelRow {
  std::string address;
  std::vector<std::string> parts;
  int32_t grade = 0;
  PellowBase::CharacterElementType element = PellowBase::CharacterElementType::Fire;
};

// Keeps empty entries too, so the list has six elements in column order whatever the row fills in.
template <typename Row>
std::vector<std::string> SixParts(const Row& row) {
  return {row.Parts1, row.Parts2, row.Parts3, row.Parts4, row.Parts5, row.Parts6};
}

ModelRow FromRider(const Data::RiderTableData& row) {
  return {row.ModelPrefab, SixParts(row), row.BirthGrade, row.ElementType};
}

// Serves mounts and monsters, whose rows share these field names. Their grade is the Rarity enum
// as a number, where a rider uses BirthGrade.
template <typename Row>
ModelRow FromRarityRow(const Row& row) {
  return {row.ModelPrefab, SixParts(row), static_cast<int32_t>(row.Rarity), row.ElementType};
}

// The row is taken by value so that it lives in the coroutine frame; a reference could dangle once
// the caller's temporary is gone.
template <typename Model>
Engine::Task<Model*> LoadAndDress(ModelRow row) {
  auto load = Drovane::AddressablesManager::Instance()->LoadInstanceAsync(row.address);
  Engine::GameObject* go = co_await load;
  Model* model = go ? go->GetComponent<Model>() : nullptr;
  // A null instance and a missing component end in the same error. Only the second leaves an
  // object behind, which is destroyed first because the caller gets no pointer to it.
  if (!model) {
    if (go) Engine::Object::Destroy(go);
    throw Engine::Error("battle: model " + row.address + " has no " + std::string(Engine::TypeName<Model>::Short()));
  }
  // Parts holder and effect controller are both optional; a model without them is returned
  // undressed.
  if (GameItem::CharacterPartsHolder* parts = model->partsHolder.Get()) parts->ShowParts(row.parts);
  if (GameItem::CharacterEffectController* effects = model->gradeEffectController.Get())
    effects->Show(row.grade, row.element);
  co_return model;
}

}  // namespace

Engine::Task<GameItem::RiderBase*> Extension::LoadModelCharacter(const Data::RiderTableData* riderTableData,
                                                                 Drovane::AssetCacheType) {
  // Checked before FromRider dereferences the row; no load is started.
  if (!riderTableData) co_return nullptr;
  auto load = LoadAndDress<GameItem::RiderBase>(FromRider(*riderTableData));
  co_return co_await load;
}

Engine::Task<GameItem::RiderBase*> Extension::LoadModelCharacter(const Data::RiderTable& riderTable, int32_t tableId,
                                                                 Drovane::AssetCacheType) {
  auto load = LoadAndDress<GameItem::RiderBase>(FromRider(riderTable.GetRiderData(tableId)));
  co_return co_await load;
}

Engine::Task<GameItem::MountBase*> Extension::LoadModelCharacter(const Data::MountTable& mountTable, int32_t tableId,
                                                                 Drovane::AssetCacheType) {
  auto load = LoadAndDress<GameItem::MountBase>(FromRarityRow(mountTable.GetMountData(tableId)));
  co_return co_await load;
}

Engine::Task<GameItem::MountBase*> Extension::LoadModelCharacter(const Data::MonsterTable& monsterTable,
                                                                 int32_t tableId, Drovane::AssetCacheType) {
  auto load = LoadAndDress<GameItem::MountBase>(FromRarityRow(monsterTable.GetMonsterData(tableId)));
  co_return co_await load;
}

// Works at once, without loading, and leaves the grade effect as it was.
void Extension::ShowlCharacterParts(GameItem::CharacterBase* character, const Data::RiderTableData* riderTableData) {
  if (!character || !riderTableData) return;
  if (GameItem::CharacterPartsHolder* parts = character->partsHolder.Get()) parts->ShowParts(SixParts(*riderTableData));
}

}  // namespace VantrelPuzzle::Common
