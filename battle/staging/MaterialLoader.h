#pragma once
#include <memory>
#include <string>

#include "engine/CancellationToken.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Task.h"
#include "engine/assets/AssetReference.h"
#include "engine/core/TypeName.h"
#include "framework/asset/AssetCacheType.h"

namespace VantrelPuzzle::Battle {

// Puts a material of the downloadable content on the object's renderer each
// time the object is enabled, by address name (when set) or by reference. The
// load runs in the next frame, so enabling twice in a frame loads once; a new
// load cancels the one under way, so only the last result reaches the renderer.
class MaterialLoader : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, MaterialLoader)
  ENGINE_COMPONENT(MaterialLoader)

  // A reference to a material asset, by its GUID.
  class AssetReferenceMaterial : public Engine::AssetReference {
   public:
    AssetReferenceMaterial() = default;
    explicit AssetReferenceMaterial(std::string guid) : Engine::AssetReference(std::move(guid)) {}
  };

  AssetReferenceMaterial materialRef;
  // Wins over materialRef when not empty.
  std::string assetRefName;
  Drovane::AssetCacheType cacheType = Drovane::AssetCacheType::Ingame;

  MaterialLoader() = default;
  MaterialLoader(const MaterialLoader& other)
      : Engine::Component(other),
        materialRef(other.materialRef),
        assetRefName(other.assetRefName),
        cacheType(other.cacheType) {}

  // Loads started, for the screens and tests that need to know.
  int LoadsStarted() const { return _loadsStarted; }

  void OnEnable() override;
  void Update() override;

 private:
  void _load();
  Engine::Task<> _LoadRef(std::shared_ptr<Engine::CancellationTokenSource> source);
  Engine::Task<> _LoadString(std::shared_ptr<Engine::CancellationTokenSource> source);
  void _SetMaterial(std::shared_ptr<Engine::Material> material);

  Engine::Ref<Engine::Renderer> _renderer;
  std::shared_ptr<Engine::CancellationTokenSource> cancellationTokenSource;
  bool _loadFn = true;
  int _loadsStarted = 0;
};

}  // namespace VantrelPuzzle::Battle
