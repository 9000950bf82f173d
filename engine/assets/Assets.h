#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/SceneManager.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetReference.h"
#include "engine/assets/AsyncOperationHandle.h"
#include "engine/assets/ContentDelivery.h"
#include "engine/core/TypeName.h"

namespace Engine {

class GameObject;
class Transform;

// The asset system: loads by address (or GUID asset reference) from the
// catalog, counted per asset, instances that give back their load, scene
// loads by address, and the content flows of ContentDelivery.
//
// Every operation completes on a later frame than its request, at the routine
// pass (World.h). Each successful load holds one reference on its asset; the
// asset unloads when the last reference goes. What each catalog type gives:
//   template -> TemplateAsset, text -> TextAsset, sprite -> Sprite,
//   audio -> AudioClip, material -> Material, scene -> LoadSceneAsync only.
class Assets {
 public:
  // Load by address; a GUID is accepted as the key too. T = void loads any type.
  template <typename T = void>
  static AsyncOperationHandle<T> LoadAssetAsync(const std::string& key) {
    return AsyncOperationHandle<T>(StartLoad(key, TypeOf<T>(), TypeLabel<T>()));
  }
  // Load by the reference's GUID; the reference's own operation is not involved.
  template <typename T = void>
  static AsyncOperationHandle<T> LoadAssetAsync(const AssetReference& reference) {
    return LoadAssetAsync<T>(reference.AssetGUID());
  }
  template <typename T>
  static void Release(const AsyncOperationHandle<T>& handle) {
    handle.Release();
  }

  // Loads the template and builds an instance under `parent` (kept as a weak
  // handle; a parent gone by then fails the operation). Destroying the
  // instance, ReleaseInstance or releasing the handle gives back the load once.
  static AsyncOperationHandle<GameObject> InstantiateAsync(const std::string& key, Transform* parent = nullptr);
  static AsyncOperationHandle<GameObject> InstantiateAsync(const AssetReference& reference,
                                                           Transform* parent = nullptr) {
    return InstantiateAsync(reference.AssetGUID(), parent);
  }
  // Destroys (deferred) an instance made here and gives back its load; false
  // for any other object.
  static bool ReleaseInstance(GameObject* instance);
  static bool IsTrackedInstance(const GameObject* instance);

  // A catalog entry of type scene, loaded through SceneManager; progress follows
  // the scene load. The handle holds a reference on the address.
  static AsyncOperationHandle<SceneInstance> LoadSceneAsync(const std::string& key,
                                                            LoadSceneMode mode = LoadSceneMode::Single);
  // Unloads the scene of a succeeded scene load and releases the handle.
  static AsyncOperation UnloadSceneAsync(const AsyncOperationHandle<SceneInstance>& handle);

  // Content flows (see ContentDelivery).
  static AsyncOperationHandle<std::vector<std::string>> CheckForCatalogUpdates(bool autoReleaseHandle = true) {
    return ContentDelivery::CheckForCatalogUpdates(autoReleaseHandle);
  }
  static AsyncOperationHandle<std::vector<std::string>> UpdateCatalogs(std::vector<std::string> catalogs = {},
                                                                       bool autoReleaseHandle = true) {
    return ContentDelivery::UpdateCatalogs(std::move(catalogs), autoReleaseHandle);
  }
  static AsyncOperationHandle<int64_t> GetDownloadSizeAsync(const std::string& label) {
    return ContentDelivery::GetDownloadSizeAsync(label);
  }
  static AsyncOperationHandle<int64_t> DownloadDependenciesAsync(const std::string& label,
                                                                 bool autoReleaseHandle = false) {
    return ContentDelivery::DownloadDependenciesAsync(label, autoReleaseHandle);
  }
  static AsyncOperationHandle<bool> ClearDependencyCacheAsync(const std::string& label,
                                                              bool autoReleaseHandle = true) {
    return ContentDelivery::ClearDependencyCacheAsync(label, autoReleaseHandle);
  }
  static AsyncOperationHandle<bool> ClearDependencyCacheAsync(bool autoReleaseHandle = true) {
    return ContentDelivery::ClearAllCacheAsync(autoReleaseHandle);
  }

  // Makes the asset of a catalog type; every type has a maker, and a
  // registration replaces it (a facility with richer assets of its own).
  template <typename T>
  static void RegisterMaker(AssetType type, std::function<std::shared_ptr<T>(const CatalogEntry&, std::string&)> make) {
    SetMaker(type, typeid(T), [make = std::move(make)](const CatalogEntry& e, std::string& error) {
      return std::static_pointer_cast<void>(make(e, error));
    });
  }

  // Test hooks. A failure or delay stays on the address until cleared; a
  // delay of N frames completes the load N frames after the request (at least 1).
  static void InjectFailure(const std::string& address, std::string error = {});
  static void InjectDelay(const std::string& address, int frames);
  static void ClearInjections();
  // Live references on the asset at the address (0 when not loaded).
  static int ReferenceCount(const std::string& address);
  static bool IsLoaded(const std::string& address);
  // How many times the asset was made from the catalog and let go.
  static int LoadCount(const std::string& address);
  static int UnloadCount(const std::string& address);
  static size_t TrackedInstanceCount();
  // Drops every record, pending operation and injection; the catalog and the
  // content settings go back to their defaults. Handles from before test invalid.
  static void ResetForTests();

  // Called by InstanceTracker.
  static void NoteInstanceDestroyed(int32_t instanceId);

 private:
  using Maker = std::function<std::shared_ptr<void>(const CatalogEntry&, std::string&)>;
  static void SetMaker(AssetType type, std::type_index produced, Maker make);
  static std::shared_ptr<Detail::OperationState> StartLoad(const std::string& key, std::type_index expected,
                                                           const std::string& expectedName);

  template <typename T>
  static std::type_index TypeOf() {
    if constexpr (std::is_void_v<T>) {
      return typeid(void);
    } else {
      return typeid(std::remove_const_t<T>);
    }
  }
  template <typename T>
  static std::string TypeLabel() {
    if constexpr (std::is_void_v<T>) {
      return "any";
    } else {
      return TypeName<std::remove_const_t<T>>::Short();
    }
  }
};

}  // namespace Engine
