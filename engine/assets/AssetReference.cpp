#include "engine/assets/AssetReference.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Log.h"

namespace Engine {

bool AssetReference::RuntimeKeyIsValid() const { return AssetCatalog::IsGuid(guid_); }

void AssetReference::ReleaseAsset() {
  op_.Release();
  op_ = {};
}

void AssetReference::LogAlreadyLoaded(const std::string& guid) {
  Log::Error("assets: reference " + guid + " is already loaded; use its OperationHandle");
}

}  // namespace Engine
