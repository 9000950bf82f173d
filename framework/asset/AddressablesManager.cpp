/*
 * Starts asset loads, instantiations and bundle downloads and settles who gives each handle back.
 * Finished loads sit in one map per cache type until ReleaseCache or OnDestroy empties it; the
 * header's templates fill those maps and use the waits defined here. Instantiations stay out of
 * the maps: they run through _StartInstantiate or _WhenArrived, which answer with an Arrived call,
 * and _InstanceTask makes that call awaitable. The catalog and download flows answer through the
 * caller's callback.
 */
#include "framework/asset/AddressablesManager.h"

#include <fmt/format.h>

#include <exception>
#include <vector>

#include "engine/TemplateRegistry.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/OperationPump.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "framework/asset/AddressableReleaseOnDestroy.h"
#include "framework/asset/AddressableTestLog.h"

namespace Drovane {

using Engine::AsyncOperationStatus;
using Engine::GameObject;

EnumText Describe(AddressablesManager::LabelName label) {
  switch (label) {
    case AddressablesManager::LabelName::PreDown:
      return {"PreDown", "label_pre_down"};
    case AddressablesManager::LabelName::QuietlyDown:
      return {"QuietlyDown", "label_quietly_down"};
  }
  return {"", ""};
}

std::string AddressablesManager::Version() {
  // A local copy is edited, so "1.4.0" comes back as "1_4_0" and the application's own string
  // stays as it was.
  std::string v = Engine::Application::Version();
  for (char& c : v) {
    if (c == '.') c = '_';
  }
  return v;
}

void AddressablesManager::Awake() {
  Singleton::Awake();
  for (CacheMap& map : _assetHandleCache) map.clear();
}

void AddressablesManager::OnDestroy() {
  // A restart destroys the manager with the root object; what it holds goes back.
  _ReleaseAll();
  Singleton::OnDestroy();
}

// Walks the types in enum order, OutGame to Overall. A load by address still in flight is in no
// map yet; its completion code in the header releases the handle itself when it finds the manager
// gone.
void AddressablesManager::_ReleaseAll() {
  for (size_t i = 0; i < _assetHandleCache.size(); ++i) ReleaseCache(static_cast<AssetCacheType>(i));
}

bool AddressablesManager::IsCached(std::string_view addressKey, AssetCacheType cacheType) const {
  const CacheMap& map = _assetHandleCache[Index(cacheType)];
  return map.find(addressKey) != map.end();
}

void AddressablesManager::ReleaseCache(AssetCacheType cacheType) {
  // Moved out first: a release may run code that loads into this type again.
  CacheMap taken = std::move(_assetHandleCache[Index(cacheType)]);
  // A moved-from map is only guaranteed to be valid, not empty, so it is cleared before any
  // release can run.
  _assetHandleCache[Index(cacheType)].clear();
  for (auto& [key, handle] : taken) {
    if (handle.IsValid()) handle.Release();
  }
}

void AddressablesManager::ReleaseCache(AssetCacheType cacheType, const std::string& addressName) {
  CacheMap& map = _assetHandleCache[Index(cacheType)];
  auto it = map.find(addressName);
  if (it == map.end()) return;
  // Copied and erased before the release, so code run by the release finds the key absent and
  // cannot invalidate an iterator still in use.
  Engine::AsyncOperationHandle<> handle = it->second;
  map.erase(it);
  if (handle.IsValid()) handle.Release();
}

// ---- waits ----

Engine::Task<bool> AddressablesManager::_WaitFor(Engine::AsyncOperationHandle<> handle,
                                                 Engine::CancellationToken token) {
  // Built before the co_await: temporaries inside a co_await expression are
  // not safe with every compiler we build on.
  Engine::Task<> wait = Engine::Task<>::WaitUntil([handle] { return !handle.IsValid() || handle.IsDone(); }, token);
  // Cancellation is turned into a flag so that _LoadByAddress and _LoadByReference can first
  // settle the handle, then throw their own OperationCanceled.
  try {
    co_await wait;
  } catch (const Engine::OperationCanceled&) {
    co_return true;
  }
  // False means only that the wait ended: the operation may have failed or the handle may be
  // invalid, so callers check the status next.
  co_return false;
}

// Used after a cancelled wait: the load itself runs on, and its reference goes back when it
// completes.
void AddressablesManager::_ReleaseWhenDone(const Engine::AsyncOperationHandle<>& handle) {
  handle.Completed([](const Engine::AsyncOperationHandle<>& h) { h.Release(); });
}

// ---- instances ----

void AddressablesManager::_SetInstanceAutoRelease(GameObject* instance) {
  if (instance && !instance->GetComponent<AddressableReleaseOnDestroy>()) {
    instance->AddComponent<AddressableReleaseOnDestroy>();
  }
}

namespace {
// An instantiation is owned by its handles alone: one waited for through its
// completion callback is kept here until it ends. Ended ones are swept on the
// next keep, never from inside the completion (the operation is running then).
void KeepUntilDone(const Engine::AsyncOperationHandle<GameObject>& handle) {
  // Shared by all calls and independent of a manager, as _WhenArrived is static. A finished handle
  // can therefore stay listed until the next pending instantiation.
  static std::vector<Engine::AsyncOperationHandle<GameObject>> pending;
  std::erase_if(pending, [](const auto& h) { return !h.IsValid() || h.IsDone(); });
  pending.push_back(handle);
}
}  // namespace

// Reports an instance with an empty error, or null with a status name and a reason. An invalid
// handle reports before this method returns, so callers must have their state ready.
void AddressablesManager::_WhenArrived(const Engine::AsyncOperationHandle<GameObject>& handle, Arrived arrived) {
  if (handle.IsValid() && !handle.IsDone()) KeepUntilDone(handle);
  if (!handle.IsValid()) {
    arrived(nullptr, Engine::StatusName(AsyncOperationStatus::Failed), "the instantiation did not start");
    return;
  }
  handle.Completed([arrived = std::move(arrived)](const Engine::AsyncOperationHandle<GameObject>& h) {
    GameObject* go = h.Result();
    if (h.Status() == AsyncOperationStatus::Succeeded && go) {
      // Attached before the callback sees the object, so a callback that destroys it at once still
      // gives the load back. The handle is not released on this path.
      _SetInstanceAutoRelease(go);
      arrived(go, Engine::StatusName(h.Status()), {});
      return;
    }
    // Success without an object is reported as Failed, so a null instance does not come with a
    // success status. Status and text are copied out before the handle is released.
    std::string status =
        Engine::StatusName(h.Status() == AsyncOperationStatus::Succeeded ? AsyncOperationStatus::Failed : h.Status());
    std::string error = h.ErrorText().empty() ? "the instance is gone" : h.ErrorText();
    h.Release();
    arrived(nullptr, status, error);
  });
}

void AddressablesManager::_StartInstantiate(const std::string& addressName, Arrived arrived) {
  // The catalog wins when a name is in both places. A name in neither also goes to
  // InstantiateAsync, so its failure is reported by the usual path; only a name found solely in
  // the registry is built below.
  if (Engine::AssetCatalog::Find(addressName) || !Engine::TemplateRegistry::Has(addressName)) {
    _WhenArrived(Engine::Assets::InstantiateAsync(addressName), std::move(arrived));
    return;
  }
  // A template registered by code alone, outside the catalog: built on a later
  // frame like a load; it holds no load to give back.
  Engine::OperationPump::Add([addressName, arrived = std::move(arrived)] {
    GameObject* go = GameObject::Instantiate(addressName);
    // A standard exception from the caller's callback is logged with the address and stops here,
    // so it does not reach the pump.
    try {
      if (go)
        arrived(go, Engine::StatusName(AsyncOperationStatus::Succeeded), {});
      else
        arrived(nullptr, Engine::StatusName(AsyncOperationStatus::Failed),
                "template '" + addressName + "' built nothing");
    } catch (const std::exception& ex) {
      Engine::Log::Exception(std::string("asset: instance callback of '") + addressName + "' threw: " + ex.what());
    }
    return true;
  });
}

void AddressablesManager::LoadInstanceAsync(const std::string& addressName, InstanceCallback callback) {
  LoadInstanceAsync(addressName, std::move(callback), FailureCallback{});
}

void AddressablesManager::LoadInstanceAsync(const std::string& addressName, InstanceCallback onSuccess,
                                            FailureCallback onFailure) {
  _StartInstantiate(addressName, [onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](
                                     GameObject* go, const std::string&, const std::string& error) {
    if (go) {
      if (onSuccess) onSuccess(go);
    } else if (onFailure) {
      onFailure(error);
    }
  });
}

void AddressablesManager::LoadInstanceAsync(const Engine::AssetReference& objectToLoad, InstanceCallback callback) {
  _WhenArrived(objectToLoad.InstantiateAsync(),
               [callback = std::move(callback)](GameObject* go, const std::string&, const std::string&) {
                 if (go && callback) callback(go);
               });
}

// What an awaited instantiation has seen so far.
struct AddressablesManager::Arrival {
  bool done = false;
  bool abandoned = false;
  // A Ref, not a raw pointer, because the object can be destroyed between its arrival and the
  // waiter's next check.
  Engine::Ref<GameObject> instance;
  std::string status;
};

// Bridges the callback to a task. The Arrival is shared because the callback can outlive this
// coroutine, for example when a cancelled instantiation finishes later. start may call back at
// once; done is then already true when the wait is built.
Engine::Task<GameObject*> AddressablesManager::_InstanceTask(std::function<void(Arrived)> start,
                                                             Engine::CancellationToken token) {
  auto arrival = std::make_shared<Arrival>();
  start([arrival](GameObject* go, const std::string& status, const std::string&) {
    if (arrival->abandoned) {
      // Nobody waits for it any more; destroying it gives its load back.
      if (go) Engine::Object::Destroy(go);
      return;
    }
    arrival->done = true;
    arrival->instance = go;
    arrival->status = status;
  });
  bool canceled = false;
  Engine::Task<> wait = Engine::Task<>::WaitUntil([arrival] { return arrival->done; }, token);
  try {
    co_await wait;
  } catch (const Engine::OperationCanceled&) {
    canceled = true;
  }
  if (canceled) {
    // Both orders are covered: an instance already here is destroyed now, and one still on its way
    // is destroyed by the callback once abandoned is set.
    if (GameObject* go = arrival->instance.Get()) Engine::Object::Destroy(go);
    arrival->abandoned = true;
    throw Engine::OperationCanceled();
  }
  GameObject* go = arrival->instance.Get();
  if (!go) {
    // An object that arrived and was destroyed before this point leaves a success status with no
    // instance; the error then names Failed.
    std::string status = arrival->status == Engine::StatusName(AsyncOperationStatus::Succeeded)
                             ? Engine::StatusName(AsyncOperationStatus::Failed)
                             : arrival->status;
    throw Engine::Error(LoadFailedPrefix + status);
  }
  co_return go;
}

Engine::Task<GameObject*> AddressablesManager::LoadInstanceAsync(const std::string& addressName) {
  return _InstanceTask([addressName](Arrived arrived) { _StartInstantiate(addressName, std::move(arrived)); }, {});
}

Engine::Task<GameObject*> AddressablesManager::LoadInstanceAsync(
    const std::string& addressName, const Engine::CancellationTokenSource& cancellationTokenSource) {
  return _InstanceTask([addressName](Arrived arrived) { _StartInstantiate(addressName, std::move(arrived)); },
                       cancellationTokenSource.Token());
}

Engine::Task<GameObject*> AddressablesManager::LoadInstanceAsync(const Engine::AssetReference& assetRef) {
  Engine::AsyncOperationHandle<GameObject> handle = Engine::Assets::InstantiateAsync(assetRef);
  return _InstanceTask([handle](Arrived arrived) { _WhenArrived(handle, std::move(arrived)); }, {});
}

// ---- content ----

void AddressablesManager::UpdateCatalog(std::function<void()> complete) {
  auto finish = [complete = std::move(complete)] {
    if (complete) complete();
  };
  auto check = Engine::Assets::CheckForCatalogUpdates(true);
  if (!check.IsValid()) {
    AddressableTestLog::LogError("[UpdateCatalog] 카탈로그 확인 실패 : the check did not start");
    finish();
    return;
  }
  check.Completed([finish](const Engine::AsyncOperationHandle<std::vector<std::string>>& h) {
    if (h.Status() != AsyncOperationStatus::Succeeded) {
      AddressableTestLog::LogError("[UpdateCatalog] 카탈로그 확인 실패 : " + h.ErrorText());
      finish();
      return;
    }
    std::vector<std::string> catalogs = h.Result();
    if (catalogs.empty()) {
      finish();
      return;
    }
    auto update = Engine::Assets::UpdateCatalogs(std::move(catalogs), true);
    if (!update.IsValid()) {
      finish();
      return;
    }
    // The update's result is not examined: complete signals that the flow ended, not that a
    // catalog changed.
    update.Completed([finish](const Engine::AsyncOperationHandle<std::vector<std::string>>&) { finish(); });
  });
}

void AddressablesManager::GetDownloadSize(LabelName labelName, std::function<void(bool, float)> onFinished) {
  StartCoroutine(_GetDownloadSize(Utils::ToDesc(labelName), std::move(onFinished)));
}

Engine::Routine AddressablesManager::_GetDownloadSize(std::string label, std::function<void(bool, float)> onFinished) {
  // The reference capture holds because onFinished lives in the coroutine frame and finished is
  // used only inside it.
  auto finished = [&onFinished](bool ok, float size) {
    if (onFinished) onFinished(ok, size);
  };
  AddressableTestLog::Log("[GetDownloadSize] 시작 : " + label);
  auto query = Engine::Assets::GetDownloadSizeAsync(label);
  while (query.IsValid() && !query.IsDone() && query.Status() != AsyncOperationStatus::Failed) co_yield nullptr;
  if (!query.IsDone()) {
    AddressableTestLog::LogError("[GetDownloadSize] 실패 1");
    query.Release();
    finished(false, 0.0f);
    co_return;
  }
  if (query.Status() != AsyncOperationStatus::Succeeded) {
    AddressableTestLog::LogError("[GetDownloadSize] 실패 2");
    query.Release();
    finished(false, 0.0f);
    co_return;
  }
  // Read before the release. The size is then scaled: 1572864 bytes become 1.5 MiB, while 0 bytes
  // is a success with nothing to fetch.
  int64_t bytes = query.Result();
  query.Release();
  if (bytes < 1) {
    AddressableTestLog::Log("[GetDownloadSize] 추가 다운로드 없음.");
    finished(true, 0.0f);
    co_return;
  }
  float mib = static_cast<float>(bytes) * ByteToMiB;
  AddressableTestLog::Log(fmt::format("[GetDownloadSize] 다운로드 필요. : {} mb", mib));
  finished(true, mib);
}

void AddressablesManager::Download(LabelName labelName, ProgressCallback onProgress) {
  StartCoroutine(_Download(Utils::ToDesc(labelName), std::move(onProgress)));
}

Engine::Routine AddressablesManager::_Download(std::string label, ProgressCallback onProgress) {
  AddressableTestLog::Log("[DownloadDependencies] 시작 : " + label);
  auto operation = Engine::Assets::DownloadDependenciesAsync(label, false);
  // One final report per call, whichever of the polling step and the
  // completion handler sees the end first.
  auto reported = std::make_shared<bool>(false);
  // onProgress is captured by value, as the completion handler can run after this coroutine has
  // ended.
  auto report = [onProgress](HandleStatus status, float percent, float downloaded, float total) {
    if (onProgress) onProgress(status, percent, downloaded, total);
  };
  operation.Completed([reported, report](const Engine::AsyncOperationHandle<int64_t>& h) {
    if (*reported) return;
    *reported = true;
    if (h.Status() != AsyncOperationStatus::Succeeded) {
      AddressableTestLog::LogError("[DownloadDependencies] 번들다운 실패1");
      if (!h.ErrorText().empty()) AddressableTestLog::LogError("[DownloadDependencies] " + h.ErrorText());
      h.Release();
      report(HandleStatus::Fail, 0.0f, 0.0f, 0.0f);
      return;
    }
    Engine::DownloadStatus status = h.GetDownloadStatus();
    float total = static_cast<float>(status.TotalBytes) * ByteToMiB;
    float downloaded = static_cast<float>(status.DownloadedBytes) * ByteToMiB;
    AddressableTestLog::Log(fmt::format("[DownloadDependencies] 번들다운 완료 : {}", total));
    h.Release();
    report(HandleStatus::Complete, 1.0f, downloaded, total);
  });
  while (true) {
    // A finished operation is left to the completion handler, which makes the final report and the
    // release.
    if (*reported || !operation.IsValid() || operation.IsDone()) co_return;
    // A status of Failed before the operation counts as done is reported as Cancel, while the
    // handler uses Fail. The reported flag is set first, so a handler run by the release stays
    // silent.
    if (operation.Status() == AsyncOperationStatus::Failed) {
      *reported = true;
      AddressableTestLog::LogError("[DownloadDependencies] 번들다운 실패2");
      operation.Release();
      report(HandleStatus::Cancel, 0.0f, 0.0f, 0.0f);
      co_return;
    }
    Engine::DownloadStatus status = operation.GetDownloadStatus();
    report(HandleStatus::Progressive, status.Percent(), static_cast<float>(status.DownloadedBytes) * ByteToMiB,
           static_cast<float>(status.TotalBytes) * ByteToMiB);
    co_yield nullptr;
  }
}

void AddressablesManager::ClearCache() { Engine::Assets::ClearDependencyCacheAsync(true); }

void AddressablesManager::ClearCache(LabelName label) {
  Engine::Assets::ClearDependencyCacheAsync(Utils::ToDesc(label), true);
}

}  // namespace Drovane
