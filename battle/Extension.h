#pragma once
#include <cstdint>

#include "engine/Task.h"
#include "framework/asset/AssetCacheType.h"

namespace VantrelPuzzle::Data {
class MonsterTable;
class MountTable;
class RiderTable;
class RiderTableData;
}  // namespace VantrelPuzzle::Data

namespace VantrelPuzzle::GameItem {
class CharacterBase;
class MountBase;
class RiderBase;
}  // namespace VantrelPuzzle::GameItem

namespace VantrelPuzzle::Common {

// Loads a rider, mount or monster model from its design row and dresses it
// (the row's six parts, its grade effect). The cache type is accepted and not
// used: the model is a copy that gives its asset back when destroyed.
//
// A table id without a row fails the task with the table's key-not-found
// error, a template that does not load with the loader's error, and a
// template without the expected model component with an Engine::Error (the
// copy is destroyed). The caller owns the model it receives.
class Extension {
 public:
  // Completes with null for a null row.
  static Engine::Task<GameItem::RiderBase*> LoadModelCharacter(const Data::RiderTableData* riderTableData,
                                                               Drovane::AssetCacheType cacheType);
  static Engine::Task<GameItem::RiderBase*> LoadModelCharacter(const Data::RiderTable& riderTable, int32_t tableId,
                                                               Drovane::AssetCacheType cacheType);
  static Engine::Task<GameItem::MountBase*> LoadModelCharacter(const Data::MountTable& mountTable, int32_t tableId,
                                                               Drovane::AssetCacheType cacheType);
  // A monster is shown with the mount model class.
  static Engine::Task<GameItem::MountBase*> LoadModelCharacter(const Data::MonsterTable& monsterTable, int32_t tableId,
                                                               Drovane::AssetCacheType cacheType);
  // The row's six parts on an existing model; a missing row or model does nothing.
  static void ShowlCharacterParts(GameItem::CharacterBase* character, const Data::RiderTableData* riderTableData);
};

}  // namespace VantrelPuzzle::Common
