#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/CancellationToken.h"
#include "engine/GameObject.h"
#include "engine/OperationCanceled.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/assets/AssetReference.h"
#include "engine/assets/Assets.h"
#include "engine/core/Error.h"
#include "engine/core/TypeName.h"
#include "framework/asset/AssetCacheType.h"
#include "framework/core/Singleton.h"
#include "framework/core/Utils.h"

namespace Drovane {

// The client's one gateway to the engine's asset system. Loads are cached per
// AssetCacheType (the manager owns one reference per entry and gives it back
// when the type is released); instances release themselves when destroyed;
// the content flows (catalog update, download size, download, cache clear)
// report through callbacks and log through AddressableTestLog.
class AddressablesManager : public Singleton<AddressablesManager> {
 public:
  ENGINE_TYPE_NAME(Drovane, AddressablesManager)

  enum class LabelName : int { PreDown = 0, QuietlyDown = 1 };
  enum class HandleStatus : int { None = 0, Progressive = 1, Complete = 2, Fail = 3, Cancel = 4 };

  using CacheMap = std::map<std::string, Engine::AsyncOperationHandle<>, std::less<>>;
  template <typename T>
  using AssetPtr = std::shared_ptr<T>;
  using InstanceCallback = std::function<void(Engine::GameObject*)>;
  using FailureCallback = std::function<void(const std::string& error)>;
  using ProgressCallback = std::function<void(HandleStatus status, float percent, float downloadedMiB, float totalMiB)>;

  static constexpr float ByteToMiB = 1.0f / 1048576.0f;
  static constexpr const char* EmptyAddressMessage = "LoadAsset - 로드 할 addressName IsNullOrEmpty";
  static constexpr const char* LoadFailedPrefix = "어셋 로드 실패 : ";

  static inline std::string CDNPath;
  static void SetCdnPath(std::string cdnPath) { CDNPath = std::move(cdnPath); }
  // The application version with every "." as "_".
  static std::string Version();

  // ---- asset loads (the asset is shared: callers never destroy it) ----

  // Callback form by address; either callback may be empty. A failed load
  // calls only callbackComplete.
  template <typename T>
  void LoadAsset(const std::string& addressName, AssetCacheType cacheType,
                 std::function<void(AssetPtr<T>)> callbackSuccess, std::function<void()> callbackComplete = {});
  // Callback form by reference; a failed load calls nothing.
  template <typename T>
  void LoadAsset(Engine::AssetReference& objectToLoad, AssetCacheType cacheType,
                 std::function<void(AssetPtr<T>)> callbackSuccess);
  // Completes with null when the load fails; cancelled through the source.
  template <typename T>
  Engine::Task<AssetPtr<T>> LoadAssetAsync(const std::string& addressName, AssetCacheType cacheType,
                                           const Engine::CancellationTokenSource* cancellationTokenSource = nullptr);
  // Faults with "어셋 로드 실패 : <GUID>" when the load fails.
  template <typename T>
  Engine::Task<AssetPtr<T>> LoadAssetAsync(Engine::AssetReference& objectToLoad, AssetCacheType cacheType,
                                           const Engine::CancellationTokenSource* cancellationTokenSource = nullptr);

  // An entry under the key, valid or not.
  bool IsCached(std::string_view addressKey, AssetCacheType cacheType) const;

  // ---- instances (no parent; each releases its load when destroyed) ----

  // A failed instantiation calls nothing.
  void LoadInstanceAsync(const std::string& addressName, InstanceCallback callback);
  // The same, and a failure reaches onFailure with the reason.
  void LoadInstanceAsync(const std::string& addressName, InstanceCallback onSuccess, FailureCallback onFailure);
  // Faults with "어셋 로드 실패 : <status name>" when the instantiation fails.
  Engine::Task<Engine::GameObject*> LoadInstanceAsync(const std::string& addressName);
  Engine::Task<Engine::GameObject*> LoadInstanceAsync(const std::string& addressName,
                                                      const Engine::CancellationTokenSource& cancellationTokenSource);
  void LoadInstanceAsync(const Engine::AssetReference& objectToLoad, InstanceCallback callback);
  Engine::Task<Engine::GameObject*> LoadInstanceAsync(const Engine::AssetReference& assetRef);

  // ---- release ----
  void ReleaseCache(AssetCacheType cacheType);
  void ReleaseCache(AssetCacheType cacheType, const std::string& addressName);

  // ---- content ----
  // `complete` runs exactly once, whatever happens.
  void UpdateCatalog(std::function<void()> complete);
  void GetDownloadSize(LabelName labelName, std::function<void(bool success, float sizeMiB)> onFinished);
  // Progressive on each frame, then exactly one of Complete, Fail or Cancel.
  void Download(LabelName labelName, ProgressCallback onProgress);
  void ClearCache();
  void ClearCache(LabelName label);

  // For tests and diagnostics.
  const CacheMap& CacheOf(AssetCacheType cacheType) const { return _assetHandleCache[Index(cacheType)]; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  using Arrived =
      std::function<void(Engine::GameObject* instance, const std::string& statusName, const std::string& error)>;
  struct Arrival;

  static size_t Index(AssetCacheType t) { return static_cast<size_t>(t) % _assetHandleCache_size; }
  static constexpr size_t _assetHandleCache_size = static_cast<size_t>(AssetCacheType::COUNT);

  template <typename T>
  AssetPtr<T> _TryGetCachedAsset(std::string_view assetKey, AssetCacheType cacheType) const;
  template <typename T>
  AssetPtr<T> _AssetAddToCache(const std::string& assetKey, AssetCacheType cacheType,
                               const Engine::AsyncOperationHandle<>& loadedHandle);
  void _ReleaseAll();

  static void _SetInstanceAutoRelease(Engine::GameObject* instance);
  static void _StartInstantiate(const std::string& addressName, Arrived arrived);
  static void _WhenArrived(const Engine::AsyncOperationHandle<Engine::GameObject>& handle, Arrived arrived);
  static Engine::Task<Engine::GameObject*> _InstanceTask(std::function<void(Arrived)> start,
                                                         Engine::CancellationToken token);

  // True when the wait was cancelled.
  static Engine::Task<bool> _WaitFor(Engine::AsyncOperationHandle<> handle, Engine::CancellationToken token);
  static void _ReleaseWhenDone(const Engine::AsyncOperationHandle<>& handle);

  template <typename T>
  static Engine::Task<AssetPtr<T>> _LoadByAddress(Engine::Ref<AddressablesManager> self, std::string addressName,
                                                  AssetCacheType cacheType, Engine::CancellationToken token);
  template <typename T>
  static Engine::Task<AssetPtr<T>> _LoadByReference(Engine::Ref<AddressablesManager> self, std::string guid,
                                                    AssetCacheType cacheType, Engine::AsyncOperationHandle<> own,
                                                    bool startedHere, Engine::CancellationToken token);

  Engine::Routine _GetDownloadSize(std::string label, std::function<void(bool, float)> onFinished);
  Engine::Routine _Download(std::string label, ProgressCallback onProgress);

  std::array<CacheMap, _assetHandleCache_size> _assetHandleCache;
};

EnumText Describe(AddressablesManager::LabelName label);

// ---- templates ----

template <typename T>
AddressablesManager::AssetPtr<T> AddressablesManager::_TryGetCachedAsset(std::string_view assetKey,
                                                                         AssetCacheType cacheType) const {
  const CacheMap& map = _assetHandleCache[Index(cacheType)];
  auto it = map.find(assetKey);
  if (it == map.end() || !it->second.IsValid()) return nullptr;
  return it->second.Convert<T>().Result();
}

template <typename T>
AddressablesManager::AssetPtr<T> AddressablesManager::_AssetAddToCache(
    const std::string& assetKey, AssetCacheType cacheType, const Engine::AsyncOperationHandle<>& loadedHandle) {
  CacheMap& map = _assetHandleCache[Index(cacheType)];
  auto it = map.find(assetKey);
  if (it == map.end()) {
    map.emplace(assetKey, loadedHandle);
    return loadedHandle.Convert<T>().Result();
  }
  if (it->second.IsValid()) {
    // A load of the same key finished first: share its asset, give this reference back.
    loadedHandle.Release();
    return it->second.Convert<T>().Result();
  }
  // A stale entry holds nothing any more; it is replaced, not released.
  it->second = loadedHandle;
  return loadedHandle.Convert<T>().Result();
}

template <typename T>
void AddressablesManager::LoadAsset(const std::string& addressName, AssetCacheType cacheType,
                                    std::function<void(AssetPtr<T>)> callbackSuccess,
                                    std::function<void()> callbackComplete) {
  if (addressName.empty()) throw Engine::Error(EmptyAddressMessage);
  if (AssetPtr<T> cached = _TryGetCachedAsset<T>(addressName, cacheType)) {
    if (callbackSuccess) callbackSuccess(cached);
    if (callbackComplete) callbackComplete();
    return;
  }
  Engine::AsyncOperationHandle<> handle = Engine::Assets::LoadAssetAsync<T>(addressName);
  Engine::Ref<AddressablesManager> self(this);
  handle.Completed([self, addressName, cacheType, success = std::move(callbackSuccess),
                    complete = std::move(callbackComplete)](const Engine::AsyncOperationHandle<>& h) {
    AssetPtr<T> asset;
    AddressablesManager* manager = self.Get();
    if (h.Status() == Engine::AsyncOperationStatus::Succeeded && manager) {
      asset = manager->_AssetAddToCache<T>(addressName, cacheType, h);
    } else {
      h.Release();
    }
    if (asset && success) success(asset);
    if (complete) complete();
  });
}

template <typename T>
void AddressablesManager::LoadAsset(Engine::AssetReference& objectToLoad, AssetCacheType cacheType,
                                    std::function<void(AssetPtr<T>)> callbackSuccess) {
  std::string guid = objectToLoad.AssetGUID();
  Engine::Ref<AddressablesManager> self(this);
  const Engine::AsyncOperationHandle<>& own = objectToLoad.OperationHandle();
  if (own.IsValid()) {
    // The reference's own load, finished or still in flight: this type takes
    // a reference of its own on it once it has succeeded.
    own.Completed(
        [self, guid, cacheType, success = std::move(callbackSuccess)](const Engine::AsyncOperationHandle<>& h) {
          if (h.Status() != Engine::AsyncOperationStatus::Succeeded) return;
          AddressablesManager* manager = self.Get();
          AssetPtr<T> asset = manager ? manager->_TryGetCachedAsset<T>(guid, cacheType) : nullptr;
          if (!asset)
            asset = manager ? manager->_AssetAddToCache<T>(guid, cacheType, h.Acquire()) : h.Convert<T>().Result();
          if (asset && success) success(asset);
        });
    return;
  }
  if (AssetPtr<T> cached = _TryGetCachedAsset<T>(guid, cacheType)) {
    if (callbackSuccess) callbackSuccess(cached);
    return;
  }
  Engine::AsyncOperationHandle<> handle = Engine::Assets::LoadAssetAsync<T>(objectToLoad);
  handle.Completed(
      [self, guid, cacheType, success = std::move(callbackSuccess)](const Engine::AsyncOperationHandle<>& h) {
        AddressablesManager* manager = self.Get();
        if (h.Status() != Engine::AsyncOperationStatus::Succeeded || !manager) {
          h.Release();
          return;
        }
        AssetPtr<T> asset = manager->_AssetAddToCache<T>(guid, cacheType, h);
        if (asset && success) success(asset);
      });
}

template <typename T>
Engine::Task<AddressablesManager::AssetPtr<T>> AddressablesManager::LoadAssetAsync(
    const std::string& addressName, AssetCacheType cacheType,
    const Engine::CancellationTokenSource* cancellationTokenSource) {
  Engine::CancellationToken token =
      cancellationTokenSource ? cancellationTokenSource->Token() : Engine::CancellationToken{};
  return _LoadByAddress<T>(Engine::Ref<AddressablesManager>(this), addressName, cacheType, std::move(token));
}

template <typename T>
Engine::Task<AddressablesManager::AssetPtr<T>> AddressablesManager::_LoadByAddress(
    Engine::Ref<AddressablesManager> self, std::string addressName, AssetCacheType cacheType,
    Engine::CancellationToken token) {
  if (AddressablesManager* manager = self.Get()) {
    if (AssetPtr<T> cached = manager->_TryGetCachedAsset<T>(addressName, cacheType)) co_return cached;
  }
  Engine::AsyncOperationHandle<> handle = Engine::Assets::LoadAssetAsync<T>(addressName);
  Engine::Task<bool> wait = _WaitFor(handle, token);
  const bool canceled = co_await wait;
  if (canceled) {
    _ReleaseWhenDone(handle);
    throw Engine::OperationCanceled();
  }
  AddressablesManager* manager = self.Get();
  if (handle.Status() != Engine::AsyncOperationStatus::Succeeded || !manager) {
    handle.Release();
    co_return nullptr;
  }
  co_return manager->_AssetAddToCache<T>(addressName, cacheType, handle);
}

template <typename T>
Engine::Task<AddressablesManager::AssetPtr<T>> AddressablesManager::LoadAssetAsync(
    Engine::AssetReference& objectToLoad, AssetCacheType cacheType,
    const Engine::CancellationTokenSource* cancellationTokenSource) {
  Engine::CancellationToken token =
      cancellationTokenSource ? cancellationTokenSource->Token() : Engine::CancellationToken{};
  std::string guid = objectToLoad.AssetGUID();
  Engine::AsyncOperationHandle<> own = objectToLoad.OperationHandle();
  bool startedHere = false;
  if (!own.IsValid()) {
    if (AssetPtr<T> cached = _TryGetCachedAsset<T>(guid, cacheType)) {
      return Engine::Task<>::FromResult(std::move(cached));
    }
    // The reference loads by itself, so that it then holds its own operation.
    own = objectToLoad.LoadAssetAsync<T>();
    startedHere = true;
  }
  return _LoadByReference<T>(Engine::Ref<AddressablesManager>(this), std::move(guid), cacheType, std::move(own),
                             startedHere, std::move(token));
}

template <typename T>
Engine::Task<AddressablesManager::AssetPtr<T>> AddressablesManager::_LoadByReference(
    Engine::Ref<AddressablesManager> self, std::string guid, AssetCacheType cacheType,
    Engine::AsyncOperationHandle<> own, bool startedHere, Engine::CancellationToken token) {
  Engine::Task<bool> wait = _WaitFor(own, token);
  const bool canceled = co_await wait;
  if (canceled) {
    // Only a load started here is ours to give back.
    if (startedHere) _ReleaseWhenDone(own);
    throw Engine::OperationCanceled();
  }
  if (!own.IsValid() || own.Status() != Engine::AsyncOperationStatus::Succeeded) {
    // Frees the reference to load again later.
    if (startedHere) own.Release();
    throw Engine::Error(LoadFailedPrefix + guid);
  }
  AddressablesManager* manager = self.Get();
  if (!manager) co_return own.Convert<T>().Result();
  if (AssetPtr<T> cached = manager->_TryGetCachedAsset<T>(guid, cacheType)) co_return cached;
  co_return manager->_AssetAddToCache<T>(guid, cacheType, own.Acquire());
}

}  // namespace Drovane
