/*
 * Drives one operation from creation to release. NewOperation hands out a state that already holds
 * one reference, Finish settles it and runs the waiting callbacks, and ReleaseOne gives back what
 * it holds once the count reaches zero. Finish does nothing on a state already done or released.
 */
#include "engine/assets/AsyncOperationHandle.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"

namespace Engine {

const char* StatusName(AsyncOperationStatus status) {
  switch (status) {
    case AsyncOperationStatus::None: return "None";
    case AsyncOperationStatus::Succeeded: return "Succeeded";
    case AsyncOperationStatus::Failed: return "Failed";
  }
  return "None";
}

float DownloadStatus::Percent() const {
  // Without a total there is nothing to divide by, so the result is 0 or 1; otherwise 50 of 200
  // bytes gives 0.25.
  if (TotalBytes <= 0) return IsDone ? 1.0f : 0.0f;
  return static_cast<float>(static_cast<double>(DownloadedBytes) / static_cast<double>(TotalBytes));
}

namespace Detail {

std::exception_ptr MakeOperationError(const std::string& text) { return std::make_exception_ptr(Error(text)); }

std::shared_ptr<OperationState> NewOperation(std::string key) {
  static uint64_t nextId = 1;
  auto s = std::make_shared<OperationState>();
  s->id = nextId++;
  s->key = std::move(key);
  return s;
}

void OperationState::Finish(AsyncOperationStatus finalStatus, std::string errorText) {
  if (done || refs <= 0) return;
  done = true;
  status = finalStatus;
  percent = 1.0f;
  download.IsDone = true;
  if (finalStatus == AsyncOperationStatus::Failed) {
    if (!errorText.empty()) error = std::move(errorText);
    Log::Error("assets: operation '" + key + "' failed: " + error);
  }
  // Moved to a local first, so a callback that adds or removes callbacks, or releases the handle,
  // cannot disturb this loop.
  auto callbacks = std::move(completed);
  completed.clear();
  for (auto& [token, cb] : callbacks) {
    try {
      cb();
    } catch (const std::exception& ex) {
      Log::Exception("assets: a completion callback of '" + key + "' threw: " + ex.what());
    } catch (...) {
      Log::Exception("assets: a completion callback of '" + key + "' threw");
    }
  }
  if (autoRelease && refs > 0) ReleaseOne();
}

// Leaves done unset, so the callbacks stay queued; a later Finish as Failed with no text keeps the
// error stored here.
void OperationState::FailEarly(std::string errorText) {
  if (done || refs <= 0) return;
  status = AsyncOperationStatus::Failed;
  error = std::move(errorText);
}

void OperationState::ReleaseOne() {
  if (refs <= 0) return;
  if (--refs > 0) return;
  // Dropping the callbacks drops their task sources, which cancels the tasks.
  auto callbacks = std::move(completed);
  completed.clear();
  asset.reset();  // the record decides whether the asset stays
  // Cleared before the call, so the hook runs only once.
  if (auto give = std::move(onLastRelease)) {
    onLastRelease = nullptr;
    give();
  }
}

}  // namespace Detail
}  // namespace Engine
