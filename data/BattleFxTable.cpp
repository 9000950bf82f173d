/*
 * Loads battle effect rows, registers their particles and spawns them. BattleFxTable maps each Id
 * to a row position, and a repeated Id is logged at load and then blocks all GetData calls.
 * LoadIngameAssets is a coroutine that polls the particle manager, while SpawnFx and Play return
 * null when there is no manager.
 */
#include "data/BattleFxTable.h"

#include "engine/Time.h"
#include "engine/core/Log.h"
#include "framework/core/ParticleManager.h"
#include "framework/core/Utils.h"

namespace VantrelPuzzle::Data {

Engine::Task<void> BattleFxData::LoadIngameAssets() const {
  std::string prefab = FxPrefab;  // the row may not outlive the wait
  Drovane::ParticleManager* particles = Drovane::ParticleManager::Instance();
  if (!particles) throw Engine::Error("BattleFxData - no particle manager to register " + prefab);
  particles->Regist(prefab, "BattlePool", 1, 1, Drovane::AssetCacheType::Ingame);
  double start = Engine::Time::unscaledTimeAsDouble();
  while (true) {
    // Fetched again on each pass, since the manager may go away or be replaced during the wait.
    // Registration is tested before the timeout, so one that is seen late still succeeds.
    particles = Drovane::ParticleManager::Instance();
    if (particles && particles->IsRegisted(prefab)) co_return;
    if (Engine::Time::unscaledTimeAsDouble() - start >= RegisterTimeout)
      throw Engine::Error("BattleFxData - " + prefab + " was not registered within 10 s");
    co_await Engine::Task<>::NextFrame();
  }
}

Drovane::ParticleObject* BattleFxData::SpawnFx() const {
  auto* particles = Drovane::ParticleManager::Instance();
  return particles ? particles->Spawn(FxPrefab) : nullptr;
}

void BattleFxTable::Load(const nlohmann::json& root, std::string_view file) {
  data = ReadRowList<BattleFxData>(root, file, "data");
  _fxDictionary.clear();
  // Without this reset, a duplicate from an earlier Load would keep GetData throwing after a good
  // reload.
  _duplicateId.reset();
  // emplace keeps the first row of an Id, and only the first repeat met is recorded: Ids 5, 7, 7,
  // 5 report 7.
  for (uint32_t i = 0; i < data.size(); ++i)
    if (!_fxDictionary.emplace(data[i].Id, i).second && !_duplicateId) _duplicateId = data[i].Id;
  if (_duplicateId)
    Engine::Log::Error(std::string(file) + ": duplicate Id " + std::to_string(*_duplicateId) +
                       "; every GetData raises");
}

const BattleFxData& BattleFxTable::GetData(int32_t id) const {
  if (_duplicateId)
    throw DuplicateKeyError("BattleFxTable - An item with the same key has already been added. Key: " +
                            std::to_string(*_duplicateId));
  auto it = _fxDictionary.find(id);
  if (it == _fxDictionary.end()) throw KeyNotFoundError("BattleFxData - 잘못된 ID : " + std::to_string(id));
  return data[it->second];
}

Drovane::ParticleObject* BattleFxPlayData::Play() const {
  Engine::Transform* bone = target_bone.Get();
  // The bone is checked before spawning, so a missing bone leaves no unattached effect behind.
  if (!bone) return nullptr;
  auto* particles = Drovane::ParticleManager::Instance();
  Drovane::ParticleObject* fx = particles ? particles->Spawn(fx_prefab) : nullptr;
  if (!fx) return nullptr;
  Drovane::Utils::AttachTransform(fx, bone);
  return fx;
}

}  // namespace VantrelPuzzle::Data
