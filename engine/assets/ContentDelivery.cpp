/*
 * Runs catalog checks, updates, size queries, downloads and cache clears as steps on the
 * OperationPump; the caller gets a handle at once and the work happens on later frames. Start ties
 * a step function to a shared operation state, and the step returns true once it has finished that
 * state or false to be called again. A download spreads over frames: StepDownload picks the
 * missing bundles, CopySome stages and checks them within the byte budget, and the final names are
 * given only after the last bundle has passed. Folders, budget and injected faults live in one
 * static Settings that the steps read when they run.
 */
#include "engine/assets/ContentDelivery.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <set>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/BundleCache.h"
#include "engine/assets/ContentCatalog.h"
#include "engine/assets/OperationPump.h"
#include "engine/assets/Sha256.h"
#include "engine/core/Log.h"
#include "engine/core/WriteAll.h"
#include "engine/device/Application.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Status = AsyncOperationStatus;
using StatePtr = std::shared_ptr<Detail::OperationState>;

constexpr int64_t DefaultBytesPerFrame = 1024 * 1024;

struct Settings {
  std::string folder;
  std::string cacheFolder;
  int64_t bytesPerFrame = DefaultBytesPerFrame;
  std::set<ContentFault> faults;
};

Settings& S() {
  static Settings s;
  return s;
}

bool Has(ContentFault f) { return S().faults.count(f) > 0; }

// Both optionals are set or both are empty, so a step tests only `catalog` before it uses either.
struct Opened {
  std::optional<ContentCatalog> catalog;
  std::optional<BundleCache> cache;
  std::string error;
};

// The folder's catalog and the cache, or the reason one of them is unusable.
Opened Open() {
  Opened o;
  std::string error;
  o.catalog = ContentCatalog::Read(ContentDelivery::Folder(), error);
  if (!o.catalog) {
    o.error = "content catalog: " + error;
    return o;
  }
  BundleCache cache(ContentDelivery::CacheFolder());
  if (!cache.Open(error)) {
    o.error = error;
    // Keeps the pair consistent: without this a caller would see a catalog and then use an empty
    // `cache`.
    o.catalog.reset();
    return o;
  }
  o.cache = std::move(cache);
  return o;
}

template <typename T>
AsyncOperationHandle<T> Start(const std::string& key, bool autoRelease, std::function<bool(Detail::OperationState&)> step) {
  // `T` only types the handle; steps leave their result in the state's `names`, `number` or
  // `flag`.
  StatePtr state = Detail::NewOperation(key);
  state->autoRelease = autoRelease;
  // The pump holds the operation while it runs; a release to zero ends it unfinished.
  OperationPump::Add([state, step = std::move(step)]() mutable {
    // Tested before the step, so an operation released before its first frame does no work.
    // Returning true makes the pump drop the step and what it captured; for a download that
    // destroys the DownloadJob, which cleans up its staging files.
    if (state->refs <= 0 || state->done) return true;
    return step(*state);
  });
  return AsyncOperationHandle<T>(state);
}

// A download in progress: the bundles still to copy and what is staged.
struct DownloadJob {
  std::string label;
  std::optional<BundleCache> cache;
  std::vector<BundleInfo> todo;
  size_t index = 0;
  // Negative means no bundle is open, which is CopySome's signal to open the one at `index`.
  int source = -1;
  int staging = -1;
  // Set only while the current bundle is not yet in `staged`, so DiscardAll has to look at both.
  fs::path stagingPath;
  int64_t copiedOfCurrent = 0;
  // One digest serves every bundle in turn, because FinishHex starts it afresh.
  Sha256 hash;
  std::vector<std::pair<fs::path, std::string>> staged;  // staging path, bundle name
  bool started = false;
  int steps = 0;
  bool committed = false;

  DownloadJob() = default;
  DownloadJob(const DownloadJob&) = delete;
  DownloadJob& operator=(const DownloadJob&) = delete;
  // Whatever ends the job unfinished (failure, release, reset) keeps nothing.
  ~DownloadJob() {
    CloseCurrent();
    if (!committed) DiscardAll();
  }

  void CloseCurrent() {
    if (source >= 0) ::close(source);
    if (staging >= 0) ::close(staging);
    // Makes a second call harmless: Fail closes the files and the destructor comes through here
    // again.
    source = staging = -1;
  }
  void DiscardAll() {
    // No cache means the job ended before it was opened, so nothing was staged.
    if (!cache) return;
    if (!stagingPath.empty()) cache->Discard(stagingPath);
    for (auto& [path, name] : staged) cache->Discard(path);
    staged.clear();
    stagingPath.clear();
  }
  void Fail(Detail::OperationState& op, std::string error) {
    // Cleanup comes before Finish, so the staging files have been dealt with by the time the
    // operation reports its failure.
    CloseCurrent();
    DiscardAll();
    op.Finish(Status::Failed, std::move(error));
  }
};

// Copies up to `budget` bytes; returns false with `error` set on failure.
bool CopySome(DownloadJob& job, Detail::OperationState& op, int64_t budget, std::string& error) {
  // Needs a budget of at least 1, which SetBytesPerFrame ensures; a negative one would become a
  // huge buffer size.
  std::vector<char> buffer(static_cast<size_t>(std::min<int64_t>(budget, 64 * 1024)));
  while (job.index < job.todo.size()) {
    const BundleInfo& b = job.todo[job.index];
    // Reached even with the budget used up: the next bundle may be opened now and its first byte
    // read next frame. A bundle of 0 bytes needs no budget and completes at once.
    if (job.source < 0) {
      fs::path from = fs::path(ContentDelivery::Folder()) / b.name;
      job.source = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
      struct stat st {};
      // Checks the opened descriptor rather than the path, so the answer is about the very file
      // that will be read. On failure the descriptor stays in the job for Fail to close.
      if (job.source < 0 || ::fstat(job.source, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "bundle '" + b.name + "' cannot be read from the content folder";
        return false;
      }
      job.staging = job.cache->CreateStaging(b.name, job.stagingPath, error);
      if (job.staging < 0) return false;
      job.copiedOfCurrent = 0;
    }
    if (job.copiedOfCurrent < b.bytes) {
      if (budget <= 0) break;  // the rest on the next frame
      // With a budget of 100000, 70000 bytes left and the 65536-byte buffer, this asks for 65536;
      // if all arrive, the next round has a budget of 34464 and asks for the last 4464.
      int64_t want = std::min<int64_t>({budget, b.bytes - job.copiedOfCurrent, static_cast<int64_t>(buffer.size())});
      ssize_t n = ::read(job.source, buffer.data(), static_cast<size_t>(want));
      // A signal interrupted the read before any data came; try again.
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        error = "bundle '" + b.name + "' is shorter than the catalog says";
        return false;
      }
      if (!WriteAll(job.staging, buffer.data(), static_cast<size_t>(n))) {
        error = "bundle '" + b.name + "' cannot be written to the cache: " + std::strerror(errno);
        return false;
      }
      // Hashes the same bytes that were just written, so the staged file need not be read back.
      job.hash.Update(buffer.data(), static_cast<size_t>(n));
      job.copiedOfCurrent += n;
      budget -= n;
      op.download.DownloadedBytes += n;
      continue;
    }
    // The whole declared size is copied: the file must end here and match its hash.
    char extra;
    // Only 0, the end of the file, passes; another byte or a read error rejects the bundle.
    if (::read(job.source, &extra, 1) != 0) {
      error = "bundle '" + b.name + "' is longer than the catalog says";
      return false;
    }
    std::string got = job.hash.FinishHex();
    if (got != b.sha256) {
      Log::Error("content: bundle '" + b.name + "' does not match its SHA-256; the download of '" + job.label +
                 "' keeps nothing");
      error = "bundle '" + b.name + "' failed its SHA-256 check";
      return false;
    }
    // Flushed before Commit gives the file its final name; otherwise a crash could leave that name
    // on incomplete data.
    if (::fsync(job.staging) != 0) {
      error = "bundle '" + b.name + "' cannot be flushed: " + std::strerror(errno);
      return false;
    }
    job.CloseCurrent();
    // The path moves from `stagingPath` to `staged`, so from here DiscardAll finds it there.
    job.staged.emplace_back(job.stagingPath, b.name);
    job.stagingPath.clear();
    ++job.index;
  }
  return true;
}

bool StepDownload(DownloadJob& job, Detail::OperationState& op) {
  // Counts frames from 1. The first call chooses the bundles and also copies the first portion.
  ++job.steps;
  if (!job.started) {
    job.started = true;
    Opened o = Open();
    if (!o.catalog) {
      op.Finish(Status::Failed, o.error);
      return true;
    }
    if (!o.catalog->HasLabel(job.label)) {
      op.Finish(Status::Failed, "no bundle has label '" + job.label + "'");
      return true;
    }
    job.cache = std::move(o.cache);
    for (auto& b : o.catalog->WithLabel(job.label)) {
      if (!job.cache->HasValid(b)) {
        op.download.TotalBytes += b.bytes;
        job.todo.push_back(b);
      }
    }
  }
  // Takes three frames: the first copies, the second discards the files and turns the status
  // Failed while not done, the third finishes the operation.
  if (Has(ContentFault::DownloadFailsMidway) && job.steps >= 2) {
    if (op.status != Status::Failed) {
      // Not Fail(), which would also finish the operation in this frame.
      job.CloseCurrent();
      job.DiscardAll();
      op.FailEarly("injected failure in the middle of the download of '" + job.label + "'");
      return false;
    }
    op.Finish(Status::Failed);
    return true;
  }
  std::string error;
  if (!CopySome(job, op, ContentDelivery::BytesPerFrame(), error)) {
    job.Fail(op, error);
    return true;
  }
  op.percent = op.download.Percent();
  if (job.index < job.todo.size()) return false;
  // Holds back even a download that fitted into one frame, so that the fault has a second frame to
  // act in.
  if (Has(ContentFault::DownloadFailsMidway)) return false;  // fails on the next frame
  if (Has(ContentFault::DownloadFailsAtCompletion)) {
    job.Fail(op, "injected failure at the completion of the download of '" + job.label + "'");
    return true;
  }
  // Reached only when each bundle has been copied, checked and flushed; until then none has its
  // final name.
  for (auto& [path, name] : job.staged) {
    if (!job.cache->Commit(path, name, error)) {
      job.Fail(op, error);
      return true;
    }
  }
  job.staged.clear();
  // Stops the destructor from discarding.
  job.committed = true;
  op.number = op.download.DownloadedBytes;
  op.Finish(Status::Succeeded);
  return true;
}

}  // namespace

void ContentDelivery::SetFolder(std::string folder) { S().folder = std::move(folder); }
// The default is worked out on each call and not stored, so it follows a changed asset root;
// setting an empty folder brings it back.
std::string ContentDelivery::Folder() { return S().folder.empty() ? AssetCatalog::Root() + "/content" : S().folder; }
void ContentDelivery::SetCacheFolder(std::string folder) { S().cacheFolder = std::move(folder); }
std::string ContentDelivery::CacheFolder() {
  return S().cacheFolder.empty() ? Application::TemporaryCachePath() + "/bundles" : S().cacheFolder;
}
// With 0 a download would never advance. The value is read every frame, so a change also affects a
// download already running.
void ContentDelivery::SetBytesPerFrame(int64_t bytes) { S().bytesPerFrame = std::max<int64_t>(1, bytes); }
int64_t ContentDelivery::BytesPerFrame() { return S().bytesPerFrame; }
void ContentDelivery::InjectFault(ContentFault fault) { S().faults.insert(fault); }
void ContentDelivery::ClearFaults() { S().faults.clear(); }

void ContentDelivery::ResetForTests() { S() = Settings{}; }

AsyncOperationHandle<std::vector<std::string>> ContentDelivery::CheckForCatalogUpdates(bool autoReleaseHandle) {
  return Start<std::vector<std::string>>("catalog check", autoReleaseHandle, [](Detail::OperationState& op) {
    // Faults are looked up when the step runs, so one injected after the request but before its
    // frame still counts.
    if (Has(ContentFault::CheckFails)) {
      op.Finish(Status::Failed, "injected failure of the catalog check");
      return true;
    }
    Opened o = Open();
    if (!o.catalog) {
      op.Finish(Status::Failed, o.error);
      return true;
    }
    // A cache without a record compares unequal and so reports an update. Only difference counts,
    // not order: going from "3" back to "2" is an update too.
    if (o.cache->ReadVersion() != o.catalog->version) op.names = {CatalogId};
    op.Finish(Status::Succeeded);
    return true;
  });
}

AsyncOperationHandle<std::vector<std::string>> ContentDelivery::UpdateCatalogs(std::vector<std::string> catalogs,
                                                                               bool autoReleaseHandle) {
  return Start<std::vector<std::string>>(
      "catalog update", autoReleaseHandle, [catalogs = std::move(catalogs)](Detail::OperationState& op) {
        if (Has(ContentFault::UpdateFails)) {
          op.Finish(Status::Failed, "injected failure of the catalog update");
          return true;
        }
        // All ids are checked before anything is written, so one unknown id leaves the record as
        // it was.
        for (const auto& id : catalogs) {
          if (id != CatalogId) {
            op.Finish(Status::Failed, "no catalog '" + id + "' to update");
            return true;
          }
        }
        Opened o = Open();
        std::string error;
        if (!o.catalog) {
          op.Finish(Status::Failed, o.error);
        } else if (!o.cache->WriteVersion(o.catalog->version, error)) {
          op.Finish(Status::Failed, error);
        } else {
          op.names = {CatalogId};
          op.Finish(Status::Succeeded);
        }
        return true;
      });
}

AsyncOperationHandle<int64_t> ContentDelivery::GetDownloadSizeAsync(const std::string& label) {
  // Never released automatically: the caller needs the handle to read the size.
  return Start<int64_t>(label, false, [label](Detail::OperationState& op) {
    if (Has(ContentFault::SizeFailsBeforeDone)) {
      // The first frame turns the status Failed but stays pending; the second sees that status and
      // finishes.
      if (op.status != Status::Failed) {
        op.FailEarly("injected failure of the size query of '" + label + "' before it was done");
        return false;
      }
      op.Finish(Status::Failed);
      return true;
    }
    if (Has(ContentFault::SizeFailsWhenDone)) {
      op.Finish(Status::Failed, "injected failure of the size query of '" + label + "'");
      return true;
    }
    Opened o = Open();
    if (!o.catalog) {
      op.Finish(Status::Failed, o.error);
      return true;
    }
    if (!o.catalog->HasLabel(label)) {
      op.Finish(Status::Failed, "no bundle has label '" + label + "'");
      return true;
    }
    int64_t bytes = 0;
    for (auto& b : o.catalog->WithLabel(label)) {
      // The same test the download uses. With bundles of 100 and 250 bytes and only the first one
      // valid in the cache, the result is 250.
      if (!o.cache->HasValid(b)) bytes += b.bytes;
    }
    op.number = bytes;
    op.Finish(Status::Succeeded);
    return true;
  });
}

AsyncOperationHandle<int64_t> ContentDelivery::DownloadDependenciesAsync(const std::string& label,
                                                                          bool autoReleaseHandle) {
  // Shared because std::function needs a copyable callable and DownloadJob cannot be copied. After
  // return the step holds the only reference, so dropping the step ends the job.
  auto job = std::make_shared<DownloadJob>();
  job->label = label;
  return Start<int64_t>(label, autoReleaseHandle,
                        [job](Detail::OperationState& op) { return StepDownload(*job, op); });
}

AsyncOperationHandle<bool> ContentDelivery::ClearDependencyCacheAsync(const std::string& label,
                                                                      bool autoReleaseHandle) {
  return Start<bool>(label, autoReleaseHandle, [label](Detail::OperationState& op) {
    Opened o = Open();
    if (!o.catalog) {
      op.Finish(Status::Failed, o.error);
      return true;
    }
    if (!o.catalog->HasLabel(label)) {
      op.Finish(Status::Failed, "no bundle has label '" + label + "'");
      return true;
    }
    std::string refused;
    for (auto& b : o.catalog->WithLabel(label)) {
      std::string error;
      // A refusal does not stop the loop; the reasons are joined with "; ". Files go by bundle
      // name, so a bundle that also carries another label is gone for that label too.
      if (!o.cache->Remove(b.name, error)) refused += (refused.empty() ? "" : "; ") + error;
    }
    op.flag = refused.empty();
    if (!refused.empty()) {
      op.Finish(Status::Failed, "cache clear of '" + label + "': " + refused);
    } else {
      op.Finish(Status::Succeeded);
    }
    return true;
  });
}

AsyncOperationHandle<bool> ContentDelivery::ClearAllCacheAsync(bool autoReleaseHandle) {
  return Start<bool>("bundle cache", autoReleaseHandle, [](Detail::OperationState& op) {
    // Opens the cache without the catalog, so clearing works even when the content folder is
    // missing or its catalog is rejected.
    BundleCache cache(CacheFolder());
    std::string error;
    if (!cache.Open(error)) {
      op.Finish(Status::Failed, error);
      return true;
    }
    std::vector<std::string> refused;
    op.flag = cache.RemoveAll(refused);
    if (!op.flag) {
      std::string all;
      for (auto& r : refused) all += (all.empty() ? "" : "; ") + r;
      op.Finish(Status::Failed, "cache clear: " + all);
    } else {
      op.Finish(Status::Succeeded);
    }
    return true;
  });
}

}  // namespace Engine
