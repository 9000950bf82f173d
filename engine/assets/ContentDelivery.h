#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/AsyncOperationHandle.h"

namespace Engine {

// Faults tests inject into the content flows; each stays until cleared.
enum class ContentFault {
  CheckFails,                 // the catalog check completes Failed
  UpdateFails,                // the catalog update completes Failed
  SizeFailsBeforeDone,        // the size query turns Failed while not done, then completes Failed
  SizeFailsWhenDone,          // the size query completes Failed
  DownloadFailsMidway,        // after one frame of copying: Failed while not done, then completes Failed
  DownloadFailsAtCompletion,  // everything copied and checked, then completes Failed
};

// Downloadable content over a local content folder: the folder plays the
// content server (its catalog.json lists the bundles, see ContentCatalog) and
// a bundle cache folder keeps what was downloaded (see BundleCache). Every
// operation completes on a later frame; a download copies within a per-frame
// byte budget, so its progress shows over several frames. A downloaded bundle
// is kept only when its SHA-256 matches the catalog; on any failure a download
// keeps nothing. Address loads never depend on bundles.
class ContentDelivery {
 public:
  // Default: <assets folder>/content.
  static void SetFolder(std::string folder);
  static std::string Folder();
  // Default: <temporary cache path>/bundles.
  static void SetCacheFolder(std::string folder);
  static std::string CacheFolder();
  // Bytes a download copies per frame (at least 1). Default 1 MiB.
  static void SetBytesPerFrame(int64_t bytes);
  static int64_t BytesPerFrame();

  static void InjectFault(ContentFault fault);
  static void ClearFaults();

  // One entry ("content") when the folder's catalog version differs from the
  // one recorded in the cache, else none.
  static AsyncOperationHandle<std::vector<std::string>> CheckForCatalogUpdates(bool autoReleaseHandle = true);
  // Records the folder's version; an empty list means every catalog.
  static AsyncOperationHandle<std::vector<std::string>> UpdateCatalogs(std::vector<std::string> catalogs = {},
                                                                        bool autoReleaseHandle = true);
  // Bytes of the label's bundles not yet in the cache with a matching hash.
  static AsyncOperationHandle<int64_t> GetDownloadSizeAsync(const std::string& label);
  // Result: the bytes downloaded.
  static AsyncOperationHandle<int64_t> DownloadDependenciesAsync(const std::string& label,
                                                                 bool autoReleaseHandle = false);
  // Result: true when every bundle of the label is gone from the cache.
  static AsyncOperationHandle<bool> ClearDependencyCacheAsync(const std::string& label, bool autoReleaseHandle = true);
  // Every bundle of the cache; the recorded catalog version stays.
  static AsyncOperationHandle<bool> ClearAllCacheAsync(bool autoReleaseHandle = true);

  static constexpr const char* CatalogId = "content";

  // Settings back to defaults, faults cleared.
  static void ResetForTests();
};

}  // namespace Engine
