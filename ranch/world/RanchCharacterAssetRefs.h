#pragma once
#include <string_view>
#include <vector>

#include "battle/staging/MaterialLoader.h"
#include "engine/Component.h"
#include "engine/assets/AssetReferenceName.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::Ranch {

// Material references set on a ranch character, looked up by name.
class RanchCharacterAssetRefs : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch, RanchCharacterAssetRefs)
  ENGINE_COMPONENT(RanchCharacterAssetRefs)

  std::vector<Battle::MaterialLoader::AssetReferenceMaterial> assetRefs;

  // The first reference whose loaded asset's name contains `name`; references
  // not loaded yet are passed over.
  Battle::MaterialLoader::AssetReferenceMaterial* AssetReferenceMaterialGetRef(std::string_view name) {
    for (auto& ref : assetRefs) {
      const std::string loaded = Engine::AssetNameOf(ref);
      if (!loaded.empty() && loaded.find(name) != std::string::npos) return &ref;
    }
    return nullptr;
  }
};

}  // namespace VantrelPuzzle::Ranch
