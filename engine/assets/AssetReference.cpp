/*
 * Implements the parts of an asset reference that need the catalog or the log: checking its GUID,
 * giving back its load, and naming the loaded asset.
 */
#include "engine/assets/AssetReference.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetReferenceName.h"
#include "engine/core/Log.h"

namespace Engine {

bool AssetReference::RuntimeKeyIsValid() const { return AssetCatalog::IsGuid(guid_); }

// Putting an empty handle in place lets LoadAssetAsync start a new load.
void AssetReference::ReleaseAsset() {
  op_.Release();
  op_ = {};
}

// The name is looked up in the catalog at each call, not stored with the load. An entry with an
// empty name falls back to its address.
std::string AssetNameOf(const AssetReference& ref) {
  const AsyncOperationHandle<void>& op = ref.OperationHandle();
  if (!op.IsDone() || op.Status() != AsyncOperationStatus::Succeeded) return "";
  const std::optional<CatalogEntry> entry = AssetCatalog::FindByGuid(ref.AssetGUID());
  if (!entry) return "";
  return entry->name.empty() ? entry->address : entry->name;
}

void AssetReference::LogAlreadyLoaded(const std::string& guid) {
  Log::Error("assets: reference " + guid + " is already loaded; use its OperationHandle");
}

}  // namespace Engine
