/*
 * Loads a material asynchronously and puts it in the first slot of the object's renderer. OnEnable
 * only raises a flag; Update lowers it and starts one of two coroutines, by name or by reference.
 * Both share the same cancellation source handling and end in _SetMaterial.
 */
#include "battle/staging/MaterialLoader.h"

#include <exception>
#include <utility>
#include <vector>

#include "engine/OperationCanceled.h"
#include "engine/core/Log.h"
#include "engine/ui/Material.h"
#include "framework/asset/AddressablesManager.h"

namespace VantrelPuzzle::Battle {

void MaterialLoader::OnEnable() {
  _renderer = GetComponent<Engine::Renderer>();
  _loadFn = true;
}

void MaterialLoader::Update() {
  if (!_loadFn) return;
  // Lowered before the load starts, so one enable leads to one load and a failed load is not
  // repeated each frame.
  _loadFn = false;
  _load();
}

void MaterialLoader::_load() {
  if (cancellationTokenSource) {
    // The older coroutine holds its own shared pointer to the source, so dropping the member here
    // does not destroy the source under it.
    cancellationTokenSource->Cancel();
    cancellationTokenSource.reset();
  }
  auto source = std::make_shared<Engine::CancellationTokenSource>();
  cancellationTokenSource = source;
  (assetRefName.empty() ? _LoadRef(std::move(source)) : _LoadString(std::move(source))).Forget();
}

Engine::Task<> MaterialLoader::_LoadRef(std::shared_ptr<Engine::CancellationTokenSource> source) {
  if (!materialRef.RuntimeKeyIsValid()) co_return;
  auto* assets = Drovane::AddressablesManager::Instance();
  if (!assets) co_return;
  // Counted only after the checks above: an invalid key or a missing manager does not add to
  // LoadsStarted.
  ++_loadsStarted;
  const Engine::Ref<MaterialLoader> self(this);
  // Copied before the wait, because the warning may be logged after this component is gone.
  const std::string guid = materialRef.AssetGUID();
  std::shared_ptr<Engine::Material> material;
  try {
    material = co_await assets->LoadAssetAsync<Engine::Material>(materialRef, cacheType, source.get());
  } catch (const Engine::OperationCanceled&) {
    // A cancelled load leaves the renderer untouched; a newer load may already own the slot.
    co_return;
  } catch (const std::exception& ex) {
    Engine::Log::Warning("battle: material " + guid + " did not load: " + ex.what());
  }
  if (MaterialLoader* loader = self.Get()) loader->_SetMaterial(std::move(material));
}

Engine::Task<> MaterialLoader::_LoadString(std::shared_ptr<Engine::CancellationTokenSource> source) {
  auto* assets = Drovane::AddressablesManager::Instance();
  if (assetRefName.empty() || !assets) co_return;
  ++_loadsStarted;
  const Engine::Ref<MaterialLoader> self(this);
  const std::string name = assetRefName;
  std::shared_ptr<Engine::Material> material;
  try {
    material = co_await assets->LoadAssetAsync<Engine::Material>(name, cacheType, source.get());
  } catch (const Engine::OperationCanceled&) {
    co_return;
  }
  if (!material) Engine::Log::Warning("battle: material \"" + name + "\" did not load");
  if (MaterialLoader* loader = self.Get()) loader->_SetMaterial(std::move(material));
}

void MaterialLoader::_SetMaterial(std::shared_ptr<Engine::Material> material) {
  Engine::Renderer* renderer = _renderer.Get();
  if (!renderer) return;
  // Works on a copy of the list and replaces only the first entry: of three materials, the second
  // and third stay. An empty list grows to one.
  std::vector<Engine::MaterialPtr> materials = renderer->materials();
  if (materials.empty())
    materials.push_back(std::move(material));
  else
    materials.front() = std::move(material);
  renderer->SetMaterials(std::move(materials));
}

}  // namespace VantrelPuzzle::Battle
